#pragma once
// Replacing one palette index by another in the voxels of a section.

#include <cstddef>
#include <cstdint>

#include "model/VoxelSection.h"

namespace quolm {

// Gives every voxel of colour `from` the colour `to`, keeping its normal; returns how many
// voxels changed (none when from == to). Empty cells stay empty.
std::size_t ReplaceColour(TVoxelSection& section, std::uint8_t from, std::uint8_t to);

// How many voxels of the section have colour `colour`.
std::size_t CountColour(const TVoxelSection& section, std::uint8_t colour);

} // namespace quolm
