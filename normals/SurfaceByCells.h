#pragma once
// RemoveRedundantVoxels and ComputeFaceMasks cell by cell, on the marks of the whole-grid
// passes: what they fall back on when the bit sets' memory cannot be had. No allocation.

#include "normals/SurfaceAnalysis.h"

namespace quolm {

int RemoveRedundantByCells(TVoxelSection& section);
void ComputeFaceMasksByCells(TVoxelSection& section);

} // namespace quolm
