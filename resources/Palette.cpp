// The display palette: sixteen basic colours, the red remap ramp, a grey ramp, then ramps a
// modder reaches for (skin, browns, greens, khaki, blues, steel, gold, orange, sand, purple,
// teal, brass), each from light to dark.

#include <cmath>

#include "resources/Resources.h"

namespace quolm {

namespace {

struct TRgb {
    int R, G, B;
};

struct TRamp {
    int First, Count;
    TRgb From, To;
};

constexpr TRgb BasicColours[16] = {{0, 0, 0},    {42, 0, 42},  {0, 42, 42},  {0, 42, 0},
                                   {42, 0, 0},   {42, 21, 0},  {0, 0, 42},   {42, 42, 42},
                                   {21, 21, 21}, {63, 21, 63}, {21, 63, 63}, {21, 63, 21},
                                   {63, 21, 21}, {63, 63, 21}, {21, 21, 63}, {63, 63, 63}};

constexpr TRamp Ramps[] = {
    {16, 16, {63, 0, 0}, {9, 0, 0}},      // remap range (house colour)
    {32, 32, {63, 63, 63}, {0, 0, 0}},    // greys
    {64, 16, {63, 52, 44}, {22, 13, 8}},  // skin
    {80, 16, {50, 36, 22}, {10, 6, 2}},   // browns
    {96, 16, {40, 63, 30}, {4, 14, 2}},   // greens
    {112, 16, {52, 52, 32}, {12, 12, 5}}, // khaki and olive
    {128, 16, {40, 52, 63}, {2, 5, 20}},  // blues
    {144, 16, {58, 60, 63}, {8, 9, 12}},  // steel
    {160, 16, {63, 60, 20}, {20, 14, 0}}, // gold
    {176, 16, {63, 44, 16}, {22, 8, 0}},  // orange
    {192, 8, {60, 54, 40}, {34, 28, 16}}, // sand
    {200, 4, {63, 0, 0}, {31, 0, 0}},     // bright reds
    {204, 16, {52, 32, 63}, {12, 4, 18}}, // purple
    {220, 16, {32, 63, 60}, {2, 16, 16}}, // teal
    {236, 16, {60, 52, 30}, {18, 14, 6}}, // brass
};

constexpr TRgb LastColours[4] = {{63, 63, 40}, {40, 63, 63}, {63, 40, 63}, {63, 63, 63}};

int Blend(int from, int to, int i, int count) {
    return int(std::lround(from + double(to - from) * i / (count - 1)));
}

std::array<std::uint8_t, 768> MakePalette() {
    std::array<std::uint8_t, 768> palette{};
    auto put = [&](int index, TRgb c) {
        palette[std::size_t(index) * 3] = std::uint8_t(c.R);
        palette[std::size_t(index) * 3 + 1] = std::uint8_t(c.G);
        palette[std::size_t(index) * 3 + 2] = std::uint8_t(c.B);
    };
    for (int i = 0; i < 16; ++i) {
        put(i, BasicColours[i]);
    }
    for (const TRamp& ramp : Ramps) {
        for (int i = 0; i < ramp.Count; ++i) {
            put(ramp.First + i, {Blend(ramp.From.R, ramp.To.R, i, ramp.Count),
                                 Blend(ramp.From.G, ramp.To.G, i, ramp.Count),
                                 Blend(ramp.From.B, ramp.To.B, i, ramp.Count)});
        }
    }
    for (int i = 0; i < 4; ++i) {
        put(252 + i, LastColours[i]);
    }
    return palette;
}

} // namespace

const std::array<std::uint8_t, 768>& ProgramPalette() {
    static const std::array<std::uint8_t, 768> palette = MakePalette();
    return palette;
}

} // namespace quolm
