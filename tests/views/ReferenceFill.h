#pragma once
// The model view's face fill as it was first written, with a floor division per edge per row:
// slow but plainly right, the reference the rasteriser's tests hold the fast fill to.

#include "views/ModelRaster.h"

namespace quolm::test {

void ReferenceFillFace(const detail::TRasterTarget& target, const detail::TFaceShape& face,
                       std::int64_t x, std::int64_t y, float depth, std::uint32_t pixel,
                       std::uint64_t owner);

} // namespace quolm::test
