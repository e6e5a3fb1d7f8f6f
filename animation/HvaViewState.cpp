#include "animation/HvaViewState.h"

#include <algorithm>
#include <cstdio>
#include <numbers>

namespace quolm {
namespace {

constexpr double Pi = std::numbers::pi;
constexpr double TurnStep = Pi / 12;

// Division rounding down, also for negative numerators.
// The angles (a, b, c) of Rot for a direction or a turn.
struct TAngles {
    double a, b, c;
};

TAngles DirectionAngles(THvaDirection d) {
    switch (d) {
    case THvaDirection::Top:
        return {-Pi / 2, 0, 0};
    case THvaDirection::Bottom:
        return {Pi / 2, 0, 0};
    case THvaDirection::Front:
        return {0, 0, Pi / 2};
    case THvaDirection::Back:
        return {0, 0, -Pi / 2};
    case THvaDirection::Left:
        return {0, 0, Pi};
    case THvaDirection::Right:
        break;
    }
    return {0, 0, 0};
}

TAngles TurnAngles(THvaTurn t) {
    switch (t) {
    case THvaTurn::Anticlockwise:
        return {0, TurnStep, 0};
    case THvaTurn::Clockwise:
        return {0, -TurnStep, 0};
    case THvaTurn::Up:
        return {TurnStep, 0, 0};
    case THvaTurn::Down:
        return {-TurnStep, 0, 0};
    case THvaTurn::Left:
        return {0, 0, TurnStep};
    case THvaTurn::Right:
        break;
    }
    return {0, 0, -TurnStep};
}

} // namespace

TMatrix StartOrientation(THvaPane pane) {
    switch (pane) {
    case THvaPane::Oblique:
        return Multiply(Rot(-Pi / 4, 0, 0), Rot(0, 0, Pi / 4));
    case THvaPane::YZ:
        return Rot(0, 0, Pi / 2);
    case THvaPane::XZ:
        break;
    case THvaPane::XY:
        return Rot(-Pi / 2, 0, 0);
    }
    return IdentityMatrix();
}

TMatrix StartInverse(THvaPane pane) {
    switch (pane) {
    case THvaPane::Oblique:
        return Multiply(Rot(0, 0, -Pi / 4), Rot(Pi / 4, 0, 0));
    case THvaPane::YZ:
        return Rot(0, 0, -Pi / 2);
    case THvaPane::XZ:
        break;
    case THvaPane::XY:
        return Rot(Pi / 2, 0, 0);
    }
    return IdentityMatrix();
}

int CheckedZoomItem(int zoom) {
    switch (zoom) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 4:
        return 2;
    case 8:
        return 3;
    }
    return -1;
}

bool HintRedrawsViews(unsigned hint) {
    return hint == 0 || (hint & (1u | 2u | 4u | 8u | 16u)) != 0;
}

THvaViewState::THvaViewState(THvaPane pane)
    : Orientation(StartOrientation(pane)), InverseOrientation(StartInverse(pane)) {}

void THvaViewState::SetDirection(THvaDirection direction) {
    const TAngles r = DirectionAngles(direction);
    Orientation = Rot(r.a, r.b, r.c);
    InverseOrientation = Rot(-r.a, -r.b, -r.c);
}

void THvaViewState::Turn(THvaTurn turn) {
    const TAngles r = TurnAngles(turn);
    Orientation = Multiply(Rot(r.a, r.b, r.c), Orientation);
    InverseOrientation = Multiply(InverseOrientation, Rot(-r.a, -r.b, -r.c));
}

bool THvaViewState::SetZoom(int zoom) {
    zoom = std::clamp(zoom, HvaMinZoom, HvaMaxZoom);
    if (zoom == Zoom) {
        return false;
    }
    Zoom = zoom;
    return true;
}

bool THvaViewState::Wheel(int delta) {
    if (Dragging) {
        return false;
    }
    // Kept within a few notches so that a flood of wheel events cannot overflow it.
    WheelRemainder =
        std::clamp(WheelRemainder + std::clamp(delta, -1200000, 1200000), -1200000, 1200000);
    if (WheelRemainder > -WheelNotch && WheelRemainder < WheelNotch) {
        return false;
    }
    const int steps = WheelRemainder / WheelNotch;
    WheelRemainder %= WheelNotch;
    return SetZoom(std::clamp(Zoom + steps, HvaMinZoom, HvaMaxZoom));
}

void THvaViewState::SetFocused(bool focused) {
    Background = focused ? FocusedBackground : UnfocusedBackground;
}

void THvaViewState::DrawPicture(const THvaScene& scene) {
    Picture.FillRect(0, 0, HvaPictureSize, HvaPictureSize, Background);
    if (Grid) {
        const int spacing = 8 * Zoom;
        for (int k = HvaPictureSize / 2 % spacing; k < HvaPictureSize; k += spacing) {
            if (k > 0) {
                // The lines (k, 0)-(k, 512) and (0, k)-(512, k), end points excluded.
                Picture.FillRect(k, 0, k + 1, HvaPictureSize, HvaGridColour);
                Picture.FillRect(0, k, HvaPictureSize, k + 1, HvaGridColour);
            }
        }
    }
    DrawPosedModel(Picture, PictureMapping(Zoom), scene, Orientation);
}

void THvaViewState::Paint(TCanvas& window, const THvaScene& scene) const {
    const int w = window.Width(), h = window.Height();
    const int left = FloorHalf(w - HvaPictureSize), top = FloorHalf(h - HvaPictureSize);
    window.DrawBitmap(left, top, Picture);
    if (Dragging && w != 0 && h != 0) {
        PaintOutlines(window, scene);
    }
    const int right = left + HvaPictureSize, bottom = top + HvaPictureSize;
    window.FillRect(0, 0, w, top, Background);
    window.FillRect(0, bottom, w, h, Background);
    window.FillRect(0, top, left, bottom, Background);
    window.FillRect(right, top, w, bottom, Background);
}

int THvaViewState::SectionUnderMouse(const THvaScene& scene, int px, int py, int w, int h) const {
    return SectionAtLogical(scene, Orientation, (px - w / 2) / Zoom, (py - h / 2) / Zoom);
}

TVec3 THvaViewState::ModelPoint(int x, int y, int w, int h) const {
    const float zoom = float(Zoom);
    // The status bar's point keeps the window's upward direction in its second component.
    return Apply(InverseOrientation, {float(x - w / 2) / zoom, float(h / 2 - y) / zoom, 0.0f});
}

std::string THvaViewState::PositionText(int px, int py, int w, int h) const {
    const TVec3 p = ModelPoint(px, py, w, h);
    char text[160];
    std::snprintf(text, sizeof text, "Position ( %0.2f, %0.2f, %0.2f )", p.x, p.y, p.z);
    return text;
}

} // namespace quolm
