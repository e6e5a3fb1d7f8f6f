/*
 * Recolours part of an all-grey palette and compares entries inside and just outside the range
 * with exact numbers, then checks the ranges and house numbers that must do nothing and the name
 * lookup.
 */
#include <gtest/gtest.h>

#include "resources/HouseColours.h"

namespace quolm {
namespace {

TRgbPalette Grey() {
    TRgbPalette p;
    p.fill({7, 7, 7});
    return p;
}

TEST(HouseColours, RedOverTheDefaultRemapRange) {
    TRgbPalette palette = Grey(), highlight = Grey();
    ApplyHouseColour(HouseRed, 16, 31, palette, &highlight);
    EXPECT_EQ(palette[16], (TRgb{255, 0, 0}));
    EXPECT_EQ(palette[31], (TRgb{38, 0, 0}));
    // Red falls evenly from 255 to 38 over 15 steps, so the fourth gives 255 - 4 * 217 / 15 =
    // 197.1, stored as 197.
    EXPECT_EQ(palette[20], (TRgb{197, 0, 0}));
    EXPECT_EQ(palette[15], (TRgb{7, 7, 7}));
    EXPECT_EQ(palette[32], (TRgb{7, 7, 7}));
    // The tint of selected sections is capped per channel.
    EXPECT_EQ(highlight[16], (TRgb{255, 48, 16}));
    // No channel reaches the cap here, so the red tint shows in full: 38 + 48 = 86.
    EXPECT_EQ(highlight[31], (TRgb{86, 48, 16}));
}

TEST(HouseColours, RangesThatChangeNothing) {
    struct Case {
        int k, start, end;
    } cases[] = {
        {HouseGold, 16, 16}, {HouseGold, 31, 16}, {-1, 16, 31}, {HouseColourCount, 16, 31}};
    for (const Case& c : cases) {
        TRgbPalette palette = Grey();
        ApplyHouseColour(c.k, c.start, c.end, palette);
        EXPECT_EQ(palette, Grey()) << c.k << " " << c.start << " " << c.end;
    }
}

TEST(HouseColours, NamesInTableOrder) {
    EXPECT_STREQ(HouseColourName(HouseGold), "Gold");
    EXPECT_STREQ(HouseColourName(HouseSkyBlue), "Sky Blue");
    EXPECT_STREQ(HouseColourName(HouseGreen), "Green");
    // One past the last house gives an empty string, not null, which EXPECT_STREQ would reject.
    EXPECT_STREQ(HouseColourName(HouseColourCount), "");
}

} // namespace
} // namespace quolm
