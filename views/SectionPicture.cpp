#include "views/SectionPicture.h"

#include "views/PaintView.h"

namespace quolm {

TCanvas RenderSectionPicture(TVoxelSection& section, TVoxelViewOrient orient, int cellSize,
                             const TColourTable& colours) {
    const int axis = orient / 2;
    const TVoxelViewDir direction = orient % 2 ? dirAway : dirTowards;
    int& cursor = axis == 0 ? section.X : axis == 1 ? section.Y : section.Z;
    const int kept = cursor;
    // The rays start at the near end, so that they cross the whole section.
    cursor = direction == dirAway ? section.Size(axis) - 1 : 0;
    const TVoxelView view(section, std::uint8_t(axis), direction);
    cursor = kept;
    return RenderViewImage(view, cellSize, colours, section.Spectrum, ModeFull, false);
}

} // namespace quolm
