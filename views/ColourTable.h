#pragma once
// The colours every view, the palette panel and the scroll boxes are drawn from: the program
// palette, the empty-cell colour and a spectrum that gives each normal index its own colour.

#include <array>
#include <cstdint>

#include "platform/Canvas.h"
#include "resources/HouseColours.h"

namespace quolm {

// Indices into the table.
constexpr int ColourEmpty = 256;       // margins and empty cells
constexpr int ColourNormalsBase = 258; // normal index k is drawn in entry 258 + k
constexpr int ColourTableSize = 514;

// The colour of a disabled paint box (the toolkit's default window colour).
constexpr TColor ButtonFaceColour = RGB(240, 240, 240);
constexpr TColor EmptyCellColour = RGB(140, 170, 235);

// The highest normal index a section's normals mode offers: 244 for the Red Alert 2 table
// (mode 4), 35 for the Tiberian Sun table (mode 2: its 36 normals 0..35 are all in use in real
// files), 0 for any other mode.
int NormalsCountForMode(int normalsMode);

class TColourTable {
public:
    // Every entry black, NormalsCount 0.
    TColourTable();

    // Entries 0..255 from the program palette (each 6-bit component times 4, kept in 8 bits),
    // entry 256 the empty-cell colour, then BuildNormalsSpectrum(63).
    void LoadPalette();
    // Entries 0..255 from `palette` (the palette and house colour chosen for the display); the
    // empty colour and the normals spectrum stay.
    void SetPalette(const TRgbPalette& palette);
    // Sets NormalsCount to n and recomputes entries 258 + 0..n; the entries above keep their
    // values. The table holds 256 normals, so n is clamped to 0..255. With n = 0 only normal 0
    // gets a colour (black).
    void BuildNormalsSpectrum(int n);

    int NormalsCount() const { return Normals; }
    // Entry `index`, 0..513.
    TColor operator[](int index) const { return Entries[std::size_t(index)]; }
    const std::array<TColor, ColourTableSize>& All() const { return Entries; }

private:
    std::array<TColor, ColourTableSize> Entries{};
    int Normals = 0;
};

} // namespace quolm
