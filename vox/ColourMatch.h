#pragma once
// Colours of another palette to the entries of the palette in use: the nearest entry by the
// CIE L*a*b* distance (CIE76), exact matches kept.

#include <array>

#include "resources/HouseColours.h"

namespace quolm {

class TColourMatcher {
public:
    explicit TColourMatcher(const TRgbPalette& palette);

    // The entry for `colour`: `preferred` when that entry is exactly the colour, else the
    // lowest exact entry of 1..255, else 0 when entry 0 is exact, else the nearest of 1..255
    // (the lowest among equals). Index 0 thus comes only from an exact entry 0.
    int Match(TRgb colour, int preferred = -1) const;
    // The entry of 1..255 nearest to entry 0's colour: what index 0 becomes where 0 means empty.
    int NearestToEntryZero() const;

private:
    struct TLab {
        double L, A, B;
    };
    static TLab ToLab(TRgb colour);
    int Nearest(const TLab& lab) const;

    TRgbPalette Palette;
    std::array<TLab, 256> Labs;
};

} // namespace quolm
