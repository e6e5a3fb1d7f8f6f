// The pixel surface that stands in for a paint box's canvas.

#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "platform/Canvas.h"

namespace quolm {
namespace {

// Three different colours, none of them black, so a pixel that was missed, painted wrongly or left
// as a fresh surface is told apart.
constexpr TColor Paper = RGB(10, 20, 30);
constexpr TColor Ink = RGB(200, 100, 50);
constexpr TColor Pen = RGB(255, 0, 0);

// A canvas filled with Paper, and a check that every pixel is what `want` says.
class CanvasTest : public ::testing::Test {
protected:
    TCanvas Canvas{8, 6};
    // Tests with several cases call this again to wipe the drawing of the previous case.
    void SetUp() override { Canvas.FillRect(0, 0, 8, 6, Paper); }

    void ExpectPixels(const std::function<TColor(int, int)>& want) const {
        for (int y = 0; y < Canvas.Height(); ++y) {
            for (int x = 0; x < Canvas.Width(); ++x) {
                // A failed ASSERT leaves only this helper, so one bad pixel is reported per call
                // and the calling test goes on.
                ASSERT_EQ(Canvas.PixelAt(x, y), want(x, y)) << "pixel " << x << "," << y;
            }
        }
    }
};

TEST_F(CanvasTest, PixelsAreStoredAsOpaqueRgbAndReadBackAsWindowsColours) {
    Canvas.SetPixel(2, 1, RGB(0x12, 0x34, 0x56) | 0xAB000000u); // the top byte is ignored
    // Pixels lie row by row, hence y * width + x. A Windows colour has red in its low byte,
    // 0x563412 here, while the surface keeps red highest below an opaque 0xFF byte, so storing
    // swaps red and blue.
    EXPECT_EQ(Canvas.Pixels()[1 * 8 + 2], 0xFF123456u);
    EXPECT_EQ(Canvas.PixelAt(2, 1), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(Canvas.PixelAt(-1, 0), ColorInvalid);
    EXPECT_EQ(Canvas.PixelAt(8, 0), ColorInvalid);
    EXPECT_EQ(Canvas.PixelAt(0, 6), ColorInvalid);
    Canvas.SetPixel(8, 0, Ink); // outside: nothing happens
    Canvas.SetPixel(0, -1, Ink);
    // Puts the one changed pixel back, so the full check exposes an outside write that wrapped: x
    // = 8 in row 0 would land on pixel (0, 1).
    Canvas.SetPixel(2, 1, Paper);
    ExpectPixels([](int, int) { return Paper; });
}

TEST_F(CanvasTest, SetSizeMakesABlackSurfaceAndNegativeSizesAreEmpty) {
    Canvas.SetSize(3, 2);
    EXPECT_EQ(Canvas.Width(), 3);
    ExpectPixels([](int, int) { return RGB(0, 0, 0); });
    // One negative side is enough to make the surface empty, even though the height is positive.
    Canvas.SetSize(-4, 5);
    EXPECT_EQ(Canvas.Width(), 0);
    Canvas.FillRect(-10, -10, 10, 10, Ink); // nothing to draw on, and no crash
    Canvas.FocusRect(-10, -10, 10, 10);
    Canvas.Line(0, 0, 5, 5, Ink);
}

// Sized for overwriting, a canvas has its size and room for every pixel, and sized again as
// usual it is black once more.
TEST_F(CanvasTest, SizedForOverwriteHoldsWhatIsDrawnAndSetSizeBlackensIt) {
    Canvas.SetSize(2, 2);
    Canvas.FillRect(0, 0, 2, 2, Ink);
    // What the pixels hold after this call is left open, so the test paints all six before it
    // reads any.
    Canvas.SetSizeForOverwrite(3, 2);
    EXPECT_EQ(Canvas.Width(), 3);
    EXPECT_EQ(Canvas.Height(), 2);
    Canvas.FillRect(0, 0, 3, 2, RGB(9, 8, 7));
    ExpectPixels([](int, int) { return RGB(9, 8, 7); });
    // The size does not change here, yet the surface must still be cleared: SetSize may not return
    // early on an equal size.
    Canvas.SetSize(3, 2);
    ExpectPixels([](int, int) { return RGB(0, 0, 0); });
    Canvas.SetSizeForOverwrite(-1, 4);
    EXPECT_EQ(Canvas.Width(), 0);
    Canvas.FillRect(-10, -10, 10, 10, Ink); // nothing to draw on, and no crash
}

struct TRectCase {
    int Left, Top, Right, Bottom;
};

// Right and bottom are exclusive; everything is clipped to the surface.
TEST_F(CanvasTest, FillRectPaintsTheClippedRectangleOnly) {
    // The fourth case is 4294967294 wide, more than an int can hold, so the edges must be clipped
    // before they are subtracted. Then come a zero width, swapped edges that must paint nothing,
    // and two rectangles that only touch or miss the surface.
    const TRectCase cases[] = {
        {1, 1, 4, 3}, {-5, -5, 2, 2}, {6, 4, 100, 100}, {-2147483647, 2, 2147483647, 3},
        {3, 3, 3, 5}, {4, 2, 2, 4},   {9, 0, 12, 6},    {0, -3, 8, 0},
    };
    for (const TRectCase& c : cases) {
        SetUp();
        Canvas.FillRect(c.Left, c.Top, c.Right, c.Bottom, Ink);
        ExpectPixels([&](int x, int y) {
            const bool inside = x >= c.Left && x < c.Right && y >= c.Top && y < c.Bottom;
            return inside ? Ink : Paper;
        });
    }
}

TEST_F(CanvasTest, RectangleHasAOnePixelPenOutlineAroundTheBrush) {
    // The 2 x 2 and the one-pixel-wide rectangles have no inside and are all pen. The one starting
    // at (-1, -1) has its left and top outline off the surface, so only x = 3 and y = 2 show pen:
    // clipping must not move the outline inwards.
    const TRectCase cases[] = {
        {1, 1, 6, 5}, {2, 2, 4, 4}, {3, 0, 4, 6}, {-1, -1, 4, 3}, {5, 3, 5, 5}};
    for (const TRectCase& c : cases) {
        SetUp();
        Canvas.Rectangle(c.Left, c.Top, c.Right, c.Bottom, Pen, Ink);
        ExpectPixels([&](int x, int y) {
            if (x < c.Left || x >= c.Right || y < c.Top || y >= c.Bottom) {
                return Paper;
            }
            const bool border = x == c.Left || x == c.Right - 1 || y == c.Top || y == c.Bottom - 1;
            return border ? Pen : Ink;
        });
    }
}

TEST_F(CanvasTest, StraightLinesStopBeforeTheirEndPoint) {
    Canvas.Line(1, 2, 5, 2, Ink); // x 1..4
    Canvas.Line(7, 5, 7, 1, Ink); // upwards: y 5..2
    ExpectPixels([](int x, int y) {
        return (y == 2 && x >= 1 && x <= 4) || (x == 7 && y >= 2 && y <= 5) ? Ink : Paper;
    });
    SetUp();
    Canvas.Line(3, 3, 3, 3, Ink);                    // a line of length 0 draws nothing
    // The ends lie 4000000000 apart, which overflows a 32-bit int if the length is taken without
    // care.
    Canvas.Line(-2000000000, 4, 2000000000, 4, Ink); // far ends, clipped to row 4
    ExpectPixels([](int, int y) { return y == 4 ? Ink : Paper; });
}

// Any slope: one pixel for every step along the longer axis, within half a pixel of the ideal
// line; no pixel on the end point's line across the longer axis, none beyond the ends.
TEST(Canvas, SlopedLinesFollowTheIdealLineOnePixelPerStep) {
    // In turn: mostly along x, right to left, upwards and mostly along y, an exact diagonal, and a
    // start far outside the surface. The last must keep the slope of the whole line after
    // clipping.
    const int ends[][4] = {
        {0, 0, 7, 3}, {9, 1, 2, 6}, {4, 8, 6, 0}, {1, 9, 8, 2}, {-30, -9, 12, 9}};
    for (const auto& e : ends) {
        TCanvas c(10, 10);
        c.Line(e[0], e[1], e[2], e[3], Ink);
        const int dx = e[2] - e[0], dy = e[3] - e[1];
        const bool xMajor = std::abs(dx) >= std::abs(dy);
        const int majorStart = xMajor ? e[0] : e[1], minorStart = xMajor ? e[1] : e[0];
        const int dMajor = xMajor ? dx : dy, dMinor = xMajor ? dy : dx;
        const int n = std::abs(dMajor);
        for (int major = 0; major < 10; ++major) {
            // Steps from the start, counted in the direction of drawing; k = n is the end point,
            // which is not drawn. For the second line at x = 7, k = 2 and the ideal y is 1 + 2 / 7
            // * 5 = 2.43, so the pixel is at y = 2. No line has length 0, so n can divide.
            const int k = (major - majorStart) * (dMajor < 0 ? -1 : 1);
            const double ideal = minorStart + double(k) / n * dMinor;
            int drawn = 0;
            for (int minor = 0; minor < 10; ++minor) {
                if (c.PixelAt(xMajor ? major : minor, xMajor ? minor : major) == Ink) {
                    ++drawn;
                    EXPECT_LE(std::abs(minor - ideal), 0.5 + 1e-9) << "line " << major;
                }
            }
            const bool onLine = k >= 0 && k < n;
            if (!onLine) {
                EXPECT_EQ(drawn, 0) << "line " << major << " lies beyond the ends";
            } else if (ideal >= 0.5 && ideal <= 8.5) { // both nearest pixels on the surface
                EXPECT_EQ(drawn, 1) << "line " << major;
            } else {
                // Close to the rim the nearest pixel may fall off the surface, so none or one is
                // accepted.
                EXPECT_LE(drawn, 1) << "line " << major;
            }
        }
    }
}

TEST(Canvas, FocusRectInvertsEveryOtherBorderPixelAndTwiceRestores) {
    TCanvas c(12, 9);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 12; ++x) {
            // The colour varies with the position, so inverting the wrong pixel shows. The
            // products reach 220 and 200 and fit a byte.
            c.SetPixel(x, y, RGB(std::uint8_t(x * 20), std::uint8_t(y * 25), std::uint8_t(x ^ y)));
        }
    }
    const TCanvas before = c;
    // In the one-pixel-wide case the left and right borders are the same column; inverting it once
    // for each side would undo the dots.
    const TRectCase cases[] = {
        {2, 1, 9, 7}, {3, 4, 10, 6}, {-3, -2, 5, 3}, {5, 0, 6, 9}, {1, 1, 1, 5}};
    for (const TRectCase& r : cases) {
        c.FocusRect(r.Left, r.Top, r.Right, r.Bottom);
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 12; ++x) {
                const bool inside = x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
                const bool border =
                    x == r.Left || x == r.Right - 1 || y == r.Top || y == r.Bottom - 1;
                // The dots follow the parity of the canvas position, not of the rectangle: the
                // corner (2, 1) of the first case stays as it was and (3, 1) is inverted.
                const bool dotted = inside && border && (x + y) % 2 == 0;
                const TColor was = before.PixelAt(x, y);
                ASSERT_EQ(c.PixelAt(x, y), dotted ? was ^ 0xFFFFFFu : was) << x << "," << y;
            }
        }
        c.FocusRect(r.Left, r.Top, r.Right, r.Bottom);
        // Compares the raw words, so the opaque top byte must be unchanged as well.
        ASSERT_EQ(std::vector<std::uint32_t>(c.Pixels(), c.Pixels() + 12 * 9),
                  std::vector<std::uint32_t>(before.Pixels(), before.Pixels() + 12 * 9));
    }
}

TEST(Canvas, DrawBitmapCopiesTheClippedSource) {
    TCanvas source(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            source.SetPixel(x, y, RGB(std::uint8_t(1 + x), std::uint8_t(1 + y), 7));
        }
    }
    // Wholly inside, then only the source's last pixel visible, only its first, and twice nothing
    // at all.
    const int places[][2] = {{1, 1}, {-2, -1}, {4, 3}, {-3, 0}, {5, 4}};
    for (const auto& p : places) {
        TCanvas c(5, 4);
        c.DrawBitmap(p[0], p[1], source);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 5; ++x) {
                const int sx = x - p[0], sy = y - p[1];
                const bool covered = sx >= 0 && sx < 3 && sy >= 0 && sy < 2;
                ASSERT_EQ(c.PixelAt(x, y), covered ? source.PixelAt(sx, sy) : RGB(0, 0, 0))
                    << "at " << p[0] << "," << p[1] << " pixel " << x << "," << y;
            }
        }
    }
    TCanvas self = source;
    // Row a b c must become a a b. Copying left to right in place would read pixels already
    // overwritten and give a a a.
    self.DrawBitmap(1, 0, self); // overlapping copy onto itself
    EXPECT_EQ(self.PixelAt(0, 0), source.PixelAt(0, 0));
    EXPECT_EQ(self.PixelAt(1, 0), source.PixelAt(0, 0));
    EXPECT_EQ(self.PixelAt(2, 1), source.PixelAt(1, 1));
}

} // namespace
} // namespace quolm
