// A build without libdeflate: every picture is compressed by zlib.

#include <stdexcept>

#include "views/PngLibdeflate.h"

namespace quolm {

bool LibdeflateBuilt() {
    return false;
}

std::unique_ptr<TZlibStream> MakeLibdeflateStream(std::size_t) {
    throw std::logic_error("this build has no libdeflate");
}

std::uint64_t LibdeflateBound(std::uint64_t) {
    return 0;
}

} // namespace quolm
