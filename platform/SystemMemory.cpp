/*
 * Multiplies the system's page count by its page size, in 64 bits so that a 32-bit long cannot
 * overflow.
 */
#include "platform/SystemMemory.h"

#include <unistd.h>

namespace quolm {

std::uint64_t PhysicalMemoryBytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) {
        return 0;
    }
    return std::uint64_t(pages) * std::uint64_t(pageSize);
}

} // namespace quolm
