// Directions as the views show them, and the direction picker on both games' tables: a click on
// the point where a normal is drawn picks that normal, in every orientation of the editing
// view; the sphere turns with the view; the arrow and the dots are painted where they belong.

#include <gtest/gtest.h>

#include <cmath>

#include "model/SectionEditorState.h"
#include "normals/NormalTables.h"
#include "views/DirectionPicker.h"
#include "views/ViewNavigation.h"

namespace quolm {
namespace {

const TVoxelViewOrient AllOrients[] = {OrientBackToFront, OrientFrontToBack, OrientRightToLeft,
                                       OrientLeftToRight, OrientTopToBottom, OrientBottomToTop};

TAxisVector Minus(const TAxisVector& v) {
    return {-v[0], -v[1], -v[2]};
}

// The screen's axes read off the view's own mapping of cells: one column to the right, one row
// up, and the side the rays start from.
TEST(ViewDirections, ScreenAxesFollowTheViewsOwnCellMapping) {
    TVoxelSection s("S", 0, 5, 6, 7);
    TSectionEditorState shown_s(s);
    for (TVoxelViewOrient orient : AllOrients) {
        TVoxelView view(s, shown_s, std::uint8_t(orient / 2), TVoxelViewDir(orient % 2));
        const TScreenAxes axes = ScreenAxesOf(view);
        int x0, y0, z0, x1, y1, z1, x2, y2, z2;
        view.TranslateClick(2, 2, x0, y0, z0);
        view.TranslateClick(3, 2, x1, y1, z1);
        view.TranslateClick(2, 1, x2, y2, z2);
        EXPECT_EQ(axes.Right, (TAxisVector{x1 - x0, y1 - y0, z1 - z0})) << int(orient);
        EXPECT_EQ(axes.Up, (TAxisVector{x2 - x0, y2 - y0, z2 - z0})) << int(orient);
        // The rays walk away from the viewer: towards higher coordinates for dirTowards.
        TAxisVector ray{0, 0, 0};
        ray[view.GetAxis()] = view.GetDirection() == dirTowards ? 1 : -1;
        EXPECT_EQ(axes.Towards, Minus(ray)) << int(orient);
        // And back again.
        const std::array<double, 3> v{0.3, -0.5, 0.8};
        const std::array<double, 3> back = FromScreen(axes, ToScreen(axes, v));
        for (int k = 0; k < 3; ++k) {
            EXPECT_DOUBLE_EQ(back[std::size_t(k)], v[std::size_t(k)]) << int(orient);
        }
    }
    // Back to Front, worked out by hand: columns run along y, rows down z, rays along +x.
    TVoxelView front(s, shown_s, 0, dirTowards);
    const TScreenVector up = ToScreen(ScreenAxesOf(front), {0, 0, 1});
    EXPECT_EQ(up.Y, 1);
    EXPECT_EQ(ToScreen(ScreenAxesOf(front), {-1, 0, 0}).Depth, 1);
}

TDirectionPicker PickerFor(int mode, TVoxelViewOrient orient) {
    static TVoxelSection s("S", 0, 3, 3, 3);
    TSectionEditorState shown(s);
    TVoxelView view(s, shown, std::uint8_t(orient / 2), TVoxelViewDir(orient % 2));
    TDirectionPicker picker;
    const std::vector<float> xyz = GameNormalsXYZ(mode);
    picker.SetTable(xyz);
    picker.SetAxes(ScreenAxesOf(view));
    picker.SetBox(133, 133);
    return picker;
}

// Every normal on the half of the sphere that faces the viewer is picked by a click on its own
// dot, for Tiberian Sun's 36 and Red Alert 2's 244 (whose four equal vectors 240 to 243 give
// the first of them).
TEST(DirectionPicker, AClickOnANormalsPointPicksThatNormal) {
    for (const int mode : {NormalsModeTiberianSun, NormalsModeRedAlert2}) {
        for (TVoxelViewOrient orient : AllOrients) {
            const TDirectionPicker picker = PickerFor(mode, orient);
            int facing = 0;
            for (int k = 0; k < picker.NormalCount(); ++k) {
                const TPickerPoint p = picker.PointOf(k);
                // Far out on the rim a pixel holds more than a whole normal's worth of sphere.
                const double rim = std::hypot(p.X - picker.CentreX(), p.Y - picker.CentreY());
                if (!p.Facing || rim > 0.9 * picker.Radius()) {
                    continue;
                }
                ++facing;
                const int want = mode == NormalsModeRedAlert2 && k > 240 ? 240 : k;
                EXPECT_EQ(picker.PickAt(int(std::floor(p.X)), int(std::floor(p.Y))), want)
                    << "mode " << mode << " orient " << int(orient) << " normal " << k;
            }
            EXPECT_GE(facing, picker.NormalCount() / 4) << mode << " " << int(orient);
        }
    }
}

TEST(DirectionPicker, TheSphereTurnsWithTheView) {
    // Tiberian Sun 32 points nearly straight up (-0.042, 0.083, 0.996): seen from the front it
    // lies at the top of the sphere and faces the viewer barely; from above (Bottom to Top,
    // whose rays walk down) it sits in the middle facing the viewer; from below it lies behind.
    const TDirectionPicker front = PickerFor(NormalsModeTiberianSun, OrientBackToFront);
    const TPickerPoint side = front.PointOf(32);
    EXPECT_NEAR(side.Y, front.CentreY() - 0.996 * front.Radius(), 1);
    const TDirectionPicker top = PickerFor(NormalsModeTiberianSun, OrientBottomToTop);
    const TPickerPoint middle = top.PointOf(32);
    EXPECT_TRUE(middle.Facing);
    EXPECT_NEAR(middle.X, top.CentreX(), 0.1 * top.Radius());
    EXPECT_NEAR(middle.Y, top.CentreY(), 0.1 * top.Radius());
    EXPECT_EQ(top.PickAt(int(top.CentreX()), int(top.CentreY())), 32);
    EXPECT_FALSE(PickerFor(NormalsModeTiberianSun, OrientTopToBottom).PointOf(32).Facing);
}

TEST(DirectionPicker, AClickBeyondTheOutlineTakesTheNearestSideOnNormal) {
    const TDirectionPicker picker = PickerFor(NormalsModeTiberianSun, OrientBackToFront);
    // Right of the sphere, level with its centre: seen from the front the screen's right is
    // +y; the nearest to (0, 1, 0) is 19 (-0.082, 0.971, 0.226), dot 0.971 over 7's 0.939.
    EXPECT_EQ(picker.PickAt(132, int(picker.CentreY())), 19);
    // Far above: straight up is 32.
    EXPECT_EQ(picker.PickAt(int(picker.CentreX()), -50), 32);
    TDirectionPicker none;
    none.SetBox(133, 133);
    EXPECT_EQ(none.PickAt(66, 66), -1);
}

TEST(DirectionPicker, PaintsTheDotsAndTheArrowOfTheActiveNormal) {
    TColourTable colours;
    colours.LoadPalette();
    colours.BuildNormalsSpectrum(35);
    // Seen from below: Top to Bottom's rays walk up.
    const TDirectionPicker picker = PickerFor(NormalsModeTiberianSun, OrientTopToBottom);
    TCanvas canvas(133, 133);
    picker.Paint(canvas, colours, 0);
    EXPECT_EQ(canvas.PixelAt(1, 1), ButtonFaceColour);
    for (int k = 0; k < picker.NormalCount(); ++k) {
        const TPickerPoint p = picker.PointOf(k);
        if (p.Facing) {
            // The dot's middle in the normal's spectrum colour, unless the arrow crosses it.
            const TColor at = canvas.PixelAt(int(std::floor(p.X)), int(std::floor(p.Y)));
            EXPECT_TRUE(at == colours[ColourNormalsBase + k] || at == RGB(0, 0, 0)) << k;
        }
    }
    // Normal 0 (0.671, 0.198, -0.714) seen from below faces the viewer: a black shaft runs from
    // the centre towards its dot.
    const TPickerPoint tip = picker.PointOf(0);
    ASSERT_TRUE(tip.Facing);
    const double mx = (picker.CentreX() + tip.X) / 2, my = (picker.CentreY() + tip.Y) / 2;
    int black = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            black += canvas.PixelAt(int(mx) + dx, int(my) + dy) == RGB(0, 0, 0) ? 1 : 0;
        }
    }
    EXPECT_GT(black, 0);
    // Seen from above, normal 0 (its z is -0.714) lies behind the sphere, 0.69 of the radius
    // from the middle: its shaft is dashed, black and not by turns along the way.
    const TDirectionPicker above = PickerFor(NormalsModeTiberianSun, OrientBottomToTop);
    const TPickerPoint behind = above.PointOf(0);
    ASSERT_FALSE(behind.Facing);
    TCanvas dashed(133, 133);
    above.Paint(dashed, colours, 0);
    // Samples along the way with black within a pixel of them, and those in a gap.
    int on = 0, off = 0;
    for (double t = 0.1; t < 0.75; t += 0.02) {
        const int x = int(std::lround(above.CentreX() + t * (behind.X - above.CentreX())));
        const int y = int(std::lround(above.CentreY() + t * (behind.Y - above.CentreY())));
        bool black = false;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                black = black || dashed.PixelAt(x + dx, y + dy) == RGB(0, 0, 0);
            }
        }
        (black ? on : off) += 1;
    }
    EXPECT_GT(on, 5);
    EXPECT_GT(off, 2);
    // Past the table no arrow is drawn.
    TCanvas plain(133, 133);
    picker.Paint(plain, colours, 36);
    EXPECT_NE(plain.PixelAt(int(mx), int(my)), RGB(0, 0, 0));
}

TEST(ViewDirections, TheCellArrowPointsAlongTheNormalAsTheViewSeesIt) {
    TVoxelSection s("S", 0, 8, 8, 8);
    TSectionEditorState shown(s);
    TVoxelView view(s, shown, 0, dirTowards); // Back to Front: right +y, up +z
    const TViewInfo info{0, 0, 10, true};
    TCanvas canvas(100, 100);
    canvas.FillRect(0, 0, 100, 100, RGB(200, 0, 0));
    // Straight up from the centre of cell (3, 5), (35, 55): a cell and a half, 16 pixels at
    // the least.
    ASSERT_EQ(CellArrowLength(10), 16);
    EXPECT_EQ(CellArrowLength(20), 30);
    EXPECT_EQ(CellArrowLength(60), 40);
    PaintCellNormalArrow(canvas, ScreenAxesOf(view), info, 3, 5, {0, 0, 1});
    EXPECT_EQ(canvas.PixelAt(35, 45), RGB(0, 0, 0));
    EXPECT_EQ(canvas.PixelAt(36, 45), RGB(255, 255, 255)); // its rim
    EXPECT_EQ(canvas.PixelAt(35, 65), RGB(200, 0, 0));     // nothing below the cell
    EXPECT_EQ(canvas.PixelAt(45, 55), RGB(200, 0, 0));
    // Straight at the viewer (-x here): a ring with a dot, no shaft.
    TCanvas end(100, 100);
    end.FillRect(0, 0, 100, 100, RGB(200, 0, 0));
    PaintCellNormalArrow(end, ScreenAxesOf(view), info, 3, 5, {-1, 0, 0});
    EXPECT_EQ(end.PixelAt(35, 55), RGB(0, 0, 0));
    EXPECT_EQ(end.PixelAt(35, 45), RGB(200, 0, 0));
}

TEST(ViewNavigation, ReadoutNamesTheNormalsVector) {
    TVoxelSection s("s", 0, 4, 5, 6);
    TSectionEditorState shown(s);
    shown.CreateViews();
    shown.ViewInfo[0] = {10, 20, 10, true};
    int x, y, z;
    MouseToCell(*shown.Views[0], shown.ViewInfo[0], 35, 45, x, y, z);
    const std::vector<float> ts = GameNormalsXYZ(NormalsModeTiberianSun);
    s.SetVoxel(x, y, z, {16, 2, 0, 1}); // Tiberian Sun 2 is (-0.040546, 0.096988, -0.994459)
    EXPECT_NE(
        CellReadout(shown, 0, 35, 45, ts).find("colour 16, normal 2 (-0.04, 0.10, -0.99) (slice"),
        std::string::npos);
    s.SetVoxel(x, y, z, {16, 36, 0, 1});
    EXPECT_NE(CellReadout(shown, 0, 35, 45, ts).find("normal 36 (past the table) (slice"),
              std::string::npos);
    EXPECT_NE(CellReadout(shown, 0, 35, 45).find("normal 36 (slice"), std::string::npos);
}

} // namespace
} // namespace quolm
