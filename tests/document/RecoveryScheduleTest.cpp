// When recovery copies are written: no change waits more than a minute for its copy, however the
// changes, the strokes and the ticks of the window's timer fall.

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

#include "document/RecoverySchedule.h"

namespace quolm {
namespace {

using namespace std::chrono_literals;
using TTime = TRecoverySchedule::TTime;

const TTime Start{};

TEST(RecoverySchedule, AChangeIsDueOneIntervalAfterItWasMadeAndOnlyOnce) {
    TRecoverySchedule schedule; // a minute
    EXPECT_FALSE(schedule.Due(Start + 10min, false)) << "nothing changed";
    schedule.Changed(Start + 59s);
    schedule.Changed(Start + 70s); // still the first change's copy that is awaited
    EXPECT_FALSE(schedule.Due(Start + 118s, false));
    EXPECT_TRUE(schedule.Due(Start + 119s, false));
    schedule.Written();
    EXPECT_FALSE(schedule.Due(Start + 10min, false)) << "the copy holds every change";

    // During a stroke the copy waits five seconds for the release, no more.
    schedule.Changed(Start + 10min);
    EXPECT_FALSE(schedule.Due(Start + 11min, true));
    EXPECT_TRUE(schedule.Due(Start + 11min, false));
    EXPECT_FALSE(schedule.Due(Start + 11min + 4s, true));
    EXPECT_TRUE(schedule.Due(Start + 11min + 5s, true));
    EXPECT_EQ(schedule.TickInterval(), 1s);

    // A copy that failed is tried again an interval later.
    schedule.Failed(Start + 12min);
    EXPECT_FALSE(schedule.Due(Start + 12min + 59s, false));
    EXPECT_TRUE(schedule.Due(Start + 13min, false));
}

// Random editing for half an hour, in steps of 100 ms: strokes of up to 40 s (the button held
// down), clicks and pauses, with the window's timer looking every second and at every release,
// as the editor does. No change waits more than a minute, the stroke's five seconds and a tick
// for its copy; a copy is written only when a change waits.
TEST(RecoverySchedule, NoChangeWaitsLongerThanAMinuteWhateverTheStrokes) {
    TRecoverySchedule schedule;
    std::uint32_t random = 12345;
    const auto next = [&random](std::uint32_t n) {
        random = random * 1664525u + 1013904223u;
        return (random >> 8) % n;
    };
    bool inStroke = false;
    int strokeLeft = 0, pauseLeft = 0, copies = 0, changes = 0;
    std::optional<TTime> waitingSince; // the first change no copy holds, kept here apart
    auto worst = 0ms;
    for (auto t = 0ms; t < 30min; t += 100ms) {
        const TTime now = Start + t;
        bool released = false;
        if (inStroke) {
            schedule.Changed(now);
            waitingSince = waitingSince.value_or(now);
            ++changes;
            if (--strokeLeft <= 0) {
                inStroke = false;
                released = true;
                pauseLeft = int(next(100));
            }
        } else if (--pauseLeft <= 0) {
            inStroke = true;
            strokeLeft = next(4) == 0 ? int(next(400)) : int(next(20)); // up to 40 s, often short
        }
        if ((t % 1s == 0ms || released) && schedule.Due(now, inStroke)) {
            schedule.Written();
            waitingSince.reset();
            ++copies;
        }
        if (waitingSince) {
            worst = std::max(
                worst, std::chrono::duration_cast<std::chrono::milliseconds>(now - *waitingSince));
        }
    }
    EXPECT_GT(changes, 1000);
    EXPECT_LE(worst, 66s);
    EXPECT_GE(copies, 20);
    EXPECT_LE(copies, 31) << "about one a minute, never more";
}

} // namespace
} // namespace quolm
