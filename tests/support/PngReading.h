#pragma once
// Reading a PNG back into a canvas, for tests that look at the pixels a command wrote.

#include <png.h>
#include <string>
#include <vector>

#include "platform/Canvas.h"

namespace quolm::test {

// The picture in the file, opaque RGB; false when it cannot be read.
inline bool ReadPng(const std::string& path, TCanvas& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    picture.SetSize(int(image.width), int(image.height));
    for (int y = 0; y < int(image.height); ++y) {
        for (int x = 0; x < int(image.width); ++x) {
            const png_byte* p = &pixels[(std::size_t(y) * image.width + std::size_t(x)) * 3];
            picture.SetPixel(x, y, RGB(p[0], p[1], p[2]));
        }
    }
    return true;
}

} // namespace quolm::test
