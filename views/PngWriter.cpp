/*
 * Turns a canvas into the bytes of a PNG file and saves them. The size is checked first, then
 * TPngRows scans the pixels for a palette, and only then can the compressor be chosen, because the
 * length of the rows depends on that palette. EncodeRows feeds the filtered rows piece by piece to
 * a TZlibStream, and PngFile wraps the finished stream in chunks. A refused size travels as an
 * empty vector, which the saving functions turn into false.
 */
#include "views/PngWriter.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/SaveFile.h"
#include "views/PngFile.h"

namespace quolm {

namespace {

// The rows are made and handed to the compressor this many bytes at a time.
constexpr std::size_t StripBytes = std::size_t(256) << 10;
// libdeflate holds all of a picture's rows at once: a picture of more rows than this is
// compressed by zlib as its rows are made instead (a large contact sheet, say), so that its
// memory is not taken twice over.
constexpr std::size_t WholePictureBytes = std::size_t(64) << 20;

constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Puts chunks one after the other into a buffer sized for them.
class TChunkWriter {
public:
    explicit TChunkWriter(std::uint8_t* at) : At(at) {}

    // Writes length, type, data and CRC, so a chunk takes 12 bytes more than its data. Nothing
    // here checks for room: the buffer size computed in PngFile has to count every chunk.
    void Chunk(const char type[4], const std::uint8_t* data, std::size_t size) {
        std::uint8_t* start = At;
        Put32(std::uint32_t(size));
        std::memcpy(At, type, 4);
        At += 4;
        // IEND passes a null pointer, which memcpy must not be given even for no bytes.
        if (size > 0) {
            std::memcpy(At, data, size);
            At += size;
        }
        // The CRC leaves out the length field, hence start + 4; it needs the type and data already
        // in place.
        Put32(PngCrc32(0, start + 4, size + 4)); // over the type and the data
    }
    std::uint8_t* End() const { return At; }

private:
    // PNG stores integers high byte first: 13 becomes 00 00 00 0D.
    void Put32(std::uint32_t v) {
        At[0] = std::uint8_t(v >> 24);
        At[1] = std::uint8_t(v >> 16);
        At[2] = std::uint8_t(v >> 8);
        At[3] = std::uint8_t(v);
        At += 4;
    }

    std::uint8_t* At;
};

// Rounds up, so 1048577 bytes take two chunks. The minimum of one matches the loop in PngFile,
// which writes an IDAT even for an empty stream.
std::size_t IdatCount(std::size_t zlibBytes) {
    return std::max<std::size_t>(1, (zlibBytes + PngMaxIdatLength - 1) / PngMaxIdatLength);
}

} // namespace

std::vector<std::uint8_t> EncodeRows(const TCanvas& canvas, const TPngRows& rows,
                                     TPngDeflater deflater) {
    const std::unique_ptr<TZlibStream> stream = MakeZlibStream(deflater, rows.TotalBytes());
    // Whole rows only: an 800 pixel wide picture without a palette has rows of 2401 bytes, so 109
    // of them go in a strip.
    const int stripRows = int(std::max<std::size_t>(1, StripBytes / rows.RowBytes()));
    const auto strip =
        std::make_unique_for_overwrite<std::uint8_t[]>(std::size_t(stripRows) * rows.RowBytes());
    for (int y = 0; y < canvas.Height(); y += stripRows) {
        const int count = std::min(stripRows, canvas.Height() - y);
        // Write makes the row above the strip again for the filter, so where the strips are cut
        // does not change the bytes. The buffer is reused, so the stream must be done with it when
        // Add returns.
        rows.Write(y, count, strip.get());
        stream->Add(strip.get(), std::size_t(count) * rows.RowBytes());
    }
    return PngFile(canvas, rows, stream->Finish());
}

std::vector<std::uint8_t> PngFile(const TCanvas& canvas, const TPngRows& rows,
                                  const TZlibBytes& zlib) {
    std::uint8_t header[13] = {};
    const std::uint32_t w = std::uint32_t(canvas.Width()), h = std::uint32_t(canvas.Height());
    for (int i = 0; i < 4; ++i) {
        header[i] = std::uint8_t(w >> (24 - 8 * i));
        header[4 + i] = std::uint8_t(h >> (24 - 8 * i));
    }
    header[8] = 8;                      // bits per sample or index
    header[9] = rows.Indexed() ? 3 : 2; // palette indexes, or red, green and blue
    // header[10..12]: the compression, the filter method and no interlacing, all 0
    std::vector<std::uint8_t> palette;
    for (const std::uint32_t colour : rows.Palette()) {
        palette.insert(palette.end(), {std::uint8_t(colour >> 16), std::uint8_t(colour >> 8),
                                       std::uint8_t(colour)});
    }
    const std::size_t idats = IdatCount(zlib.Size);
    // Has to equal what the chunks below write: two colours and a stream of 1000 bytes give 8 + 25
    // + 18 + 12 + 1000 + 12 = 1075.
    std::vector<std::uint8_t> png(sizeof Signature + 12 + sizeof header +
                                  (palette.empty() ? 0 : 12 + palette.size()) + 12 * idats +
                                  zlib.Size + 12);
    std::memcpy(png.data(), Signature, sizeof Signature);
    TChunkWriter out(png.data() + sizeof Signature);
    out.Chunk("IHDR", header, sizeof header);
    if (!palette.empty()) {
        out.Chunk("PLTE", palette.data(), palette.size());
    }
    // PLTE has to come before the first IDAT; decoders join the IDAT data into one stream, so it
    // may be cut anywhere.
    for (std::size_t at = 0; at < zlib.Size || at == 0; at += PngMaxIdatLength) {
        out.Chunk("IDAT", zlib.Data.get() + at, std::min(PngMaxIdatLength, zlib.Size - at));
    }
    out.Chunk("IEND", nullptr, 0);
    return png;
}

// 8192 x 8192 pixels is exactly the limit and still keeps them; beyond it IndexRow looks the
// colours up again.
bool KeepsIndexes(const TCanvas& canvas) {
    return std::size_t(canvas.Width()) * std::size_t(canvas.Height()) <= WholePictureBytes;
}

bool PngSizeAllowed(int width, int height) {
    return width > 0 && height > 0 && width <= MaxPngSide && height <= MaxPngSide;
}

std::uint64_t PngByteBound(int width, int height) {
    if (!PngSizeAllowed(width, height)) {
        return 0;
    }
    // Red, green and blue rows take the most; a palette adds its chunk.
    const std::uint64_t rows = (1 + 3 * std::uint64_t(width)) * std::uint64_t(height);
    const std::uint64_t zlib = ZlibStreamBound(rows);
    const std::uint64_t idats = (zlib + PngMaxIdatLength - 1) / PngMaxIdatLength;
    return 8 + 25 + (12 + 3 * 256) + zlib + 12 * idats + 12; // signature, IHDR, PLTE, data, IEND
}

std::uint64_t PngEncodeMemory(int width, int height) {
    if (!PngSizeAllowed(width, height)) {
        return 0;
    }
    const std::uint64_t pixels = std::uint64_t(width) * std::uint64_t(height);
    // The same limit as in KeepsIndexes; the two must change together.
    const std::uint64_t indexes = pixels <= WholePictureBytes ? pixels : 0;
    const std::uint64_t wholeRows = std::min<std::uint64_t>(
        (1 + 3 * std::uint64_t(width)) * std::uint64_t(height), WholePictureBytes);
    // Counted twice because the compressed stream is still held while PngFile fills the file's
    // buffer.
    return 2 * PngByteBound(width, height) + indexes + wholeRows + StripBytes;
}

std::vector<std::uint8_t> EncodePngWith(const TCanvas& canvas, TPngDeflater deflater) {
    if (!PngSizeAllowed(canvas.Width(), canvas.Height())) {
        return {};
    }
    TPngRows rows(canvas, KeepsIndexes(canvas));
    return EncodeRows(canvas, rows, deflater);
}

// The palette decides too: 8000 x 8000 pixels are about 64 million bytes as indexes, which fits,
// but 192 million as colours, which does not.
bool LibdeflateTakesWhole(const TPngRows& rows) {
    return PngDeflaterBuilt(TPngDeflater::Libdeflate) && rows.TotalBytes() <= WholePictureBytes;
}

std::vector<std::uint8_t> EncodePng(const TCanvas& canvas) {
    if (!PngSizeAllowed(canvas.Width(), canvas.Height())) {
        return {};
    }
    const TPngRows rows(canvas, KeepsIndexes(canvas));
    return EncodeRows(canvas, rows,
                      LibdeflateTakesWhole(rows) ? TPngDeflater::Libdeflate : TPngDeflater::Zlib);
}

namespace {

// No bytes means a refused picture: it returns before the path is touched.
bool SaveBytes(const std::vector<std::uint8_t>& png, const std::string& path) {
    if (png.empty()) {
        return false;
    }
    SaveWholeFile(path, png.data(), png.size());
    return true;
}

} // namespace

bool SavePng(const TCanvas& canvas, const std::string& path) {
    return SaveBytes(EncodePng(canvas), path);
}

bool SavePngOnThreads(const TCanvas& canvas, const std::string& path,
                      const TParallelFor& parallelFor, unsigned threads) {
    return SaveBytes(EncodePngOnThreads(canvas, parallelFor, threads), path);
}

} // namespace quolm
