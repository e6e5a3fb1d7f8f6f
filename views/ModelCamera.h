#pragma once
// The model view's camera: it looks from a compass direction (yaw) and an elevation (pitch) at
// a target point, orthographically, at a zoom in pixels per unit of the sections' bounds.
//
// The world is the model's own space: x east, y south, z up, so that seen from above with north
// at the top of the picture x runs to the right and y down. View space: x to the right of the
// picture, y down the picture, depth towards the viewer.

#include <span>

#include "views/ModelMaths.h"

namespace quolm {

// The games' view from above: the engine's camera looks down at 85/1024 of a turn (29.88
// degrees) over the ground, the picture's up the direction it looks: north in the world.
constexpr double GameViewPitch = 85 * 360.0 / 1024;
constexpr double GameViewYaw = 0.0;
// Where the model view starts: the games' elevation, looking north-west, so that a unit's front
// (+x, east) points to the lower right.
constexpr double StartYaw = -45.0;

constexpr double MinZoom = 1.0 / 64, MaxZoom = 4096;
// Degrees the camera turns per pixel of a drag.
constexpr double OrbitDegreesPerPixel = 0.5;

struct TModelCamera {
    double Yaw = StartYaw;        // the bearing it looks towards, degrees clockwise from north
    double Pitch = GameViewPitch; // degrees above the horizon: 90 from straight above
    double Zoom = 4;              // pixels per unit
    TVector3 Target;              // the world point at the picture's centre

    friend bool operator==(const TModelCamera&, const TModelCamera&) = default;

    // World to view space.
    TMatrix3 Rotation() const;
    // A drag of (dx, dy) pixels turns about the target: right turns the model's near side to
    // the right, down raises the camera. Pitch stays within -90 .. 90.
    void Orbit(double dx, double dy);
    // A drag of (dx, dy) pixels moves the picture with the mouse.
    void Pan(double dx, double dy);
    // Zoom times `factor` (kept within MinZoom .. MaxZoom), keeping the world point under the
    // picture point (x, y) where it is.
    void ZoomAbout(double factor, double x, double y, int width, int height);
    // The picture position of a world point: x and y in pixels (pixel (i, j) covers
    // [i, i + 1) x [j, j + 1)) and the depth towards the viewer, in pixels.
    TVector3 Project(TVector3 world, int width, int height) const;
    // Target and zoom that show every point within the picture, a twentieth of it left free
    // on each side. Nothing changes without points.
    void Fit(std::span<const TVector3> points, int width, int height);
    // The games' elevation and direction; target and zoom stay.
    void TurnToGameView();
};

} // namespace quolm
