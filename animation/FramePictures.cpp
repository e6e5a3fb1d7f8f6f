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
        if (!use(f, drawing.Picture)) {
            return false;
        }
    }
    return true;
}

TSheetCells SheetCells(std::uint32_t frames, int perRow) {
    const std::uint32_t columns = std::max<std::uint32_t>(
        1, std::min<std::uint32_t>(frames, std::uint32_t(std::max(perRow, 1))));
    return {columns, (frames + columns - 1) / columns};
}

TCanvas ContactSheet(const THvaScene& scene, const THvaViewState& view, int perRow) {
    const std::uint32_t frames = scene.Animation ? scene.Animation->FrameCount() : 0;
    if (frames == 0 || frames > MaxSheetFrames) {
        return {};
    }
    const std::uint32_t columns = SheetCells(frames, perRow).Columns;
    const std::uint32_t rows = SheetCells(frames, perRow).Rows;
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
