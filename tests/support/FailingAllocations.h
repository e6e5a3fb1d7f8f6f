#pragma once
// For the tests of what happens when memory runs out. A program that links
// FailingAllocations.cpp has its global operator new replaced: every allocation succeeds as
// usual except while a TFailingAllocations lives, and holds no telling bytes except while a
// TDirtyAllocations lives.

#include <cstddef>

namespace quolm::test {

// While it lives, allocations of `bytes` or more fail (std::bad_alloc, or nullptr for the
// nothrow forms) once `spared` of them have succeeded.
class TFailingAllocations {
public:
    explicit TFailingAllocations(std::size_t bytes, int spared = 0);
    ~TFailingAllocations();
    TFailingAllocations(const TFailingAllocations&) = delete;
    TFailingAllocations& operator=(const TFailingAllocations&) = delete;
};

// While it lives, every new allocation is filled with the byte 0xA5 before it is handed out,
// as reused memory may be: code that reads memory it never wrote sees these bytes, not zeros.
class TDirtyAllocations {
public:
    TDirtyAllocations();
    ~TDirtyAllocations();
    TDirtyAllocations(const TDirtyAllocations&) = delete;
    TDirtyAllocations& operator=(const TDirtyAllocations&) = delete;
};

// The byte TDirtyAllocations fills memory with.
constexpr unsigned char DirtyByte = 0xA5;

} // namespace quolm::test
