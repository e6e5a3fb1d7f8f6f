#include "resources/HouseColours.h"

#include <algorithm>

namespace quolm {
namespace {

struct THouseGradient {
    const char* Name;
    TRgb Start, End;
};

// In the order of THouseColour, whose values index this table.
constexpr std::array<THouseGradient, HouseColourCount> Gradients{{
    {"Gold", {255, 204, 0}, {38, 30, 0}},
    {"Red", {255, 0, 0}, {38, 0, 0}},
    {"Orange", {255, 145, 0}, {38, 21, 0}},
    {"Pink", {255, 0, 162}, {38, 0, 24}},
    {"Purple", {179, 0, 255}, {26, 0, 38}},
    {"Blue", {0, 34, 255}, {0, 5, 38}},
    {"Sky Blue", {0, 170, 255}, {0, 25, 38}},
    {"Green", {0, 255, 0}, {0, 38, 0}},
}};

// Integer division drops the fraction: Gold's red at i = 1 of n = 15 is (255 * 14 + 38) / 15 =
// 240.
std::uint8_t Blend(int start, int end, int n, int i) {
    return static_cast<std::uint8_t>((start * (n - i) + end * i) / n);
}

std::uint8_t Lift(int value, int by) {
    return static_cast<std::uint8_t>(std::min(255, value + by));
}

} // namespace

TRgb HighlightOf(TRgb colour) {
    return {Lift(colour.R, 48), Lift(colour.G, 48), Lift(colour.B, 16)};
}

const char* HouseColourName(int k) {
    return k >= 0 && k < HouseColourCount ? Gradients[k].Name : "";
}

TRgb HouseColourRgb(int k) {
    return k >= 0 && k < HouseColourCount ? Gradients[k].Start : TRgb{};
}

void ApplyHouseColour(int k, int start, int end, TRgbPalette& palette, TRgbPalette* highlight) {
    if (k < 0 || k >= HouseColourCount) {
        return;
    }
    const int n = end - start;
    if (n < 1) {
        return;
    }
    const THouseGradient& g = Gradients[k];
    for (int i = 0; i <= n; ++i) {
        const int index = start + i;
        // Skipped entries still count in i, so the remaining ones keep their shades.
        if (index < 0 || index > 255) {
            continue;
        }
        const TRgb colour{Blend(g.Start.R, g.End.R, n, i), Blend(g.Start.G, g.End.G, n, i),
                          Blend(g.Start.B, g.End.B, n, i)};
        palette[index] = colour;
        if (highlight) {
            (*highlight)[index] = HighlightOf(colour);
        }
    }
}

} // namespace quolm
