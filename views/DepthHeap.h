#pragma once
// The 3-D preview's back-to-front order: a binary min-heap on depth over the point indices.
// Points of equal depth come out in the order this exact heap gives them (built bottom-up,
// the right child taken only when strictly smaller, a sift stopping at the first child that is
// not smaller), so the overlapping dots of a flat layer always paint the same way.

#include <cstdint>
#include <span>
#include <vector>

#include "views/Voxel3DPoint.h"

namespace quolm {

class TDepthHeap {
public:
    // Fills the heap with the points' depths, position i + 1 holding point i at the start.
    // Throws std::bad_alloc when its memory cannot be had.
    void Build(std::span<const TVoxel3DPoint> points);

    bool Empty() const { return Size == 0; }

    // The index of the point of least depth, which leaves the heap. The heap must not be empty.
    std::uint32_t Pop() {
        const std::uint32_t top = Entries[1].Index;
        Entries[1] = Entries[Size];
        --Size;
        if (Size > 1) {
            SiftDown(1);
        }
        return top;
    }

private:
    struct TEntry {
        double Depth;
        std::uint32_t Index;
    };

    void SiftDown(std::size_t p) {
        const TEntry moving = Entries[p];
        for (std::size_t child = 2 * p; child <= Size; child = 2 * p) {
            if (child < Size && Entries[child + 1].Depth < Entries[child].Depth) {
                ++child;
            }
            if (!(Entries[child].Depth < moving.Depth)) {
                break;
            }
            Entries[p] = Entries[child];
            p = child;
        }
        Entries[p] = moving;
    }

    std::vector<TEntry> Entries;
    std::size_t Size = 0;
};

} // namespace quolm
