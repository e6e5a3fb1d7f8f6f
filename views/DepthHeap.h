#pragma once
// The 3-D preview's back-to-front order: a binary min-heap on depth. Entries of equal depth
// come out in the order this exact heap gives them (built bottom-up, the right child taken
// only when strictly smaller, a sift stopping at the first child that is not smaller), so the
// overlapping dots of a flat layer always paint the same way.

#include <cstdint>
#include <vector>

namespace quolm {

// One entry: its depth and two words the caller carries along (what the dot needs), so that
// nothing else is looked up in the order the heap gives.
struct TDepthEntry {
    double Depth;
    std::uint32_t A, B;
};

class TDepthHeap {
public:
    // Takes the entries at positions 1..size() - 1 (position 0 is unused: the children of p
    // are 2p and 2p + 1) and makes them a heap.
    void Build(std::vector<TDepthEntry> entries);

    bool Empty() const { return Size == 0; }

    // The entry of least depth, which leaves the heap. The heap must not be empty.
    TDepthEntry Pop() {
        const TDepthEntry top = Entries[1];
        Entries[1] = Entries[Size];
        --Size;
        if (Size > 1) {
            SiftDown(1);
        }
        return top;
    }

private:
    void SiftDown(std::size_t p) {
        const TDepthEntry moving = Entries[p];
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

    std::vector<TDepthEntry> Entries;
    std::size_t Size = 0;
};

} // namespace quolm
