/*
 * Keeps what the animation browser shows and moves it on with the timer. A tick advances
 * BrowserFrame unless Paused and rebuilds BrowserOrientation while AutoRotate is set; DrawPicture
 * then renders both into Picture. Tick counts one frame a call, whereas TickAt asks Clock which
 * frame is due and has PlayFrom start it when needed. Buttons and slider change the same two
 * fields and return whether to draw at once or leave it to the next tick.
 */
#include "animation/HvaBrowser.h"

#include <algorithm>
#include <chrono>
#include <numbers>

namespace quolm {
namespace {

constexpr double Pi = std::numbers::pi;

} // namespace

void THvaBrowserState::DrawPicture(const THvaScene& scene) {
    const int size = PictureSize();
    if (Picture.Width() != size) {
        Picture.SetSize(size, size);
    }
    Picture.FillRect(0, 0, size, size, BrowserBackground);
    // Works on a copy, so that dropping the selection, hiding, highlight and onion frames leaves
    // the caller's scene as it was.
    THvaScene plain = scene;
    plain.CurrentFrame = BrowserFrame;
    plain.Selected = nullptr;
    plain.Hidden = nullptr;
    plain.Highlight = nullptr;
    plain.OnionFrames = 0;
    const int half = size / 2;
    DrawPosedModel(Picture, {half, half, PictureZoom, 1}, plain, BrowserOrientation);
}

void THvaBrowserState::PlayFrom(std::uint32_t frameCount, THvaPlayback::TClock::time_point now) {
    Paused = false;
    const std::uint32_t frames = std::max<std::uint32_t>(frameCount, 1);
    // Goes on from the frame shown, wrapped into the range: frame 7 of 5 frames starts at 2. Zero
    // frames count as one, which keeps the divisor and the loop's end valid.
    Clock.Start({0, frames - 1}, BrowserFrame % frames, Clock.Speed(), now);
    LastTick = now;
}

void THvaBrowserState::TickAt(std::uint32_t frameCount, THvaPlayback::TClock::time_point now) {
    if (!Paused) {
        if (!Clock.IsRunning() || Clock.Loop().Last + 1 != std::max<std::uint32_t>(frameCount, 1)) {
            PlayFrom(frameCount, now); // first tick, or the frames changed meanwhile
        }
        BrowserFrame = Clock.FrameAt(now);
    }
    if (AutoRotate) {
        const double ticks =
            std::chrono::duration<double, std::milli>(now - LastTick).count() / BrowserTimerMs;
        // The turn follows the time gone by: 45 ms add 0.045. The clamp ignores a negative
        // interval and limits one long gap to 3 radians.
        SpinAngle += float(0.03 * std::clamp(ticks, 0.0, 100.0));
        BrowserOrientation = Multiply(Rot(-Pi / 4, 0, 0), Rot(0, 0, SpinAngle));
    }
    LastTick = now;
}

void THvaBrowserState::SetSpeed(int framesPerSecond, THvaPlayback::TClock::time_point now) {
    Clock.SetSpeed(framesPerSecond, now);
}

int THvaBrowserState::TimerIntervalMs() const {
    return std::min(BrowserTimerMs, Clock.TimerIntervalMs());
}

bool THvaBrowserState::SetZoom(int zoom) {
    zoom = std::clamp(zoom, 1, BrowserMaxZoom);
    if (zoom == PictureZoom) {
        return false;
    }
    PictureZoom = zoom;
    return true;
}

void THvaBrowserState::Tick(std::uint32_t frameCount) {
    if (!Paused) {
        BrowserFrame = (BrowserFrame + 1) % std::max<std::uint32_t>(frameCount, 1);
    }
    if (AutoRotate) {
        SpinAngle += 0.03f;
        BrowserOrientation = Multiply(Rot(-Pi / 4, 0, 0), Rot(0, 0, SpinAngle));
    }
}

bool THvaBrowserState::Turn(int button) {
    static constexpr double Step = Pi / 12;
    static constexpr double Angles[6][3] = {{0, -Step, 0}, {0, Step, 0}, {Step, 0, 0},
                                            {-Step, 0, 0}, {0, 0, Step}, {0, 0, -Step}};
    // AutoRotate rebuilds the orientation from SpinAngle alone, so a button's turn would be lost
    // at the next tick.
    if (AutoRotate || button < 0 || button > 5) {
        return false;
    }
    const double* a = Angles[button];
    BrowserOrientation = Multiply(Rot(a[0], a[1], a[2]), BrowserOrientation);
    return Paused;
}

bool THvaBrowserState::SliderMoved(int position) {
    if (!Paused) {
        return false;
    }
    BrowserFrame = std::uint32_t(std::max(position, 0));
    return !AutoRotate;
}

int THvaBrowserState::SliderMaximum(std::uint32_t frameCount) {
    return frameCount > 0 ? int(std::min<std::uint32_t>(frameCount - 1, 0x7FFFFFFF)) : 0;
}

TBrowserPlacement THvaBrowserState::Placement(int width, int toolBarBottom, int sliderTop,
                                              int pictureSize) {
    TBrowserPlacement p;
    p.Rows = pictureSize;
    p.X = FloorHalf(width - pictureSize);
    const int room = sliderTop - toolBarBottom;
    if (room < pictureSize) {
        // Tool bar to 30, slider at 230 and 256 rows: 200 rows fit, taken from row 28 on.
        p.Rows = std::max(room, 0);
        p.SourceTop = (pictureSize - p.Rows) / 2;
        p.Y = toolBarBottom;
    } else {
        // Centred between the window's top and the slider, but kept below the tool bar.
        p.Y = std::max(toolBarBottom, FloorHalf(sliderTop - pictureSize));
    }
    return p;
}

} // namespace quolm
