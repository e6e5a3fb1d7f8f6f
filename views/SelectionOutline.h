#pragma once
// The outline of a set of view cells (a selection seen along the view's axis): a dashed line
// in black and white along every side where a cell of the set meets one outside it, so that it
// shows on any colour and at every zoom.

#include <cstdint>
#include <vector>

#include "model/SectionEditorState.h"
#include "model/VoxelSection.h"
#include "platform/Canvas.h"

namespace quolm {

// The view cells of a set, column-major as a view's cells are: Cells[column * Height + row].
struct TViewMask {
    int Width = 0, Height = 0;
    std::vector<std::uint8_t> Cells;

    bool Has(int column, int row) const {
        return column >= 0 && row >= 0 && column < Width && row < Height &&
               Cells[std::size_t(column) * std::size_t(Height) + std::size_t(row)] != 0;
    }
};

// Paints the outline of `mask` placed by `info` (a view's offsets and cell size). The line is
// one pixel wide on cells smaller than 6 pixels and two pixels wide on larger ones, always
// inside the cells of the set.
void PaintMaskOutline(TCanvas& canvas, const TViewInfo& info, const TViewMask& mask);

} // namespace quolm
