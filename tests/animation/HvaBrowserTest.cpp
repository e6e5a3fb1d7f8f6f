// The animation browser's playback, turns, slider, picture and placement.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "animation/HvaBrowser.h"
#include "tests/animation/DrawingTestUtil.h"

namespace quolm {
namespace {

using test::CubeSection;
using test::PaintedPixels;
using test::PaletteColour;
using test::RectPixels;

TEST(HvaBrowser, PlaybackAndAutoRotateShareTheTimer) {
    THvaBrowserState b;
    EXPECT_FALSE(b.TimerRuns());
    b.Play();
    EXPECT_TRUE(b.TimerRuns());
    b.Tick(3);
    b.Tick(3);
    EXPECT_EQ(b.BrowserFrame, 2u);
    b.Tick(3);
    EXPECT_EQ(b.BrowserFrame, 0u); // wraps
    EXPECT_EQ(b.BrowserOrientation, IdentityMatrix());
    b.ToggleAutoRotate();
    b.Pause();
    EXPECT_TRUE(b.TimerRuns()); // auto rotate still needs it
    b.Tick(3);
    EXPECT_EQ(b.BrowserFrame, 0u);
    EXPECT_FLOAT_EQ(b.SpinAngle, 0.03f);
    EXPECT_EQ(b.BrowserOrientation, Multiply(Rot(-std::numbers::pi / 4, 0, 0), Rot(0, 0, 0.03f)));
    b.ToggleAutoRotate();
    EXPECT_FALSE(b.TimerRuns());
    b.Play();
    b.Tick(0); // no frames: mod 1
    EXPECT_EQ(b.BrowserFrame, 0u);
}

TEST(HvaBrowser, TurnsAndSlider) {
    THvaBrowserState b;
    EXPECT_TRUE(b.Turn(4)); // paused: draw now
    EXPECT_EQ(b.BrowserOrientation, Rot(0, 0, std::numbers::pi / 12));
    b.Play();
    EXPECT_FALSE(b.Turn(0)); // playing: the next tick draws
    EXPECT_EQ(b.BrowserOrientation,
              Multiply(Rot(0, -std::numbers::pi / 12, 0), Rot(0, 0, std::numbers::pi / 12)));
    EXPECT_FALSE(b.SliderMoved(2));
    EXPECT_EQ(b.BrowserFrame, 0u);
    b.Pause();
    EXPECT_TRUE(b.SliderMoved(2));
    EXPECT_EQ(b.BrowserFrame, 2u);
    b.ToggleAutoRotate();
    const TMatrix before = b.BrowserOrientation;
    EXPECT_FALSE(b.Turn(1));
    EXPECT_EQ(b.BrowserOrientation, before);
    EXPECT_FALSE(b.SliderMoved(1)); // set, but auto rotate redraws on its own
    EXPECT_EQ(b.BrowserFrame, 1u);

    EXPECT_EQ(THvaBrowserState::SliderMaximum(0), 0);
    EXPECT_EQ(THvaBrowserState::SliderMaximum(30), 29);
}

// One pixel a unit, origin at (128, 128), the plain palette for selected sections, hidden ones
// drawn too.
TEST(HvaBrowser, PictureIgnoresSelectionAndHiding) {
    test::TSceneFixture f({CubeSection(4, {{1, 2, 3, 9}})}, 2);
    f.Selected[0] = true;
    f.Hidden[0] = true;
    At(f.Animation.Transform(1, 0), 0, 3) = 10;
    THvaBrowserState b;
    b.BrowserFrame = 3; // 3 mod 2 = frame 1
    b.DrawPicture(f.Scene());
    EXPECT_EQ(PaintedPixels(b.Picture, BrowserBackground), RectPixels(139, 125, 141, 127));
    EXPECT_EQ(b.Picture.PixelAt(139, 125), PaletteColour(f.Palette, 9));
}

TEST(HvaBrowser, Placement) {
    struct Case {
        int Width, ToolBar, Slider;
        TBrowserPlacement Expected;
    } cases[] = {
        {400, 30, 400, {72, 72, 0, 256}},   // centred between the top and the slider
        {400, 100, 400, {72, 100, 0, 256}}, // kept below the tool bar
        {200, 30, 186, {-28, 30, 50, 156}}, // only the middle 156 rows fit
        {256, 30, 20, {0, 30, 128, 0}},
    };
    for (const Case& c : cases) {
        const TBrowserPlacement p = THvaBrowserState::Placement(c.Width, c.ToolBar, c.Slider);
        EXPECT_EQ(p.X, c.Expected.X);
        EXPECT_EQ(p.Y, c.Expected.Y);
        EXPECT_EQ(p.SourceTop, c.Expected.SourceTop);
        EXPECT_EQ(p.Rows, c.Expected.Rows) << c.Slider;
    }
}

// Fitted, the picture holds the whole animation at any turn: a voxel 300 units out, which the
// plain picture of 256 units leaves out, is drawn at every turn of the automatic spin; a small
// model is drawn larger.
TEST(HvaBrowser, FitShowsTheWholeAnimationAtAnyTurn) {
    TVoxelSection block("Block", 0, 16, 16, 16); // a solid cube of 16 units
    for (int x = 0; x < 16; ++x) {
        for (int y = 0; y < 16; ++y) {
            for (int z = 0; z < 16; ++z) {
                block.SetVoxel(x, y, z, {9, 0, 0, 1});
            }
        }
    }
    block.Tailer.Scale = 1;
    for (int j = 0; j < 3; ++j) {
        block.Tailer.MinBounds[j] = 0;
        block.Tailer.MaxBounds[j] = 16;
    }
    test::TSceneFixture f({PoseSection(block)}, 2);
    f.Animation.SetTransform(1, 0, Translation({300, 0, 0}));
    THvaBrowserState b;
    EXPECT_EQ(b.FieldUnits(), BrowserPictureSize);
    b.BrowserFrame = 1;
    b.DrawPicture(f.Scene());
    EXPECT_TRUE(PaintedPixels(b.Picture, BrowserBackground).empty());
    ASSERT_TRUE(b.Fit(f.Scene()));
    // Twice the farthest corner, (316, 16, 16), and a little room.
    const double reach = std::sqrt(316.0 * 316 + 16 * 16 + 16 * 16);
    EXPECT_GE(b.FieldUnits(), 2 * reach);
    EXPECT_LE(b.FieldUnits(), 2 * reach * 1.1);
    b.ToggleAutoRotate();
    for (int tick = 0; tick < 220; tick += 10) { // a full turn and more
        for (int k = 0; k < 10; ++k) {
            b.Tick(2);
        }
        b.DrawPicture(f.Scene());
        // The whole cube: none of it touches the picture's edges.
        const auto painted = PaintedPixels(b.Picture, BrowserBackground);
        EXPECT_FALSE(painted.empty()) << tick;
        for (const auto& [x, y] : painted) {
            EXPECT_TRUE(x > 0 && y > 0 && x < BrowserPictureSize - 1 && y < BrowserPictureSize - 1)
                << tick;
        }
    }
    // A model of a few units fills more of the picture than at a unit a pixel.
    test::TSceneFixture small({CubeSection(4, {{3, 3, 3, 9}})});
    THvaBrowserState plain, fitted;
    ASSERT_TRUE(fitted.Fit(small.Scene()));
    EXPECT_EQ(fitted.FieldUnits(), 32); // the least
    plain.DrawPicture(small.Scene());
    fitted.DrawPicture(small.Scene());
    EXPECT_EQ(PaintedPixels(fitted.Picture, BrowserBackground).size(),
              64 * PaintedPixels(plain.Picture, BrowserBackground).size()); // 8 times as wide
    // Nothing to pose: nothing changes.
    test::TSceneFixture none({});
    EXPECT_FALSE(fitted.Fit(none.Scene()));
    EXPECT_EQ(fitted.FieldUnits(), 32);
}

} // namespace
} // namespace quolm
