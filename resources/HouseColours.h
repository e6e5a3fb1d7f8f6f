#pragma once
// The house colours: gradients that recolour a model's remappable palette range the way the
// games draw a player's units. Shared by the voxel editor's display and the animation editor.

#include <array>
#include <cstdint>

namespace quolm {

struct TRgb {
    std::uint8_t R = 0, G = 0, B = 0;
    bool operator==(const TRgb&) const = default;
};

using TRgbPalette = std::array<TRgb, 256>;

enum THouseColour : int {
    HouseGold = 0,
    HouseRed,
    HouseOrange,
    HousePink,
    HousePurple,
    HouseBlue,
    HouseSkyBlue,
    HouseGreen,
    HouseColourCount
};

// The highlight tint of a palette entry (selected sections): 48 more red and green, 16 more
// blue, each capped at 255.
TRgb HighlightOf(TRgb colour);

// "Gold", "Red", … "Green"; an out-of-range k gives an empty text.
const char* HouseColourName(int k);

// The colour house colour k stands for as a player colour: its gradient's first colour (Blue is
// #0022FF); black for a k that is not a house colour.
TRgb HouseColourRgb(int k);

// Recolours entries start..end of `palette` with the gradient of house colour k, and the same
// entries of `highlight` (when given) with the selected-section tint. Nothing changes when
// end - start < 1, when k is not a house colour, or where the range leaves the palette.
void ApplyHouseColour(int k, int start, int end, TRgbPalette& palette,
                      TRgbPalette* highlight = nullptr);

} // namespace quolm
