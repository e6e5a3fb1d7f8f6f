#include "platform/UsableProcessors.h"

#include <algorithm>
#include <bit>
#include <thread>
#include <windows.h>

namespace quolm {

// The processors of the process's affinity mask (of its processor group: at most 64).
unsigned UsableProcessors() {
    DWORD_PTR process = 0, system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
        return unsigned(std::popcount(std::uint64_t(process)));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace quolm
