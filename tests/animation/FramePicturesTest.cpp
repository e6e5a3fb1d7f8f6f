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

} // namespace
} // namespace quolm
