#include "cli/JobPool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/UsableProcessors.h"

namespace quolm::cli {

unsigned DefaultJobs() {
    return UsableProcessors();
}

void RunInOrder(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& work,
                const std::function<void(std::size_t)>& deliver) {
    if (jobs <= 1 || count <= 1) {
        for (std::size_t i = 0; i < count; ++i) {
            work(i);
            deliver(i);
        }
        return;
    }
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::condition_variable finished;
    std::vector<char> done(count, 0);
    std::vector<std::exception_ptr> failures(count);
    const auto worker = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < count;) {
            try {
                work(i);
            } catch (...) {
                failures[i] = std::current_exception();
            }
            {
                const std::lock_guard<std::mutex> lock(mutex);
                done[i] = 1;
            }
            finished.notify_all();
        }
    };
    std::vector<std::jthread> threads;
    // Whatever leaves this function, the threads take no new work and are joined first.
    struct TStop {
        std::atomic<std::size_t>& Next;
        std::vector<std::jthread>& Threads;
        std::size_t Count;
        ~TStop() {
            Next.store(Count);
            Threads.clear();
        }
    } stop{next, threads, count};
    const unsigned n = unsigned(std::min<std::size_t>(jobs, count));
    threads.reserve(n);
    for (unsigned t = 0; t < n; ++t) {
        threads.emplace_back(worker);
    }
    for (std::size_t i = 0; i < count; ++i) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            finished.wait(lock, [&] { return done[i] != 0; });
        }
        if (failures[i]) {
            std::rethrow_exception(failures[i]);
        }
        deliver(i);
    }
}

} // namespace quolm::cli
