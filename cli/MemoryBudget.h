#pragma once
// The memory the jobs of a run may take at once for the models they read: a job waits until
// what its model asks for is free, so many large models at once cannot exhaust the machine,
// and each model is still read with the limit it has alone.

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace quolm::cli {

class TMemoryBudget {
public:
    // As much as one model may take (MemoryLimit: --max-memory, or a quarter of the machine's).
    TMemoryBudget();
    explicit TMemoryBudget(std::uint64_t total) : Total(total), Free(total) {}

    // Holds `bytes` (at most the whole budget) until it goes out of scope.
    class TShare {
    public:
        TShare(TMemoryBudget& budget, std::uint64_t bytes);
        ~TShare();
        TShare(const TShare&) = delete;
        TShare& operator=(const TShare&) = delete;

    private:
        TMemoryBudget& Budget;
        std::uint64_t Bytes;
    };

private:
    std::uint64_t Total, Free;
    std::mutex Mutex;
    std::condition_variable Released;
};

} // namespace quolm::cli
