// The model view's camera: zoom about the mouse, pan, orbit, fit and the games' view.

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

#include "views/ModelCamera.h"

namespace quolm {
namespace {

constexpr int W = 640, H = 480;

TModelCamera Turned() {
    TModelCamera camera;
    camera.Yaw = 33;
    camera.Pitch = 41;
    camera.Zoom = 3;
    camera.Target = {4, -2, 7};
    return camera;
}

void ExpectSamePlace(TVector3 a, TVector3 b) {
    EXPECT_NEAR(a.X, b.X, 1e-9);
    EXPECT_NEAR(a.Y, b.Y, 1e-9);
}

TEST(ModelCamera, ZoomKeepsThePointUnderTheMouse) {
    TModelCamera camera = Turned();
    const TVector3 world{10, 5, -3};
    const TVector3 before = camera.Project(world, W, H);
    camera.ZoomAbout(2.5, before.X, before.Y, W, H);
    EXPECT_DOUBLE_EQ(camera.Zoom, 7.5);
    ExpectSamePlace(camera.Project(world, W, H), before);
    camera.ZoomAbout(1e9, before.X, before.Y, W, H);
    EXPECT_EQ(camera.Zoom, MaxZoom);
    ExpectSamePlace(camera.Project(world, W, H), before);
    camera.ZoomAbout(1e-12, 0, 0, W, H);
    EXPECT_EQ(camera.Zoom, MinZoom);
}

TEST(ModelCamera, PanMovesThePictureWithTheMouse) {
    TModelCamera camera = Turned();
    const TVector3 world{-6, 1, 2};
    const TVector3 before = camera.Project(world, W, H);
    camera.Pan(25, -14);
    const TVector3 after = camera.Project(world, W, H);
    EXPECT_NEAR(after.X, before.X + 25, 1e-9);
    EXPECT_NEAR(after.Y, before.Y - 14, 1e-9);
    EXPECT_NEAR(after.Z, before.Z, 1e-9);
}

// Looking north, the south side is the near one: a drag to the right moves it right, and a
// drag down raises the camera, up to straight above.
TEST(ModelCamera, OrbitTurnsTheNearSideWithTheDrag) {
    TModelCamera camera;
    camera.Yaw = 0;
    camera.Pitch = 30;
    const TVector3 south{0, 5, 0};
    const double x = camera.Project(south, W, H).X;
    camera.Orbit(20, 0);
    EXPECT_DOUBLE_EQ(camera.Yaw, 10);
    EXPECT_GT(camera.Project(south, W, H).X, x + 1);
    camera.Orbit(0, 40);
    EXPECT_DOUBLE_EQ(camera.Pitch, 50);
    camera.Orbit(0, 1000);
    EXPECT_EQ(camera.Pitch, 90);
    camera.Orbit(0, -5000);
    EXPECT_EQ(camera.Pitch, -90);
}

TEST(ModelCamera, FitShowsEveryPointWithAMargin) {
    TModelCamera camera = Turned();
    const std::vector<TVector3> points = {{-30, 2, 1}, {12, 40, -8}, {5, -7, 22}, {0, 0, 0}};
    camera.Fit(points, W, H);
    double left = W, right = 0, top = H, bottom = 0;
    for (const TVector3& p : points) {
        const TVector3 at = camera.Project(p, W, H);
        left = std::min(left, at.X);
        right = std::max(right, at.X);
        top = std::min(top, at.Y);
        bottom = std::max(bottom, at.Y);
    }
    EXPECT_NEAR((left + right) / 2, W / 2.0, 1e-9);
    EXPECT_NEAR((top + bottom) / 2, H / 2.0, 1e-9);
    EXPECT_GE(left, 0.05 * W - 1e-9);
    EXPECT_GE(top, 0.05 * H - 1e-9);
    // One side or the other fills the nine tenths.
    EXPECT_NEAR(std::max((right - left) / W, (bottom - top) / H), 0.9, 1e-9);
    const TModelCamera fitted = camera;
    camera.Fit({}, W, H);
    EXPECT_EQ(camera, fitted);
}

// From the games' view (85/1024 of a turn above the ground) a diamond on the ground, a map
// cell, is very nearly twice as wide as high: 1 / sin(29.88 degrees).
TEST(ModelCamera, GameViewDrawsCellsTwiceAsWideAsHigh) {
    TModelCamera camera = Turned();
    camera.TurnToGameView();
    EXPECT_EQ(camera.Yaw, GameViewYaw);
    EXPECT_EQ(camera.Pitch, GameViewPitch);
    const TVector3 east = camera.Project({1, 0, 0}, W, H), west = camera.Project({-1, 0, 0}, W, H);
    const TVector3 north = camera.Project({0, -1, 0}, W, H);
    const TVector3 south = camera.Project({0, 1, 0}, W, H);
    EXPECT_NEAR(GameViewPitch, 29.8828125, 1e-12);
    EXPECT_NEAR((east.X - west.X) / (south.Y - north.Y),
                1 / std::sin(GameViewPitch * std::numbers::pi / 180), 1e-12);
    EXPECT_NEAR((east.X - west.X) / (south.Y - north.Y), 2.0, 0.01);
    EXPECT_GT(south.Z, north.Z); // the south corner is the near one
}

} // namespace
} // namespace quolm
