#pragma once
// Marking exterior air.
//
// MarkExteriorAir floods a compact copy of the grid, one bit per cell for the air not reached
// and one for the air marked (normals/ExteriorAirSets.h); it reads the grid once and writes it
// once, and its cost grows with the cell count, not with how far the air winds. Should the
// copy's memory (4 MiB at most) not be had, it falls back on MarkExteriorAirByPasses, which
// needs no memory and gives exactly the same marks, only more slowly. So MarkExteriorAir
// never fails and never throws.

#include "normals/SurfaceAnalysis.h"

namespace quolm {

// ClearVoxelFlags, then whole-grid passes in the grid's order, each marking the empty cells on
// the boundary or beside a marked cell, until a pass marks nothing. A cell marked earlier in a
// pass counts at once for the cells after it.
void MarkExteriorAirByPasses(TVoxelSection& section);

} // namespace quolm
