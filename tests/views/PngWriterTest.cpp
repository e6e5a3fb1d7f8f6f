// The PNG writer, checked without a decoder: the file's structure is walked by hand and the
// stored deflate blocks are unpacked here.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "views/PngWriter.h"

namespace quolm {
namespace {

using TBytes = std::vector<std::uint8_t>;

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
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
    }
    return ~c;
}

std::uint32_t PlainAdler(const TBytes& data) {
    std::uint64_t a = 1, b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return std::uint32_t((b << 16) | a);
}

struct TChunk {
    std::string Type;
    TBytes Data;
};

// Splits the file into chunks, checking the signature and every chunk's CRC.
std::vector<TChunk> ReadChunks(const TBytes& png) {
    const TBytes signature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    EXPECT_TRUE(png.size() >= 8 && TBytes(png.begin(), png.begin() + 8) == signature);
    std::vector<TChunk> chunks;
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        const std::uint32_t length = BigEndian(png, at);
        if (at + 12 + length > png.size()) {
            ADD_FAILURE() << "chunk runs past the end";
            break;
        }
        EXPECT_EQ(BigEndian(png, at + 8 + length), BitwiseCrc(png.data() + at + 4, length + 4))
            << "CRC of the chunk at " << at;
        chunks.push_back({std::string(png.begin() + at + 4, png.begin() + at + 8),
                          TBytes(png.begin() + at + 8, png.begin() + at + 8 + length)});
        at += 12 + length;
    }
    EXPECT_EQ(at, png.size()) << "nothing after the last chunk";
    return chunks;
}

// Unpacks a zlib stream made only of stored blocks.
TBytes InflateStored(const TBytes& z) {
    EXPECT_GE(z.size(), 6u);
    EXPECT_EQ(z[0] & 0x0F, 8) << "deflate";
    EXPECT_EQ((z[0] * 256 + z[1]) % 31, 0) << "header check bits";
    EXPECT_EQ(z[1] & 0x20, 0) << "no preset dictionary";
    TBytes out;
    std::size_t at = 2;
    bool final = false;
    while (!final && at + 5 <= z.size()) {
        final = z[at] & 1;
        EXPECT_EQ((z[at] >> 1) & 3, 0) << "stored block";
        const unsigned len = z[at + 1] | (z[at + 2] << 8);
        const unsigned nlen = z[at + 3] | (z[at + 4] << 8);
        EXPECT_EQ(len ^ 0xFFFFu, nlen);
        at += 5;
        if (at + len > z.size()) {
            ADD_FAILURE() << "block runs past the end";
            return out;
        }
        out.insert(out.end(), z.begin() + at, z.begin() + at + len);
        at += len;
    }
    EXPECT_TRUE(final) << "the last block is marked final";
    EXPECT_EQ(at + 4, z.size()) << "the Adler-32 ends the stream";
    if (at + 4 <= z.size()) {
        EXPECT_EQ(BigEndian(z, at), PlainAdler(out));
    }
    return out;
}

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
    if (chunks.size() < 3) {
        return 0;
    }
    const TChunk& ihdr = chunks.front();
    EXPECT_EQ(ihdr.Type, "IHDR");
    EXPECT_EQ(ihdr.Data.size(), 13u);
    EXPECT_EQ(BigEndian(ihdr.Data, 0), std::uint32_t(c.Width()));
    EXPECT_EQ(BigEndian(ihdr.Data, 4), std::uint32_t(c.Height()));
    EXPECT_EQ(TBytes(ihdr.Data.begin() + 8, ihdr.Data.end()), (TBytes{8, 2, 0, 0, 0}));
    EXPECT_EQ(chunks.back().Type, "IEND");
    EXPECT_TRUE(chunks.back().Data.empty());

    TBytes zlib;
    int idats = 0;
    for (std::size_t i = 1; i + 1 < chunks.size(); ++i) {
        EXPECT_EQ(chunks[i].Type, "IDAT");
        EXPECT_LE(chunks[i].Data.size(), PngMaxIdatLength);
        zlib.insert(zlib.end(), chunks[i].Data.begin(), chunks[i].Data.end());
        ++idats;
    }
    const TBytes rows = InflateStored(zlib);
    const std::size_t stride = 1 + 3 * std::size_t(c.Width());
    EXPECT_EQ(rows.size(), stride * c.Height());
    for (int y = 0; y < c.Height() && rows.size() == stride * c.Height(); ++y) {
        EXPECT_EQ(rows[y * stride], 0) << "filter type none, row " << y;
        for (int x = 0; x < c.Width(); ++x) {
            const std::uint8_t* p = rows.data() + y * stride + 1 + 3 * x;
            EXPECT_EQ(RGB(p[0], p[1], p[2]), c.PixelAt(x, y)) << x << "," << y;
            if (::testing::Test::HasFailure()) {
                return idats;
            }
        }
    }
    return idats;
}

std::filesystem::path ScratchFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("quolm-" + std::to_string(getpid()) + "-" + name);
}

TEST(PngWriter, SmallImageHasTheRightChunksAndPixels) {
    const TCanvas c = Picture(3, 2);
    EXPECT_EQ(CheckPng(EncodePng(c), c), 1);
}

TEST(PngWriter, LargeImageSpreadsOverBlocksAndChunks) {
    const TCanvas c = Picture(700, 520); // 1.09 MB of rows: 17 blocks, two IDAT chunks
    EXPECT_EQ(CheckPng(EncodePng(c), c), 2);
}

TEST(PngWriter, EmptyCanvasGivesNoFile) {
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
    const TBytes written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, EncodePng(c));
    std::filesystem::remove(path);
}

} // namespace
} // namespace quolm
