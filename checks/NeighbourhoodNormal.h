#pragma once
// The normal a voxel's surroundings call for: the table's entry nearest to the direction the
// surface faces around it. The surface is the one the normals commands analyse (the open faces
// of the voxels next to the air around the model), summed over the voxel and its 26
// neighbours, so that a voxel on a flat face gets the face's normal and one on an edge the
// normal between its two faces.

#include <cstdint>
#include <functional>

#include "model/VoxelSection.h"

namespace quolm {

// Gives every voxel `pick` chooses (by its normal index) the normal its surroundings call for,
// in the table of the section's normals mode. Where the open faces cancel out or there are
// none (a voxel inside, a plate one cell thick), the normals of its neighbours that lie in the
// table decide; with none of those either, straight up. Gives how many voxels were given a
// normal; a mode without a table changes nothing. Throws std::bad_alloc before the section is
// touched.
std::uint64_t SetNeighbourhoodNormals(TVoxelSection& section,
                                      const std::function<bool(std::uint8_t normal)>& pick);

} // namespace quolm
