// The animation browser dialog on the offscreen platform: playback on its timer with the
// slider following, pause, automatic turning, the turn buttons, the slider while paused, the
// picture's place and its pixels against the browser's own drawing.

#include <QApplication>
#include <QImage>
#include <QSlider>
#include <QToolBar>
#include <gtest/gtest.h>

#include "animeditor/AnimationBrowser.h"
#include "tests/animation/DrawingTestUtil.h"
#include "tests/gui/WaitFor.h"

namespace quolm::test {
namespace {

// One voxel, moved ten units to the right in each later frame of four.
struct TBrowserFixture : TSceneFixture {
    TBrowserFixture() : TSceneFixture({CubeSection(4, {{0, 0, 0, 9}})}, 4) {
        for (std::uint32_t f = 0; f < 4; ++f) {
            Animation.SetTransform(f, 0, Translation({10.0f * float(f), 0, 0}));
        }
    }
};

TEST(AnimationBrowserTest, PlaysOnItsTimerAndStopsOnPause) {
    const TBrowserFixture f;
    CAnimationBrowser browser(f.Scene());
    browser.show();
    EXPECT_EQ(browser.windowTitle(), "Animation Browser");
    EXPECT_EQ(browser.Slider()->maximum(), 3);
    EXPECT_FALSE(browser.TimerActive());

    browser.Button("play")->trigger();
    EXPECT_TRUE(browser.TimerActive());
    // Steps through the last frame back to frame 0 and on.
    std::uint32_t seen = 0;
    EXPECT_TRUE(WaitFor([&] {
        seen |= 1u << browser.State().BrowserFrame;
        return seen == 0xFu;
    }));
    EXPECT_EQ(browser.Slider()->value(), int(browser.State().BrowserFrame));

    browser.Button("pause")->trigger();
    EXPECT_FALSE(browser.TimerActive());
    const std::uint32_t paused = browser.State().BrowserFrame;
    QApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(browser.State().BrowserFrame, paused);

    // Auto rotate keeps the timer while paused and turns the model without changing frames.
    browser.Button("autoRotate")->trigger();
    EXPECT_TRUE(browser.TimerActive());
    EXPECT_TRUE(WaitFor([&] { return browser.State().SpinAngle > 0.1f; }));
    EXPECT_EQ(browser.State().BrowserFrame, paused);
    // The turn buttons do nothing while it turns by itself.
    const TMatrix spinning = browser.State().BrowserOrientation;
    browser.Button("turnUp")->trigger();
    EXPECT_EQ(browser.State().BrowserOrientation, spinning);
    EXPECT_TRUE(browser.TimerActive());
    browser.Button("autoRotate")->trigger();
    EXPECT_FALSE(browser.TimerActive());
    EXPECT_NE(browser.State().BrowserOrientation, IdentityMatrix());

    browser.reject();
    EXPECT_FALSE(browser.TimerActive());
}

TEST(AnimationBrowserTest, TurnButtonsAndTheSliderRedrawWhilePaused) {
    const TBrowserFixture f;
    CAnimationBrowser browser(f.Scene());
    browser.show();
    THvaBrowserState reference;
    reference.DrawPicture(f.Scene());
    EXPECT_EQ(PaintedPixels(browser.State().Picture, BrowserBackground),
              PaintedPixels(reference.Picture, BrowserBackground));

    browser.Slider()->setValue(2);
    EXPECT_EQ(browser.State().BrowserFrame, 2u);
    reference.BrowserFrame = 2;
    reference.DrawPicture(f.Scene());
    EXPECT_EQ(PaintedPixels(browser.State().Picture, BrowserBackground),
              PaintedPixels(reference.Picture, BrowserBackground));

    browser.Button("turnAnticlockwise")->trigger();
    reference.Turn(1);
    reference.DrawPicture(f.Scene());
    EXPECT_EQ(browser.State().BrowserOrientation, reference.BrowserOrientation);
    EXPECT_EQ(PaintedPixels(browser.State().Picture, BrowserBackground),
              PaintedPixels(reference.Picture, BrowserBackground));
}

TEST(AnimationBrowserTest, PictureSitsBetweenToolBarAndSliderAndIsBlitted) {
    const TBrowserFixture f;
    CAnimationBrowser browser(f.Scene());
    browser.show();
    browser.resize(400, 500);
    QApplication::processEvents();
    EXPECT_EQ(browser.ToolBar()->geometry().top(), 0);
    EXPECT_EQ(browser.ToolBar()->width(), 400);
    EXPECT_EQ(browser.Slider()->width(), 400);
    EXPECT_EQ(browser.Slider()->geometry().bottom(), 499);
    const TBrowserPlacement at = browser.PicturePlacement();
    EXPECT_EQ(at.X, 72);
    EXPECT_EQ(at.Rows, BrowserPictureSize);

    const QImage shown = browser.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const TCanvas& picture = browser.State().Picture;
    int differing = 0;
    for (int y = 0; y < BrowserPictureSize; ++y) {
        for (int x = 0; x < BrowserPictureSize; ++x) {
            differing += ColorFromPixel(shown.pixel(at.X + x, at.Y + y)) != picture.PixelAt(x, y);
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(ColorFromPixel(shown.pixel(at.X - 1, at.Y + 10)), BrowserBackground);

    // Too low for the whole picture: its middle rows.
    browser.resize(400, browser.ToolBar()->height() + browser.Slider()->height() + 100);
    QApplication::processEvents();
    EXPECT_EQ(browser.PicturePlacement().Rows, 100);
    EXPECT_EQ(browser.PicturePlacement().SourceTop, 78);
}

} // namespace
} // namespace quolm::test
