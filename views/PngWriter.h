#pragma once
// PNG files of pictures: 8-bit RGB, no interlacing, compressed by libpng (zlib) at a level
// fast enough for the tool's many animation frames.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Canvas.h"

namespace quolm {

// The longest IDAT chunk written; a larger image gets several.
constexpr std::size_t PngMaxIdatLength = 1u << 20;
// zlib's level for the pictures: its fastest, which with the sub filter already makes the
// views' flat backgrounds and runs of one colour small.
constexpr int PngCompressionLevel = 1;
// The largest side of a picture written; a larger one is refused (it would be gigabytes).
constexpr int MaxPngSide = 16384;

// Whether a picture of this size may be written: both sides 1 to MaxPngSide.
bool PngSizeAllowed(int width, int height);
// The most bytes the PNG file of a picture of this size takes, whatever its pixels.
std::uint64_t PngByteBound(int width, int height);

// The canvas as the bytes of a PNG file, or no bytes for a canvas without pixels (PNG has no
// empty images) or larger than MaxPngSide on a side.
std::vector<std::uint8_t> EncodePng(const TCanvas& canvas);

// Writes EncodePng's bytes to `path`, replacing the file only when every byte was written.
// Returns false for a canvas without pixels or too large; a failed write, a full disk
// included, throws std::system_error naming the file and the system's reason.
bool SavePng(const TCanvas& canvas, const std::string& path);

} // namespace quolm
