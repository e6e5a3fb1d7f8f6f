#pragma once
// Marking exterior air.
//
// MarkExteriorAir works on a compact copy of the grid, one bit per cell for "empty" and one
// for "marked" (4 MiB for the largest section): a mark spreads along a column to the whole run
// of air it lies in at once, and from column to column through a work list of columns, each
// on the list at most once at a time. One sweep through the columns in memory order does most
// of the spreading; the list takes the air that winds back towards lower coordinates. The
// cost grows with the cell count, not with how far the air winds; the grid itself is read
// once and written once.
//
// Should the copy's memory not be had, MarkExteriorAir falls back on MarkExteriorAirByPasses,
// which needs no memory and gives exactly the same marks, only more slowly. So MarkExteriorAir
// never fails and never throws.

#include "normals/SurfaceAnalysis.h"

namespace quolm {

// ClearVoxelFlags, then whole-grid passes in the grid's order, each marking the empty cells on
// the boundary or beside a marked cell, until a pass marks nothing. A cell marked earlier in a
// pass counts at once for the cells after it.
void MarkExteriorAirByPasses(TVoxelSection& section);

} // namespace quolm
