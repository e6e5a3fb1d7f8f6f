#pragma once
// Work on many files at once, its results taken in a fixed order: work(i) runs on a pool of
// threads, deliver(i) on the calling thread for i = 0, 1, 2, ... as soon as work(i) is done,
// so that what is printed does not depend on how many jobs ran or how long each took.

#include <cstddef>
#include <functional>

namespace quolm::cli {

// Every core the program may run on (1 when the system cannot tell).
unsigned DefaultJobs();

// Runs work(i) for every i below `count` on min(jobs, count) threads (on the calling thread
// alone for one job), and deliver(i) in order. An exception from work(i) is rethrown where
// deliver(i) would run, after the other threads stopped taking work; one from deliver(i)
// likewise stops the pool before it leaves.
void RunInOrder(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& work,
                const std::function<void(std::size_t)>& deliver);

} // namespace quolm::cli
