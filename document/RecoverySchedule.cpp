/*
 * Measures a copy's delay from the first waiting change, so that a steady run of changes cannot
 * put it off.
 */
#include "document/RecoverySchedule.h"

namespace quolm {

void TRecoverySchedule::Changed(TTime now) {
    if (!Waiting) {
        Waiting = true;
        Since = now;
    }
}

bool TRecoverySchedule::Due(TTime now, bool inStroke) const {
    if (!Waiting) {
        return false;
    }
    const TClock::duration waited = now - Since;
    return waited >= (inStroke ? Interval + Interval / 12 : Interval);
}

} // namespace quolm
