#pragma once
// Ranges of frames: the timeline's selection, and moving, duplicating and deleting a range of
// frames with every section's matrices. Qt-free.

#include <cstdint>
#include <vector>

#include "hva/VoxelAnimation.h"

namespace quolm {

// Frames First to Last, both included.
struct TFrameRange {
    std::uint32_t First = 0, Last = 0;
    std::uint32_t Count() const { return Last - First + 1; }
    bool Contains(std::uint32_t frame) const { return frame >= First && frame <= Last; }
    friend bool operator==(const TFrameRange&, const TFrameRange&) = default;
};

// The range from a to b in either order.
TFrameRange RangeBetween(std::uint32_t a, std::uint32_t b);

enum class TRangeCommand { MoveLeft, MoveRight, Duplicate, Delete };

// Whether the command can act on `range` of an animation of `frames` frames: the range lies in
// the animation; Move Left needs a frame before it, Move Right one after it; Duplicate needs
// room for the copies in a 32-bit count; Delete leaves at least one frame.
bool RangeCommandEnabled(TRangeCommand command, TFrameRange range, std::uint32_t frames);

// The frames in their new order after the command: entry i is the old frame that becomes
// frame i. Move Left puts the frame before the range after it, Move Right the frame after it
// before it; Duplicate puts a copy of the range right after it; Delete leaves it out.
std::vector<std::uint32_t> RangeCommandOrder(TRangeCommand command, TFrameRange range,
                                             std::uint32_t frames);

// Where the range is after the command: moved by one, the copy, or the frame now in its place.
TFrameRange RangeAfter(TRangeCommand command, TFrameRange range, std::uint32_t frames);

// Gives the animation the frames in `order` (old frame numbers, any may repeat); names stay.
void ReorderFrames(VoxelAnimation& animation, const std::vector<std::uint32_t>& order);

} // namespace quolm
