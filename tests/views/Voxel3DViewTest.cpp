// The 3-D preview's pictures, pixel by pixel, through the canvas.

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <numbers>
#include <vector>

#include "tests/model/ModelTestUtil.h"
#include "views/ColourTable.h"
#include "views/Voxel3DView.h"

namespace quolm {
namespace {

using test::Voxel;

constexpr int Side = 140; // the panel's picture

struct TPlaced {
    int X, Y, Z, Colour, Normal;
};

std::unique_ptr<TVoxelSection> MakeSection(int x, int y, int z, const std::vector<TPlaced>& v) {
    auto s = std::make_unique<TVoxelSection>("Preview", 0, x, y, z);
    for (const TPlaced& p : v) {
        s->SetVoxel(p.X, p.Y, p.Z, Voxel(p.Colour, p.Normal));
    }
    return s;
}

TColor Palette(int index) {
    static const TColourTable table = [] {
        TColourTable t;
        t.LoadPalette();
        return t;
    }();
    return table[index];
}

// What the preview's refresh paints: the rebuild, then the unturned render.
TCanvas Refreshed(TVoxel3DView& view, const TVoxelSection& s, int w = Side, int h = Side) {
    TCanvas canvas(w, h);
    EXPECT_TRUE(view.Rebuild(s));
    EXPECT_TRUE(view.Rotate(canvas, w, h, &s, 0, -1));
    return canvas;
}

// The background-and-axes picture, with `dots` (colour per pixel) painted over it.
void ExpectPicture(const TCanvas& c, int w, int h,
                   const std::map<std::pair<int, int>, TColor>& dots) {
    int wrong = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            TColor want = x == w / 2 || y == h / 2 ? Preview3DAxisColour : Preview3DBackground;
            if (auto it = dots.find({x, y}); it != dots.end()) {
                want = it->second;
            }
            if (c.PixelAt(x, y) != want && ++wrong < 5) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

std::map<std::pair<int, int>, TColor> Square(int cx, int cy, int r, TColor colour) {
    std::map<std::pair<int, int>, TColor> dots;
    for (int y = cy - r; y <= cy + r; ++y) {
        for (int x = cx - r; x <= cx + r; ++x) {
            dots[{x, y}] = colour;
        }
    }
    return dots;
}

TEST(Voxel3DView, StartsUnbuiltWithTheDefaultZoom) {
    TVoxel3DView view;
    EXPECT_FALSE(view.Built());
    EXPECT_EQ(view.Count(), 0);
    EXPECT_EQ(view.Scale, 2.0);
    EXPECT_EQ(view.DotSize, 2.0);
    EXPECT_FALSE(view.Lit);
    TCanvas canvas(4, 4);
    canvas.FillRect(0, 0, 4, 4, RGB(1, 2, 3));
    auto s = MakeSection(2, 2, 2, {{0, 0, 0, 9, 0}});
    EXPECT_TRUE(view.Rotate(canvas, 4, 4, s.get(), 0, -10)); // nothing before the first build
    EXPECT_EQ(canvas.PixelAt(2, 2), RGB(1, 2, 3));
}

TEST(Voxel3DView, EmptySectionShowsBackgroundAndAxesOnly) {
    TVoxel3DView view;
    auto s = MakeSection(5, 5, 5, {});
    ExpectPicture(Refreshed(view, *s), Side, Side, {});
    EXPECT_TRUE(view.Built());
    // An odd picture: the axes at width div 2 and height div 2; the rest of a larger canvas
    // keeps what it had.
    TCanvas canvas(40, 30);
    canvas.FillRect(0, 0, 40, 30, RGB(7, 7, 7));
    ASSERT_TRUE(view.Render(canvas, 31, 21));
    ExpectPicture(canvas, 31, 21, {});
    EXPECT_EQ(canvas.PixelAt(31, 0), RGB(7, 7, 7));
    EXPECT_EQ(canvas.PixelAt(0, 21), RGB(7, 7, 7));
}

TEST(Voxel3DView, VoxelsAreDotsAtTwicePixelsFromTheCentre) {
    struct Case {
        TPlaced Voxel;
        int W, H;
    };
    const Case cases[] = {
        {{0, 0, 0, 33, 0}, Side, Side},  // a 3 x 3 dot on the crossing of the axes
        {{3, 5, 2, 120, 0}, 101, 81},    // (50 + 6, 40 + 10)
        {{9, 0, 9, 250, 0}, Side, Side}, // on the horizontal axis
    };
    for (const Case& c : cases) {
        TVoxel3DView view;
        auto s = MakeSection(10, 10, 10, {c.Voxel});
        ExpectPicture(
            Refreshed(view, *s, c.W, c.H), c.W, c.H,
            Square(c.W / 2 + 2 * c.Voxel.X, c.H / 2 + 2 * c.Voxel.Y, 1, Palette(c.Voxel.Colour)));
    }
}

TEST(Voxel3DView, TheLargerDepthIsDrawnLast) {
    TVoxel3DView view;
    auto s = MakeSection(4, 4, 8, {{1, 1, 1, 40, 0}, {1, 1, 6, 200, 0}});
    const TCanvas plain = Refreshed(view, *s);
    EXPECT_EQ(plain.PixelAt(72, 72), Palette(200));
    // Half a turn about X puts z = 1 in front: the order follows depth, not the voxels' order.
    view.SetAngle(360);
    view.RotateAboutX();
    TCanvas turned(Side, Side);
    ASSERT_TRUE(view.Render(turned, Side, Side));
    EXPECT_EQ(turned.PixelAt(72, 68), Palette(40));
    EXPECT_NEAR(view.PointList()[0].Z, -2.0, 1e-12);
    EXPECT_NEAR(view.PointList()[1].Z, -12.0, 1e-12);
}

// Three voxels in a row at one depth: the heap gives them as 0, 2, 1, so the middle voxel's dot
// covers both overlaps.
TEST(Voxel3DView, EqualDepthsComeInTheHeapsOrder) {
    TVoxel3DView view;
    auto s = MakeSection(3, 1, 1, {{0, 0, 0, 10, 0}, {1, 0, 0, 20, 0}, {2, 0, 0, 30, 0}});
    const TCanvas c = Refreshed(view, *s);
    EXPECT_EQ(c.PixelAt(71, 71), Palette(20));
    EXPECT_EQ(c.PixelAt(73, 71), Palette(20));
    EXPECT_EQ(c.PixelAt(69, 71), Palette(10));
    EXPECT_EQ(c.PixelAt(75, 71), Palette(30));
}

TEST(Voxel3DView, ButtonRotationsTurnByHalfTheStep) {
    TVoxel3DView view;
    auto s = MakeSection(8, 8, 8, {{4, 0, 0, 50, 0}, {0, 3, 0, 60, 0}, {0, 0, 5, 70, 0}});
    TCanvas canvas(Side, Side);
    ASSERT_TRUE(view.Rebuild(*s));
    const double c = std::cos(45 * std::numbers::pi / 180),
                 d = std::sin(45 * std::numbers::pi / 180);
    struct Case {
        int A, B;          // the Rotate amounts of the button
        double X, Y, Z;    // where (8, 0, 0) goes
        double Xy, Yy, Zy; // where (0, 6, 0) goes
    };
    // Rotate X by 91 (45 degrees): Y toward Z. Rotate Y: X toward Z. Rotate Z (+91): X toward Y.
    const Case cases[] = {
        {0, -91, 8, 0, 0, 0, 6 * c, 6 * d},
        {-91, 0, 8 * c, 0, 8 * d, 0, 6, 0},
        {91, 0, 8 * c, 8 * d, 0, -6 * d, 6 * c, 0},
    };
    for (const Case& k : cases) {
        ASSERT_TRUE(view.Rebuild(*s));
        ASSERT_TRUE(view.Rotate(canvas, Side, Side, s.get(), k.A, k.B));
        const TVoxel3DPoint& x = view.PointList()[0];
        const TVoxel3DPoint& y = view.PointList()[1];
        EXPECT_NEAR(x.X, k.X, 1e-12);
        EXPECT_NEAR(x.Y, k.Y, 1e-12);
        EXPECT_NEAR(x.Z, k.Z, 1e-12);
        EXPECT_NEAR(y.X, k.Xy, 1e-12);
        EXPECT_NEAR(y.Y, k.Yy, 1e-12);
        EXPECT_NEAR(y.Z, k.Zy, 1e-12);
    }
    // Step 1 is 0 degrees: the same points, drawn again.
    const TCanvas before = Refreshed(view, *s);
    TCanvas again(Side, Side);
    ASSERT_TRUE(view.Rotate(again, Side, Side, s.get(), 0, -1));
    EXPECT_EQ(double(view.PointList()[2].Z), 10.0);
    EXPECT_EQ(std::vector(again.Pixels(), again.Pixels() + Side * Side),
              std::vector(before.Pixels(), before.Pixels() + Side * Side));
}

TEST(Voxel3DView, SeventyTwoClicksComeBackToTheStart) {
    TVoxel3DView view;
    auto s = MakeSection(20, 20, 20, {{2, 3, 4, 10, 0}, {10, 15, 1, 99, 0}, {18, 6, 12, 180, 0}});
    const TCanvas start = Refreshed(view, *s);
    const std::vector<TVoxel3DPoint> points(view.PointList().begin(), view.PointList().end());
    for (int axis = 0; axis < 3; ++axis) {
        TCanvas canvas(Side, Side);
        for (int click = 0; click < 72; ++click) {
            const int a = axis == 0 ? 0 : axis == 1 ? -10 : 10;
            ASSERT_TRUE(view.Rotate(canvas, Side, Side, s.get(), a, axis == 0 ? -10 : 0));
        }
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(view.PointList()[i].X, points[i].X, 1e-9);
            EXPECT_NEAR(view.PointList()[i].Y, points[i].Y, 1e-9);
            EXPECT_NEAR(view.PointList()[i].Z, points[i].Z, 1e-9);
        }
        EXPECT_EQ(std::vector(canvas.Pixels(), canvas.Pixels() + Side * Side),
                  std::vector(start.Pixels(), start.Pixels() + Side * Side))
            << "axis " << axis;
    }
}

TEST(Voxel3DView, ZoomOutsDrawSinglePixels) {
    auto s = MakeSection(10, 10, 10, {{3, 2, 0, 77, 0}, {5, 5, 5, 140, 0}});
    const std::map<std::pair<int, int>, TColor> single = {{{73, 72}, Palette(77)},
                                                          {{75, 75}, Palette(140)}};
    TVoxel3DView view;
    view.Scale = 1.0;
    view.DotSize = 0.5; // one zoom out: r = round(0.25) = 0
    ExpectPicture(Refreshed(view, *s), Side, Side, single);
    view.Scale = 0.0;
    view.DotSize = -1.0; // a second: unscaled points, single pixels through the other branch
    ExpectPicture(Refreshed(view, *s), Side, Side, single);
    view.Scale = -1.0; // a third mirrors through the centre
    view.DotSize = -2.5;
    ExpectPicture(Refreshed(view, *s), Side, Side,
                  {{{67, 68}, Palette(77)}, {{65, 65}, Palette(140)}});
}

TEST(Voxel3DView, DotRadiusRoundsHalfToEven) {
    auto s = MakeSection(2, 2, 2, {{0, 0, 0, 5, 0}});
    const std::pair<double, int> cases[] = {{2.0, 1}, {3.5, 2}, {5.0, 2}, {6.5, 3}, {1.0, 0}};
    for (const auto& [dotSize, r] : cases) {
        TVoxel3DView view;
        view.DotSize = dotSize;
        ExpectPicture(Refreshed(view, *s), Side, Side, Square(70, 70, r, Palette(5)));
    }
}

// The order worked out ahead on a thread of its own, and points taken over from another view,
// draw what a view that did neither draws: unturned, and after turns that make the order anew.
TEST(Voxel3DView, AnOrderWorkedOutAheadAndPointsTakenOverDrawTheSame) {
    std::vector<TPlaced> placed;
    for (int i = 0; i < 300; ++i) {
        placed.push_back({i % 12, (i * 7) % 10, (i * 5) % 6, 1 + i % 200, i % 3});
    }
    auto s = MakeSection(12, 10, 6, placed);
    const auto pixels = [](const TCanvas& c) {
        return std::vector<std::uint32_t>(c.Pixels(), c.Pixels() + c.Width() * c.Height());
    };
    TVoxel3DView plain, ahead;
    TCanvas want(Side, Side), got(Side, Side);
    ASSERT_TRUE(plain.Rebuild(*s));
    ASSERT_TRUE(ahead.Rebuild(*s));
    EXPECT_TRUE(ahead.AsBuilt());
    ahead.PrepareOrder();
    ASSERT_TRUE(plain.Rotate(want, Side, Side, s.get(), 0, -1));
    ASSERT_TRUE(ahead.Rotate(got, Side, Side, s.get(), 0, -1));
    EXPECT_EQ(pixels(got), pixels(want));
    for (int turn = 0; turn < 3; ++turn) {
        ahead.PrepareOrder(); // the turn must wait for it, then make the order anew
        ASSERT_TRUE(plain.Rotate(want, Side, Side, s.get(), 1 + turn, -1));
        ASSERT_TRUE(ahead.Rotate(got, Side, Side, s.get(), 1 + turn, -1));
        EXPECT_EQ(pixels(got), pixels(want)) << "turn " << turn;
    }
    EXPECT_FALSE(ahead.AsBuilt()); // turned since its build

    TVoxel3DView built, taker;
    ASSERT_TRUE(built.Rebuild(*s));
    built.PrepareOrder();
    taker.TakePointsOf(built); // waits for the order being worked out
    EXPECT_FALSE(built.Built());
    EXPECT_TRUE(taker.Built());
    TVoxel3DView fresh;
    ASSERT_TRUE(fresh.Rebuild(*s));
    ASSERT_TRUE(fresh.Render(want, Side, Side));
    ASSERT_TRUE(taker.Render(got, Side, Side));
    EXPECT_EQ(pixels(got), pixels(want));
}

TEST(Voxel3DView, EditsShowOnlyAfterTheRebuild) {
    TVoxel3DView view;
    auto s = MakeSection(4, 4, 4, {{1, 1, 1, 30, 0}});
    TCanvas canvas = Refreshed(view, *s);
    s->SetVoxel(1, 1, 1, Voxel(90, 0));
    s->SetVoxel(3, 3, 3, Voxel(91, 0));
    ASSERT_TRUE(view.Render(canvas, Side, Side));
    EXPECT_EQ(canvas.PixelAt(72, 72), Palette(30));
    EXPECT_EQ(canvas.PixelAt(76, 76), Preview3DBackground);
    canvas = Refreshed(view, *s);
    EXPECT_EQ(canvas.PixelAt(72, 72), Palette(90));
    EXPECT_EQ(canvas.PixelAt(76, 76), Palette(91));
}

TEST(Voxel3DView, LitDotsAreScaledByTheirTurnedNormal) {
    // Normal 0 points along +x, normal 1 up and toward the viewer; normal 2 is beyond the table.
    const std::vector<float> table = {1, 0, 0, 0, -0.6f, 0.8f};
    auto s = MakeSection(8, 8, 8, {{0, 0, 0, 100, 0}, {3, 0, 0, 101, 1}, {6, 0, 0, 102, 2}});
    auto shaded = [](TColor c, double f) {
        auto ch = [f](TColor v) { return std::uint8_t(std::min(255.0, std::floor(v * f + 0.5))); };
        return RGB(ch(c & 0xFF), ch((c >> 8) & 0xFF), ch((c >> 16) & 0xFF));
    };
    const auto l = Preview3DLight();
    const double lit1 = 0.35 + 0.65 * (-0.6 * l[1] + 0.8 * l[2]);

    TVoxel3DView view;
    TCanvas canvas(Side, Side);
    ASSERT_TRUE(view.Rebuild(*s, table));
    ASSERT_TRUE(view.Render(canvas, Side, Side));
    const TCanvas plain = canvas;
    EXPECT_EQ(canvas.PixelAt(70, 70), Palette(100));
    view.Lit = true;
    ASSERT_TRUE(view.Render(canvas, Side, Side));
    EXPECT_EQ(canvas.PixelAt(70, 70), shaded(Palette(100), 0.35)); // n . l < 0: ambient only
    EXPECT_EQ(canvas.PixelAt(76, 70), shaded(Palette(101), lit1));
    EXPECT_EQ(canvas.PixelAt(82, 70), Palette(102)); // no such normal: unshaded
    ASSERT_NE(shaded(Palette(101), lit1), Palette(101));

    // Half a turn about Y: +x becomes -x, whose n . l is 1 / sqrt 3.
    view.Turn(-360, 0);
    ASSERT_TRUE(view.Render(canvas, Side, Side));
    EXPECT_EQ(canvas.PixelAt(70, 70), shaded(Palette(100), 0.35 + 0.65 / std::sqrt(3.0)));

    // Off again: exactly the plain picture (after turning back).
    view.Lit = false;
    view.Turn(-360, 0);
    ASSERT_TRUE(view.Render(canvas, Side, Side));
    EXPECT_EQ(std::vector(canvas.Pixels(), canvas.Pixels() + Side * Side),
              std::vector(plain.Pixels(), plain.Pixels() + Side * Side));
}

} // namespace
} // namespace quolm
