// The posed-model drawing against hand-computed pictures.

#include <gtest/gtest.h>

#include "tests/animation/DrawingTestUtil.h"

namespace quolm {
namespace {

using test::CubeSection;
using test::PaintedPixels;
using test::PaletteColour;
using test::RectPixels;
using test::TSceneFixture;

TCanvas Draw(const THvaScene& scene, THvaDirection direction, int zoom = 1) {
    THvaViewState view;
    view.SetDirection(direction);
    view.SetZoom(zoom);
    view.DrawPicture(scene);
    return view.Picture;
}

// One voxel at (1, 2, 3) of a 4-cube seen from each direction. Its square's top-left corner is
// the cell corner that lies farthest back: an axis walked downward adds one to the index.
TEST(PosedDrawing, OneVoxelInEachDirection) {
    TSceneFixture f({CubeSection(4, {{1, 2, 3, 9}})});
    struct Case {
        THvaDirection Direction;
        int X, Y; // logical top-left corner
    } cases[] = {
        {THvaDirection::Right, 1, -3},  // x right, z up
        {THvaDirection::Top, 1, 2},     // x right, y down the picture
        {THvaDirection::Bottom, 1, -2}, // x right, y up the picture
        {THvaDirection::Front, -2, -3}, // -y to the right
        {THvaDirection::Back, 2, -3},   // x walked downward: corner x + 1 = 2
        {THvaDirection::Left, -1, -3},  // -x to the right
    };
    for (const Case& c : cases) {
        const TCanvas picture = Draw(f.Scene(), c.Direction);
        EXPECT_EQ(PaintedPixels(picture, UnfocusedBackground),
                  RectPixels(256 + c.X, 256 + c.Y, 258 + c.X, 258 + c.Y))
            << int(c.Direction);
        EXPECT_EQ(picture.PixelAt(256 + c.X, 256 + c.Y), PaletteColour(f.Palette, 9));
    }
}

// Zoom 1, 2, 4 and 8 are exact scales; zoom 3 maps 170 units onto 512 pixels, each edge
// rounded to the nearest pixel.
TEST(PosedDrawing, ZoomScalesTheSquares) {
    TSceneFixture f({CubeSection(4, {{1, 2, 3, 9}})});
    struct Case {
        int Zoom, Left, Top, Right, Bottom;
    } cases[] = {
        {1, 257, 253, 259, 255},
        {2, 258, 250, 262, 254},
        {3, 259, 247, 265, 253}, // 1 * 512 / 170 = 3.01, 3 * 512 / 170 = 9.04
        {8, 264, 232, 280, 248},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PaintedPixels(Draw(f.Scene(), THvaDirection::Right, c.Zoom), UnfocusedBackground),
                  RectPixels(c.Left, c.Top, c.Right, c.Bottom))
            << c.Zoom;
    }
}

// Within a section nearer voxels overwrite farther ones: the depth axis is walked from the back.
TEST(PosedDrawing, NearerVoxelsOfASectionWin) {
    TSceneFixture f({CubeSection(4, {{1, 0, 3, 10}, {1, 3, 3, 20}})});
    // From the right, y grows towards the viewer: y = 3 is in front.
    EXPECT_EQ(Draw(f.Scene(), THvaDirection::Right).PixelAt(257, 253),
              PaletteColour(f.Palette, 20));
    // From the left, y = 0 is in front; both voxels land on the square at logical (-1, -3).
    const TCanvas left = Draw(f.Scene(), THvaDirection::Left);
    EXPECT_EQ(left.PixelAt(255, 253), PaletteColour(f.Palette, 10));
    EXPECT_EQ(PaintedPixels(left, UnfocusedBackground).size(), 4u);
}

// Two sections whose voxels fall on the same square: the one with the larger depth key is drawn
// last, whatever their index order; a hidden one is left out, a selected one is highlighted.
TEST(PosedDrawing, SectionsInDepthOrderSelectedAndHidden) {
    TSceneFixture f({CubeSection(4, {{1, 2, 3, 30}}), CubeSection(4, {{1, 2, 3, 40}})});
    const TColor first = PaletteColour(f.Palette, 30), second = PaletteColour(f.Palette, 40);
    auto pixel = [&] { return Draw(f.Scene(), THvaDirection::Right).PixelAt(257, 253); };

    At(f.Animation.Transform(0, 0), 1, 3) = 5; // section 0 moved towards the viewer
    EXPECT_EQ(pixel(), first);
    At(f.Animation.Transform(0, 0), 1, 3) = -5; // now behind section 1
    EXPECT_EQ(pixel(), second);

    f.Hidden[1] = true;
    EXPECT_EQ(pixel(), first);
    f.Hidden[1] = false;

    f.Selected[1] = true;
    EXPECT_EQ(pixel(), PaletteColour(f.Highlight, 40));
    EXPECT_EQ(PaletteColour(f.Highlight, 40), RGB(88, 255, 23));

    f.Hidden = {true, true};
    EXPECT_TRUE(PaintedPixels(Draw(f.Scene(), THvaDirection::Right), UnfocusedBackground).empty());
}

// The frame drawn is CurrentFrame mod F, its matrix translating in units of 1 / Scale.
TEST(PosedDrawing, FrameMatricesPoseTheSections) {
    TSceneFixture f({CubeSection(4, {{0, 0, 0, 9}}, 1.0f / 12)}, 3);
    At(f.Animation.Transform(1, 0), 0, 3) = 120;                   // 10 units to the right
    At(f.Animation.Transform(1, 0), 2, 3) = 24;                    // 2 units up
    const TCanvas frame1 = Draw(f.Scene(4), THvaDirection::Right); // 4 mod 3 = 1
    EXPECT_EQ(PaintedPixels(frame1, UnfocusedBackground), RectPixels(266, 254, 268, 256));
}

TEST(PosedDrawing, NothingDrawnWithoutFramesOrWithTooFewAnimationSections) {
    TSceneFixture noFrames({CubeSection(4, {{1, 2, 3, 9}})}, 0);
    EXPECT_TRUE(
        PaintedPixels(Draw(noFrames.Scene(), THvaDirection::Right), UnfocusedBackground).empty());
    TSceneFixture f({CubeSection(4, {{1, 2, 3, 9}}), CubeSection(4, {{1, 2, 3, 9}})});
    f.Animation.Resize(1, 1);
    EXPECT_TRUE(PaintedPixels(Draw(f.Scene(), THvaDirection::Right), UnfocusedBackground).empty());
}

// Broken matrices and a zero scale draw nothing for that section, without undefined behaviour.
TEST(PosedDrawing, BrokenMatricesAreSkipped) {
    TSceneFixture f({CubeSection(4, {{1, 2, 3, 9}}), CubeSection(4, {{1, 2, 3, 9}}, 0.0f),
                     CubeSection(4, {{1, 2, 3, 9}})});
    At(f.Animation.Transform(0, 0), 0, 0) = std::numeric_limits<float>::quiet_NaN();
    At(f.Animation.Transform(0, 2), 0, 3) = 3e38f;
    EXPECT_TRUE(PaintedPixels(Draw(f.Scene(), THvaDirection::Right), UnfocusedBackground).empty());
}

// Lines at 256 + n * 8 * Zoom strictly inside the picture, under the model.
TEST(PosedDrawing, GridLines) {
    struct Case {
        int Zoom, First, Last, Count;
    } cases[] = {{1, 8, 504, 63}, {3, 16, 496, 21}, {8, 64, 448, 7}};
    for (const Case& c : cases) {
        THvaViewState view;
        view.SetZoom(c.Zoom);
        view.Grid = true;
        view.DrawPicture({});
        std::vector<int> columns, rows;
        for (int k = 0; k < HvaPictureSize; ++k) {
            if (view.Picture.PixelAt(k, 1) == HvaGridColour) {
                columns.push_back(k);
            }
            if (view.Picture.PixelAt(1, k) == HvaGridColour) {
                rows.push_back(k);
            }
        }
        ASSERT_EQ(columns.size(), std::size_t(c.Count)) << c.Zoom;
        EXPECT_EQ(columns.front(), c.First);
        EXPECT_EQ(columns.back(), c.Last);
        EXPECT_EQ(columns[1] - columns[0], 8 * c.Zoom);
        EXPECT_EQ(rows, columns);
        EXPECT_EQ(view.Picture.PixelAt(c.First, 511), HvaGridColour);
    }
    // The model lies over the grid.
    TSceneFixture f({CubeSection(4, {{0, 0, 0, 9}})});
    THvaViewState view;
    view.SetZoom(1);
    view.Grid = true;
    view.DrawPicture(f.Scene());
    EXPECT_EQ(view.Picture.PixelAt(256, 256), PaletteColour(f.Palette, 9));
    EXPECT_EQ(view.Picture.PixelAt(256, 250), HvaGridColour);
}

} // namespace
} // namespace quolm
