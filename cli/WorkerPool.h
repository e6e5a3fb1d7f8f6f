#pragma once
// Threads started once and kept for the tasks of one command's steps one after another: a
// thread takes a while to start (a tenth of a millisecond on a busy machine), longer than a
// step of a picture takes on it. They are started by a thread of their own, so that the caller
// goes on with its work (loading the model, say) meanwhile.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/ParallelFor.h"

namespace quolm::cli {

class TWorkerPool {
public:
    // `threads` in all, the caller's among them: threads - 1 are started.
    explicit TWorkerPool(unsigned threads);
    ~TWorkerPool();
    TWorkerPool(const TWorkerPool&) = delete;
    TWorkerPool& operator=(const TWorkerPool&) = delete;

    unsigned Threads() const { return ThreadCount; }
    // Runs task(i) for every i below `count` on the calling thread and the pool's (those started
    // by then), and returns when all are done; the first exception from a task is rethrown then.
    // Callers on other threads wait their turn; a task must not call it.
    void Run(std::size_t count, const std::function<void(std::size_t)>& task);
    // Run as a TParallelFor, for as long as the pool lives.
    TParallelFor ParallelFor();

private:
    void Work();
    void RunSome(const std::function<void(std::size_t)>& task, std::size_t count);

    const unsigned ThreadCount;
    std::mutex Turn; // held by the caller of Run
    std::mutex Mutex;
    std::condition_variable Wake, Done;
    const std::function<void(std::size_t)>* Task = nullptr;
    std::size_t Count = 0, Finished = 0;
    std::atomic<std::size_t> Next{0};
    std::uint64_t Round = 0;
    unsigned Active = 0; // workers inside a round
    bool Stopping = false;
    std::exception_ptr Failure;
    std::vector<std::thread> Workers; // started by Starter, joined after it
    std::thread Starter;
};

// A pool of `threads` kept for the rest of the process, made at the first call (later calls get
// the same pool, whatever they ask). Its threads are never joined, for ending threads one by one
// costs a command more than the work they did (half a millisecond for model-render's eight): the
// process's end takes them.
TWorkerPool& ProcessWorkerPool(unsigned threads);

} // namespace quolm::cli
