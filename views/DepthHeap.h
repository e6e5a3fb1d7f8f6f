#pragma once
// The 3-D preview's back-to-front order: a binary min-heap on depth. Entries of equal depth
// come out in the order this exact heap gives them (positions 1..n holding the points 0..n - 1,
// built bottom-up, the right child taken only when strictly smaller, a sift stopping at the
// first child that is not smaller, a pop moving the last entry to the root), so the
// overlapping dots of a flat layer always paint the same way.
//
// The heap only ever asks whether one depth is strictly smaller than another, so any keys that
// order the depths the same way, ties included, give the same order. Where such keys are short
// the entries are small words, the key above the point's index: the heap of a large section
// then stays in the processor's caches.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace quolm {

// The depths of `Count` points, a double each, `Stride` bytes apart from `First` on (records
// of the points, which need not be aligned).
struct TDepthList {
    const std::uint8_t* First = nullptr;
    std::size_t Stride = sizeof(double);
    std::size_t Count = 0;

    double operator[](std::size_t i) const {
        double depth;
        std::memcpy(&depth, First + i * Stride, sizeof depth);
        return depth;
    }
};

// The points' indices in the order the heap gives them, least depth first. At most 2^32 - 1
// points. Throws std::bad_alloc when memory runs out.
std::vector<std::uint32_t> DepthOrder(const TDepthList& depths);

// The same order from the plain heap of the depths themselves, one comparison of doubles at a
// time: what DepthOrder must give, kept for the tests and the benchmarks to measure it by.
std::vector<std::uint32_t> PlainDepthOrder(const TDepthList& depths);

} // namespace quolm
