#pragma once
// The compressors under the PNG writer: the filtered rows of a picture go in piece by piece,
// one zlib stream comes out. libdeflate, where the build has it, compresses the whole picture
// at once (faster, and smaller at the same speed); zlib compresses as the rows arrive, which
// holds only a little of the picture at a time. Both streams decode to the same rows.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace quolm {

enum class TPngDeflater { Libdeflate, Zlib };

// Whether the build has this compressor (zlib always).
bool PngDeflaterBuilt(TPngDeflater deflater);

// A finished zlib stream.
struct TZlibBytes {
    std::unique_ptr<std::uint8_t[]> Data;
    std::size_t Size = 0;
};

class TZlibStream {
public:
    virtual ~TZlibStream() = default;
    // Compresses the next `size` bytes of the rows.
    virtual void Add(const std::uint8_t* data, std::size_t size) = 0;
    // Ends the stream and gives all of it. Throws std::bad_alloc when memory runs out.
    virtual TZlibBytes Finish() = 0;
};

// A stream for `totalBytes` of rows, with the deflater given (which the build must have).
std::unique_ptr<TZlibStream> MakeZlibStream(TPngDeflater deflater, std::size_t totalBytes);

// The most bytes the stream of `totalBytes` of rows takes, with either compressor.
std::uint64_t ZlibStreamBound(std::uint64_t totalBytes);

// The CRC-32 of the chunks, continued from `crc` (0 to begin).
std::uint32_t PngCrc32(std::uint32_t crc, const std::uint8_t* data, std::size_t size);

} // namespace quolm
