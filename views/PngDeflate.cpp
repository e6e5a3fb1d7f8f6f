#include "views/PngDeflate.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <zlib.h>

#include "views/PngLibdeflate.h"

namespace quolm {

namespace {

// zlib's level for the pictures: its fastest, which with the filters already makes the views'
// flat backgrounds and runs of one colour small.
constexpr int ZlibLevel = 1;

// zlib counts in 32-bit lengths: rows are handed to it in pieces of at most this.
constexpr std::size_t ZlibPiece = std::size_t(1) << 30;

class TZlibDeflateStream : public TZlibStream {
public:
    explicit TZlibDeflateStream(std::size_t totalBytes) {
        if (deflateInit(&Z, ZlibLevel) != Z_OK) {
            throw std::bad_alloc();
        }
        // Room for the whole stream: only the pages written take memory.
        Capacity = std::size_t(ZlibStreamBound(totalBytes));
        try {
            Out.Data = std::make_unique_for_overwrite<std::uint8_t[]>(Capacity);
        } catch (...) {
            deflateEnd(&Z);
            throw;
        }
    }
    ~TZlibDeflateStream() override { deflateEnd(&Z); }

    void Add(const std::uint8_t* data, std::size_t size) override {
        while (size > 0) {
            const std::size_t piece = std::min(size, ZlibPiece);
            Z.next_in = const_cast<Bytef*>(data);
            Z.avail_in = uInt(piece);
            Run(Z_NO_FLUSH);
            data += piece;
            size -= piece;
        }
    }

    TZlibBytes Finish() override {
        Z.next_in = nullptr;
        Z.avail_in = 0;
        Run(Z_FINISH);
        return std::move(Out);
    }

private:
    void Run(int flush) {
        for (;;) {
            Z.next_out = Out.Data.get() + Out.Size;
            const std::size_t room = std::min(Capacity - Out.Size, ZlibPiece);
            Z.avail_out = uInt(room);
            const int result = deflate(&Z, flush);
            Out.Size += room - Z.avail_out;
            if (result == Z_STREAM_END || (flush == Z_NO_FLUSH && Z.avail_in == 0)) {
                return;
            }
            if (result != Z_OK && result != Z_BUF_ERROR) {
                throw std::runtime_error("zlib failed to compress a picture");
            }
            if (Out.Size == Capacity) {
                Grow(); // past zlib's own bound: not expected, but nothing is lost
            }
        }
    }

    void Grow() {
        const std::size_t capacity = 2 * Capacity + 64;
        auto data = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
        std::copy(Out.Data.get(), Out.Data.get() + Out.Size, data.get());
        Out.Data = std::move(data);
        Capacity = capacity;
    }

    z_stream Z{};
    TZlibBytes Out;
    std::size_t Capacity = 0;
};

} // namespace

bool PngDeflaterBuilt(TPngDeflater deflater) {
    return deflater == TPngDeflater::Zlib || LibdeflateBuilt();
}

std::unique_ptr<TZlibStream> MakeZlibStream(TPngDeflater deflater, std::size_t totalBytes) {
    if (deflater == TPngDeflater::Libdeflate) {
        return MakeLibdeflateStream(totalBytes);
    }
    return std::make_unique<TZlibDeflateStream>(totalBytes);
}

std::uint64_t ZlibStreamBound(std::uint64_t totalBytes) {
    // zlib's bound for a stream written with its default window and memory level, as here.
    const std::uint64_t zlib =
        totalBytes + (totalBytes >> 12) + (totalBytes >> 14) + (totalBytes >> 25) + 13;
    return std::max(zlib, LibdeflateBound(totalBytes));
}

std::uint32_t PngCrc32(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const std::size_t piece = std::min(size, ZlibPiece);
        crc = std::uint32_t(crc32(uLong(crc), data, uInt(piece)));
        data += piece;
        size -= piece;
    }
    return crc;
}

} // namespace quolm
