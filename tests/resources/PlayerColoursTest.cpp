// The games' player colour remap over entries 16 to 31, and the colours --house and the window
// take.

#include <cmath>
#include <gtest/gtest.h>

#include "resources/PlayerColours.h"

namespace quolm {
namespace {

double Linear(std::uint8_t c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Every entry a different colour: i, 255 - i and i * 7 mod 256.
TRgbPalette Distinct() {
    TRgbPalette p;
    for (int i = 0; i < 256; ++i) {
        p[std::size_t(i)] = {std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7 % 256)};
    }
    return p;
}

TEST(PlayerColours, RemapsEntries16To31AndNoOther) {
    const TRgbPalette before = Distinct();
    TRgbPalette after = before;
    ApplyPlayerColour(TRgb{0x00, 0x22, 0xFF}, after);
    for (int i = 0; i < 256; ++i) {
        const TRgb was = before[std::size_t(i)], now = after[std::size_t(i)];
        if (i < PlayerRemapFirst || i > PlayerRemapLast) {
            EXPECT_EQ(now, was) << i;
            continue;
        }
        // Blue as the player's: no red, green a small share of blue (0x22 of 0xFF in linear
        // light), blue the entry's own brightness in linear light.
        const double brightness = std::max({Linear(was.R), Linear(was.G), Linear(was.B)});
        EXPECT_EQ(now.R, 0) << i;
        EXPECT_NEAR(Linear(now.B), brightness, 0.006) << i;
        EXPECT_NEAR(Linear(now.G), brightness * Linear(0x22), 0.003) << i;
        EXPECT_NE(now, was) << i;
    }
}

// The player colour's value scales every entry: a darker colour darker entries, in its hue.
TEST(PlayerColours, TheColoursValueScalesTheBrightness) {
    struct Case {
        TRgb Player, Entry, Want;
    };
    const Case cases[] = {
        {{0, 0, 255}, {255, 255, 255}, {0, 0, 255}},       // white takes the full colour
        {{0, 0, 128}, {255, 255, 255}, {0, 0, 128}},       // half the value in the picture
        {{255, 0, 0}, {0, 0, 100}, {100, 0, 0}},           // blue's brightness, red's hue
        {{255, 255, 255}, {10, 200, 30}, {200, 200, 200}}, // no saturation: a grey
        {{0, 255, 0}, {0, 0, 0}, {0, 0, 0}},               // black stays black
    };
    for (const Case& c : cases) {
        TRgbPalette p;
        p.fill(c.Entry);
        ApplyPlayerColour(c.Player, p);
        EXPECT_EQ(p[20], c.Want) << int(c.Player.R) << " " << int(c.Player.G) << " "
                                 << int(c.Player.B);
        EXPECT_EQ(p[15], c.Entry);
    }
}

TEST(PlayerColours, NamesAndHexadecimalColours) {
    struct Case {
        const char* Text;
        std::optional<TRgb> Want;
    };
    const Case cases[] = {{"#0022FF", TRgb{0, 0x22, 0xFF}}, {"#0a0B0c", TRgb{10, 11, 12}},
                          {"blue", TRgb{0, 34, 255}},       {"Sky Blue", TRgb{0, 170, 255}},
                          {"sky-blue", TRgb{0, 170, 255}},  {"GOLD", TRgb{255, 204, 0}},
                          {"#12345", std::nullopt},         {"#1234567", std::nullopt},
                          {"#GG0000", std::nullopt},        {"0022FF", std::nullopt},
                          {"teal", std::nullopt},           {"", std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(ParsePlayerColour(c.Text), c.Want) << c.Text;
    }
    EXPECT_EQ(PlayerColourText({0, 34, 255}), "Blue");
    EXPECT_EQ(PlayerColourText({1, 2, 171}), "#0102AB");
    for (int k = 0; k < HouseColourCount; ++k) {
        EXPECT_EQ(ParsePlayerColour(PlayerColourText(HouseColourRgb(k))), HouseColourRgb(k));
    }
}

// The names --house takes, compared as the animation editor's gradients and the player colours
// compare them.
TEST(PlayerColours, HouseNamesAreComparedWithoutCaseBlanksHyphensAndUnderscores) {
    EXPECT_EQ(HouseColourNamed("sky_BLUE"), HouseSkyBlue);
    EXPECT_EQ(HouseColourNamed(" Green "), HouseGreen);
    EXPECT_EQ(HouseColourNamed("sky"), -1);
    EXPECT_EQ(HouseColourNamed(""), -1);
    EXPECT_TRUE(IsColourName("N-o_N e", "none"));
    EXPECT_FALSE(IsColourName("nones", "none"));
}

} // namespace
} // namespace quolm
