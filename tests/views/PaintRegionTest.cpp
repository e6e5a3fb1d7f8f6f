// Painting part of a view again after some of its cells changed, and the picture of a whole
// section seen from one side.

#include <gtest/gtest.h>

#include <cstring>

#include "model/SectionEditorState.h"
#include "tests/model/ModelTestUtil.h"
#include "views/PaintView.h"
#include "views/SectionPicture.h"

namespace quolm {
namespace {

bool SamePixels(const TCanvas& a, const TCanvas& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::memcmp(a.Pixels(), b.Pixels(), sizeof(std::uint32_t) * a.Width() * a.Height()) == 0;
}

// After cells of one rectangle change, painting that rectangle again gives the canvas a whole
// painting gives: at every cell size (outlines of each kind), placement and mode, with and
// without the cursor lines running through it.
TEST(PaintViewCells, RepaintingTheChangedCellsMatchesAWholePainting) {
    TVoxelSection s("S", 0, 12, 9, 11);
    TSectionEditorState shown(s);
    test::FillRandom(s, 8, 40);
    shown.CreateViews();
    shown.X = 6;
    shown.Y = 4;
    shown.Z = 5;
    TColourTable colours;
    colours.LoadPalette();
    const TViewCellRect rects[] = {{2, 3, 6, 7}, {0, 0, 8, 10}, {5, 4, 5, 4}, {7, 0, 8, 2}};
    for (int cellSize : {1, 3, 5, 9, 15}) {
        for (const TViewInfo placement :
             {TViewInfo{0, 0, cellSize, true}, TViewInfo{-7, 13, cellSize, true},
              TViewInfo{40, -cellSize * 2 - 1, cellSize, true}}) {
            for (TViewMode mode : {ModeFull, ModeEmphasiseDepth, ModeCrossSection}) {
                for (bool mouseDown : {false, true}) {
                    for (const TViewCellRect& rect : rects) {
                        TVoxelView view(s, shown, 0, dirTowards);
                        TViewPaintOptions options;
                        options.Mode = mode;
                        options.MouseIsDown = mouseDown;
                        TCanvas canvas(120, 110), whole(120, 110);
                        PaintView(canvas, &view, placement, colours, options);
                        for (int c = rect.Left; c <= rect.Right; ++c) {
                            for (int r = rect.Top; r <= rect.Bottom; ++r) {
                                TVoxelViewCell& cell = view.Cell(c, r);
                                cell = (c + r) % 3 == 0
                                           ? TVoxelViewCell{EmptyCell, 11}
                                           : TVoxelViewCell{std::uint16_t((c * 7 + r) % 256),
                                                            std::uint8_t((c + r) % 2 ? 6 : 9)};
                            }
                        }
                        PaintViewCells(canvas, view, placement, colours, options, rect);
                        PaintView(whole, &view, placement, colours, options);
                        EXPECT_TRUE(SamePixels(canvas, whole))
                            << "cell " << cellSize << ", offset " << placement.OffsetX << " "
                            << placement.OffsetY << ", mode " << int(mode) << ", mouse "
                            << mouseDown << ", cells " << rect.Left << " " << rect.Top;
                    }
                }
            }
        }
    }
}

// A 4 x 3 x 2 section: a voxel at the back (x = 0) hidden behind one at the front (x = 3) on
// the ray (y 0, z 0); one at the back alone at (y 2, z 1).
TEST(SectionPicture, TheFrontViewShowsTheNearestVoxelOfEveryRay) {
    TVoxelSection s("S", 0, 4, 3, 2);
    TSectionEditorState shown(s);
    s.SetVoxel(0, 0, 0, test::Voxel(10, 1));
    s.SetVoxel(3, 0, 0, test::Voxel(20, 2));
    s.SetVoxel(0, 2, 1, test::Voxel(30, 3));
    shown.CreateViews();
    shown.X = 2; // a view from the cursor would not see x = 3
    TColourTable colours;
    colours.LoadPalette();
    const TCanvas picture = RenderSectionPicture(s, FrontViewOrient, 2, colours);
    ASSERT_EQ(picture.Width(), 3 * 2);
    ASSERT_EQ(picture.Height(), 2 * 2);
    EXPECT_EQ(shown.X, 2);
    // Seen from the front, y runs from the right to the left and z from the bottom up.
    auto at = [&](int column, int row) { return picture.PixelAt(column * 2 + 1, row * 2 + 1); };
    EXPECT_EQ(at(2, 1), colours[20]);
    EXPECT_EQ(at(0, 0), colours[30]);
    EXPECT_EQ(at(1, 1), colours[ColourEmpty]);

    const TCanvas normals = RenderSectionPicture(s, OrientBackToFront, 1, colours, ModeNormals);
    EXPECT_EQ(normals.PixelAt(0, 1), colours[ColourNormalsBase + 1]); // from the back: x = 0
}

} // namespace
} // namespace quolm
