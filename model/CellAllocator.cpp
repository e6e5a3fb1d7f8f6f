#include "model/CellAllocator.h"

#include "platform/LargePages.h"

namespace quolm {

namespace {

// Below this an array takes ordinary memory: large pages pay off only over many of them.
constexpr std::size_t LargeArrayBytes = 2 * LargePageBytes;

} // namespace

void* AllocateCellMemory(std::size_t bytes) {
    if (bytes < LargeArrayBytes) {
        return ::operator new(bytes);
    }
    void* memory = ::operator new(bytes, std::align_val_t(LargePageBytes));
    AdviseLargePages(memory, bytes);
    return memory;
}

void FreeCellMemory(void* memory, std::size_t bytes) noexcept {
    if (bytes < LargeArrayBytes) {
        ::operator delete(memory);
    } else {
        ::operator delete(memory, std::align_val_t(LargePageBytes));
    }
}

} // namespace quolm
