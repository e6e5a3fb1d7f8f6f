/*
 * Counts the processors in the calling thread's affinity mask.
 */
#include "platform/UsableProcessors.h"

#include <algorithm>
#include <sched.h>
#include <thread>

namespace quolm {

unsigned UsableProcessors() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        return unsigned(std::max(1, CPU_COUNT(&allowed)));
    }
    // hardware_concurrency may give 0 when the count is unknown.
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace quolm
