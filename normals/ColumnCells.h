#pragma once
// A grid column's voxels as a bit set, read straight from its cells: the first step of every
// surface analysis, and the one that reads the whole grid.

#include "model/VoxelTypes.h"
#include "normals/ColumnBits.h"

namespace quolm {

// The cells z = 0 .. sizeZ - 1 of `column` that hold a voxel.
TColumnBits UsedCellsOf(const TVoxelPacked* column, int sizeZ);

} // namespace quolm
