#pragma once
// The 255 x 255 x 255 sections the normals benchmarks work on.

#include <cstdint>
#include <memory>

#include "model/VoxelSection.h"

namespace quolm::bench {

constexpr int GridSize = 255;

// About a third of the cells hold a voxel, at random; the same seed gives the same grid.
std::unique_ptr<TVoxelSection> MakeRandomSection(int percent, std::uint32_t seed);
// Solid, with one tunnel winding back and forth along x, row after row and layer after layer,
// open to the outside only at its far end (high z): air must travel the whole tunnel towards
// the origin.
std::unique_ptr<TVoxelSection> MakeSerpentineSection();
// A solid sphere around the grid's centre.
std::unique_ptr<TVoxelSection> MakeSphereSection(int radius);

} // namespace quolm::bench
