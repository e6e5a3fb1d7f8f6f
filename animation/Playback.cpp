/*
 * Turns clock time into a frame number within a loop. Start fixes an origin (time, offset and
 * speed), and FrameAt derives the frame from it without changing any state.
 */
#include "animation/Playback.h"

#include <algorithm>

namespace quolm {

void THvaPlayback::Start(TFrameRange loop, std::uint32_t from, int speed, TClock::time_point now) {
    if (loop.First > loop.Last) {
        loop = {loop.Last, loop.First};
    }
    Frames = loop;
    StartOffset = loop.Contains(from) ? from - loop.First : 0;
    FramesPerSecond = std::clamp(speed, MinPlaybackSpeed, MaxPlaybackSpeed);
    Started = now;
    Running = true;
}

std::uint32_t THvaPlayback::FrameAt(TClock::time_point now) const {
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(now - Started);
    const std::uint64_t micros = std::uint64_t(std::max<std::int64_t>(elapsed.count(), 0));
    // Loop 10 to 14 started from 12 at speed 15: after half a second 7 steps have passed, (2 + 7)
    // % 5 = 4, frame 14.
    const std::uint64_t steps = micros * std::uint64_t(FramesPerSecond) / 1'000'000;
    return Frames.First + std::uint32_t((StartOffset + steps) % Frames.Count());
}

void THvaPlayback::SetSpeed(int speed, TClock::time_point now) {
    if (!Running) {
        FramesPerSecond = std::clamp(speed, MinPlaybackSpeed, MaxPlaybackSpeed);
        return;
    }
    // Restarting moves the origin to `now`; otherwise the time already played would be counted
    // again at the new speed.
    Start(Frames, FrameAt(now), speed, now);
}

int THvaPlayback::TimerIntervalMs() const {
    return std::max(5, 1000 / FramesPerSecond / 2);
}

} // namespace quolm
