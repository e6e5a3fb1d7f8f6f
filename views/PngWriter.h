#pragma once
// PNG files of pictures: 8-bit palette indexes for a picture of 256 colours or fewer, else
// 8-bit red, green and blue; no interlacing. The container (chunks and their CRCs) is written
// here; libdeflate or zlib compresses the rows (see PngDeflate.h).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/ParallelFor.h"
#include "views/PngDeflate.h"

namespace quolm {

// The longest IDAT chunk written; a larger image gets several.
constexpr std::size_t PngMaxIdatLength = 1u << 20;
// The largest side of a picture written; a larger one is refused (it would be gigabytes).
constexpr int MaxPngSide = 16384;

// Whether a picture of this size may be written: both sides 1 to MaxPngSide.
bool PngSizeAllowed(int width, int height);
// The most bytes the PNG file of a picture of this size takes, whatever its pixels.
std::uint64_t PngByteBound(int width, int height);
// The most memory EncodePng takes for a picture of this size, the canvas not counted: the
// compressed stream and the file made of it, and the rows it keeps whole.
std::uint64_t PngEncodeMemory(int width, int height);

// The canvas as the bytes of a PNG file, or no bytes for a canvas without pixels (PNG has no
// empty images) or larger than MaxPngSide on a side. Compressed by libdeflate where the build
// has it, unless the picture is very large; by zlib otherwise. Safe to call on many threads
// at once. Throws std::bad_alloc when memory runs out.
std::vector<std::uint8_t> EncodePng(const TCanvas& canvas);
// The same with the compressor given (which the build must have): the same pixels either way.
std::vector<std::uint8_t> EncodePngWith(const TCanvas& canvas, TPngDeflater deflater);

// The rows a task of EncodePngInStrips compresses, unless told otherwise.
constexpr std::size_t PngStripBytes = std::size_t(1) << 20;

// The canvas as the bytes of a PNG file as EncodePng makes them, but compressed by zlib in
// strips of its rows (`stripBytes` of them, a row at least) that the tasks of `parallelFor`
// compress at once: for a picture too large for libdeflate, or a build without it, on many
// cores. The bytes do not depend on how many threads run. The same pixels as EncodePng's.
std::vector<std::uint8_t> EncodePngInStrips(const TCanvas& canvas, const TParallelFor& parallelFor,
                                            std::size_t stripBytes = PngStripBytes);
// EncodePng's bytes where libdeflate compresses the picture whole (it is faster alone and
// compresses better than zlib on many threads), else EncodePngInStrips's.
std::vector<std::uint8_t> EncodePngOnTasks(const TCanvas& canvas, const TParallelFor& parallelFor);

// One picture on `threads` threads at once (those of `parallelFor`): from PngStripThreads
// threads on, zlib's strips of PngSmallStripBytes are ready before libdeflate's whole stream of
// a picture of a few strips or more (a model's picture of 800 x 600 on eight threads: in half
// the time, 3 % larger); else EncodePng's bytes. The same pixels either way.
constexpr unsigned PngStripThreads = 4;
constexpr std::size_t PngSmallStripBytes = std::size_t(32) << 10;
std::vector<std::uint8_t> EncodePngOnThreads(const TCanvas& canvas, const TParallelFor& parallelFor,
                                             unsigned threads);

// Writes EncodePng's bytes to `path`, replacing the file only when every byte was written.
// Returns false for a canvas without pixels or too large; a failed write, a full disk
// included, throws std::system_error naming the file and the system's reason.
bool SavePng(const TCanvas& canvas, const std::string& path);
// The same with EncodePngOnThreads's bytes.
bool SavePngOnThreads(const TCanvas& canvas, const std::string& path,
                      const TParallelFor& parallelFor, unsigned threads);

} // namespace quolm
