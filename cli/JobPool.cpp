#include "cli/JobPool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/UsableProcessors.h"

namespace quolm::cli {

unsigned DefaultJobs() {
    return UsableProcessors();
}

namespace {

// The pool's state. Whichever thread finishes the result due next delivers it, and every
// result after it that is ready, while the others go on working: no thread waits to print,
// and no extra thread competes with the jobs for a core.
class TOrderedPool {
public:
    TOrderedPool(const std::function<void(std::size_t)>& work,
                 const std::function<void(std::size_t)>& deliver)
        : Work(work), Deliver(deliver) {}

    // The work is known: the threads waiting for it start. Only the first call counts.
    void Open(std::size_t count) {
        {
            const std::lock_guard<std::mutex> lock(Mutex);
            if (Opened) {
                return;
            }
            Count = count;
            Done.assign(count, 0);
            Failures.assign(count, nullptr);
            Opened = true;
        }
        OpenedChanged.notify_all();
    }

    void RunJobs() {
        {
            std::unique_lock<std::mutex> lock(Mutex);
            OpenedChanged.wait(lock, [this] { return Opened; });
        }
        for (std::size_t i; (i = Next.fetch_add(1)) < Count;) {
            try {
                Work(i);
            } catch (...) {
                Failures[i] = std::current_exception();
            }
            Finished(i);
        }
    }

    // Takes no new work; the threads already working end their item. Every index at or past
    // the count is past the work, whichever count comes.
    void Stop() { Next.store(std::numeric_limits<std::size_t>::max() / 2); }

    // Once every thread has ended: the first failure in delivery order, or none.
    void RethrowFailure() const {
        if (Failure) {
            std::rethrow_exception(Failure);
        }
    }

private:
    void Finished(std::size_t i) {
        std::unique_lock<std::mutex> lock(Mutex);
        Done[i] = 1;
        if (Delivering) {
            return; // the thread delivering sees it when its turn comes
        }
        Delivering = true;
        while (!Failure && Due < Count && Done[Due] != 0) {
            const std::size_t due = Due;
            if (Failures[due]) {
                Failure = Failures[due];
                Stop();
                break;
            }
            lock.unlock();
            try {
                Deliver(due);
            } catch (...) {
                lock.lock();
                Failure = std::current_exception();
                Stop();
                break;
            }
            lock.lock();
            ++Due;
        }
        Delivering = false;
    }

    const std::function<void(std::size_t)>& Work;
    const std::function<void(std::size_t)>& Deliver;
    std::atomic<std::size_t> Next{0};
    std::mutex Mutex;
    std::condition_variable OpenedChanged;
    bool Opened = false;
    std::size_t Count = 0;
    std::vector<char> Done;
    std::vector<std::exception_ptr> Failures;
    std::size_t Due = 0;
    bool Delivering = false;
    std::exception_ptr Failure;
};

} // namespace

void RunInOrder(unsigned jobs, const std::function<std::size_t()>& prepare,
                const std::function<void(std::size_t)>& work,
                const std::function<void(std::size_t)>& deliver) {
    if (jobs <= 1) {
        const std::size_t count = prepare();
        for (std::size_t i = 0; i < count; ++i) {
            work(i);
            deliver(i);
        }
        return;
    }
    TOrderedPool pool(work, deliver);
    {
        // The calling thread is one of the jobs. Whatever leaves this block, the other
        // threads take no new work and are joined first.
        std::vector<std::jthread> threads;
        struct TStop {
            TOrderedPool& Pool;
            std::vector<std::jthread>& Threads;
            ~TStop() {
                Pool.Stop();
                Pool.Open(0); // frees the threads still waiting, if prepare() failed
                Threads.clear();
            }
        } stop{pool, threads};
        threads.reserve(jobs - 1);
        for (unsigned t = 1; t < jobs; ++t) {
            threads.emplace_back([&pool] { pool.RunJobs(); });
        }
        pool.Open(prepare());
        pool.RunJobs();
    }
    pool.RethrowFailure();
}

void RunInOrder(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& work,
                const std::function<void(std::size_t)>& deliver) {
    RunInOrder(
        count <= 1 ? 1u : unsigned(std::min<std::size_t>(jobs, count)), [count] { return count; },
        work, deliver);
}

} // namespace quolm::cli
