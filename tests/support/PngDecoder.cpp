/*
 * Decodes a PNG held in memory in two stages: a walk over the chunks that checks them and gathers
 * the palette and the compressed data, then inflating that data and rebuilding the rows. The
 * header's fields are read only after the walk, and they fix the exact size the inflated data must
 * have. The first problem found sets Error and returns, leaving in the result whatever was
 * gathered up to then, so callers must test Ok() before using the pixels.
 */
#include "PngDecoder.h"

#include <algorithm>
#include <cstdlib>
#include <zlib.h>

namespace quolm::test {

namespace {

std::uint32_t BigEndian(const std::uint8_t* b) {
    return (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (std::uint32_t(b[2]) << 8) |
           b[3];
}

// Picks whichever of left, above and upper left is closest to a + b - c. The order of the
// comparisons settles ties and must stay a, b, c: for a = 6, b = 12, c = 10 the estimate is 8, the
// distances are 2, 4 and 2, and a wins over c.
int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Inflates the whole stream; false unless it is one complete zlib stream of exactly `size`
// bytes (the Adler-32 checked by zlib).
bool Inflate(const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out, std::size_t size,
             std::string& error) {
    out.assign(size + 1, 0); // one more: a longer stream is found out
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        error = "inflateInit failed";
        return false;
    }
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = uInt(in.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    // A stream longer by one byte fills the spare byte and fails the size check below; one longer
    // still runs out of room, so the result is not Z_STREAM_END.
    const int result = inflate(&z, Z_FINISH);
    const std::size_t produced = out.size() - z.avail_out;
    const bool consumedAll = z.avail_in == 0;
    // The counters are read before this, and zlib's state is released here, ahead of the checks,
    // so that no error return leaks it.
    inflateEnd(&z);
    if (result != Z_STREAM_END) {
        error = "the image data is not a complete zlib stream (" + std::to_string(result) + ")";
        return false;
    }
    if (!consumedAll) {
        error = "bytes after the end of the zlib stream";
        return false;
    }
    if (produced != size) {
        error = "the image data holds " + std::to_string(produced) + " bytes, not " +
                std::to_string(size);
        return false;
    }
    out.resize(size);
    return true;
}

} // namespace

std::uint32_t BitwiseCrc(const std::uint8_t* data, std::size_t size) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k) {
            // 0 - (c & 1) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied without a branch.
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
    }
    return ~c;
}

TDecodedPng DecodePng(const std::vector<std::uint8_t>& file) {
    TDecodedPng png;
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (file.size() < 8 || !std::equal(signature, signature + 8, file.begin())) {
        png.Error = "no PNG signature";
        return png;
    }
    std::vector<std::uint8_t> zlibData;
    bool seenIdat = false, idatsEnded = false;
    std::size_t at = 8;
    while (at < file.size()) {
        // A chunk takes at least 12 bytes: length, type and CRC of 4 each. Checking this first
        // keeps the read of the length inside the file and the subtraction of 12 below from
        // wrapping.
        if (file.size() - at < 12) {
            png.Error = "a cut chunk at " + std::to_string(at);
            return png;
        }
        const std::uint32_t length = BigEndian(&file[at]);
        if (length > 0x7FFFFFFFu || file.size() - at - 12 < length) {
            png.Error = "a chunk runs past the end at " + std::to_string(at);
            return png;
        }
        // The CRC covers the type and the data but not the length field, hence the start at at + 4
        // and the 4 extra bytes.
        if (BigEndian(&file[at + 8 + length]) != BitwiseCrc(&file[at + 4], length + 4)) {
            png.Error = "a wrong CRC in the chunk at " + std::to_string(at);
            return png;
        }
        TPngChunk chunk{std::string(file.begin() + std::ptrdiff_t(at + 4),
                                    file.begin() + std::ptrdiff_t(at + 8)),
                        std::vector<std::uint8_t>(file.begin() + std::ptrdiff_t(at + 8),
                                                  file.begin() + std::ptrdiff_t(at + 8 + length))};
        at += 12 + length;
        // Catches both a first chunk that is not IHDR and a later chunk that is a second IHDR.
        if (png.Chunks.empty() != (chunk.Type == "IHDR")) {
            png.Error = "IHDR is not the first chunk";
            return png;
        }
        if (chunk.Type == "IDAT") {
            if (idatsEnded) {
                png.Error = "the IDAT chunks are not one after the other";
                return png;
            }
            seenIdat = true;
            // One zlib stream may be split between IDAT chunks at any byte, so the pieces are
            // joined before inflating.
            zlibData.insert(zlibData.end(), chunk.Data.begin(), chunk.Data.end());
        } else if (seenIdat) {
            idatsEnded = true;
        }
        if (chunk.Type == "PLTE") {
            // 768 bytes are 256 colours of 3 bytes, as many as an 8-bit index can reach.
            if (seenIdat || chunk.Data.size() % 3 != 0 || chunk.Data.empty() ||
                chunk.Data.size() > 768) {
                png.Error = "a misplaced or misshapen PLTE chunk";
                return png;
            }
            for (std::size_t i = 0; i < chunk.Data.size(); i += 3) {
                png.Palette.push_back((std::uint32_t(chunk.Data[i]) << 16) |
                                      (std::uint32_t(chunk.Data[i + 1]) << 8) | chunk.Data[i + 2]);
            }
        }
        const bool end = chunk.Type == "IEND";
        png.Chunks.push_back(std::move(chunk));
        if (end) {
            break;
        }
    }
    // Bytes after IEND leave at short of the file's size. A file of the signature alone skips the
    // loop, and the test for no chunks must come before back() is called.
    if (at != file.size() || png.Chunks.empty() || png.Chunks.back().Type != "IEND" ||
        !png.Chunks.back().Data.empty()) {
        png.Error = "the file does not end with an empty IEND chunk";
        return png;
    }
    const std::vector<std::uint8_t>& ihdr = png.Chunks.front().Data;
    if (ihdr.size() != 13) {
        png.Error = "IHDR is not 13 bytes";
        return png;
    }
    // A size of 2^31 or more turns negative here and is refused below with zero.
    png.Width = int(BigEndian(&ihdr[0]));
    png.Height = int(BigEndian(&ihdr[4]));
    png.BitDepth = ihdr[8];
    png.ColourType = ihdr[9];
    if (png.Width <= 0 || png.Height <= 0 || png.BitDepth != 8 ||
        (png.ColourType != 2 && png.ColourType != 3) || ihdr[10] != 0 || ihdr[11] != 0 ||
        ihdr[12] != 0) {
        png.Error = "not an 8-bit palette or colour picture without interlacing";
        return png;
    }
    if (png.ColourType == 3 && png.Palette.empty()) {
        png.Error = "a palette picture without PLTE";
        return png;
    }
    if (!seenIdat) {
        png.Error = "no IDAT chunk";
        return png;
    }
    const std::size_t bpp = png.ColourType == 3 ? 1 : 3;
    const std::size_t stride = std::size_t(png.Width) * bpp;
    std::vector<std::uint8_t> raw;
    // Each row carries one filter byte before its pixels: a colour picture of 4 x 2 has a stride
    // of 12 and must inflate to 13 * 2 = 26 bytes.
    if (!Inflate(zlibData, raw, (stride + 1) * std::size_t(png.Height), png.Error)) {
        return png;
    }
    // The row above the first counts as zeros, so the filters need no special case for row 0.
    std::vector<std::uint8_t> previous(stride, 0), current(stride);
    png.Pixels.reserve(std::size_t(png.Width) * std::size_t(png.Height));
    for (int y = 0; y < png.Height; ++y) {
        const std::uint8_t* row = &raw[std::size_t(y) * (stride + 1)];
        const std::uint8_t filter = row[0];
        png.Filters.push_back(filter);
        if (filter > 4) {
            png.Error = "row " + std::to_string(y) + " has filter " + std::to_string(filter);
            return png;
        }
        for (std::size_t i = 0; i < stride; ++i) {
            // The neighbours are rebuilt bytes, not filtered ones, which is why the row is worked
            // from left to right. They lie one whole pixel back, so red is predicted from red, and
            // count as zero at the left edge.
            const int a = i >= bpp ? current[i - bpp] : 0;
            const int b = previous[i];
            const int c = i >= bpp ? previous[i - bpp] : 0;
            const int predictor = filter == 0   ? 0
                                  : filter == 1 ? a
                                  : filter == 2 ? b
                                  : filter == 3 ? (a + b) / 2
                                                : Paeth(a, b, c);
            // The sum is taken modulo 256: 200 + 100 gives 44. The average in filter 3 is formed
            // in int, so a + b keeps its ninth bit.
            current[i] = std::uint8_t(row[1 + i] + predictor);
        }
        for (int x = 0; x < png.Width; ++x) {
            std::uint32_t rgb;
            if (bpp == 1) {
                // A palette may hold fewer than 256 colours, so the index must be checked before
                // the lookup.
                if (current[std::size_t(x)] >= png.Palette.size()) {
                    png.Error = "an index past the palette at " + std::to_string(x) + ", " +
                                std::to_string(y);
                    return png;
                }
                rgb = png.Palette[current[std::size_t(x)]];
            } else {
                const std::uint8_t* p = &current[3 * std::size_t(x)];
                rgb = (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
            }
            png.Pixels.push_back(0xFF000000u | rgb);
        }
        // The finished row becomes the one above; the old one is overwritten in full by the next
        // row.
        previous.swap(current);
    }
    return png;
}

} // namespace quolm::test
