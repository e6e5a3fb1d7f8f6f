/*
 * Hands out parts of a fixed number of bytes to threads, each share blocking until its bytes are
 * free and returning them in its destructor.
 */
#include "cli/MemoryBudget.h"

#include <algorithm>

#include "cli/MemoryLimit.h"

namespace quolm::cli {

TMemoryBudget::TMemoryBudget() : TMemoryBudget(MemoryLimit()) {}

// A request above the total is cut to it: 12 from a budget of 8 waits for all 8 instead of waiting
// forever.
TMemoryBudget::TShare::TShare(TMemoryBudget& budget, std::uint64_t bytes)
    : Budget(budget), Bytes(std::min(bytes, budget.Total)) {
    std::unique_lock<std::mutex> lock(Budget.Mutex);
    Budget.Released.wait(lock, [&] { return Budget.Free >= Bytes; });
    Budget.Free -= Bytes;
}

TMemoryBudget::TShare::~TShare() {
    {
        const std::lock_guard<std::mutex> lock(Budget.Mutex);
        Budget.Free += Bytes;
    }
    Budget.Released.notify_all();
}

} // namespace quolm::cli
