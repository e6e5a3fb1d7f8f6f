#pragma once
// A small PNG reader for the tests, written from the PNG standard over zlib's inflate: it walks
// the chunks (the signature, every length and every CRC, computed bit by bit), reads the
// header and the palette, inflates the image data and undoes every filter of every row. It
// reads 8-bit palette and red-green-blue pictures without interlacing, and says what is wrong
// with anything else.

#include <cstdint>
#include <string>
#include <vector>

namespace quolm::test {

struct TPngChunk {
    std::string Type;
    std::vector<std::uint8_t> Data;
};

struct TDecodedPng {
    std::string Error; // empty when the file was read whole
    std::vector<TPngChunk> Chunks;
    int Width = 0, Height = 0;
    int BitDepth = 0, ColourType = 0;
    std::vector<std::uint32_t> Palette; // 0xRRGGBB
    std::vector<std::uint8_t> Filters;  // each row's filter
    std::vector<std::uint32_t> Pixels;  // 0xFFRRGGBB, row after row, as a canvas holds them

    bool Ok() const { return Error.empty(); }
};

TDecodedPng DecodePng(const std::vector<std::uint8_t>& file);

// The CRC-32 of PNG chunks, bit by bit as the standard defines it.
std::uint32_t BitwiseCrc(const std::uint8_t* data, std::size_t size);

} // namespace quolm::test
