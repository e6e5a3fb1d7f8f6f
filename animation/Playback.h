#pragma once
// Playing frames at a speed in frames per second, over a loop of frames. The frame shown
// follows the clock, not the number of timer ticks: when drawing falls behind, frames are
// skipped and the animation keeps its speed. Qt-free.

#include <chrono>
#include <cstdint>

#include "animation/FrameRanges.h"

namespace quolm {

constexpr int MinPlaybackSpeed = 1, MaxPlaybackSpeed = 60, DefaultPlaybackSpeed = 15;

class THvaPlayback {
public:
    using TClock = std::chrono::steady_clock;

    // Starts playing `loop` at `speed` frames a second (clamped to 1..60) from `from` (the
    // loop's first frame when `from` lies outside it) at time `now`.
    void Start(TFrameRange loop, std::uint32_t from, int speed, TClock::time_point now);
    void Stop() { Running = false; }
    bool IsRunning() const { return Running; }

    // The frame to show at `now`: the start frame moved on by the whole frames that `now`
    // lies after the start, round the loop.
    std::uint32_t FrameAt(TClock::time_point now) const;
    // Goes on at another speed from the frame shown at `now` (when stopped: the next start's).
    void SetSpeed(int speed, TClock::time_point now);
    int Speed() const { return FramesPerSecond; }
    TFrameRange Loop() const { return Frames; }
    // How often to look at the clock: half a frame's time, at least 5 ms, so that each frame is
    // shown within half a frame of its time.
    int TimerIntervalMs() const;

private:
    TFrameRange Frames;
    std::uint32_t StartOffset = 0; // from Frames.First
    int FramesPerSecond = DefaultPlaybackSpeed;
    TClock::time_point Started;
    bool Running = false;
};

} // namespace quolm
