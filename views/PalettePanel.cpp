/*
 * Lays out, hit-tests and paints a grid of 8 by 32 colour cells. Painting and hit testing both
 * derive fractional cell sizes from the box and number cells down each column first, so a change
 * to the layout has to be made in both.
 */
#include "views/PalettePanel.h"

#include <cmath>

namespace quolm {

TCellRect PaletteCellRect(int column, int row, int boxWidth, int boxHeight) {
    const double colW = boxWidth / 8.0, rowH = boxHeight / 32.0;
    const int left = int(std::trunc(column * colW));
    const int top = int(std::trunc(row * rowH));
    // In a box 100 wide a column is 12.5 pixels: column 0 covers 0 to 13 and column 1 covers 12 to
    // 25, so rounding leaves no gap.
    return {left, top, int(std::ceil(left + colW)), int(std::ceil(top + rowH))};
}

int PaletteIndexAt(int x, int y, int boxWidth, int boxHeight) {
    const double colW = boxWidth / 8.0, rowH = boxHeight / 32.0;
    // A box without area would divide by zero below.
    if (colW <= 0 || rowH <= 0) {
        return -1;
    }
    const double column = std::trunc(x / colW), row = std::trunc(y / rowH);
    // Far outside the box the index is out of range anyway; keep it from overflowing.
    if (std::fabs(column) > 1e6 || std::fabs(row) > 1e6) {
        return -1;
    }
    return int(column) * 32 + int(row);
}

TColor MarkerPen(TColor colour) {
    const int red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
    // White sums to 765, which gives s = 253 and the pen (125, 2, 253); black gives (128, 255, 0).
    const int s = (red + green + blue) % 256;
    return RGB(std::uint8_t((s + 128) % 256), std::uint8_t(255 - s), std::uint8_t(s));
}

void PaintPalette(TCanvas& canvas, const TColourTable& colours, TSpectrumMode spectrum,
                  int activeColour) {
    const int w = canvas.Width(), h = canvas.Height();
    if (spectrum == ModeNormals) {
        canvas.FillRect(0, 0, w, h, ButtonFaceColour);
        // The count itself is included, and the limit of 256 keeps the cells within the eight
        // columns.
        for (int k = 0; k <= colours.NormalsCount() && k < 256; ++k) {
            const TCellRect r = PaletteCellRect(k / 32, k % 32, w, h);
            canvas.FillRect(r.Left, r.Top, r.Right, r.Bottom, colours[ColourNormalsBase + k]);
        }
        return;
    }
    for (int i = 0; i < 256; ++i) {
        const TCellRect r = PaletteCellRect(i / 32, i % 32, w, h);
        const TColor colour = colours[i];
        if (i != activeColour) {
            canvas.FillRect(r.Left, r.Top, r.Right, r.Bottom, colour);
            continue;
        }
        const TColor pen = MarkerPen(colour);
        canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom, pen, colour);
        canvas.Line(r.Left, r.Top, r.Right, r.Bottom, pen);
        canvas.Line(r.Right, r.Top, r.Left, r.Bottom, pen);
    }
}

} // namespace quolm
