#pragma once
// Work on many files at once, its results taken in a fixed order: work(i) runs on a pool of
// threads, deliver(i) one at a time for i = 0, 1, 2, ... as soon as work(i) and every
// deliver before it are done, so that what is printed does not depend on how many jobs ran
// or how long each took.

#include <cstddef>
#include <functional>

namespace quolm::cli {

// Every core the program may run on (1 when the system cannot tell).
unsigned DefaultJobs();

// Runs work(i) for every i below `count` on min(jobs, count) threads, the calling thread one
// of them (alone for one job), and deliver(i) in order on whichever of them finished the
// result due, never two at once. An exception from work(i) stops the pool taking work and is
// rethrown, once every thread has ended, in place of deliver(i); one from deliver(i) likewise.
void RunInOrder(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& work,
                const std::function<void(std::size_t)>& deliver);

// As above, the count being what prepare() returns: it runs on the calling thread while the
// other threads start, so that their start overlaps it (finding the files, say). An
// exception from prepare() leaves once the threads are joined, before any work.
void RunInOrder(unsigned jobs, const std::function<std::size_t()>& prepare,
                const std::function<void(std::size_t)>& work,
                const std::function<void(std::size_t)>& deliver);

} // namespace quolm::cli
