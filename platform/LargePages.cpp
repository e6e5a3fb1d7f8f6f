/*
 * Narrows a byte range to the whole large pages inside it and passes only those to madvise.
 */
#include "platform/LargePages.h"

#include <cstdint>
#include <sys/mman.h>

namespace quolm {

void AdviseLargePages(void* start, std::size_t bytes) {
    const auto from = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t first = (from + LargePageBytes - 1) & ~(LargePageBytes - 1);
    const std::uintptr_t end = (from + bytes) & ~(LargePageBytes - 1);
    // A range from 1 MiB to 3 MiB gives first = end = 2 MiB, so nothing is advised.
    if (end > first) {
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
    }
}

} // namespace quolm
