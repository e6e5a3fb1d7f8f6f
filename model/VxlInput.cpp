/*
 * Serves reads at absolute positions from a file or a memory buffer, rejecting negative positions
 * before they become unsigned.
 */
#include "model/VxlInput.h"

#include <algorithm>
#include <cstring>

namespace quolm {

std::int64_t TVxlFileInput::ReadAt(std::int64_t position, void* buffer, std::size_t size) {
    return position < 0 ? -1 : Opened.ReadSome(std::uint64_t(position), buffer, size);
}

std::int64_t TVxlMemoryInput::ReadAt(std::int64_t position, void* buffer, std::size_t size) {
    if (position < 0 || position > std::int64_t(Length)) {
        return position < 0 ? -1 : 0;
    }
    // Cannot wrap, as position is at most Length here: Length 10, position 8, size 4 gives 2.
    const std::size_t n = std::min(size, Length - std::size_t(position));
    // Data may be null when Length is 0, and memcpy must not get a null pointer.
    if (n > 0) {
        std::memcpy(buffer, Data + position, n);
    }
    return std::int64_t(n);
}

} // namespace quolm
