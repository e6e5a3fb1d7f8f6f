// Playback follows the clock at the chosen speed, round its loop, skipping frames rather than
// slowing down.

#include <gtest/gtest.h>

#include "animation/Playback.h"

namespace quolm {
namespace {

using namespace std::chrono_literals;
using TClock = THvaPlayback::TClock;

TEST(Playback, FramesFollowTheClockRoundTheLoop) {
    const TClock::time_point t0{};
    THvaPlayback p;
    EXPECT_FALSE(p.IsRunning());
    p.Start({2, 5}, 3, 10, t0); // four frames, from frame 3, ten a second
    EXPECT_TRUE(p.IsRunning());
    const struct {
        std::chrono::milliseconds At;
        std::uint32_t Frame;
    } cases[] = {{0ms, 3},   {99ms, 3},   {100ms, 4},    {250ms, 5},
                 {300ms, 2}, {1000ms, 5}, {10'000ms, 3}, {-5ms, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(p.FrameAt(t0 + c.At), c.Frame) << c.At.count();
    }
    // A start outside the loop begins at its first frame; the speed is kept to 1..60.
    p.Start({0, 9}, 20, 500, t0);
    EXPECT_EQ(p.Speed(), MaxPlaybackSpeed);
    EXPECT_EQ(p.FrameAt(t0), 0u);
    EXPECT_EQ(p.FrameAt(t0 + 117ms), 7u); // 7 sixtieths of a second
    p.Start({4, 4}, 4, 0, t0);
    EXPECT_EQ(p.Speed(), MinPlaybackSpeed);
    EXPECT_EQ(p.FrameAt(t0 + 5s), 4u);
    p.Stop();
    EXPECT_FALSE(p.IsRunning());
}

// Sixty frames a second is sixty frames in each second whatever the ticks: ticks of 40 ms
// (drawing slower than the frames) skip frames and keep the time.
TEST(Playback, KeepsSixtyFramesASecondWhenTicksAreLate) {
    const TClock::time_point t0{};
    THvaPlayback p;
    p.Start({0, 599}, 0, 60, t0);
    EXPECT_LE(p.TimerIntervalMs(), 1000 / 60);
    std::uint32_t frame = 0;
    for (auto t = 0ms; t <= 2000ms; t += 40ms) {
        frame = p.FrameAt(t0 + t);
    }
    EXPECT_EQ(frame, 120u);
    // A change of speed goes on from the frame shown.
    p.SetSpeed(30, t0 + 2s);
    EXPECT_EQ(p.FrameAt(t0 + 2s), 120u);
    EXPECT_EQ(p.FrameAt(t0 + 3s), 150u);
    THvaPlayback stopped;
    stopped.SetSpeed(24, t0);
    EXPECT_EQ(stopped.Speed(), 24);
    EXPECT_FALSE(stopped.IsRunning());
    EXPECT_EQ(stopped.TimerIntervalMs(), 20);
}

} // namespace
} // namespace quolm
