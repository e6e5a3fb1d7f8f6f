#include "platform/ZeroPages.h"

#include <new>
#include <windows.h>

namespace quolm {

const void* SharedZeroBytes() {
    // Committed read-only: the system gives a page memory of its own only when it is read.
    static const void* const zeros = [] {
        void* block =
            VirtualAlloc(nullptr, SharedZeroByteCount, MEM_RESERVE | MEM_COMMIT, PAGE_READONLY);
        if (block == nullptr) {
            throw std::bad_alloc();
        }
        return block;
    }();
    return zeros;
}

} // namespace quolm
