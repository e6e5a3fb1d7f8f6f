#include "resources/Palettes.h"

#include <algorithm>

#include "resources/PlayerColours.h"
#include "resources/Resources.h"

namespace quolm {

// The largest 6-bit component, 63, becomes 252 rather than 255.
TRgbPalette PaletteFromSixBit(const std::uint8_t* bytes) {
    TRgbPalette palette{};
    for (std::size_t i = 0; i < 256; ++i) {
        // A stray component above 63 wraps as the byte would, as in the program palette.
        palette[i] = {std::uint8_t(bytes[3 * i] * 4), std::uint8_t(bytes[3 * i + 1] * 4),
                      std::uint8_t(bytes[3 * i + 2] * 4)};
    }
    return palette;
}

TRgbPalette PaletteFromGameSixBit(const std::uint8_t* bytes) {
    TRgbPalette palette{};
    for (std::size_t i = 0; i < 768; ++i) {
        // A stray component above 63 keeps the low eight bits, as a byte would.
        const auto widen = [](std::uint8_t v) { return std::uint8_t((v << 2) | (v >> 4)); };
        const std::uint8_t c = widen(bytes[i]);
        TRgb& entry = palette[i / 3];
        (i % 3 == 0 ? entry.R : i % 3 == 1 ? entry.G : entry.B) = c;
    }
    return palette;
}

TRgbPalette BuiltinPalette() {
    return PaletteFromSixBit(ProgramPalette().data());
}

TRgbPalette PaletteFromRgbBytes(const std::uint8_t* bytes) {
    TRgbPalette palette{};
    for (std::size_t i = 0; i < 256; ++i) {
        palette[i] = {bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]};
    }
    return palette;
}

bool HasPalette(const std::uint8_t* bytes768) {
    // The null test comes first so that the scan never reads through a null pointer.
    return bytes768 && std::any_of(bytes768, bytes768 + 768, [](std::uint8_t b) { return b != 0; });
}

void PaletteToRgbBytes(const TRgbPalette& palette, std::uint8_t* bytes768) {
    for (std::size_t i = 0; i < 256; ++i) {
        bytes768[3 * i] = palette[i].R;
        bytes768[3 * i + 1] = palette[i].G;
        bytes768[3 * i + 2] = palette[i].B;
    }
}

TRgbPalette TDisplayPalette::Compose(const std::uint8_t* headerPalette) const {
    TRgbPalette palette = BuiltinPalette();
    if (Choice == PaletteModel && HasPalette(headerPalette)) {
        palette = PaletteFromRgbBytes(headerPalette);
    } else if (Choice == PaletteFile) {
        palette = FilePalette;
    }
    if (House) {
        ApplyPlayerColour(*House, palette);
    }
    return palette;
}

TRgbPalette TDisplayPalette::ComposeUnit(const std::uint8_t* headerPalette) const {
    TDisplayPalette unit = *this;
    if (Choice != PaletteFile) {
        unit.Choice = PaletteModel;
    }
    return unit.Compose(headerPalette);
}

std::string TDisplayPalette::Describe() const {
    switch (Choice) {
    case PaletteModel:
        return "Model's Own";
    case PaletteFile: {
        const std::size_t slash = FileName.find_last_of('/');
        return slash == std::string::npos ? FileName : FileName.substr(slash + 1);
    }
    default:
        return "Built-in";
    }
}

} // namespace quolm
