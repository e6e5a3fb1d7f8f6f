#pragma once
// When the recovery copy is due: a change goes into a copy one interval (a minute) after it was
// made, however the changes and the copies fall. A stroke in progress gets a twelfth of the
// interval (five seconds) to end first, so that a copy rarely holds half a stroke. A copy that
// could not be written is tried again an interval later.

#include <chrono>

namespace quolm {

class TRecoverySchedule {
public:
    using TClock = std::chrono::steady_clock;
    using TTime = TClock::time_point;

    static constexpr TClock::duration DefaultInterval = std::chrono::minutes(1);

    explicit TRecoverySchedule(TClock::duration interval = DefaultInterval) : Interval(interval) {}

    // How long a change waits for its copy.
    TClock::duration Interval;
    // How often the window asks whether a copy is due.
    TClock::duration TickInterval() const { return Interval / 60; }

    // The model changed at `now`, and no copy holds that yet.
    void Changed(TTime now);
    // A copy of the model as it is now was written; or nothing is unsaved any more (saved,
    // closed, changes dropped).
    void Written() { Waiting = false; }
    // A copy could not be written at `now`: the next try is an interval later.
    void Failed(TTime now) { Since = now; }

    // Whether a copy is to be written at `now`; `inStroke` while a stroke goes on.
    bool Due(TTime now, bool inStroke) const;
    // A change waits for its copy.
    bool Pending() const { return Waiting; }

private:
    bool Waiting = false;
    TTime Since{}; // the first change no copy holds
};

} // namespace quolm
