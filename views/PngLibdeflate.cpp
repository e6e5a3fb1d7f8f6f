#include "views/PngLibdeflate.h"

#include <cstring>
#include <libdeflate.h>
#include <new>
#include <vector>

namespace quolm {

namespace {

// libdeflate's level for the pictures: on animation frames and model pictures its level 2 is
// faster than its level 1 and smaller (and smaller than zlib's fastest); more searching costs
// more than it saves.
constexpr int LibdeflateLevel = 2;

struct TFreeCompressor {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
using TCompressor = std::unique_ptr<libdeflate_compressor, TFreeCompressor>;

// One compressor per thread, made once: pictures are encoded on many threads at once.
libdeflate_compressor& ThreadCompressor() {
    thread_local const TCompressor compressor(libdeflate_alloc_compressor(LibdeflateLevel));
    if (!compressor) {
        throw std::bad_alloc();
    }
    return *compressor;
}

class TLibdeflateStream : public TZlibStream {
public:
    explicit TLibdeflateStream(std::size_t totalBytes) { Rows.reserve(totalBytes); }

    void Add(const std::uint8_t* data, std::size_t size) override {
        Rows.insert(Rows.end(), data, data + size);
    }

    TZlibBytes Finish() override {
        libdeflate_compressor& compressor = ThreadCompressor();
        const std::size_t bound = libdeflate_zlib_compress_bound(&compressor, Rows.size());
        TZlibBytes out{std::make_unique_for_overwrite<std::uint8_t[]>(bound), 0};
        out.Size =
            libdeflate_zlib_compress(&compressor, Rows.data(), Rows.size(), out.Data.get(), bound);
        if (out.Size == 0) {
            throw std::bad_alloc(); // cannot happen with room for the bound
        }
        return out;
    }

private:
    std::vector<std::uint8_t> Rows;
};

} // namespace

bool LibdeflateBuilt() {
    return true;
}

std::unique_ptr<TZlibStream> MakeLibdeflateStream(std::size_t totalBytes) {
    return std::make_unique<TLibdeflateStream>(totalBytes);
}

std::uint64_t LibdeflateBound(std::uint64_t totalBytes) {
    return libdeflate_zlib_compress_bound(nullptr, std::size_t(totalBytes));
}

} // namespace quolm
