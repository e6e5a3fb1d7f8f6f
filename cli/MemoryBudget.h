#pragma once
// The memory the jobs of a run may take at once for the models they read: a job waits until
// what its model asks for is free, so many large models at once cannot exhaust the machine,
// and each model is still read with the limit it has alone.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

namespace quolm::cli {

class TMemoryBudget {
public:
    // The budget of one model's grids on this machine (half its memory, 4 GiB at most).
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

    // What the grids of the model file at `path` ask for, from its tailers; 0 when they
    // cannot be read (the reader then fails at once).
    static std::uint64_t ModelGridBytes(const std::string& path);

private:
    std::uint64_t Total, Free;
    std::mutex Mutex;
    std::condition_variable Released;
};

} // namespace quolm::cli
