// The three drags of a view: translate, rotate, and rotate about the centre of the selection.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "animation/HvaViewState.h"

namespace quolm {
namespace {

constexpr double DegreesPerRadian = 180 * 0.3183098861837907;

// A float turned into a window coordinate: truncated, kept far beyond any window.
int WindowCoordinate(float v) {
    // Converting NaN or a value out of range to int is undefined. NaN is tested first because a
    // clamp does not remove it, and the limit leaves room to add a view centre without overflow.
    return std::isnan(v) ? 0 : int(std::clamp(v, -1.0e9f, 1.0e9f));
}

std::string AngleText(double theta) {
    char text[64];
    std::snprintf(text, sizeof text, "Angle ( %0.2f )", theta * DegreesPerRadian);
    return text;
}

} // namespace

// The arc cosine covers only 0 to pi, so a mouse above the start is mirrored into the other half:
// 10 right and 10 up gives 2 pi - pi / 4, or 315 degrees. A length below 1 means the same pixel,
// where dividing would give 0 / 0.
double DragAngle(TWindowPoint start, int mx, int my) {
    const double dx = double(mx) - start.x, dy = double(my) - start.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    const double cosine = length < 1 ? 0.0 : std::clamp(dx / length, -1.0, 1.0);
    const double theta = std::acos(cosine);
    return dy < 0 ? 2 * std::numbers::pi - theta : theta;
}

// Sets the pivot for the whole drag. It is the pressed point, unless mode 3 finds a selected
// section in a valid frame and puts the centre of the selection there.
void THvaViewState::BeginDrag(const THvaScene& scene, int editMode, int px, int py, int w, int h) {
    DragStart = {px, py};
    if (editMode == DragCenterRotate && scene.Animation && scene.Model &&
        scene.CurrentFrame < scene.Animation->FrameCount()) {
        TVec3 sum;
        int points = 0;
        // The smaller count keeps i valid for both the model's sections and the animation's
        // matrices.
        const std::size_t n =
            std::min<std::size_t>(scene.SectionCount(), scene.Animation->SectionCount());
        for (std::size_t i = 0; i < n; ++i) {
            if (!scene.IsSelected(i)) {
                continue;
            }
            const TPosedSection& s = scene.Model->Sections[i];
            const TMatrix& a = scene.Animation->Transform(scene.CurrentFrame, i);
            // Two opposite corners are enough: their mean, once posed, is the centre of the posed
            // box. Each selected section therefore weighs the same, whatever its size.
            sum = sum + ApplyScaled(a, {s.MaxBounds[0], s.MaxBounds[1], s.MaxBounds[2]}, s.Scale);
            sum = sum + ApplyScaled(a, {s.MinBounds[0], s.MinBounds[1], s.MinBounds[2]}, s.Scale);
            points += 2;
        }
        if (points > 0) {
            const TVec3 c = Apply(Orientation, sum * (1.0f / float(points)));
            // View z points up and window y down, hence the minus. At Zoom 3 in a window 400 wide
            // without pan, c.x = 10 gives 230.
            DragStart = {WindowCoordinate(float(CentreX(w)) + float(Zoom) * c.x),
                         WindowCoordinate(float(CentreY(h)) - float(Zoom) * c.z)};
        }
    }
    PreviewOrientation = Orientation;
    Dragging = true;
}

// Starts from Orientation and DragStart at every call, so mouse moves do not add up and
// Orientation itself stays unchanged until the release.
std::string THvaViewState::DragTo(int editMode, int mx, int my, int w, int h) {
    if (!Dragging) {
        return {};
    }
    const float f = DragFactor();
    if (editMode == DragTranslate) {
        // The matrix and the status text use different units: at Zoom 3, 6 pixels across enter the
        // matrix as 24, but ModelPoint divides by Zoom alone and makes them 2.
        PreviewOrientation =
            Multiply(Translation({float(mx - DragStart.x) * f, 0, float(DragStart.y - my) * f}),
                     Orientation);
        // The offset runs with the mouse: the point now less the point where the drag began.
        const TVec3 position = ModelPoint(mx, my, w, h);
        const TVec3 offset = position - ModelPoint(DragStart.x, DragStart.y, w, h);
        return PositionText(mx, my, w, h) + " Offset ( " + AxisText(offset, true) + " )";
    }
    const double theta = DragAngle(DragStart, mx, my);
    const TVec3 s{float(DragStart.x - CentreX(w)) * f, 0, float(CentreY(h) - DragStart.y) * f};
    // Read from the right: orient the model, bring the pivot to the origin, turn about the line of
    // sight, move the pivot back. A point to the right of the pivot swings towards the mouse.
    PreviewOrientation = Multiply(
        Multiply(Multiply(Translation(s), AxisRotation({0, 1, 0}, theta)), Translation(s * -1)),
        Orientation);
    return AngleText(theta);
}

// Gives the drag in model space, where it can be applied to frame matrices: Orientation x T equals
// the PreviewOrientation that DragTo makes for the same mouse point, apart from rounding.
TMatrix THvaViewState::EndDrag(int editMode, int mx, int my, int w, int h) {
    if (!Dragging) {
        return IdentityMatrix();
    }
    Dragging = false;
    const float f = DragFactor();
    if (editMode == DragTranslate) {
        return Translation(Apply(InverseOrientation,
                                 {float(mx - DragStart.x) * f, 0, float(DragStart.y - my) * f}));
    }
    const double theta = DragAngle(DragStart, mx, my);
    const TVec3 s = Apply(InverseOrientation, {float(DragStart.x - CentreX(w)) * f, 0,
                                               float(CentreY(h) - DragStart.y) * f});
    // Column 1 of the inverse is the view's y axis, the line of sight, in model space. It has unit
    // length, as AxisRotation needs, because the inverse is a pure rotation.
    const TVec3 axis{At(InverseOrientation, 0, 1), At(InverseOrientation, 1, 1),
                     At(InverseOrientation, 2, 1)};
    return Multiply(Multiply(Translation(s), AxisRotation(axis, theta)), Translation(s * -1));
}

void THvaViewState::PaintOutlines(TCanvas& window, const THvaScene& scene,
                                  const TMatrix& orientation, TColor colour, bool hiddenToo) const {
    if (!scene.CanPose()) {
        return;
    }
    const int cx = CentreX(window.Width()), cy = CentreY(window.Height());
    for (std::size_t i = 0; i < scene.SectionCount(); ++i) {
        if (!scene.IsSelected(i) || (!hiddenToo && scene.IsHidden(i))) {
            continue;
        }
        const TPosedSection& s = scene.Model->Sections[i];
        const TMatrix m = PosedMatrix(scene, orientation, i);
        TWindowPoint corner[8];
        for (int k = 0; k < 8; ++k) {
            // Bits 1, 2 and 4 of k choose the maximum in x, y and z: k = 5 is maximum x, minimum
            // y, maximum z.
            const TVec3 q{(k & 1) ? s.MaxBounds[0] : s.MinBounds[0],
                          (k & 2) ? s.MaxBounds[1] : s.MinBounds[1],
                          (k & 4) ? s.MaxBounds[2] : s.MinBounds[2]};
            const TVec3 p = ApplyScaled(m, q, s.Scale);
            corner[k] = {cx + WindowCoordinate(float(Zoom) * p.x),
                         cy + WindowCoordinate(-float(Zoom) * p.z)};
        }
        // The edges join corners that differ in one axis bit.
        for (int k = 0; k < 8; ++k) {
            for (int bit = 1; bit < 8; bit <<= 1) {
                // Drawing only from the corner whose bit is clear gives each of the 12 edges once.
                if (!(k & bit)) {
                    const TWindowPoint a = corner[k], b = corner[k | bit];
                    window.Line(a.x, a.y, b.x, b.y, colour);
                }
            }
        }
    }
}

} // namespace quolm
