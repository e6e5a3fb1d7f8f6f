#include "FailingAllocations.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

std::size_t FailFrom = SIZE_MAX;
int Spared = 0;
bool Dirty = false;

void* Allocate(std::size_t size, std::size_t alignment) {
    if (size >= FailFrom) {
        if (Spared == 0) {
            throw std::bad_alloc();
        }
        --Spared;
    }
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    void* p = alignment <= alignof(std::max_align_t) ? std::malloc(size ? size : 1)
                                                     : std::aligned_alloc(alignment, rounded);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    if (Dirty) {
        std::memset(p, quolm::test::DirtyByte, size);
    }
    return p;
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

constexpr std::size_t Plain = alignof(std::max_align_t);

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
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
