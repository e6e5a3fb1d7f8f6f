/*
 * Draws animation frames into canvases while leaving the caller's scene and view alone: the frame
 * number is set in a copy of the scene, which a copy of the view then draws. ForEachFramePicture
 * runs through all frames with one such pair of copies, and ContactSheet places each picture it
 * hands over in the grid worked out by SheetCells, adding the label on top when asked.
 */
#include "animation/FramePictures.h"

#include <algorithm>
#include <string>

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
    // A scene without an animation counts as one without frames: `use` is not called and the
    // result is true.
    const std::uint32_t frames = scene.Animation ? scene.Animation->FrameCount() : 0;
    THvaViewState drawing = view;
    THvaScene posed = scene;
    for (std::uint32_t f = 0; f < frames; ++f) {
        posed.CurrentFrame = f;
        drawing.DrawPicture(posed);
        // The next frame is drawn into the same Picture, so `use` has to copy what it wants to
        // keep.
        if (!use(f, drawing.Picture)) {
            return false;
        }
    }
    return true;
}

TSheetCells SheetCells(std::uint32_t frames, int perRow) {
    // 10 frames at 8 to a row give 8 columns and (10 + 7) / 8 = 2 rows; 3 frames give 3 columns
    // and 1 row. The minimum of one column keeps the division valid for 0 frames.
    const std::uint32_t columns = std::max<std::uint32_t>(
        1, std::min<std::uint32_t>(frames, std::uint32_t(std::max(perRow, 1))));
    return {columns, (frames + columns - 1) / columns};
}

namespace {

// The digits 0 to 9, 3 x 5 squares each, a row a bit triple (the top row first, its left
// square the highest bit).
constexpr std::uint8_t Digits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

} // namespace

int DrawFrameLabel(TCanvas& canvas, int x, int y, std::uint32_t frame) {
    const std::string text = std::to_string(frame);
    const int digit = 3 * LabelScale, gap = LabelScale;
    // The last digit has no gap after it: with scale 3 and margin 4, "12" is 2 * 12 - 3 + 8 = 29
    // pixels wide.
    const int width = int(text.size()) * (digit + gap) - gap + 2 * LabelMargin;
    const int height = 5 * LabelScale + 2 * LabelMargin;
    canvas.FillRect(x, y, x + width, y + height, RGB(0, 0, 0));
    int left = x + LabelMargin;
    for (const char c : text) {
        const std::uint8_t* rows = Digits[c - '0'];
        for (int r = 0; r < 5; ++r) {
            for (int k = 0; k < 3; ++k) {
                if (rows[r] & (4 >> k)) {
                    const int px = left + k * LabelScale, py = y + LabelMargin + r * LabelScale;
                    canvas.FillRect(px, py, px + LabelScale, py + LabelScale, RGB(255, 255, 255));
                }
            }
        }
        left += digit + gap;
    }
    return width;
}

TCanvas ContactSheet(const THvaScene& scene, const THvaViewState& view, int perRow, bool labels) {
    const std::uint32_t frames = scene.Animation ? scene.Animation->FrameCount() : 0;
    if (frames == 0 || frames > MaxSheetFrames) {
        return {};
    }
    const std::uint32_t columns = SheetCells(frames, perRow).Columns;
    const std::uint32_t rows = SheetCells(frames, perRow).Rows;
    TCanvas sheet(int(columns) * HvaPictureSize, int(rows) * HvaPictureSize);
    sheet.FillRect(0, 0, sheet.Width(), sheet.Height(), view.Background);
    ForEachFramePicture(scene, view, [&](std::uint32_t f, const TCanvas& picture) {
        // With 8 columns, frame 9 goes to column 1 of row 1.
        const int x = int(f % columns) * HvaPictureSize, y = int(f / columns) * HvaPictureSize;
        sheet.DrawBitmap(x, y, picture);
        if (labels) {
            DrawFrameLabel(sheet, x, y, f);
        }
        return true;
    });
    return sheet;
}

} // namespace quolm
