#pragma once
// The routines behind the drawing tools: rectangles, brush footprints and the fill of one slice.
// Each writes straight into the section's grid.

#include <functional>

#include "editing/CellBox.h"
#include "model/VoxelSection.h"

namespace quolm {

// The Draw tool on one cell: an empty cell gets both the colour and the normal; a voxel gets
// only the component the spectrum shows and keeps the other and its flags.
void DrawVoxel(TVoxelSection& section, int x, int y, int z, TSpectrumMode spectrum, int colour,
               int normal);

// Draws the rectangle between two corners in the plane they share (Z before Y before X). An
// outline writes the cells with an in-plane coordinate on the border. Cells outside the section
// are left out. Returns false, drawing nothing, when the corners share no coordinate; the caller
// reports it.
bool DrawRectangle(TVoxelSection& section, int x1, int y1, int z1, int x2, int y2, int z2,
                   const TVoxelUnpacked& value, bool filled);

// Paints the brush footprint of `brushSize` (0: one cell, 1: a plus of 5, 2: the 3 x 3 square,
// 3: the square and the four cells two away) around (x, y, z) in the plane across `depthAxis`.
// Coordinates are clamped into the section, so at an edge only cells inside are painted.
void PaintBrush(TVoxelSection& section, int x, int y, int z, int depthAxis, int brushSize,
                const TVoxelUnpacked& value);

// The Smooth option of the brush: over the same footprint, each voxel takes the normal
// `normalAt` gives for its cell (-1: it keeps its own); empty cells stay empty and colours stay.
// Gives how many normals changed.
int SmoothBrush(TVoxelSection& section, int x, int y, int z, int depthAxis, int brushSize,
                const std::function<int(const TVoxelSection&, const TCell&)>& normalAt);

// Fills the 4-connected region of the slice across `depthAxis` through (x, y, z) whose cells
// have the start cell's colour (used or not: only the colour counts) with `value`. Any region
// of a 255 x 255 slice is filled: the pending cells live on a growable stack, never in
// recursion. Throws std::bad_alloc, having written at most part of the region, when the
// memory for the stack cannot be had.
void FloodFillSlice(TVoxelSection& section, int x, int y, int z, const TVoxelUnpacked& value,
                    int depthAxis);

} // namespace quolm
