/*
 * Draws frames of an animation into canvases by setting CurrentFrame on a copy of the scene and
 * letting a copy of the view state draw it, as both arrive const. The contact sheet gets its
 * pictures from the same frame loop that callers can use directly. It places each one in a grid
 * cell worked out from the frame number.
 */
#include "animation/FramePictures.h"

#include <algorithm>

namespace quolm {

TCanvas FramePicture(const THvaScene& scene, const THvaViewState& view, std::uint32_t frame) {
    THvaViewState drawing = view;
    THvaScene posed = scene;
    posed.CurrentFrame = frame;
    drawing.DrawPicture(posed);
    return drawing.Picture;
}

bool ForEachFramePicture(const THvaScene& scene, const THvaViewState& view,
                         const std::function<bool(std::uint32_t, const TCanvas&)>& use) {
    const std::uint32_t frames = scene.Animation ? scene.Animation->FrameCount() : 0;
    THvaViewState drawing = view;
    THvaScene posed = scene;
    for (std::uint32_t f = 0; f < frames; ++f) {
        posed.CurrentFrame = f;
        drawing.DrawPicture(posed);
        // The next frame is drawn into the same Picture, so `use` must copy whatever it wants to
        // keep.
        if (!use(f, drawing.Picture)) {
            return false;
        }
    }
    return true;
}

TCanvas ContactSheet(const THvaScene& scene, const THvaViewState& view, int perRow) {
    const std::uint32_t frames = scene.Animation ? scene.Animation->FrameCount() : 0;
    if (frames == 0 || frames > MaxSheetFrames) {
        return {};
    }
    perRow = std::max(perRow, 1);
    const std::uint32_t columns = std::min<std::uint32_t>(frames, std::uint32_t(perRow));
    // Rounds up: 10 frames at 8 to a row give (10 + 7) / 8 = 2 rows, and frame 9 lands in column 1
    // of row 1.
    const std::uint32_t rows = (frames + columns - 1) / columns;
    TCanvas sheet(int(columns) * HvaPictureSize, int(rows) * HvaPictureSize);
    sheet.FillRect(0, 0, sheet.Width(), sheet.Height(), view.Background);
    ForEachFramePicture(scene, view, [&](std::uint32_t f, const TCanvas& picture) {
        sheet.DrawBitmap(int(f % columns) * HvaPictureSize, int(f / columns) * HvaPictureSize,
                         picture);
        return true;
    });
    return sheet;
}

} // namespace quolm
