/*
 * Works out what a range command does as plain frame numbers, then applies the result to an
 * animation. The enabling check comes first: the order and the new range are computed without
 * checking again and rely on it. Both must be given the frame count from before the command.
 */
#include "animation/FrameRanges.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace quolm {

TFrameRange RangeBetween(std::uint32_t a, std::uint32_t b) {
    return {std::min(a, b), std::max(a, b)};
}

bool RangeCommandEnabled(TRangeCommand command, TFrameRange range, std::uint32_t frames) {
    if (range.First > range.Last || range.Last >= frames) {
        return false;
    }
    switch (command) {
    case TRangeCommand::MoveLeft:
        return range.First > 0;
    case TRangeCommand::MoveRight:
        return range.Last + 1 < frames;
    case TRangeCommand::Duplicate:
        // Compared by subtraction, because frames + Count() could itself overflow 32 bits.
        return range.Count() <= std::numeric_limits<std::uint32_t>::max() - frames;
    case TRangeCommand::Delete:
        return range.Count() < frames;
    }
    return false;
}

// For 6 frames and the range 2 to 3, Move Left gives 0 2 3 1 4 5, Move Right 0 1 4 2 3 5,
// Duplicate 0 1 2 3 2 3 4 5 and Delete 0 1 4 5.
std::vector<std::uint32_t> RangeCommandOrder(TRangeCommand command, TFrameRange range,
                                             std::uint32_t frames) {
    std::vector<std::uint32_t> order(frames);
    std::iota(order.begin(), order.end(), 0u);
    const auto first = order.begin() + range.First, end = order.begin() + range.Last + 1;
    switch (command) {
    case TRangeCommand::MoveLeft:
        std::rotate(first - 1, first, end);
        break;
    case TRangeCommand::MoveRight:
        std::rotate(first, end, end + 1);
        break;
    case TRangeCommand::Duplicate: {
        // A separate copy is needed, since insert must not be given iterators into its own vector.
        const std::vector<std::uint32_t> copy(first, end);
        order.insert(order.begin() + range.Last + 1, copy.begin(), copy.end());
        break;
    }
    case TRangeCommand::Delete:
        order.erase(first, end);
        break;
    }
    return order;
}

TFrameRange RangeAfter(TRangeCommand command, TFrameRange range, std::uint32_t frames) {
    switch (command) {
    case TRangeCommand::MoveLeft:
        return {range.First - 1, range.Last - 1};
    case TRangeCommand::MoveRight:
        return {range.First + 1, range.Last + 1};
    case TRangeCommand::Duplicate:
        return {range.Last + 1, range.Last + range.Count()};
    case TRangeCommand::Delete:
        break;
    }
    const std::uint32_t left = frames - range.Count();
    // Deleting 4 to 5 of 6 frames leaves 4, so the range becomes min(4, 3) = 3, the new last
    // frame.
    const std::uint32_t at = std::min(range.First, left == 0 ? 0 : left - 1);
    return {at, at};
}

void ReorderFrames(VoxelAnimation& animation, const std::vector<std::uint32_t>& order) {
    VoxelAnimation reordered = animation;
    reordered.Resize(std::uint32_t(order.size()), animation.SectionCount());
    for (std::size_t f = 0; f < order.size(); ++f) {
        for (std::size_t s = 0; s < animation.SectionCount(); ++s) {
            // Read from the old animation, which stays whole until the end because `order` may
            // repeat or swap frames.
            reordered.SetTransform(f, s, animation.Transform(order[f], s));
        }
    }
    animation = std::move(reordered);
}

} // namespace quolm
