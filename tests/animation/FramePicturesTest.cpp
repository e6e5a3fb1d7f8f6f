// Contact sheets: frames in order, left to right, up to eight a row.

#include <gtest/gtest.h>

#include "animation/FramePictures.h"
#include "tests/animation/DrawingTestUtil.h"

namespace quolm {
namespace {

using test::CubeSection;
using test::TSceneFixture;

// Whether the sheet's cell (column, row) holds exactly `picture`.
bool CellHolds(const TCanvas& sheet, int column, int row, const TCanvas& picture) {
    // Cells lie edge to edge with no margin, so a cell's top left pixel is just its column and row
    // times the picture size.
    for (int y = 0; y < HvaPictureSize; ++y) {
        for (int x = 0; x < HvaPictureSize; ++x) {
            if (sheet.PixelAt(column * HvaPictureSize + x, row * HvaPictureSize + y) !=
                picture.PixelAt(x, y)) {
                return false;
            }
        }
    }
    return true;
}

TEST(ContactSheet, FramesLeftToRightEightARow) {
    // Ten frames fill one row of eight and start a second, so the wrap and a partly filled last
    // row both show.
    TSceneFixture f({CubeSection(4, {{0, 0, 0, 9}})}, 10);
    for (std::uint32_t g = 0; g < 10; ++g) {
        At(f.Animation.Transform(g, 0), 0, 3) = float(3 * g); // each frame somewhere else
    }
    THvaViewState view;
    const TCanvas sheet = ContactSheet(f.Scene(), view);
    ASSERT_EQ(sheet.Width(), 8 * 512);
    ASSERT_EQ(sheet.Height(), 2 * 512);
    for (std::uint32_t g = 0; g < 10; ++g) {
        // Frame 9, for instance, belongs at column 1 of row 1.
        EXPECT_TRUE(CellHolds(sheet, int(g % 8), int(g / 8), FramePicture(f.Scene(), view, g)))
            << g;
    }
    // Proves that neighbouring frames differ; without it, ten equal pictures would pass the loop
    // above.
    EXPECT_FALSE(CellHolds(sheet, 1, 0, FramePicture(f.Scene(), view, 0)));
    // Cell (7, 1) would be frame 15, which does not exist, so it must hold plain background.
    TCanvas empty(512, 512);
    empty.FillRect(0, 0, 512, 512, view.Background);
    EXPECT_TRUE(CellHolds(sheet, 7, 1, empty));

    // With fewer frames than a full row the sheet is only as wide as its frames, and a limit of 2
    // puts the third in a second row.
    TSceneFixture three({CubeSection(4, {{0, 0, 0, 9}})}, 3);
    EXPECT_EQ(ContactSheet(three.Scene(), view).Width(), 3 * 512);
    EXPECT_EQ(ContactSheet(three.Scene(), view, 2).Height(), 2 * 512);
    TSceneFixture none({CubeSection(4, {{0, 0, 0, 9}})}, 0);
    EXPECT_EQ(ContactSheet(none.Scene(), view).Width(), 0);
}

// A labelled sheet: each picture as it is but for its frame number in the top-left corner.
TEST(ContactSheet, LabelsCarryTheFrameNumbers) {
    TSceneFixture f({CubeSection(4, {{0, 0, 0, 9}})}, 12);
    for (std::uint32_t g = 0; g < 12; ++g) {
        At(f.Animation.Transform(g, 0), 0, 3) = float(3 * g);
    }
    THvaViewState view;
    const TCanvas sheet = ContactSheet(f.Scene(), view, SheetFramesPerRow, true);
    for (std::uint32_t g = 0; g < 12; ++g) {
        TCanvas labelled = FramePicture(f.Scene(), view, g);
        DrawFrameLabel(labelled, 0, 0, g);
        EXPECT_TRUE(CellHolds(sheet, int(g % 8), int(g / 8), labelled)) << g;
    }

    // The digits, three by five squares of 3 pixels, in a black box 4 pixels round them.
    TCanvas canvas(60, 40);
    canvas.FillRect(0, 0, 60, 40, RGB(0, 0, 255));
    EXPECT_EQ(DrawFrameLabel(canvas, 2, 1, 10), 4 + 9 + 3 + 9 + 4);
    const TColor white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    const auto square = [&](int digit, int column, int row) { // the middle of a square
        return canvas.PixelAt(2 + 4 + digit * 12 + column * 3 + 1, 1 + 4 + row * 3 + 1);
    };
    const char* const one[5] = {".#.", "##.", ".#.", ".#.", "###"};
    const char* const zero[5] = {"###", "#.#", "#.#", "#.#", "###"};
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(square(0, column, row), one[row][column] == '#' ? white : black);
            EXPECT_EQ(square(1, column, row), zero[row][column] == '#' ? white : black);
        }
    }
    EXPECT_EQ(canvas.PixelAt(2, 1), black);               // the box's corner
    EXPECT_EQ(canvas.PixelAt(2 + 29, 1), RGB(0, 0, 255)); // and just past it
    EXPECT_EQ(canvas.PixelAt(2, 1 + 23), RGB(0, 0, 255));
}

} // namespace
} // namespace quolm
