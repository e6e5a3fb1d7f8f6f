#pragma once
// The allocator of large arrays of voxel cells that are written whole right after they are
// made (a block copied from a section, turned or read): new cells are left unset instead of
// being zeroed first, and an array of many cells takes large pages, so that its memory is
// written once and with few faults.

#include <cstddef>
#include <new>
#include <utility>

namespace quolm {

// Memory for `bytes`, aligned for large pages when it is large; throws std::bad_alloc.
void* AllocateCellMemory(std::size_t bytes);
// Gives back memory from AllocateCellMemory of the same size.
void FreeCellMemory(void* memory, std::size_t bytes) noexcept;

template <class T> struct TCellAllocator {
    using value_type = T;

    TCellAllocator() = default;
    template <class U> TCellAllocator(const TCellAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        return static_cast<T*>(AllocateCellMemory(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { FreeCellMemory(p, n * sizeof(T)); }

    // A new cell is left unset: the caller writes every one.
    template <class U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <class U, class... A> void construct(U* p, A&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(args)...);
    }

    template <class U> bool operator==(const TCellAllocator<U>&) const noexcept { return true; }
};

} // namespace quolm
