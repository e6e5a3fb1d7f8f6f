#include "animation/HvaBrowser.h"

#include <algorithm>
#include <numbers>

namespace quolm {
namespace {

constexpr double Pi = std::numbers::pi;

} // namespace

void THvaBrowserState::DrawPicture(const THvaScene& scene) {
    Picture.FillRect(0, 0, BrowserPictureSize, BrowserPictureSize, BrowserBackground);
    THvaScene plain = scene;
    plain.CurrentFrame = BrowserFrame;
    plain.Selected = nullptr;
    plain.Hidden = nullptr;
    plain.Highlight = nullptr;
    const int half = BrowserPictureSize / 2;
    DrawPosedModel(Picture, {half, half, 1, 1}, plain, BrowserOrientation);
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

TBrowserPlacement THvaBrowserState::Placement(int width, int toolBarBottom, int sliderTop) {
    TBrowserPlacement p;
    p.X = FloorHalf(width - BrowserPictureSize);
    const int room = sliderTop - toolBarBottom;
    if (room < BrowserPictureSize) {
        p.Rows = std::max(room, 0);
        p.SourceTop = (BrowserPictureSize - p.Rows) / 2;
        p.Y = toolBarBottom;
    } else {
        p.Y = std::max(toolBarBottom, FloorHalf(sliderTop - BrowserPictureSize));
    }
    return p;
}

} // namespace quolm
