#include "views/PngWriter.h"

#include <algorithm>
#include <array>

#include "platform/SaveFile.h"

namespace quolm {

namespace {

constexpr std::size_t MaxStoredBlock = 65535; // LEN of a stored deflate block is 16 bits

// Eight tables: the CRC takes eight bytes a step ("slicing by 8"), several times faster than a
// byte a step on the megabytes a picture holds.
using TCrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr TCrcTables MakeCrcTables() {
    TCrcTables t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        t[0][n] = c;
    }
    for (std::uint32_t n = 0; n < 256; ++n) {
        for (std::size_t k = 1; k < 8; ++k) {
            t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFF];
        }
    }
    return t;
}

constexpr TCrcTables CrcTables = MakeCrcTables();

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (; size >= 8; data += 8, size -= 8) {
        const std::uint32_t lo = c ^ (std::uint32_t(data[0]) | std::uint32_t(data[1]) << 8 |
                                      std::uint32_t(data[2]) << 16 | std::uint32_t(data[3]) << 24);
        c = CrcTables[7][lo & 0xFF] ^ CrcTables[6][(lo >> 8) & 0xFF] ^
            CrcTables[5][(lo >> 16) & 0xFF] ^ CrcTables[4][lo >> 24] ^ CrcTables[3][data[4]] ^
            CrcTables[2][data[5]] ^ CrcTables[1][data[6]] ^ CrcTables[0][data[7]];
    }
    for (; size > 0; ++data, --size) {
        c = CrcTables[0][(c ^ *data) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

// The running Adler-32 of a zlib stream, fed a piece at a time.
struct TAdler32 {
    std::uint32_t A = 1, B = 0;

    void Add(const std::uint8_t* data, std::size_t size) {
        constexpr std::uint32_t Base = 65521;
        constexpr std::size_t MaxRun = 5552; // the longest run whose sums cannot overflow 32 bits
        while (size > 0) {
            const std::size_t run = std::min(size, MaxRun);
            for (std::size_t i = 0; i < run; ++i) {
                A += data[i];
                B += A;
            }
            A %= Base;
            B %= Base;
            data += run;
            size -= run;
        }
    }
    std::uint32_t Value() const { return (B << 16) | A; }
};

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(std::uint8_t(v >> 24));
    out.push_back(std::uint8_t(v >> 16));
    out.push_back(std::uint8_t(v >> 8));
    out.push_back(std::uint8_t(v));
}

void PutChunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data,
              std::size_t size) {
    PutBigEndian(out, std::uint32_t(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    PutBigEndian(out, Crc32(out.data() + start, size + 4));
}

// Row y of the picture as the PNG holds it: filter type 0 (none), then red, green, blue of
// every pixel.
void Scanline(const TCanvas& canvas, int y, std::uint8_t* out) {
    const std::size_t w = std::size_t(canvas.Width());
    const std::uint32_t* row = canvas.Pixels() + std::size_t(y) * w;
    *out++ = 0;
    for (std::size_t x = 0; x < w; ++x) {
        *out++ = std::uint8_t(row[x] >> 16);
        *out++ = std::uint8_t(row[x] >> 8);
        *out++ = std::uint8_t(row[x]);
    }
}

// A zlib stream of stored blocks over the scanlines: header 78 01 (deflate, 32K window,
// fastest), the blocks, and the Adler-32 of the data, big-endian. The rows go straight into the
// stream, which is allocated once.
std::vector<std::uint8_t> StoredZlib(const TCanvas& canvas) {
    const std::size_t rowSize = 1 + 3 * std::size_t(canvas.Width());
    const std::size_t rawSize = rowSize * std::size_t(canvas.Height());
    const std::size_t blocks =
        std::max<std::size_t>(1, (rawSize + MaxStoredBlock - 1) / MaxStoredBlock);
    std::vector<std::uint8_t> z;
    z.reserve(2 + rawSize + 5 * blocks + 4);
    z.push_back(0x78);
    z.push_back(0x01);
    std::vector<std::uint8_t> row(rowSize);
    TAdler32 adler;
    std::size_t remaining = rawSize, leftInBlock = 0;
    for (int y = 0; y < canvas.Height(); ++y) {
        Scanline(canvas, y, row.data());
        adler.Add(row.data(), rowSize);
        for (std::size_t done = 0; done < rowSize;) {
            if (leftInBlock == 0) {
                const std::size_t len = std::min(remaining, MaxStoredBlock);
                z.push_back(len == remaining ? 1 : 0); // BFINAL, BTYPE 00
                z.push_back(std::uint8_t(len));
                z.push_back(std::uint8_t(len >> 8));
                z.push_back(std::uint8_t(~len));
                z.push_back(std::uint8_t(~len >> 8));
                leftInBlock = len;
            }
            const std::size_t n = std::min(leftInBlock, rowSize - done);
            z.insert(z.end(), row.begin() + std::ptrdiff_t(done),
                     row.begin() + std::ptrdiff_t(done + n));
            done += n;
            leftInBlock -= n;
            remaining -= n;
        }
    }
    PutBigEndian(z, adler.Value());
    return z;
}

} // namespace

std::vector<std::uint8_t> EncodePng(const TCanvas& canvas) {
    if (canvas.Width() <= 0 || canvas.Height() <= 0) {
        return {};
    }
    const std::vector<std::uint8_t> zlib = StoredZlib(canvas);

    std::vector<std::uint8_t> png;
    // One allocation of the final size: growing a picture's megabytes step by step costs more
    // than encoding them.
    const std::size_t idats = (zlib.size() + PngMaxIdatLength - 1) / PngMaxIdatLength;
    png.reserve(8 + 25 + zlib.size() + 12 * idats + 12);
    png.insert(png.end(), {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A});
    std::vector<std::uint8_t> header;
    PutBigEndian(header, std::uint32_t(canvas.Width()));
    PutBigEndian(header, std::uint32_t(canvas.Height()));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, no filter, no interlace
    PutChunk(png, "IHDR", header.data(), header.size());
    for (std::size_t at = 0; at < zlib.size(); at += PngMaxIdatLength) {
        PutChunk(png, "IDAT", zlib.data() + at, std::min(PngMaxIdatLength, zlib.size() - at));
    }
    PutChunk(png, "IEND", nullptr, 0);
    return png;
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
