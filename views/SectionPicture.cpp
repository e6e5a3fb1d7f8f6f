#include "views/SectionPicture.h"

#include "views/PaintView.h"

namespace quolm {

TCanvas RenderSectionPicture(TVoxelSection& section, TVoxelViewOrient orient, int cellSize,
                             const TColourTable& colours, TSpectrumMode spectrum) {
    const int axis = orient / 2;
    const TVoxelViewDir direction = orient % 2 ? dirAway : dirTowards;
    // A state of its own: the rays start at the near end, so that they cross the whole section.
    TSectionEditorState shown(section);
    shown.SetSpectrum(spectrum);
    int& cursor = axis == 0 ? shown.X : axis == 1 ? shown.Y : shown.Z;
    cursor = direction == dirAway ? section.Size(axis) - 1 : 0;
    const TVoxelView view(section, shown, std::uint8_t(axis), direction);
    return RenderViewImage(view, cellSize, colours, spectrum, ModeFull, false);
}

} // namespace quolm
