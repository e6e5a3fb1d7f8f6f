#pragma once
// Palette files the views can draw with: a game palette or a JASC-PAL text palette, read with
// the one file result.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/FileResult.h"
#include "resources/Palettes.h"

namespace quolm {

// The file result (Message: why the file is not a palette, naming it) and the colours read.
struct TPaletteLoad : TFileResult {
    TPaletteLoad() { Kind = TResultKind::NotAModel; }
    TRgbPalette Palette{};
};

// A game palette: exactly 768 bytes of 6-bit R, G, B (widened as the games widen them); or
// a JASC-PAL text palette ("JASC-PAL", "0100", a count of 1..256, then that many "R G B" lines
// of 0..255; entries past the count stay black).
TPaletteLoad ParsePaletteFile(const std::uint8_t* data, std::size_t size, const std::string& name);
// Reads and parses the file at `path`; a folder, a missing or unreadable file is an error.
TPaletteLoad LoadPaletteFile(const std::string& path);

} // namespace quolm
