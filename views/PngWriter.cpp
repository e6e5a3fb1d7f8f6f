#include "views/PngWriter.h"

#include <csetjmp>
#include <new>
#include <png.h>
#include <zlib.h>

#include "platform/SaveFile.h"

namespace quolm {

namespace {

struct TPngOutput {
    std::vector<std::uint8_t>* Bytes;
    bool OutOfMemory = false;
};

void AppendBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<TPngOutput*>(png_get_io_ptr(png));
    try {
        out->Bytes->insert(out->Bytes->end(), data, data + size);
    } catch (const std::bad_alloc&) {
        out->OutOfMemory = true;
        png_error(png, "out of memory"); // leaves through the jump below, not as an exception
    }
}

void NoFlush(png_structp) {}

// Row y of the picture as the PNG holds it: red, green, blue of every pixel.
void RgbRow(const TCanvas& canvas, int y, std::uint8_t* out) {
    const std::size_t w = std::size_t(canvas.Width());
    const std::uint32_t* row = canvas.Pixels() + std::size_t(y) * w;
    for (std::size_t x = 0; x < w; ++x) {
        *out++ = std::uint8_t(row[x] >> 16);
        *out++ = std::uint8_t(row[x] >> 8);
        *out++ = std::uint8_t(row[x]);
    }
}

// libpng reports its errors by a long jump back here, so nothing in this frame needs a
// destructor; false when it did.
bool WriteImage(png_structp png, png_infop info, const TCanvas& canvas, std::uint8_t* row) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_IHDR(png, info, png_uint_32(canvas.Width()), png_uint_32(canvas.Height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, PngCompressionLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_buffer_size(png, PngMaxIdatLength);
    png_write_info(png, info);
    for (int y = 0; y < canvas.Height(); ++y) {
        RgbRow(canvas, y, row);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

} // namespace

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

std::vector<std::uint8_t> EncodePng(const TCanvas& canvas) {
    std::vector<std::uint8_t> bytes;
    if (!PngSizeAllowed(canvas.Width(), canvas.Height())) {
        return bytes;
    }
    std::vector<std::uint8_t> row(3 * std::size_t(canvas.Width()));
    // Room for the largest file at once: the bytes never move while they grow.
    bytes.reserve(std::size_t(PngByteBound(canvas.Width(), canvas.Height())));
    TPngOutput output{&bytes};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::bad_alloc();
    }
    png_set_write_fn(png, &output, AppendBytes, NoFlush);
    const bool written = WriteImage(png, info, canvas, row.data());
    png_destroy_write_struct(&png, &info);
    if (!written) {
        throw std::bad_alloc(); // the only failure writing into memory can have
    }
    return bytes;
}

bool SavePng(const TCanvas& canvas, const std::string& path) {
    const std::vector<std::uint8_t> png = EncodePng(canvas);
    if (png.empty()) {
        return false;
    }
    SaveWholeFile(path, png.data(), png.size());
    return true;
}

} // namespace quolm
