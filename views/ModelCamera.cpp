/*
 * Keeps an orthographic view as two angles, a zoom and a target, and derives the matrix from the
 * angles whenever it is needed. Project goes from world to picture; Pan, ZoomAbout and Fit go the
 * other way through the transposed matrix, which is the inverse of a rotation.
 */
#include "views/ModelCamera.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quolm {

TMatrix3 TModelCamera::Rotation() const {
    const double sy = SinDegrees(Yaw), cy = CosDegrees(Yaw);
    const double sp = SinDegrees(Pitch), cp = CosDegrees(Pitch);
    TMatrix3 m;
    // Right on the ground; down the picture: the ground's far side up by sin, z up by cos;
    // towards the viewer: the ground's near side by cos, z by sin.
    m.M = {cy, sy, 0, -sy * sp, cy * sp, -cp, -sy * cp, cy * cp, sp};
    return m;
}

void TModelCamera::Orbit(double dx, double dy) {
    // The yaw wraps into -180 .. 180, so long dragging does not make it grow.
    Yaw = std::remainder(Yaw + dx * OrbitDegreesPerPixel, 360.0);
    Pitch = std::clamp(Pitch + dy * OrbitDegreesPerPixel, -90.0, 90.0);
}

void TModelCamera::Pan(double dx, double dy) {
    // The target moves against the drag, by pixels divided by zoom, in the picture's plane.
    Target = Target - Transposed(Rotation()) * TVector3{dx / Zoom, dy / Zoom, 0};
}

void TModelCamera::ZoomAbout(double factor, double x, double y, int width, int height) {
    const double zoom = std::clamp(Zoom * factor, MinZoom, MaxZoom);
    // At a zoom limit the target must stay too, or the picture would drift. The negated test also
    // stops a NaN.
    if (!(zoom > 0) || zoom == Zoom) {
        return;
    }
    // A point 100 pixels right of the centre is 25 units away at zoom 4 and 12.5 at zoom 8; k =
    // 1/8 moves the target by the 12.5 between.
    const double k = 1.0 / Zoom - 1.0 / zoom;
    const TVector3 shift{(x - width / 2.0) * k, (y - height / 2.0) * k, 0};
    Target = Target + Transposed(Rotation()) * shift;
    Zoom = zoom;
}

TVector3 TModelCamera::Project(TVector3 world, int width, int height) const {
    const TVector3 v = Rotation() * (world - Target);
    return {width / 2.0 + v.X * Zoom, height / 2.0 + v.Y * Zoom, v.Z * Zoom};
}

void TModelCamera::Fit(std::span<const TVector3> points, int width, int height) {
    if (points.empty() || width <= 0 || height <= 0) {
        return;
    }
    const TMatrix3 r = Rotation();
    constexpr double Big = std::numeric_limits<double>::max();
    TVector3 low{Big, Big, Big}, high{-Big, -Big, -Big};
    for (const TVector3& p : points) {
        const TVector3 v = r * p;
        low = {std::min(low.X, v.X), std::min(low.Y, v.Y), std::min(low.Z, v.Z)};
        high = {std::max(high.X, v.X), std::max(high.Y, v.Y), std::max(high.Z, v.Z)};
    }
    // The middle of the box is found in view space and turned back into the world.
    Target = Transposed(r) * ((low + high) * 0.5);
    const double spanX = high.X - low.X, spanY = high.Y - low.Y;
    const double room = 0.9; // a twentieth free on each side
    double zoom = MaxZoom;
    if (spanX > 0) {
        zoom = std::min(zoom, room * width / spanX);
    }
    if (spanY > 0) {
        zoom = std::min(zoom, room * height / spanY);
    }
    Zoom = std::clamp(zoom, MinZoom, MaxZoom);
}

void TModelCamera::TurnToGameView() {
    Yaw = GameViewYaw;
    Pitch = GameViewPitch;
}

} // namespace quolm
