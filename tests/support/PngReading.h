#pragma once
// Reading a PNG back into a canvas, for tests that look at the pixels a command wrote.

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "tests/support/PngDecoder.h"

namespace quolm::test {

// The picture in the file, opaque RGB; false when it cannot be read.
inline bool ReadPng(const std::string& path, TCanvas& picture) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    const TDecodedPng png = DecodePng(file);
    if (!png.Ok()) {
        return false;
    }
    picture.SetSize(png.Width, png.Height);
    std::copy(png.Pixels.begin(), png.Pixels.end(), picture.Pixels());
    return true;
}

} // namespace quolm::test
