#pragma once
// What each normal index becomes when voxels are turned or mirrored, or move to a section whose
// normals come from the other game's table: entry n is the new index of normal n. The tables
// themselves are the normals folder's; a routine here that turns voxels is handed a turner that
// knows them.

#include <array>
#include <cstdint>
#include <span>

#include "model/AxisTurn.h"
#include "model/VoxelTypes.h"

namespace quolm {

using TNormalRemap = std::array<std::uint8_t, 256>;

// The remap of the voxels of a section of `normalsMode` turned by `turn` (the normals
// folder's TurnedNormals).
using TNormalTurner = TNormalRemap (*)(int normalsMode, const TAxisTurn& turn);

// Every index to itself.
TNormalRemap IdentityNormalRemap();
bool IsIdentity(const TNormalRemap& remap);

// The normal of every voxel word among `cells` through `remap`; empty words and every other
// bit stay as they are.
void RemapNormals(std::span<TVoxelPacked> cells, const TNormalRemap& remap);

} // namespace quolm
