#include "platform/Processor.h"

namespace quolm {

bool ProcessorHasPopcount() {
#if defined(__x86_64__) || defined(__i386__)
    static const bool has = __builtin_cpu_supports("popcnt");
    return has;
#else
    return true; // QUOLM_WITH_POPCOUNT asks for nothing here
#endif
}

} // namespace quolm
