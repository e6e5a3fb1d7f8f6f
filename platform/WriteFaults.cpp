#include "platform/WriteFaults.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace quolm {

namespace {

std::mutex FaultMutex;
std::optional<TWriteFault> Fault;
int Counts[2] = {0, 0};
std::atomic<bool> Armed{false}; // spares the lock while no test set a fault

} // namespace

void SetWriteFault(std::optional<TWriteFault> fault) {
    const std::lock_guard lock(FaultMutex);
    Fault = fault;
    Counts[0] = Counts[1] = 0;
    Armed = fault.has_value();
}

int WriteFaultAt(TWritePhase phase) {
    if (!Armed) {
        return 0;
    }
    const std::lock_guard lock(FaultMutex);
    const int count = ++Counts[phase == TWritePhase::NewContent ? 0 : 1];
    if (!Fault || Fault->Phase != phase || Fault->AtWrite != count) {
        return 0;
    }
    if (Fault->What == TWriteFault::Stop) {
        std::_Exit(137); // as a kill: no destructor, no clean-up
    }
    return Fault->Error;
}

} // namespace quolm
