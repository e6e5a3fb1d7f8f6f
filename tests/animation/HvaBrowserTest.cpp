// The animation browser's playback, turns, slider, picture and placement.

#include <gtest/gtest.h>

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

} // namespace
} // namespace quolm
