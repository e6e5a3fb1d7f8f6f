#pragma once
// The libdeflate side of the PNG compressors: built with libdeflate where the build finds it,
// without it (it is then never asked for) where it does not.

#include <cstdint>
#include <memory>

#include "views/PngDeflate.h"

namespace quolm {

// Whether this build has libdeflate.
bool LibdeflateBuilt();
// A stream that keeps the rows and compresses them whole when it finishes.
std::unique_ptr<TZlibStream> MakeLibdeflateStream(std::size_t totalBytes);
// The most bytes that stream takes for `totalBytes` of rows (0 without libdeflate).
std::uint64_t LibdeflateBound(std::uint64_t totalBytes);

} // namespace quolm
