#pragma once
// The surface analysis written literally, cell by cell through the checked accessors: the
// whole-grid passes of exterior marking, the 27-cell test and the face masks. The library's
// routines must leave exactly the same cells.

#include "model/VoxelSection.h"

namespace quolm::test {

void ReferenceMarkExteriorAir(TVoxelSection& s);
int ReferenceRemoveRedundantVoxels(TVoxelSection& s);
void ReferenceComputeFaceMasks(TVoxelSection& s);

} // namespace quolm::test
