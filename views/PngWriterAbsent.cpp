// The PNG writer of a build without libpng: the sizes are known, every picture is refused.

#include <stdexcept>
#include <zlib.h>

#include "views/PngWriter.h"

namespace quolm {

bool PngSizeAllowed(int width, int height) {
    return width > 0 && height > 0 && width <= MaxPngSide && height <= MaxPngSide;
}

std::uint64_t PngByteBound(int width, int height) {
    if (!PngSizeAllowed(width, height)) {
        return 0;
    }
    const std::uint64_t rows = (1 + 3 * std::uint64_t(width)) * std::uint64_t(height);
    const std::uint64_t zlib = compressBound(uLong(rows));
    const std::uint64_t idats = (zlib + PngMaxIdatLength - 1) / PngMaxIdatLength;
    return 8 + 25 + zlib + 12 * idats + 12; // signature, IHDR, the data, IEND
}

std::vector<std::uint8_t> EncodePng(const TCanvas&) {
    throw std::runtime_error("this build of the program writes no PNG pictures");
}

bool SavePng(const TCanvas& canvas, const std::string&) {
    EncodePng(canvas);
    return false;
}

} // namespace quolm
