// The outline of a selection in a view: on the sides where the set meets the rest, inside its
// cells, dashed so that it shows on any colour, at every cell size.

#include <gtest/gtest.h>

#include "views/SelectionOutline.h"

namespace quolm {
namespace {

constexpr TColor Ground = RGB(10, 200, 30);

// A ring of 3 x 3 cells with the middle one left out, at (1, 1) of a 5 x 5 view.
TViewMask Ring() {
    TViewMask mask;
    mask.Width = mask.Height = 5;
    mask.Cells.assign(25, 0);
    for (int c = 1; c <= 3; ++c) {
        for (int r = 1; r <= 3; ++r) {
            mask.Cells[std::size_t(c * 5 + r)] = !(c == 2 && r == 2);
        }
    }
    return mask;
}

bool IsDash(TColor c) {
    return c == RGB(0, 0, 0) || c == RGB(255, 255, 255);
}

TEST(SelectionOutline, RunsAlongEverySideTheSetSharesWithTheRest) {
    TCanvas canvas(50, 50);
    canvas.FillRect(0, 0, 50, 50, Ground);
    TViewInfo info;
    info.CellSize = 10;
    PaintMaskOutline(canvas, info, Ring());
    // Outer sides (two pixels wide at ten pixels a cell) and the hole's sides.
    EXPECT_TRUE(IsDash(canvas.PixelAt(10, 15))); // left of cell (1, 1)
    EXPECT_TRUE(IsDash(canvas.PixelAt(11, 15)));
    EXPECT_EQ(canvas.PixelAt(12, 15), Ground);   // inside the cell
    EXPECT_TRUE(IsDash(canvas.PixelAt(39, 25))); // right of cell (3, 2)
    EXPECT_TRUE(IsDash(canvas.PixelAt(19, 25))); // the hole's left side, in cell (1, 2)
    EXPECT_EQ(canvas.PixelAt(25, 25), Ground);   // the hole itself
    EXPECT_EQ(canvas.PixelAt(5, 5), Ground);     // outside the set
    // Between two cells of the set there is no line.
    EXPECT_EQ(canvas.PixelAt(20, 15), Ground);
    // The dashes alternate dark and light along a side.
    bool dark = false, light = false;
    for (int y = 10; y < 40; ++y) {
        dark = dark || canvas.PixelAt(10, y) == RGB(0, 0, 0);
        light = light || canvas.PixelAt(10, y) == RGB(255, 255, 255);
    }
    EXPECT_TRUE(dark && light);
}

TEST(SelectionOutline, AtOnePixelACellTheSetsEdgeCellsAreMarked) {
    TCanvas canvas(5, 5);
    canvas.FillRect(0, 0, 5, 5, Ground);
    TViewInfo info;
    info.CellSize = 1;
    PaintMaskOutline(canvas, info, Ring());
    for (int c = 1; c <= 3; ++c) {
        for (int r = 1; r <= 3; ++r) {
            EXPECT_EQ(IsDash(canvas.PixelAt(c, r)), !(c == 2 && r == 2)) << c << ", " << r;
        }
    }
    EXPECT_EQ(canvas.PixelAt(0, 0), Ground);
    // A view scrolled off the canvas paints nothing.
    TCanvas other(5, 5);
    other.FillRect(0, 0, 5, 5, Ground);
    info.OffsetX = -100;
    PaintMaskOutline(other, info, Ring());
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            EXPECT_EQ(other.PixelAt(x, y), Ground);
        }
    }
}

} // namespace
} // namespace quolm
