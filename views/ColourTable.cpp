#include "views/ColourTable.h"

#include <algorithm>
#include <cmath>

#include "resources/Palettes.h"

namespace quolm {

int NormalsCountForMode(int normalsMode) {
    switch (normalsMode) {
    case 2:
        return 35;
    case 4:
        return 244;
    default:
        return 0;
    }
}

TColourTable::TColourTable() = default;

void TColourTable::LoadPalette() {
    SetPalette(BuiltinPalette());
    Entries[ColourEmpty] = EmptyCellColour;
    BuildNormalsSpectrum(63);
}

void TColourTable::SetPalette(const TRgbPalette& palette) {
    for (std::size_t i = 0; i < 256; ++i) {
        Entries[i] = RGB(palette[i].R, palette[i].G, palette[i].B);
    }
}

// Normal k of n runs from black through blue to red: v = k * 255 / n rounded half to even.
void TColourTable::BuildNormalsSpectrum(int n) {
    Normals = std::clamp(n, 0, 255);
    if (Normals == 0) {
        Entries[ColourNormalsBase] = RGB(0, 0, 0);
        return;
    }
    const double step = 255.0 / Normals;
    for (int k = 0; k <= Normals; ++k) {
        // nearbyint rounds in the current mode, which is to nearest, ties to even.
        const int v = int(std::nearbyint(k * step)) & 0xFF;
        Entries[std::size_t(ColourNormalsBase + k)] =
            RGB(std::uint8_t(v), std::uint8_t(v % Normals), std::uint8_t((256 - v) % 256));
    }
}

} // namespace quolm
