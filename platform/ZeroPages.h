#pragma once
// A block of zero bytes that may be read but never written, mapped once for the whole program.
// The system backs every page of it with its one shared zero page, so reading it costs no
// memory however large it is.

#include <cstddef>

namespace quolm {

// The most bytes SharedZeroBytes gives.
constexpr std::size_t SharedZeroByteCount = std::size_t(255) * 255 * 255 * 4;

// At least SharedZeroByteCount bytes of zeros, read-only; the same block on every call.
const void* SharedZeroBytes();

} // namespace quolm
