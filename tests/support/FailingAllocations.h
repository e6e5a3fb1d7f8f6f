#pragma once
// For the tests of what happens when memory runs out. A program that links
// FailingAllocations.cpp has its global operator new replaced: every allocation succeeds as
// usual except while a TFailingAllocations lives.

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

} // namespace quolm::test
