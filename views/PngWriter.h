#pragma once
// A PNG writer that needs no compression library: 8-bit RGB, no interlacing, the image data in
// stored (uncompressed) deflate blocks. Files come out about as large as the raw pixels, which
// is fine for the command-line tool's view images.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Canvas.h"

namespace quolm {

// The longest IDAT chunk written; a larger image gets several.
constexpr std::size_t PngMaxIdatLength = 1u << 20;

// The canvas as the bytes of a PNG file, or no bytes for a canvas without pixels (PNG has no
// empty images).
std::vector<std::uint8_t> EncodePng(const TCanvas& canvas);

// Writes EncodePng's bytes to `path`, replacing the file only when every byte was written.
// Returns false for a canvas without pixels; a failed write, a full disk included, throws
// std::system_error naming the file and the system's reason.
bool SavePng(const TCanvas& canvas, const std::string& path);

} // namespace quolm
