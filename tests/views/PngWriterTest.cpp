// The PNG writer: the file's structure is walked by hand (signature, chunks, CRCs, header) and
// its pixels are read back by libpng's decoder.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <png.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "views/PngWriter.h"

namespace quolm {
namespace {

using TBytes = std::vector<std::uint8_t>;

// Each byte is widened to 32 unsigned bits before the shift, since a byte of 0x80 or more shifted
// by 24 would not fit a signed int. There is no bounds check: the caller must make sure that four
// bytes exist at this offset.
std::uint32_t BigEndian(const TBytes& b, std::size_t at) {
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) |
           (std::uint32_t(b[at + 2]) << 8) | b[at + 3];
}

// CRC-32 bit by bit, as the PNG standard defines it.
std::uint32_t BitwiseCrc(const std::uint8_t* data, std::size_t size) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k) {
            // 0 - (c & 1) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is mixed in only for a set bit, without a branch. For example, c = 1
            // becomes 0xEDB88320 and c = 2 becomes 1.
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
    }
    return ~c;
}

struct TChunk {
    std::string Type;
    TBytes Data;
};

// Splits the file into chunks, checking the signature and every chunk's CRC.
std::vector<TChunk> ReadChunks(const TBytes& png) {
    const TBytes signature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The size is tested first so that the slice of eight bytes is not taken from a shorter file.
    EXPECT_TRUE(png.size() >= 8 && TBytes(png.begin(), png.begin() + 8) == signature);
    std::vector<TChunk> chunks;
    std::size_t at = 8;
    // Twelve bytes is the smallest chunk: length, type and CRC of four bytes each, with no data.
    while (at + 12 <= png.size()) {
        const std::uint32_t length = BigEndian(png, at);
        // The length comes from the file, so it is checked before it is used to slice. Stopping
        // here also leaves the offset short of the end, which makes the final size check fail too.
        if (at + 12 + length > png.size()) {
            ADD_FAILURE() << "chunk runs past the end";
            break;
        }
        // The CRC covers the type and the data but not the length field. For the header chunk at
        // offset 8 with 13 data bytes, it runs over the 17 bytes from offset 12 and is stored at
        // 29; the next chunk starts at 33.
        EXPECT_EQ(BigEndian(png, at + 8 + length), BitwiseCrc(png.data() + at + 4, length + 4))
            << "CRC of the chunk at " << at;
        chunks.push_back({std::string(png.begin() + at + 4, png.begin() + at + 8),
                          TBytes(png.begin() + at + 8, png.begin() + at + 8 + length)});
        at += 12 + length;
    }
    EXPECT_EQ(at, png.size()) << "nothing after the last chunk";
    return chunks;
}

// The pixels a PNG decoder reads back, as canvas words.
std::vector<std::uint32_t> DecodedPixels(const TBytes& png, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<std::uint32_t> pixels;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
        ADD_FAILURE() << image.message;
        return pixels;
    }
    // The output format must be set between the two read calls. The buffer size below is computed
    // from it, at three bytes per pixel, and the row stride of 0 passed later means rows without
    // padding.
    image.format = PNG_FORMAT_RGB;
    width = int(image.width);
    height = int(image.height);
    TBytes rgb(PNG_IMAGE_SIZE(image));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        pixels.push_back(RGB(rgb[i], rgb[i + 1], rgb[i + 2]));
    }
    return pixels;
}

// A pattern in which x and y enter each channel differently, so that swapped axes, channels or
// rows change the pixels. The casts wrap at 256: at x = 37, y = 0 red is 259 - 256 = 3.
TCanvas Picture(int w, int h) {
    TCanvas c(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            c.SetPixel(x, y,
                       RGB(std::uint8_t(x * 7 + y), std::uint8_t(y * 13), std::uint8_t(x ^ y)));
        }
    }
    return c;
}

// Checks the whole file against the canvas; gives the number of IDAT chunks.
int CheckPng(const TBytes& png, const TCanvas& c) {
    const std::vector<TChunk> chunks = ReadChunks(png);
    EXPECT_GE(chunks.size(), 3u);
    // EXPECT does not stop the function, so it returns before the header is read from a list that
    // is too short.
    if (chunks.size() < 3) {
        return 0;
    }
    const TChunk& ihdr = chunks.front();
    EXPECT_EQ(ihdr.Type, "IHDR");
    EXPECT_EQ(ihdr.Data.size(), 13u);
    EXPECT_EQ(BigEndian(ihdr.Data, 0), std::uint32_t(c.Width()));
    EXPECT_EQ(BigEndian(ihdr.Data, 4), std::uint32_t(c.Height()));
    // The rest of the header: 8 bits per sample, colour type 2 for RGB without alpha, and zero for
    // compression, filter and interlace method.
    EXPECT_EQ(TBytes(ihdr.Data.begin() + 8, ihdr.Data.end()), (TBytes{8, 2, 0, 0, 0}));
    EXPECT_EQ(chunks.back().Type, "IEND");
    EXPECT_TRUE(chunks.back().Data.empty());

    int idats = 0;
    std::size_t zlibBytes = 0;
    // Everything between the first and last chunk must be IDAT, so a writer that adds, say, a text
    // or gamma chunk fails here.
    for (std::size_t i = 1; i + 1 < chunks.size(); ++i) {
        EXPECT_EQ(chunks[i].Type, "IDAT");
        EXPECT_LE(chunks[i].Data.size(), PngMaxIdatLength);
        zlibBytes += chunks[i].Data.size();
        ++idats;
    }
    EXPECT_LE(png.size(), PngByteBound(c.Width(), c.Height()));
    EXPECT_GT(zlibBytes, 0u);
    int width = 0, height = 0;
    const std::vector<std::uint32_t> pixels = DecodedPixels(png, width, height);
    EXPECT_EQ(width, c.Width());
    EXPECT_EQ(height, c.Height());
    for (int y = 0; y < c.Height() && pixels.size() == std::size_t(width) * height; ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            EXPECT_EQ(pixels[std::size_t(y) * width + x], c.PixelAt(x, y)) << x << "," << y;
            // Stops at the first wrong pixel instead of reporting thousands. HasFailure covers the
            // whole test, so an earlier failed check also ends the comparison after one pixel.
            if (::testing::Test::HasFailure()) {
                return idats;
            }
        }
    }
    return idats;
}

// The process id keeps test processes running side by side from using the same file. Only the path
// is built; nothing is created.
std::filesystem::path ScratchFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("quolm-" + std::to_string(getpid()) + "-" + name);
}

TEST(PngWriter, SmallImageHasTheRightChunksAndPixels) {
    const TCanvas c = Picture(3, 2);
    EXPECT_EQ(CheckPng(EncodePng(c), c), 1);
}

TEST(PngWriter, LargeImageSpreadsOverChunks) {
    // 1.09 MB of pixels that do not compress: more than one IDAT chunk.
    TCanvas c(700, 520);
    // A fixed start value gives the same noise on every run, so the chunk count is repeatable. The
    // shift drops the low bits, the least random ones in such a generator, and leaves a 24-bit
    // colour.
    std::uint32_t state = 99;
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            state = state * 1664525u + 1013904223u;
            c.SetPixel(x, y, state >> 8);
        }
    }
    // The expected 2 depends on PngMaxIdatLength as well as on the picture size; changing either
    // may change the count.
    EXPECT_EQ(CheckPng(EncodePng(c), c), 2);
}

TEST(PngWriter, PicturesAreCompressed) {
    // A view's picture is mostly background: far smaller than its pixels.
    TCanvas c = Picture(1000, 1000);
    // The flat area covers about 64 % of the picture. The limit below is a tenth of the 3,000,000
    // raw bytes, so the patterned border has to shrink as well.
    c.FillRect(100, 100, 900, 900, RGB(40, 50, 60));
    const TBytes png = EncodePng(c);
    CheckPng(png, c);
    EXPECT_LT(png.size(), 1000u * 1000 * 3 / 10);
}

TEST(PngWriter, PicturesBeyondTheLargestSideAreRefused) {
    EXPECT_TRUE(PngSizeAllowed(MaxPngSide, 1));
    EXPECT_FALSE(PngSizeAllowed(MaxPngSide + 1, 1));
    EXPECT_FALSE(PngSizeAllowed(1, MaxPngSide + 1));
    // One pixel high, so the canvas stays small while its width alone breaks the limit.
    const TCanvas wide(MaxPngSide + 1, 1);
    EXPECT_TRUE(EncodePng(wide).empty());
    const auto path = ScratchFile("wide.png");
    EXPECT_FALSE(SavePng(wide, path.string()));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(PngWriter, EmptyCanvasGivesNoFile) {
    // Zero width is tried here and zero height below; either one alone must be refused, and no
    // file may be left behind.
    EXPECT_TRUE(EncodePng(TCanvas(0, 4)).empty());
    const auto path = ScratchFile("empty.png");
    EXPECT_FALSE(SavePng(TCanvas(5, 0), path.string()));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(PngWriter, SaveWritesTheEncodedBytes) {
    const auto path = ScratchFile("save.png");
    const TCanvas c = Picture(9, 4);
    ASSERT_TRUE(SavePng(c, path.string()));
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const TBytes written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The canvas is encoded a second time for this comparison, so the encoder must give the same
    // bytes for the same picture.
    EXPECT_EQ(written, EncodePng(c));
    std::filesystem::remove(path);
}

} // namespace
} // namespace quolm
