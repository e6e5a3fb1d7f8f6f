// A large picture's rows compressed in strips at once: each strip by zlib on its own, with the
// end of the strip before it as its dictionary, ended by a flush to a whole byte, so that the
// strips joined are one deflate stream (the last ends it). The strips do not depend on how
// many tasks run at once, so neither do the bytes.

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>
#include <zlib.h>

#include "views/PngFile.h"
#include "views/PngWriter.h"

namespace quolm {

namespace {

constexpr std::size_t Window = 32768; // what deflate may look back over
// zlib's level, as for every picture zlib compresses.
constexpr int StripLevel = 1;

struct TStrip {
    std::unique_ptr<std::uint8_t[]> Data;
    std::size_t Size = 0;  // compressed
    std::size_t Bytes = 0; // of rows
    uLong Adler = 1;
};

void CompressStrip(const TPngRows& rows, int first, int count, bool last, TStrip& out) {
    const std::size_t rowBytes = rows.RowBytes();
    // The rows before the strip that its dictionary is taken from, made again here.
    const int before = std::min(first, int((Window + rowBytes - 1) / rowBytes));
    const std::size_t made = std::size_t(before + count) * rowBytes;
    const auto raw = std::make_unique_for_overwrite<std::uint8_t[]>(made);
    rows.Write(first - before, before + count, raw.get());
    const std::uint8_t* strip = raw.get() + std::size_t(before) * rowBytes;
    out.Bytes = std::size_t(count) * rowBytes;
    out.Adler = adler32(1, strip, uInt(out.Bytes));

    z_stream z{};
    if (deflateInit2(&z, StripLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::bad_alloc();
    }
    const std::size_t dictionary = std::min(Window, std::size_t(before) * rowBytes);
    if (dictionary > 0) {
        deflateSetDictionary(&z, strip - dictionary, uInt(dictionary));
    }
    // Room for the strip stored whole and the flush's empty block.
    const std::size_t room = std::size_t(deflateBound(&z, uLong(out.Bytes))) + 64;
    try {
        out.Data = std::make_unique_for_overwrite<std::uint8_t[]>(room);
    } catch (...) {
        deflateEnd(&z);
        throw;
    }
    z.next_in = const_cast<Bytef*>(strip);
    z.avail_in = uInt(out.Bytes);
    z.next_out = out.Data.get();
    z.avail_out = uInt(room);
    const int result = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    out.Size = room - z.avail_out;
    const bool whole = last ? result == Z_STREAM_END : result == Z_OK && z.avail_in == 0;
    deflateEnd(&z);
    if (!whole) {
        throw std::runtime_error("zlib failed to compress a picture");
    }
}

} // namespace

namespace {

std::vector<std::uint8_t> EncodeInStrips(const TCanvas& canvas, const TPngRows& rows,
                                         const TParallelFor& parallelFor, std::size_t stripBytes) {
    const int stripRows = int(std::max<std::size_t>(1, stripBytes / rows.RowBytes()));
    const std::size_t count = (std::size_t(canvas.Height()) + stripRows - 1) / stripRows;
    std::vector<TStrip> strips(count);
    parallelFor(count, [&](std::size_t k) {
        const int first = int(k) * stripRows;
        CompressStrip(rows, first, std::min(stripRows, canvas.Height() - first), k + 1 == count,
                      strips[k]);
    });
    TZlibBytes zlib;
    zlib.Size = 2 + 4;
    uLong adler = 1;
    for (const TStrip& strip : strips) {
        zlib.Size += strip.Size;
        adler = adler32_combine(adler, strip.Adler, z_off_t(strip.Bytes));
    }
    zlib.Data = std::make_unique_for_overwrite<std::uint8_t[]>(zlib.Size);
    std::uint8_t* at = zlib.Data.get();
    *at++ = 0x78; // deflate with a 32 KiB window
    *at++ = 0x01; // the fastest level; the header's check bits
    for (const TStrip& strip : strips) {
        at = std::copy(strip.Data.get(), strip.Data.get() + strip.Size, at);
    }
    for (int shift = 24; shift >= 0; shift -= 8) {
        *at++ = std::uint8_t(adler >> shift);
    }
    return PngFile(canvas, rows, zlib);
}

} // namespace

std::vector<std::uint8_t> EncodePngInStrips(const TCanvas& canvas, const TParallelFor& parallelFor,
                                            std::size_t stripBytes) {
    if (!PngSizeAllowed(canvas.Width(), canvas.Height())) {
        return {};
    }
    return EncodeInStrips(canvas, TPngRows(canvas, KeepsIndexes(canvas)), parallelFor, stripBytes);
}

std::vector<std::uint8_t> EncodePngOnTasks(const TCanvas& canvas, const TParallelFor& parallelFor) {
    if (!PngSizeAllowed(canvas.Width(), canvas.Height())) {
        return {};
    }
    const TPngRows rows(canvas, KeepsIndexes(canvas));
    if (LibdeflateTakesWhole(rows)) {
        return EncodeRows(canvas, rows, TPngDeflater::Libdeflate);
    }
    return EncodeInStrips(canvas, rows, parallelFor, PngStripBytes);
}

std::vector<std::uint8_t> EncodePngOnThreads(const TCanvas& canvas, const TParallelFor& parallelFor,
                                             unsigned threads) {
    if (!PngSizeAllowed(canvas.Width(), canvas.Height())) {
        return {};
    }
    const TPngRows rows(canvas, KeepsIndexes(canvas), parallelFor, int(threads));
    if (threads >= PngStripThreads && rows.TotalBytes() >= 2 * PngSmallStripBytes) {
        return EncodeInStrips(canvas, rows, parallelFor, PngSmallStripBytes);
    }
    return EncodeRows(canvas, rows,
                      LibdeflateTakesWhole(rows) ? TPngDeflater::Libdeflate : TPngDeflater::Zlib);
}

} // namespace quolm
