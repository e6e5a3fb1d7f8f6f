/*
 * Checks the palette panel without a window: where the cells lie, which index a point belongs to,
 * and which pixels are painted. The 256 entries fill 8 columns of 32 rows, going down each column
 * first, so an index is column * 32 + row. The layout and hit tests use plain numbers, while the
 * painting test draws on a canvas and samples single pixels.
 */
#include <gtest/gtest.h>

#include "views/PalettePanel.h"

namespace quolm {
namespace {

TEST(PalettePanel, CellsFillTheBoxColumnByColumn) {
    // 136 divides evenly into 8 columns of 17, while 137 and 141 leave remainders of 1 and 5. The
    // last column must reach the right edge in all three cases.
    for (const int width : {136, 137, 141}) {
        const TCellRect last = PaletteCellRect(7, 31, width, 320);
        EXPECT_GE(last.Right, width) << width;
        EXPECT_EQ(last.Bottom, 320);
        const TCellRect first = PaletteCellRect(0, 0, width, 320);
        EXPECT_EQ(first.Left, 0);
        EXPECT_EQ(first.Top, 0);
        for (int c = 1; c < 8; ++c) { // no gap between neighbouring columns
            EXPECT_LE(PaletteCellRect(c, 0, width, 320).Left,
                      PaletteCellRect(c - 1, 0, width, 320).Right);
        }
    }
}

TEST(PalettePanel, ReleasePositionsGiveIndicesWithoutClamping) {
    struct Case {
        int X, Y, Index;
    };
    // A 160 x 320 box: cells of 20 x 10.
    for (const Case c : {Case{1, 1, 0}, Case{159, 319, 255}, Case{-15, 5, 0}, Case{-25, 5, -32},
                         Case{45, 325, 2 * 32 + 32}, Case{30, 15, 33}, Case{200, 0, 320}}) {
        // Division truncates toward zero: x = -15 still falls in column 0, but -25 gives column -1
        // and index -32. Below the box, (45, 325) is column 2, row 32, which gives 96, the index
        // of column 3, row 0. A caller needing a real entry has to check the range itself.
        EXPECT_EQ(PaletteIndexAt(c.X, c.Y, 160, 320), c.Index) << c.X << "," << c.Y;
    }
}

TEST(PalettePanel, MarkerPenAndPainting) {
    EXPECT_EQ(MarkerPen(RGB(252, 0, 0)), RGB(124, 3, 252));
    EXPECT_EQ(MarkerPen(RGB(0, 0, 0)), RGB(128, 255, 0));

    TColourTable colours;
    colours.LoadPalette();
    TCanvas canvas(160, 320);
    PaintPalette(canvas, colours, ModeColours, 16);
    EXPECT_EQ(canvas.PixelAt(10, 5), colours[0]);
    EXPECT_EQ(canvas.PixelAt(150, 315), colours[255]);
    // y = 160 is the top edge of row 16, where the marker is drawn. The next two samples show that
    // the cell keeps its colour inside the marker and that row 15 above is untouched.
    EXPECT_EQ(canvas.PixelAt(10, 160), MarkerPen(colours[16])); // index 16: column 0, row 16
    EXPECT_EQ(canvas.PixelAt(3, 166), colours[16]);
    EXPECT_EQ(canvas.PixelAt(10, 150), colours[15]);

    // Normal 34 is 32 + 2, hence column 1, row 2. The cell for offset 35 is still painted from the
    // table, and the plain button face begins at offset 36.
    colours.BuildNormalsSpectrum(35);
    PaintPalette(canvas, colours, ModeNormals, 16);
    EXPECT_EQ(canvas.PixelAt(30, 25), colours[ColourNormalsBase + 34]); // column 1, row 2
    EXPECT_EQ(canvas.PixelAt(30, 35), colours[ColourNormalsBase + 35]);
    EXPECT_EQ(canvas.PixelAt(30, 45), ButtonFaceColour); // after the last normal
}

} // namespace
} // namespace quolm
