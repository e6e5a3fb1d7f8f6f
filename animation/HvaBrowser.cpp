/*
 * Keeps the animation browser's frame, orientation and zoom up to date and draws its square
 * picture from them. Ticks and buttons only change this state; DrawPicture later turns it into
 * pixels, so the caller draws when a method's result or a tick calls for it. TickAt follows a
 * clock and copes with late ticks, while Tick moves one fixed step per call. Both share
 * BrowserFrame and SpinAngle, and LastTick ties PlayFrom to TickAt.
 */
#include "animation/HvaBrowser.h"

#include <algorithm>
#include <chrono>
#include <cmath>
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
    // The scene is copied so that selection, hidden sections, highlight and onion skins can be
    // dropped without touching the caller's.
    THvaScene plain = scene;
    plain.CurrentFrame = BrowserFrame;
    plain.Selected = nullptr;
    plain.Hidden = nullptr;
    plain.Highlight = nullptr;
    plain.OnionFrames = 0;
    const int half = size / 2;
    DrawPosedModel(Picture, {half, half, size, Field}, plain, BrowserOrientation);
}

bool THvaBrowserState::Fit(const THvaScene& scene) {
    if (!scene.CanPose()) {
        return false;
    }
    double reach = 0;
    for (std::uint32_t f = 0; f < scene.Animation->FrameCount(); ++f) {
        for (std::size_t i = 0; i < scene.SectionCount(); ++i) {
            const TPosedSection& s = scene.Model->Sections[i];
            const TMatrix& m = scene.Animation->Transform(f, i);
            // The three bits of k pick a corner of the box: k = 5 takes the maximum x, the minimum
            // y and the maximum z.
            for (int k = 0; k < 8; ++k) {
                const TVec3 q{(k & 1) ? s.MaxBounds[0] : s.MinBounds[0],
                              (k & 2) ? s.MaxBounds[1] : s.MinBounds[1],
                              (k & 4) ? s.MaxBounds[2] : s.MinBounds[2]};
                const TVec3 p = ApplyScaled(m, q, s.Scale);
                // Squaring in double keeps large float coordinates from overflowing. A corner that
                // is still not finite is skipped below, so one broken matrix cannot spoil the
                // field.
                const double length =
                    std::sqrt(double(p.x) * p.x + double(p.y) * p.y + double(p.z) * p.z);
                if (std::isfinite(length)) {
                    reach = std::max(reach, length);
                }
            }
        }
    }
    // Both ways from the middle, and the 2 units of a voxel's square with a little room.
    constexpr double MaxField = 1 << 16;
    // A reach of 60.5 gives 129.84, so 130 units; a reach of 0 gives the minimum of 32. Clamping
    // before the cast keeps the value within int.
    Field = int(std::clamp(std::ceil(2 * reach * 1.04 + 4), 32.0, MaxField));
    return true;
}

void THvaBrowserState::PlayFrom(std::uint32_t frameCount, THvaPlayback::TClock::time_point now) {
    Paused = false;
    // At least one frame, so that frames - 1 cannot wrap and the remainder is defined. Frame 12 of
    // a 10-frame animation starts at 2.
    const std::uint32_t frames = std::max<std::uint32_t>(frameCount, 1);
    Clock.Start({0, frames - 1}, BrowserFrame % frames, Clock.Speed(), now);
    LastTick = now;
}

void THvaBrowserState::TickAt(std::uint32_t frameCount, THvaPlayback::TClock::time_point now) {
    if (!Paused) {
        // PlayFrom also sets LastTick to now, so a tick that restarts the clock adds no turn.
        if (!Clock.IsRunning() || Clock.Loop().Last + 1 != std::max<std::uint32_t>(frameCount, 1)) {
            PlayFrom(frameCount, now); // first tick, or the frames changed meanwhile
        }
        BrowserFrame = Clock.FrameAt(now);
    }
    if (AutoRotate) {
        const double ticks =
            std::chrono::duration<double, std::milli>(now - LastTick).count() / BrowserTimerMs;
        // 45 ms count as 1.5 ticks and turn by 0.045. The clamp stops a backward turn and limits a
        // long gap to 100 ticks, or 3 radians.
        SpinAngle += float(0.03 * std::clamp(ticks, 0.0, 100.0));
        // Built afresh from SpinAngle, so turns made with the buttons are replaced once automatic
        // turning runs.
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
    if (AutoRotate || button < 0 || button > 5) {
        return false;
    }
    const double* a = Angles[button];
    // The new turn is on the left and so applied last: it goes about the view's axes, not the
    // model's. While playing, the next tick draws it.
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
        // A room of 200 for 256 rows shows rows 28 to 227. If the slider is above the tool bar's
        // edge, no rows are shown.
        p.Rows = std::max(room, 0);
        p.SourceTop = (pictureSize - p.Rows) / 2;
        p.Y = toolBarBottom;
    } else {
        // Centred between the window's top and the slider, then pushed down if the tool bar would
        // cover it: with the bar at 40 and the slider at 300, 22 becomes 40.
        p.Y = std::max(toolBarBottom, FloorHalf(sliderTop - pictureSize));
    }
    return p;
}

} // namespace quolm
