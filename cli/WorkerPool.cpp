/*
 * Runs batches of numbered tasks on the calling thread and on workers that sleep between batches.
 * Run publishes the task under Mutex, raises Round to mark it as new and then takes tasks itself
 * through RunSome, as does each worker that wakes in time. Run returns once all tasks are counted
 * as finished and no worker is left inside the round.
 */
#include "cli/WorkerPool.h"

namespace quolm::cli {

TWorkerPool::TWorkerPool(unsigned threads) : ThreadCount(threads < 1 ? 1 : threads) {
    if (ThreadCount > 1) {
        Starter = std::thread([this] {
            for (unsigned t = 1; t < ThreadCount; ++t) {
                {
                    // Looked at before each start, so a pool destroyed early does not go on
                    // starting threads.
                    const std::lock_guard<std::mutex> lock(Mutex);
                    if (Stopping) {
                        return;
                    }
                }
                try {
                    Workers.emplace_back([this] { Work(); });
                } catch (const std::system_error&) {
                    return; // no more threads to be had: the others do the work
                }
            }
        });
    }
}

TWorkerPool::~TWorkerPool() {
    {
        const std::lock_guard<std::mutex> lock(Mutex);
        Stopping = true;
    }
    // Starter is the one that adds to Workers, so the vector can be walked without a lock only
    // after Starter has ended.
    if (Starter.joinable()) {
        Starter.join();
    }
    Wake.notify_all();
    for (std::thread& t : Workers) {
        t.join();
    }
}

void TWorkerPool::RunSome(const std::function<void(std::size_t)>& task, std::size_t count) {
    std::size_t done = 0;
    // Each index goes to one thread. Each thread overshoots once to leave the loop: with count 3
    // and two threads, Next ends at 5.
    for (std::size_t i; (i = Next.fetch_add(1)) < count;) {
        try {
            task(i);
        } catch (...) {
            // The first exception is kept and the remaining tasks still run, so Finished can reach
            // Count.
            const std::lock_guard<std::mutex> lock(Mutex);
            if (!Failure) {
                Failure = std::current_exception();
            }
        }
        ++done;
    }
    if (done > 0) {
        const std::lock_guard<std::mutex> lock(Mutex);
        Finished += done;
    }
}

void TWorkerPool::Work() {
    std::uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(Mutex);
    seen = Round; // a round begun before this thread started is left to the others
    for (;;) {
        // Task is null between rounds, so a worker that slept through a round does not enter it
        // late; comparing Round with seen keeps it from entering the same round twice.
        Wake.wait(lock, [&] { return Stopping || (Task && Round != seen); });
        if (Stopping) {
            return;
        }
        seen = Round;
        const std::function<void(std::size_t)>& task = *Task;
        const std::size_t count = Count;
        // Counted while Mutex is still held, so Run cannot end the round while this worker uses
        // the caller's task.
        ++Active;
        lock.unlock();
        RunSome(task, count);
        lock.lock();
        --Active;
        Done.notify_all();
    }
}

void TWorkerPool::Run(std::size_t count, const std::function<void(std::size_t)>& task) {
    if (count == 0) {
        return;
    }
    const std::lock_guard<std::mutex> turn(Turn);
    {
        const std::lock_guard<std::mutex> lock(Mutex);
        Task = &task;
        Count = count;
        Finished = 0;
        Failure = nullptr;
        // No worker is active here, since the Run before waited for that; a late one would take
        // new indexes for the old task.
        Next.store(0);
        ++Round;
    }
    Wake.notify_all();
    RunSome(task, count);
    std::exception_ptr failure;
    {
        std::unique_lock<std::mutex> lock(Mutex);
        // Every task done and no worker still inside the round: none looks at this task again.
        Done.wait(lock, [&] { return Finished == Count && Active == 0; });
        Task = nullptr;
        failure = Failure;
        Failure = nullptr;
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

TParallelFor TWorkerPool::ParallelFor() {
    return [this](std::size_t count, const std::function<void(std::size_t)>& task) {
        Run(count, task);
    };
}

TWorkerPool& ProcessWorkerPool(unsigned threads) {
    static TWorkerPool* const pool = new TWorkerPool(threads); // never ended: see the header
    return *pool;
}

} // namespace quolm::cli
