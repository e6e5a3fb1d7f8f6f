#include "platform/ZeroPages.h"

#include <new>
#include <sys/mman.h>

namespace quolm {

const void* SharedZeroBytes() {
    // Reserved without swap: pages that are only read never get memory of their own.
    static const void* const zeros = [] {
        void* block = mmap(nullptr, SharedZeroByteCount, PROT_READ,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (block == MAP_FAILED) {
            throw std::bad_alloc();
        }
        return block;
    }();
    return zeros;
}

} // namespace quolm
