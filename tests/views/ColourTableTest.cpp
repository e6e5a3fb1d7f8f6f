// The colour table: palette entries, the empty colour and the normals spectrum.

#include <gtest/gtest.h>

#include "views/ColourTable.h"

namespace quolm {
namespace {

// Six bits reach 63, so the brightest component is 63 * 4 = 252, not 255; 168 is 42 * 4. Normal 1
// shows the start-up spectrum of 63: 255 / 63 = 4.05 gives 4, and 256 - 4 = 252.
TEST(ColourTable, PaletteEntriesAreTheSixBitComponentsTimesFour) {
    TColourTable t;
    t.LoadPalette();
    EXPECT_EQ(t[0], RGB(0, 0, 0));
    EXPECT_EQ(t[1], RGB(168, 0, 168));
    EXPECT_EQ(t[15], RGB(252, 252, 252));
    EXPECT_EQ(t[16], RGB(252, 0, 0));
    EXPECT_EQ(t[ColourEmpty], RGB(140, 170, 235));
    EXPECT_EQ(t.NormalsCount(), 63);
    EXPECT_EQ(t[ColourNormalsBase + 1], RGB(4, 4, 252));
}

struct TSpectrumCase {
    int N, K;
    TColor Want;
};

TEST(ColourTable, SpectrumRunsFromBlackThroughBlueToRed) {
    // Normal 8 bits come from v = round(k * 255 / N) as RGB(v, v mod N, 256 - v): for N = 32 and k
    // = 32, v is 255, 255 mod 32 is 31 and the blue is 1. Normal 0 is black instead, as 256 - 0
    // would not fit a byte.
    const TSpectrumCase cases[] = {
        {32, 0, RGB(0, 0, 0)},    {32, 1, RGB(8, 8, 248)},     {32, 32, RGB(255, 31, 1)},
        {244, 1, RGB(1, 1, 255)}, {244, 244, RGB(255, 11, 1)}, {63, 1, RGB(4, 4, 252)},
        {35, 1, RGB(7, 7, 249)},  {35, 33, RGB(240, 30, 16)},  {35, 35, RGB(255, 10, 1)},
        {6, 1, RGB(42, 0, 214)},  // 42.5 rounds half to even
        {6, 3, RGB(128, 2, 128)}, // 127.5 likewise
        {1, 1, RGB(255, 0, 1)},
    };
    for (const TSpectrumCase& c : cases) {
        // A fresh table for each case, so that no colour left by the case before can satisfy the
        // check.
        TColourTable t;
        t.BuildNormalsSpectrum(c.N);
        EXPECT_EQ(t.NormalsCount(), c.N);
        EXPECT_EQ(t[ColourNormalsBase + c.K], c.Want) << "N " << c.N << " normal " << c.K;
    }
}

// Tiberian Sun's last normals with N = 35, worked out by hand: v = round(k * 255 / 35), then
// RGB(v, v mod 35, 256 - v).
TEST(ColourTable, TiberianSunsNormals30To35HaveColoursOfTheirOwn) {
    const TSpectrumCase cases[] = {
        {35, 30, RGB(219, 9, 37)},  // 218.57 -> 219
        {35, 31, RGB(226, 16, 30)}, // 225.86 -> 226
        {35, 32, RGB(233, 23, 23)}, // 233.14 -> 233
        {35, 33, RGB(240, 30, 16)}, // 240.43 -> 240
        {35, 34, RGB(248, 3, 8)},   // 247.71 -> 248
        {35, 35, RGB(255, 10, 1)},  // 255
    };
    TColourTable t;
    t.LoadPalette(); // the start-up spectrum of 63 gave 33..35 other colours
    t.BuildNormalsSpectrum(NormalsCountForMode(2));
    for (const TSpectrumCase& c : cases) {
        EXPECT_EQ(t[ColourNormalsBase + c.K], c.Want) << "normal " << c.K;
    }
}

TEST(ColourTable, RebuildingKeepsTheEntriesAboveTheNewCount) {
    TColourTable t;
    t.LoadPalette();
    // Normal 40 is inside the start-up 63 but past the new 32, so it must keep its earlier colour.
    const TColor above = t[ColourNormalsBase + 40];
    t.BuildNormalsSpectrum(32);
    EXPECT_EQ(t[ColourNormalsBase + 40], above);
    EXPECT_EQ(t[ColourNormalsBase + 32], RGB(255, 31, 1));
    EXPECT_EQ(t[ColourEmpty], RGB(140, 170, 235));
}

// A count of 0 or less still leaves normal 0 black and touches no entry after it. A count of 1000
// is cut to 255, and the table's last entry then holds normal 255: 255 mod 255 is 0, hence
// RGB(255, 0, 1).
TEST(ColourTable, CountsOutsideTheTableAreClampedAndZeroDividesNothing) {
    TColourTable t;
    t.LoadPalette();
    const TColor second = t[ColourNormalsBase + 1];
    t.BuildNormalsSpectrum(0);
    EXPECT_EQ(t.NormalsCount(), 0);
    EXPECT_EQ(t[ColourNormalsBase], RGB(0, 0, 0));
    EXPECT_EQ(t[ColourNormalsBase + 1], second);
    t.BuildNormalsSpectrum(-5);
    EXPECT_EQ(t.NormalsCount(), 0);
    t.BuildNormalsSpectrum(1000);
    EXPECT_EQ(t.NormalsCount(), 255);
    EXPECT_EQ(t[ColourTableSize - 1], RGB(255, 0, 1));
}

TEST(ColourTable, NormalsCountFollowsTheNormalsMode) {
    // Of the modes tried, only 2 and 4 have normals; the others must give 0 rather than some
    // default count.
    const int cases[][2] = {{2, 35}, {4, 244}, {0, 0}, {1, 0}, {3, 0}, {255, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(NormalsCountForMode(c[0]), c[1]) << "mode " << c[0];
    }
}

TEST(ColourTable, SetPaletteChangesOnlyThePaletteEntries) {
    TColourTable t;
    t.LoadPalette();
    const TColor normal1 = t[ColourNormalsBase + 1];
    // Zeroed, so entry 16, red after LoadPalette, must turn black: the whole palette is replaced,
    // not just the entries set here. Components are taken as they are, without the factor of four.
    TRgbPalette palette{};
    palette[0] = {1, 2, 3};
    palette[255] = {250, 251, 252};
    t.SetPalette(palette);
    EXPECT_EQ(t[0], RGB(1, 2, 3));
    EXPECT_EQ(t[16], RGB(0, 0, 0));
    EXPECT_EQ(t[255], RGB(250, 251, 252));
    EXPECT_EQ(t[ColourEmpty], RGB(140, 170, 235));
    EXPECT_EQ(t[ColourNormalsBase + 1], normal1);
}

} // namespace
} // namespace quolm
