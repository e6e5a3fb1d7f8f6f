#pragma once
// The palettes the views can draw a model with: the program's own, the one in the model's
// header, or a game palette file the modder keeps (unittem.pal and the like), with the house
// colour of the model's remap range on top. Only the display changes, never the file.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "resources/HouseColours.h"

namespace quolm {

// The program palette: each 6-bit component times 4, kept in 8 bits.
TRgbPalette BuiltinPalette();

// 256 entries of three 8-bit components, as a model's header holds them (768 bytes).
TRgbPalette PaletteFromRgbBytes(const std::uint8_t* bytes);
// A header palette that is all zero carries no colours.
bool HasPalette(const std::uint8_t* bytes768);
// The 768 bytes of a palette, for a model's header.
void PaletteToRgbBytes(const TRgbPalette& palette, std::uint8_t* bytes768);

// The colours of 768 bytes of 6-bit R, G, B, each component times 4 in 8 bits.
TRgbPalette PaletteFromSixBit(const std::uint8_t* bytes768);
// The colours of a game palette file of 6-bit R, G, B, as the games widen them: v becomes
// (v << 2) | (v >> 4), so that 63 gives 255.
TRgbPalette PaletteFromGameSixBit(const std::uint8_t* bytes768);

enum TPaletteChoice : int { PaletteBuiltin = 0, PaletteModel = 1, PaletteFile = 2 };

// What the views draw with: a palette choice and a player colour (none: the palette's own
// remap colours).
struct TDisplayPalette {
    TPaletteChoice Choice = PaletteBuiltin;
    TRgbPalette FilePalette{}; // the palette file's colours, when Choice is PaletteFile
    std::string FileName;      // its path
    std::optional<TRgb> House;

    // The colours for a model with this header palette (nullptr or all zero: none of its own),
    // the player colour remapped over entries 16 to 31 as the games do. Model's Own without a
    // palette of its own shows the built-in one.
    TRgbPalette Compose(const std::uint8_t* headerPalette) const;
    // The palette a whole unit is drawn with, the same rule everywhere one is drawn: a palette
    // file when one is chosen, else the model's own when it has one, else the built-in one;
    // then the player colour.
    TRgbPalette ComposeUnit(const std::uint8_t* headerPalette) const;
    // "Built-in", "Model's Own", or the palette file's name.
    std::string Describe() const;
};

} // namespace quolm
