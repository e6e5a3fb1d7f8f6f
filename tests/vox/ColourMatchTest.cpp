// The colour mapping of the import: exact entries first, then the nearest by L*a*b* distance.

#include <gtest/gtest.h>

#include "vox/ColourMatch.h"

namespace quolm {
namespace {

// A small palette: everything black except a few entries with known neighbours.
TRgbPalette SmallPalette() {
    TRgbPalette p{};
    p.fill({255, 255, 255}); // white everywhere but where set below
    p[0] = {0, 0, 0};
    p[1] = {255, 0, 0};
    p[2] = {0, 128, 0};
    p[3] = {0, 0, 255};
    p[4] = {128, 128, 128};
    p[5] = {255, 255, 0};
    p[6] = {255, 0, 0}; // the same red as entry 1
    return p;
}

TEST(ColourMatch, NearestEntriesByLabDistance) {
    const TColourMatcher m(SmallPalette());
    struct Case {
        TRgb Colour;
        int Preferred, Want;
    } cases[] = {
        {{250, 10, 5}, -1, 1},    // a red: entry 1, the lower of the two reds
        {{20, 150, 30}, -1, 2},   // a green
        {{10, 20, 200}, -1, 3},   // a blue
        {{120, 125, 130}, -1, 4}, // a grey
        {{230, 220, 40}, -1, 5},  // a yellow
        {{250, 250, 250}, -1, 7}, // near white: the first white entry after the set ones
        {{10, 10, 10}, -1, 4},    // near black: grey, never entry 0 unless exact
        {{0, 0, 0}, -1, 0},       // black is exactly entry 0
        {{255, 0, 0}, -1, 1},     // exact: the lowest exact entry
        {{255, 0, 0}, 6, 6},      // exact at the preferred index: kept
        {{255, 0, 1}, 6, 1},      // the preferred entry is not exact: nearest
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m.Match(c.Colour, c.Preferred), c.Want)
            << int(c.Colour.R) << " " << int(c.Colour.G) << " " << int(c.Colour.B);
    }
}

TEST(ColourMatch, LabDistanceIsNotRgbDistance) {
    // In RGB, (0, 200, 0) is nearer to pure green than to the paler (60, 200, 60); in L*a*b*
    // the paler green of the same lightness wins, as the eye sees it.
    TRgbPalette p{};
    p.fill({255, 255, 255});
    p[1] = {0, 255, 0};
    p[2] = {60, 200, 60};
    EXPECT_EQ(TColourMatcher(p).Match({0, 200, 0}), 2);
}

TEST(ColourMatch, EntryZeroTakesTheNearestOtherEntry) {
    TRgbPalette p = SmallPalette();
    EXPECT_EQ(TColourMatcher(p).NearestToEntryZero(), 4); // black: the grey
    p[9] = {0, 0, 0};
    EXPECT_EQ(TColourMatcher(p).NearestToEntryZero(), 9); // an exact copy elsewhere
}

} // namespace
} // namespace quolm
