#pragma once
// A grid column's voxels as a bit set, read straight from its cells: the first step of every
// surface analysis, and the one that reads the whole grid.

#include "model/VoxelSection.h"
#include "normals/ColumnBits.h"

namespace quolm {

// The cells z = 0 .. sizeZ - 1 of `column` that hold a voxel. `readable` cells from the
// column's start may be read (at least sizeZ): the grid's cells up to its end.
TColumnBits UsedCellsOf(const TVoxelPacked* column, int sizeZ, std::size_t readable);

// The same for column (x, y) of a section's grid.
TColumnBits UsedCellsOf(const TVoxelSection& section, int x, int y);

} // namespace quolm
