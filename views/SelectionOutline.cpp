/*
 * Draws a dashed border around the cells of a mask by visiting the cells that can touch the canvas
 * and testing the four neighbours of each. Every side without a neighbour becomes a thin
 * rectangle, which Dash clips and colours by canvas position.
 */
#include "views/SelectionOutline.h"

#include <algorithm>

namespace quolm {

namespace {

constexpr TColor DashDark = RGB(0, 0, 0);
constexpr TColor DashLight = RGB(255, 255, 255);
constexpr int DashLength = 4;

// A dash pattern fixed to the canvas, so that the sides of neighbouring cells join up.
TColor DashColour(int x, int y) {
    return ((x + y) / DashLength) % 2 == 0 ? DashDark : DashLight;
}

// Right and bottom are exclusive. Clipping at 0 also keeps x + y from going negative in
// DashColour, and a rectangle wholly off the canvas leaves the loops empty.
void Dash(TCanvas& canvas, int left, int top, int right, int bottom) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, canvas.Width());
    bottom = std::min(bottom, canvas.Height());
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            canvas.SetPixel(x, y, DashColour(x, y));
        }
    }
}

} // namespace

void PaintMaskOutline(TCanvas& canvas, const TViewInfo& info, const TViewMask& mask) {
    const int s = std::max(info.CellSize, 1);
    const int line = s >= 6 ? 2 : 1;
    // Only the columns and rows on the canvas.
    const int c0 = std::max(0, (0 - info.OffsetX) / s - 1);
    // One spare column on each side allows for the rounding of the division. With cells of 10, an
    // offset of -25 and a canvas 100 wide, columns 1 to 13 are visited though 2 to 12 show.
    const int c1 = std::min(mask.Width - 1, (canvas.Width() - info.OffsetX) / s + 1);
    const int r0 = std::max(0, (0 - info.OffsetY) / s - 1);
    const int r1 = std::min(mask.Height - 1, (canvas.Height() - info.OffsetY) / s + 1);
    for (int c = c0; c <= c1; ++c) {
        for (int r = r0; r <= r1; ++r) {
            if (!mask.Has(c, r)) {
                continue;
            }
            const int left = info.OffsetX + c * s, top = info.OffsetY + r * s;
            const int right = left + s, bottom = top + s;
            // Has is false outside the mask, so cells on its edge get their outer line too.
            if (!mask.Has(c - 1, r)) {
                Dash(canvas, left, top, left + line, bottom);
            }
            if (!mask.Has(c + 1, r)) {
                Dash(canvas, right - line, top, right, bottom);
            }
            if (!mask.Has(c, r - 1)) {
                Dash(canvas, left, top, right, top + line);
            }
            if (!mask.Has(c, r + 1)) {
                Dash(canvas, left, bottom - line, right, bottom);
            }
        }
    }
}

} // namespace quolm
