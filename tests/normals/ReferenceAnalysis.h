#pragma once
// The surface analysis written literally, cell by cell through the checked accessors: the
// whole-grid passes of exterior marking, the 27-cell test and the face masks. The library's
// routines must leave exactly the same cells.

#include <cstdint>
#include <vector>

#include "model/VoxelSection.h"
#include "normals/NormalsScheme.h"

namespace quolm::test {

void ReferenceMarkExteriorAir(TVoxelSection& s);
int ReferenceRemoveRedundantVoxels(TVoxelSection& s);
void ReferenceComputeFaceMasks(TVoxelSection& s);
void ReferenceApplyNormalsScheme(TVoxelSection& s, const TNormalsScheme& scheme,
                                 TSchemeApplyCounts& counts);
// The visibility masks, x outermost and z innermost, from the six walks and (with fillHidden)
// the face neighbours' ExteriorMark of the inner voxels seen from no side.
std::vector<std::uint8_t> ReferenceVisibilityMasks(const TVoxelSection& s, bool fillHidden);

} // namespace quolm::test
