/*
 * Replaces the program's global operator new and delete so that a test can make allocations fail
 * or come back filled with a telltale byte. The forms of new below end in Allocate, which reads
 * three shared variables; the guard objects set these when built and put the defaults back when
 * destroyed. Guards of one kind therefore don't nest: the end of an inner one also switches off
 * the outer.
 */
#include "FailingAllocations.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// At SIZE_MAX the limit is out of reach of real requests, so by default none is refused on
// purpose.
std::size_t FailFrom = SIZE_MAX;
int Spared = 0;
bool Dirty = false;

// Plain blocks come from malloc; aligned ones from a larger malloc block whose start is kept
// just before the aligned address, so that every system's C library serves them.
void* Allocate(std::size_t size, std::size_t alignment) {
    // With a limit of 1000 and 2 spared, requests of 1000 and 5000 bytes pass and the next of 1000
    // or more throws; one of 999 is neither refused nor counted.
    if (size >= FailFrom) {
        if (Spared == 0) {
            throw std::bad_alloc();
        }
        --Spared;
    }
    void* p = nullptr;
    if (alignment == 0) {
        // malloc(0) may return null, which would be taken for a failure below, while operator new
        // must give a real pointer even for size 0.
        p = std::malloc(size ? size : 1);
    } else if (size <= SIZE_MAX - alignment - sizeof(void*)) {
        if (void* block = std::malloc(size + alignment + sizeof(void*))) {
            const auto start = reinterpret_cast<std::uintptr_t>(block) + sizeof(void*);
            // With 8-byte pointers, a block at 0x1010 and alignment 64, start is 0x1018 and rounds
            // up to 0x1040; the block's address goes into 0x1038, still inside the block.
            void** aligned =
                reinterpret_cast<void**>((start + alignment - 1) / alignment * alignment);
            aligned[-1] = block;
            p = aligned;
        }
    }
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    if (Dirty) {
        std::memset(p, quolm::test::DirtyByte, size);
    }
    return p;
}

// Null has to be caught first, since the block's address is read from just before p.
void FreeAligned(void* p) {
    if (p != nullptr) {
        std::free(static_cast<void**>(p)[-1]);
    }
}

void* AllocateOrNull(std::size_t size, std::size_t alignment) noexcept {
    try {
        return Allocate(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

namespace quolm::test {

TFailingAllocations::TFailingAllocations(std::size_t bytes, int spared) {
    FailFrom = bytes;
    Spared = spared;
}

TFailingAllocations::~TFailingAllocations() {
    FailFrom = SIZE_MAX;
    Spared = 0;
}

TDirtyAllocations::TDirtyAllocations() {
    Dirty = true;
}

TDirtyAllocations::~TDirtyAllocations() {
    Dirty = false;
}

} // namespace quolm::test

constexpr std::size_t Plain = 0; // a plain malloc block

void* operator new(std::size_t size) {
    return Allocate(size, Plain);
}
void* operator new[](std::size_t size) {
    return Allocate(size, Plain);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return Allocate(size, std::size_t(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return Allocate(size, std::size_t(a));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size, Plain);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size, Plain);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// The aligned forms must not call free on p itself, which is not the address malloc returned.
void operator delete(void* p, std::align_val_t) noexcept {
    FreeAligned(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    FreeAligned(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    FreeAligned(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    FreeAligned(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
