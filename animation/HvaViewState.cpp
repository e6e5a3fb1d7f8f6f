/*
 * Holds one view's orientation, zoom and pan, and converts between model space and window pixels.
 * Drawing has two stages: DrawPicture renders grid, onion skins and model into Picture, and Paint
 * copies that to the window and adds the outlines. A changed orientation, zoom or pan therefore
 * needs DrawPicture before Paint. Mouse points go the other way, through ModelPoint and
 * InverseOrientation, so whatever changes Orientation must change its inverse too.
 */
#include "animation/HvaViewState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "animation/OnionSkin.h"

namespace quolm {
namespace {

constexpr double Pi = std::numbers::pi;
// 15 degrees, so six turns make a right angle.
constexpr double TurnStep = Pi / 12;

// The angles (a, b, c) of Rot for a direction or a turn.
struct TAngles {
    double a, b, c;
};

// Each direction sets at most one angle. SetDirection relies on this: negating the angles inverts
// Rot only for a turn about a single axis.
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

// One angle a turn here as well, because Turn inverts by negating.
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

// Must change together with StartOrientation. The oblique inverse negates both turns and also
// swaps their order, since the last turn has to be undone first.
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

// Other zooms check no item; the starting zoom of 3 gives -1.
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

// Replaces both matrices outright, which also drops the rounding gathered by earlier turns. Zoom
// and pan stay.
void THvaViewState::SetDirection(THvaDirection direction) {
    const TAngles r = DirectionAngles(direction);
    Orientation = Rot(r.a, r.b, r.c);
    InverseOrientation = Rot(-r.a, -r.b, -r.c);
}

void THvaViewState::Turn(THvaTurn turn) {
    const TAngles r = TurnAngles(turn);
    // The new turn stands on the left, so it acts about the view's axes and not the model's. Its
    // inverse therefore goes on the right of InverseOrientation.
    Orientation = Multiply(Rot(r.a, r.b, r.c), Orientation);
    InverseOrientation = Multiply(InverseOrientation, Rot(-r.a, -r.b, -r.c));
}

bool THvaViewState::SetZoom(int zoom) {
    zoom = std::clamp(zoom, HvaMinZoom, HvaMaxZoom);
    if (zoom == Zoom) {
        return false;
    }
    // The point at the centre of the view stays there.
    PanX = std::clamp(PanX * zoom / Zoom, -MaxPan, MaxPan);
    PanY = std::clamp(PanY * zoom / Zoom, -MaxPan, MaxPan);
    // Stored last, because both pans are scaled by new zoom over old: a pan of 30 at Zoom 3
    // becomes 60 at Zoom 6.
    Zoom = zoom;
    return true;
}

bool THvaViewState::FitPictureTo(int w, int h) {
    const auto side = [](int window) {
        // Rounds up in steps of 16, so a window 700 wide gets 704 and small changes of size often
        // keep the Picture. A negative size counts as 0 and gives 512.
        return std::max(HvaPictureSize, (std::max(window, 0) + 15) / 16 * 16);
    };
    const int pw = side(w), ph = side(h);
    if (pw == Picture.Width() && ph == Picture.Height()) {
        return false;
    }
    Picture.SetSize(pw, ph);
    return true;
}

void THvaViewState::Pan(int dx, int dy) {
    // The inner clamp bounds dx before the addition, which could otherwise overflow.
    PanX = std::clamp(PanX + std::clamp(dx, -MaxPan, MaxPan), -MaxPan, MaxPan);
    PanY = std::clamp(PanY + std::clamp(dy, -MaxPan, MaxPan), -MaxPan, MaxPan);
}

bool THvaViewState::Wheel(int delta) {
    // DragStart is in window pixels at the current zoom, so a zoom step would shift the pivot
    // under a running drag.
    if (Dragging) {
        return false;
    }
    // Kept within a few notches so that a flood of wheel events cannot overflow it.
    WheelRemainder =
        std::clamp(WheelRemainder + std::clamp(delta, -1200000, 1200000), -1200000, 1200000);
    if (WheelRemainder > -WheelNotch && WheelRemainder < WheelNotch) {
        return false;
    }
    // Division and remainder both go toward zero: -130 gives one step down and keeps -10. Three
    // deltas of 50 give one step up and keep 30.
    const int steps = WheelRemainder / WheelNotch;
    WheelRemainder %= WheelNotch;
    return SetZoom(std::clamp(Zoom + steps, HvaMinZoom, HvaMaxZoom));
}

void THvaViewState::SetFocused(bool focused) {
    Background = focused ? FocusedBackground : UnfocusedBackground;
}

void THvaViewState::DrawPicture(const THvaScene& scene) {
    const int pw = Picture.Width(), ph = Picture.Height();
    Picture.FillRect(0, 0, pw, ph, Background);
    TLogicalMapping mapping = PictureMapping(Zoom);
    mapping.OriginX = pw / 2 + PanX;
    mapping.OriginY = ph / 2 + PanY;
    if (Grid) {
        // Lines every 8 units from the origin: at 256 + n 8 Zoom in a 512 picture.
        const int spacing = 8 * Zoom;
        const auto first = [spacing](int origin) {
            // The remainder of a negative origin is negative, so the spacing is added: origin -5
            // with spacing 24 starts at 19.
            return ((origin % spacing) + spacing) % spacing;
        };
        for (int k = first(mapping.OriginX); k < pw; k += spacing) {
            if (k > 0) {
                Picture.FillRect(k, 0, k + 1, ph, HvaGridColour);
            }
        }
        for (int k = first(mapping.OriginY); k < ph; k += spacing) {
            if (k > 0) {
                Picture.FillRect(0, k, pw, k + 1, HvaGridColour);
            }
        }
    }
    // The skins go first so that the current frame is drawn over them.
    DrawOnionSkins(Picture, mapping, scene, Orientation, Background);
    DrawPosedModel(Picture, mapping, scene, Orientation);
}

void THvaViewState::Paint(TCanvas& window, const THvaScene& scene) const {
    const int w = window.Width(), h = window.Height();
    const int pw = Picture.Width(), ph = Picture.Height();
    // Rounding down puts the Picture's middle on the view's centre, because the Picture's sides
    // are even. For a window 401 wide and a Picture of 512, left is -56 and the middle 200, equal
    // to 401 / 2; rounding toward zero would be one pixel off.
    const int left = FloorHalf(w - pw), top = FloorHalf(h - ph);
    window.DrawBitmap(left, top, Picture);
    if (w != 0 && h != 0) {
        PaintOutlines(window, scene, Orientation, SelectionOutlineColour, false);
        // During a drag the selection boxes stay at the old place while a second set follows the
        // mouse, including selected sections that are hidden.
        if (Dragging) {
            PaintOutlines(window, scene, PreviewOrientation, OutlineColour, true);
        }
    }
    const int right = left + pw, bottom = top + ph;
    // Filled after the outlines, so the borders cover lines that run beyond the Picture.
    window.FillRect(0, 0, w, top, Background);
    window.FillRect(0, bottom, w, h, Background);
    window.FillRect(0, top, left, bottom, Background);
    window.FillRect(right, top, w, bottom, Background);
}

int THvaViewState::SectionUnderMouse(const THvaScene& scene, int px, int py, int w, int h) const {
    // Logical y runs downward here, unlike the upward z in ModelPoint.
    return SectionAtLogical(scene, Orientation, (px - CentreX(w)) / Zoom, (py - CentreY(h)) / Zoom);
}

TVec3 THvaViewState::ModelPoint(int x, int y, int w, int h) const {
    const float zoom = float(Zoom);
    // In a 400 x 300 window at Zoom 3 without pan, point (230, 120) becomes (10, 0, 10) before the
    // inverse is applied.
    return Apply(InverseOrientation,
                 {float(x - CentreX(w)) / zoom, 0.0f, float(CentreY(h) - y) / zoom});
}

namespace {

// The model axis a direction lies along (0, 1, 2), or -1 when it lies along none.
int AxisOf(TVec3 direction) {
    const float v[3] = {direction.x, direction.y, direction.z};
    for (int a = 0; a < 3; ++a) {
        if (std::fabs(std::fabs(v[a]) - 1) < 1e-4f) {
            return a;
        }
    }
    return -1;
}

// A value as the status bar shows it: two decimals, never "-0.00".
std::string Number(float v, bool withSign) {
    char text[48];
    // Anything that would round to zero becomes plain 0, so -0.003 shows as 0.00, or +0.00 with a
    // sign.
    const double shown = std::fabs(v) < 0.005f ? 0.0 : double(v);
    std::snprintf(text, sizeof text, withSign ? "%+0.2f" : "%0.2f", shown);
    return text;
}

} // namespace

std::string THvaViewState::AxisText(TVec3 p, bool signedValues) const {
    static const char* const Names[3] = {"x", "y", "z"};
    const float v[3] = {p.x, p.y, p.z};
    // Columns 0 and 2 of the inverse: the model directions of the window's across and up.
    const int across = AxisOf(
        {At(InverseOrientation, 0, 0), At(InverseOrientation, 1, 0), At(InverseOrientation, 2, 0)});
    const int up = AxisOf(
        {At(InverseOrientation, 0, 2), At(InverseOrientation, 1, 2), At(InverseOrientation, 2, 2)});
    std::vector<int> axes = {0, 1, 2};
    // Names two axes only when both window directions lie along different model axes. The front
    // view gives y and z; its y falls toward the right, since AxisOf drops the sign and the
    // model's own value is shown.
    if (across >= 0 && up >= 0 && across != up) {
        axes = {across, up};
    }
    std::string text;
    for (int a : axes) {
        text +=
            (text.empty() ? "" : ", ") + std::string(Names[a]) + " " + Number(v[a], signedValues);
    }
    return text;
}

std::string THvaViewState::PositionText(int px, int py, int w, int h) const {
    return "Position ( " + AxisText(ModelPoint(px, py, w, h), false) + " )";
}

} // namespace quolm
