/*
 * Converts between pixels of a paint box, cells of a view and section coordinates, and sets the
 * zoom and offsets that tie them together. One relation runs through it all: a cell starts at
 * offset + index * CellSize along either screen axis. Zooming, centring and scrolling only rewrite
 * TViewInfo; hit tests and painting read it back. The view's reversals come in when cells become
 * section coordinates, through TranslateClick, or the other way in CellOf. Where a cell size
 * divides, it is first raised to at least 1.
 */
#include "views/ViewNavigation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace quolm {

void ZoomToFit(TViewInfo& info, int width, int height, int boxWidth, int boxHeight) {
    info.OffsetX = 0;
    info.OffsetY = 0;
    if (width <= 0 || height <= 0) {
        info.CellSize = 1;
        return;
    }
    // The tighter side decides: 30 x 30 cells in a 100 x 80 box give min(3.33, 2.67), so 2. A view
    // too large for its box gives 0, which becomes 1 and overflows the box.
    const double fit = std::min(double(boxWidth) / width, double(boxHeight) / height);
    const int cell = int(std::trunc(fit));
    info.CellSize = cell <= 0 ? 1 : cell;
}

namespace {

int CentredOffset(int cells, int cellSize, int box) {
    const int pixels = cells * cellSize;
    // Halves a positive difference in both cases, so the division rounds the same way. In a box of
    // 35, 30 pixels get offset 2 and 40 pixels get -2.
    return pixels <= box ? (box - pixels) / 2 : -((pixels - box) / 2);
}

} // namespace

// Reads CellSize, so the zoom must be set first; ZoomToFit leaves the view in the top left corner.
void CentreView(TViewInfo& info, int width, int height, int boxWidth, int boxHeight) {
    info.OffsetX = CentredOffset(width, info.CellSize, boxWidth);
    info.OffsetY = CentredOffset(height, info.CellSize, boxHeight);
}

// Since the step follows the current size, zooming out does not always undo zooming in: 4 goes in
// to 5, but 5 goes out to 3.
int ZoomStep(int cellSize) {
    return cellSize < 5 ? 1 : cellSize < 10 ? 2 : 3;
}

int ZoomedIn(int cellSize) {
    if (cellSize < MaxZoom) {
        return std::min(cellSize + ZoomStep(cellSize), MaxZoom);
    }
    // From 30 this gives 33. The outer max keeps a size already above MaxZoomIn from shrinking on
    // a zoom in.
    return std::max(cellSize, std::min(cellSize + ZoomStep(cellSize), MaxZoomIn));
}

void ZoomAbout(TViewInfo& info, int cellSize, int px, int py) {
    const double old = std::max(info.CellSize, 1);
    // The point in cells, fraction kept, so it stays put inside its cell too. With offset 10, size
    // 4 and pixel 30 it is 5.0; at size 8 the offset becomes 30 - 40 = -10.
    const double gx = (px - info.OffsetX) / old, gy = (py - info.OffsetY) / old;
    info.CellSize = std::max(cellSize, 1);
    info.OffsetX = px - int(std::lround(gx * info.CellSize));
    info.OffsetY = py - int(std::lround(gy * info.CellSize));
}

int ZoomedOut(int cellSize) {
    return std::max(cellSize - ZoomStep(cellSize), 1);
}

bool PixelOnGrid(const TVoxelView& view, const TViewInfo& info, int px, int py) {
    const int cell = std::max(info.CellSize, 1);
    const int dx = px - info.OffsetX, dy = py - info.OffsetY;
    // The signs are tested before dividing because integer division drops towards zero: -3 / 8 is
    // 0 and would pass as the first cell.
    return dx >= 0 && dy >= 0 && dx / cell < view.Width && dy / cell < view.Height;
}

void MouseToCell(const TVoxelView& view, const TViewInfo& info, int px, int py, int& x, int& y,
                 int& z) {
    const int cell = std::max(info.CellSize, 1);
    int column = (px - info.OffsetX) / cell;
    int row = (py - info.OffsetY) / cell;
    // Pixels off the grid take the nearest edge cell, so a caller that must tell them apart asks
    // PixelOnGrid first, as CellReadout does.
    column = std::min(std::max(column, 0), view.Width - 1);
    row = std::min(std::max(row, 0), view.Height - 1);
    view.TranslateClick(column, row, x, y, z);
}

void DragCells(const TViewInfo& info, int x0, int y0, int x1, int y1, int& columns, int& rows) {
    const int cell = std::max(info.CellSize, 1);
    // Rounded down on both sides of the grid's origin, so a cell is a cell everywhere.
    auto index = [cell](int pixels) {
        // With 8-pixel cells, -1 and -8 give -1, and -9 gives -2. Plain division would put -1 in
        // cell 0 and make that cell twice as wide.
        return pixels >= 0 ? pixels / cell : -((-pixels + cell - 1) / cell);
    };
    columns = index(x1 - info.OffsetX) - index(x0 - info.OffsetX);
    rows = index(y1 - info.OffsetY) - index(y0 - info.OffsetY);
}

void ViewMoveInSection(const TVoxelView& view, int columns, int rows, int& dx, int& dy, int& dz) {
    int x0, y0, z0;
    // The difference from cell (0, 0) leaves the bare move: the slice is the same in both and
    // cancels, and a reversed axis gives a negative step. It relies on TranslateClick not
    // clamping, as columns and rows may be negative or past the edge.
    view.TranslateClick(0, 0, x0, y0, z0);
    view.TranslateClick(columns, rows, dx, dy, dz);
    dx -= x0;
    dy -= y0;
    dz -= z0;
}

void CellOf(const TVoxelView& view, int x, int y, int z, int& column, int& row) {
    const int c[3] = {x, y, z};
    // The coordinate along the view's axis is ignored, so every cell on one ray gives the same
    // answer. Nothing is clamped: a cell outside the section lands outside the view.
    const int p = c[view.Axis == 0 ? 1 : 0], q = c[view.Axis == 2 ? 1 : 2];
    const bool reverseP = view.Axis == 0 ? view.ReverseY : view.ReverseX;
    const bool reverseQ = view.Axis == 2 ? view.ReverseY : view.ReverseZ;
    column = reverseP ? view.Width - 1 - p : p;
    row = reverseQ ? view.Height - 1 - q : q;
}

namespace {

std::string NormalVectorText(int normal, std::span<const float> xyz) {
    if (xyz.empty()) {
        return {};
    }
    const std::size_t i = std::size_t(normal) * 3;
    // Tests the last of the three numbers, so a table cut off in the middle of a vector counts as
    // ended.
    if (i + 2 >= xyz.size()) {
        return " (past the table)";
    }
    char text[64];
    // Adding 0.0 turns a negative zero into a plain one, which would otherwise print as -0.00.
    std::snprintf(text, sizeof text, " (%.2f, %.2f, %.2f)", xyz[i] + 0.0, xyz[i + 1] + 0.0,
                  xyz[i + 2] + 0.0);
    return text;
}

} // namespace

std::string CellReadout(const TSectionEditorState& state, int v, int px, int py,
                        std::span<const float> normalsXYZ) {
    const TVoxelSection& section = state.Section();
    const TVoxelView& view = *state.Views[std::size_t(v)];
    const TViewInfo& info = state.ViewInfo[std::size_t(v)];
    if (!PixelOnGrid(view, info, px, py)) {
        return {};
    }
    int c[3];
    MouseToCell(view, info, px, py, c[0], c[1], c[2]);
    std::string text = "x " + std::to_string(c[0]) + ", y " + std::to_string(c[1]) + ", z " +
                       std::to_string(c[2]) + ": ";
    const TVoxelUnpacked voxel = section.GetVoxel(c[0], c[1], c[2]);
    text += voxel.Used
                ? "colour " + std::to_string(voxel.Colour) + ", normal " +
                      std::to_string(voxel.Normal) + NormalVectorText(voxel.Normal, normalsXYZ)
                : std::string("empty");
    const int axis = view.GetAxis();
    return text + " (slice " + char('x' + axis) + " = " + std::to_string(c[axis]) + ")";
}

void PaintCellRectangle(TCanvas& canvas, const TViewInfo& info, int c0, int r0, int c1, int r1,
                        TColor colour, bool filled) {
    // A pixel off both sides of a 2-pixel cell would leave nothing to paint, hence the limit of 3.
    const int s = std::max(info.CellSize, 1), inset = s >= 3 ? 1 : 0;
    const int left = std::min(c0, c1), right = std::max(c0, c1);
    const int top = std::min(r0, r1), bottom = std::max(r0, r1);
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const bool border = row == top || row == bottom || column == left || column == right;
            if (!filled && !border) {
                continue;
            }
            const int x = info.OffsetX + column * s, y = info.OffsetY + row * s;
            canvas.FillRect(x + inset, y + inset, x + s - inset, y + s - inset, colour);
        }
    }
}

namespace {

// The visible part of one axis in scroll-box pixels: [from, to).
std::pair<int, int> VisibleSpan(int offset, int cellSize, int box, double scale, int scrollSize) {
    if (offset > 0) {
        return {0, scrollSize};
    }
    const double s = std::max(cellSize, 1);
    // The cells hidden before the box, scaled to the miniature. With offset -40, size 8, scale 2
    // and a box of 80, the span starts at 10 and ends at 10 + 20 = 30.
    const int from = std::max(0, int(std::trunc(std::fabs(offset / s) * scale)));
    return {from, std::min(int(std::ceil(box / s * scale)) + from, scrollSize)};
}

} // namespace

void PaintScrollBox(TCanvas& canvas, const TVoxelView& view, const TViewInfo& info, int boxWidth,
                    int boxHeight, const TColourTable& colours) {
    const int w = view.Width, h = view.Height;
    if (w <= 0 || h <= 0) {
        return;
    }
    const double dx = double(canvas.Width()) / w, dy = double(canvas.Height()) / h;
    const bool blocks = dx > 1 || dy > 1;
    for (int i = 0; i < w; ++i) {
        for (int j = 0; j < h; ++j) {
            const TColor colour = colours[view.Cell(i, j).Colour];
            if (blocks) {
                // Rounding outwards makes neighbours overlap instead of leaving gaps: at 2.5
                // pixels a cell, the first spans 0 to 3 and the second 2 to 5.
                canvas.FillRect(int(std::trunc(dx * i)), int(std::trunc(dy * j)),
                                int(std::ceil(dx * (i + 1))), int(std::ceil(dy * (j + 1))), colour);
            } else {
                canvas.SetPixel(int(std::lround(dx * i)), int(std::lround(dy * j)), colour);
            }
        }
    }
    if (info.OffsetX > 0 && info.OffsetY > 0) {
        return; // the view lies wholly inside its paint box
    }
    const auto [left, right] =
        VisibleSpan(info.OffsetX, info.CellSize, boxWidth, dx, canvas.Width());
    const auto [top, bottom] =
        VisibleSpan(info.OffsetY, info.CellSize, boxHeight, dy, canvas.Height());
    canvas.FocusRect(left, top, right, bottom);
}

namespace {

// The new offset of one axis, or `offset` itself when the view fits.
int ScrolledOffset(int offset, int click, int cells, int cellSize, int scrollSize, int box) {
    const int fit = box / cellSize;
    // Past this test cells - fit is positive, which the clamp below needs, and scrollSize can be
    // divided by.
    if (cells <= fit || scrollSize <= 0) {
        return offset;
    }
    const int clicked = int(std::trunc(click / (double(scrollSize) / cells)));
    // Half a box before the clicked cell, kept within the view. With 100 cells of 8 pixels, a box
    // of 160 and a scroll box of 50, a click at 25 hits cell 50; 20 cells fit, so the first is 40
    // and the offset -320.
    const int first = std::clamp(int(std::trunc(clicked - fit / 2.0)), 0, cells - fit);
    return -(first * cellSize);
}

} // namespace

bool ScrollTo(TViewInfo& info, const TVoxelView& view, int x, int y, int scrollWidth,
              int scrollHeight, int boxWidth, int boxHeight) {
    const int cell = std::max(info.CellSize, 1);
    const int ox = ScrolledOffset(info.OffsetX, x, view.Width, cell, scrollWidth, boxWidth);
    const int oy = ScrolledOffset(info.OffsetY, y, view.Height, cell, scrollHeight, boxHeight);
    if (ox == info.OffsetX && oy == info.OffsetY) {
        return false;
    }
    info.OffsetX = ox;
    info.OffsetY = oy;
    return true;
}

} // namespace quolm
