// A view's state and commands: orientations, zoom and the wheel, focus, hints, painting the
// window and the section under the mouse.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "tests/animation/DrawingTestUtil.h"

namespace quolm {
namespace {

using test::CubeSection;
using test::PaletteColour;
using test::TSceneFixture;

void ExpectNear(const TMatrix& a, const TMatrix& b, float tolerance = 1e-5f) {
    for (std::size_t k = 0; k < 12; ++k) {
        EXPECT_NEAR(a[k], b[k], tolerance) << "element " << k;
    }
}

TEST(HvaViewState, StartOrientationsAndTheirInverses) {
    ExpectNear(THvaViewState(THvaPane::XZ).Orientation, IdentityMatrix());
    THvaViewState top;
    top.SetDirection(THvaDirection::Top);
    ExpectNear(THvaViewState(THvaPane::XY).Orientation, top.Orientation);
    THvaViewState front;
    front.SetDirection(THvaDirection::Front);
    ExpectNear(THvaViewState(THvaPane::YZ).Orientation, front.Orientation);
    for (THvaPane pane : {THvaPane::Oblique, THvaPane::YZ, THvaPane::XZ, THvaPane::XY}) {
        const THvaViewState v(pane);
        ExpectNear(Multiply(v.Orientation, v.InverseOrientation), IdentityMatrix());
    }
    // The oblique view looks down at 45 degrees onto a model turned by 45 degrees: model x and
    // y both point to the right and away from the viewer.
    const TVec3 x = Apply(THvaViewState(THvaPane::Oblique).Orientation, {1, 0, 0});
    EXPECT_NEAR(x.x, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(x.y, 0.5f, 1e-6f);
    EXPECT_NEAR(x.z, -0.5f, 1e-6f);
}

// Turns compose on the left of Orientation and their inverses on the right of the inverse.
TEST(HvaViewState, TurnsKeepTheInverse) {
    THvaViewState v(THvaPane::Oblique);
    for (THvaTurn t : {THvaTurn::Anticlockwise, THvaTurn::Up, THvaTurn::Left, THvaTurn::Up,
                       THvaTurn::Clockwise, THvaTurn::Right, THvaTurn::Down}) {
        v.Turn(t);
        ExpectNear(Multiply(v.Orientation, v.InverseOrientation), IdentityMatrix());
    }
    THvaViewState right;
    right.Turn(THvaTurn::Left);
    ExpectNear(right.Orientation, Rot(0, 0, std::acos(-1.0) / 12));
    for (int k = 1; k < 12; ++k) { // twelve turns of 15 degrees about z: the back view
        right.Turn(THvaTurn::Left);
    }
    THvaViewState left;
    left.SetDirection(THvaDirection::Left);
    ExpectNear(right.Orientation, left.Orientation);
}

TEST(HvaViewState, ZoomCommandsAndWheel) {
    THvaViewState v;
    EXPECT_EQ(v.Zoom, 3);
    EXPECT_FALSE(v.SetZoom(3));
    EXPECT_TRUE(v.Wheel(120)); // one notch at zoom 3 gives zoom 4
    EXPECT_EQ(v.Zoom, 4);
    EXPECT_FALSE(v.Wheel(60));
    EXPECT_TRUE(v.Wheel(60)); // two moves of 60 make one step
    EXPECT_EQ(v.Zoom, 5);
    EXPECT_EQ(v.WheelRemainder, 0);
    v.SetZoom(2);
    EXPECT_TRUE(v.Wheel(-240)); // two steps down, clamped at 1
    EXPECT_EQ(v.Zoom, 1);
    EXPECT_EQ(v.WheelRemainder, 0);
    EXPECT_FALSE(v.Wheel(-130)); // already at 1: no redraw, the 10 left over is kept
    EXPECT_EQ(v.WheelRemainder, -10);
    v.SetZoom(8);
    EXPECT_FALSE(v.ZoomIn());
    EXPECT_FALSE(v.CanZoomIn());
    EXPECT_TRUE(v.ZoomOut());
    EXPECT_EQ(v.Zoom, 7);
    v.Dragging = true;
    EXPECT_FALSE(v.Wheel(1200));
    EXPECT_EQ(v.Zoom, 7);
    v.Dragging = false;
    EXPECT_TRUE(v.Wheel(2'000'000'000));
    EXPECT_FALSE(v.Wheel(2'000'000'000)); // no overflow: stays at 8
    EXPECT_EQ(v.Zoom, 8);

    EXPECT_EQ(CheckedZoomItem(1), 0);
    EXPECT_EQ(CheckedZoomItem(8), 3);
    EXPECT_EQ(CheckedZoomItem(3), -1);
}

TEST(HvaViewState, FocusColoursAndHints) {
    THvaViewState v;
    v.SetFocused(true);
    v.DrawPicture({});
    EXPECT_EQ(v.Picture.PixelAt(0, 0), RGB(0, 0, 96));
    v.SetFocused(false);
    v.DrawPicture({});
    EXPECT_EQ(v.Picture.PixelAt(511, 511), RGB(0, 0, 64));

    for (unsigned hint : {0u, 1u, 2u, 4u, 8u, 16u, 33u}) {
        EXPECT_TRUE(HintRedrawsViews(hint)) << hint;
    }
    EXPECT_FALSE(HintRedrawsViews(32));
}

// The Picture centred (halvings rounding down), Background around it.
TEST(HvaViewState, PaintCentresThePicture) {
    TSceneFixture f({CubeSection(4, {{0, 0, 0, 9}})});
    THvaViewState v;
    v.SetZoom(1);
    v.SetFocused(true);
    v.DrawPicture(f.Scene());
    TCanvas window(601, 499);
    v.Paint(window, f.Scene());
    // The picture's origin (256, 256) lands at (44 + 256, -7 + 256).
    EXPECT_EQ(window.PixelAt(300, 249), PaletteColour(f.Palette, 9));
    EXPECT_EQ(window.PixelAt(299, 249), FocusedBackground);
    EXPECT_EQ(window.PixelAt(0, 0), FocusedBackground);
    EXPECT_EQ(window.PixelAt(600, 498), FocusedBackground);
    TCanvas small(100, 100); // smaller than the picture: its middle, (206, 206) at (0, 0)
    v.Paint(small, f.Scene());
    EXPECT_EQ(small.PixelAt(50, 50), PaletteColour(f.Palette, 9));
    EXPECT_EQ(small.PixelAt(52, 50), FocusedBackground);
}

// u = ((px - W div 2) div Zoom, (py - H div 2) div Zoom), truncating toward zero; a voxel at
// logical (X, Y) is hit for u in {X, X + 1} x {Y, Y + 1}; front sections first, hidden ones
// left out.
TEST(HvaViewState, SectionUnderTheMouse) {
    TSceneFixture f({CubeSection(4, {{1, 2, 3, 30}}), CubeSection(4, {{1, 2, 3, 40}})});
    At(f.Animation.Transform(0, 0), 1, 3) = 5; // section 0 in front
    THvaViewState v;                           // from the right, zoom 3: the voxel at (1, -3)
    const int w = 512, h = 512;
    // Logical u for these points: x 259..264 -> 1..2, y 245..250 -> -3..-2 (-11..-6 div 3).
    for (int px = 250; px < 270; ++px) {
        for (int py = 240; py < 260; ++py) {
            const int ux = (px - 256) / 3, uy = (py - 256) / 3;
            const bool inside = (ux == 1 || ux == 2) && (uy == -3 || uy == -2);
            EXPECT_EQ(v.SectionUnderMouse(f.Scene(), px, py, w, h), inside ? 0 : -1)
                << px << ", " << py;
        }
    }
    EXPECT_EQ(v.SectionUnderMouse(f.Scene(), 259, 247, w, h), 0);
    EXPECT_EQ(v.SectionUnderMouse(f.Scene(), 258, 247, w, h), -1); // u.x = 2 div 3 = 0
    EXPECT_EQ(v.SectionUnderMouse(f.Scene(), 259, 251, w, h), -1); // u.y = -5 div 3 = -1
    f.Hidden[0] = true;
    EXPECT_EQ(v.SectionUnderMouse(f.Scene(), 259, 247, w, h), 1);
    f.Hidden[1] = true;
    EXPECT_EQ(v.SectionUnderMouse(f.Scene(), 259, 247, w, h), -1);
    f.Hidden = {false, false};
    At(f.Animation.Transform(0, 0), 1, 3) = -5; // now behind
    EXPECT_EQ(v.SectionUnderMouse(f.Scene(), 259, 247, w, h), 1);
    // An odd window size: the centre is (W div 2, H div 2).
    EXPECT_EQ(v.SectionUnderMouse(f.Scene(), 265, 251, 525, 521), 1);

    TSceneFixture none({CubeSection(4, {{1, 2, 3, 30}})}, 0);
    EXPECT_EQ(v.SectionUnderMouse(none.Scene(), 259, 247, w, h), -1);
}

// The position readout names the model axes each view shows, across then up, with their model
// coordinates; a point 10 pixels right of and 10 above the centre at zoom 4 is 2.5 across and up.
TEST(HvaViewState, PositionReadoutNamesTheAxesEachViewShows) {
    const struct {
        const char* Name;
        THvaPane Pane;
        std::optional<THvaDirection> Direction;
        const char* Position;
    } cases[] = {
        {"right", THvaPane::XZ, std::nullopt, "Position ( x 2.50, z 2.50 )"},
        {"front", THvaPane::YZ, std::nullopt, "Position ( y -2.50, z 2.50 )"},
        {"top", THvaPane::XY, std::nullopt, "Position ( x 2.50, y -2.50 )"},
        {"left", THvaPane::XZ, THvaDirection::Left, "Position ( x -2.50, z 2.50 )"},
        {"back", THvaPane::XZ, THvaDirection::Back, "Position ( y 2.50, z 2.50 )"},
        {"bottom", THvaPane::XZ, THvaDirection::Bottom, "Position ( x 2.50, y 2.50 )"},
        // Along no axis: the point in the plane through the origin, all three coordinates.
        {"oblique", THvaPane::Oblique, std::nullopt, "Position ( x 0.52, y -3.02, z 1.77 )"},
    };
    for (const auto& c : cases) {
        THvaViewState v(c.Pane);
        if (c.Direction) {
            v.SetDirection(*c.Direction);
        }
        v.SetZoom(4);
        EXPECT_EQ(v.PositionText(266, 246, 512, 512), c.Position) << c.Name;
    }
    // The centre moves with the pan; a point on it is the origin, never "-0.00".
    THvaViewState top(THvaPane::XY);
    top.SetZoom(2);
    top.Pan(-6, 0);
    EXPECT_EQ(top.PositionText(250, 256, 512, 512), "Position ( x 0.00, y 0.00 )");
    EXPECT_EQ(top.PositionText(256, 256, 512, 512), "Position ( x 3.00, y 0.00 )");
}

} // namespace
} // namespace quolm
