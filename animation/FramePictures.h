#pragma once
// Pictures of whole animations without a window: one frame as a view draws it, and a contact
// sheet of every frame, for quolm-cli hva-render.

#include <functional>

#include "animation/HvaViewState.h"

namespace quolm {

// The frames of a contact sheet's row, at most.
constexpr int SheetFramesPerRow = 8;
// The most frames a sheet holds: 256 frames are a 4096 x 16384 picture of 256 MiB already.
constexpr std::uint32_t MaxSheetFrames = 256;

// The 512 x 512 Picture that `view` draws of `frame` of the scene (any other scene fields as
// given).
TCanvas FramePicture(const THvaScene& scene, const THvaViewState& view, std::uint32_t frame);

// Draws every frame in order, 0 to F - 1, into one Picture and hands it to `use`, which
// returns false to stop. Returns false when stopped.
bool ForEachFramePicture(const THvaScene& scene, const THvaViewState& view,
                         const std::function<bool(std::uint32_t, const TCanvas&)>& use);

// How a contact sheet lays out its frames: at most `perRow` (at least 1) to a row.
struct TSheetCells {
    std::uint32_t Columns = 0, Rows = 0;
};
TSheetCells SheetCells(std::uint32_t frames, int perRow);

// Every frame's picture in order, left to right, `perRow` to a row (at least 1), rows top to
// bottom; the cells of a last, shorter row are filled with the view's Background. With
// `labels`, each picture carries its frame's number (from 0) in its top-left corner. An
// animation without frames or with more than MaxSheetFrames gives an empty canvas.
TCanvas ContactSheet(const THvaScene& scene, const THvaViewState& view,
                     int perRow = SheetFramesPerRow, bool labels = false);

// The frame number's label of a sheet's picture: white digits, each 3 x 5 squares of
// LabelScale pixels a square, on a black box of LabelMargin pixels round them, its top-left
// corner at (x, y). Returns the box's width.
constexpr int LabelScale = 3, LabelMargin = 4;
int DrawFrameLabel(TCanvas& canvas, int x, int y, std::uint32_t frame);

} // namespace quolm
