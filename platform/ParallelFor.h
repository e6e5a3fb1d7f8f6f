#pragma once
// Work split into tasks that the caller's threads run at once.

#include <cstddef>
#include <functional>

namespace quolm {

// Runs task(i) for every i below `count`, on threads of the caller's choosing, and returns when
// all are done; an exception from a task leaves it.
using TParallelFor =
    std::function<void(std::size_t count, const std::function<void(std::size_t)>& task)>;

} // namespace quolm
