#include "views/DepthHeap.h"

#include <bit>

namespace quolm {

namespace {

// A binary min-heap of the entries at positions 1..n of `entries` (position 0 is unused: the
// children of p are 2p and 2p + 1), built bottom-up at once, compared by `less` alone.
template <class TEntry, class TLess> class THeap {
public:
    THeap(std::vector<TEntry>& entries, TLess less)
        : Entries(entries), Size(entries.size() - 1), Less(less) {
        for (std::size_t p = Size / 2; p >= 1; --p) {
            SiftDown(p);
        }
    }

    bool Empty() const { return Size == 0; }

    // The least entry, which leaves the heap. The heap must not be empty.
    TEntry Pop() {
        const TEntry top = Entries[1];
        Entries[1] = Entries[Size];
        --Size;
        if (Size > 1) {
            SiftDown(1);
        }
        return top;
    }

private:
    void SiftDown(std::size_t p) {
        TEntry* e = Entries.data();
        const TEntry moving = e[p];
        for (std::size_t child = 2 * p; child <= Size; child = 2 * p) {
            if (child < Size && Less(e[child + 1], e[child])) {
                ++child;
            }
            if (!Less(e[child], moving)) {
                break;
            }
            e[p] = e[child];
            p = child;
        }
        e[p] = moving;
    }

    std::vector<TEntry>& Entries;
    std::size_t Size;
    TLess Less;
};

// Entries of one word: a key in the bits from `Shift` up, the point's index below. Whether a's
// key is less than b's is whether a is less than b with its index taken away: a key one less
// than b's leaves a below b's key bits whatever a's index, an equal or larger one does not.
template <class TWord> struct TKeyLess {
    TWord KeyBits;
    bool operator()(TWord a, TWord b) const { return a < (b & KeyBits); }
};

template <class TWord>
std::vector<std::uint32_t> OrderByKeys(const std::vector<std::uint32_t>& keys, int shift) {
    const std::size_t n = keys.size();
    std::vector<TWord> entries(n + 1);
    for (std::size_t i = 0; i < n; ++i) {
        entries[i + 1] = (TWord(keys[i]) << shift) | TWord(i);
    }
    const TWord indexBits = (TWord(1) << shift) - 1;
    THeap heap(entries, TKeyLess<TWord>{TWord(~indexBits)});
    std::vector<std::uint32_t> order(n);
    for (std::uint32_t& index : order) {
        index = std::uint32_t(heap.Pop() & indexBits);
    }
    return order;
}

// Depths that never fall from one point to the next (the points of an unturned section come
// layer by layer) are ranked in one pass: the rank of a depth is how many smaller ones there
// are. Gives false, leaving `ranks` as it may be, for depths that fall somewhere or that are
// not numbers.
bool RankRisingDepths(const TDepthList& depths, std::vector<std::uint32_t>& ranks) {
    ranks.resize(depths.Count);
    std::uint32_t rank = 0;
    double last = depths.Count > 0 ? depths[0] : 0;
    for (std::size_t i = 0; i < depths.Count; ++i) {
        const double depth = depths[i];
        if (depth != last) {
            if (!(depth > last)) {
                return false; // falls, or is not a number
            }
            ++rank;
            last = depth;
        }
        ranks[i] = rank;
    }
    return true;
}

struct TDepthEntry {
    double Depth;
    std::uint32_t Index;
};

} // namespace

std::vector<std::uint32_t> PlainDepthOrder(const TDepthList& depths) {
    std::vector<TDepthEntry> entries(depths.Count + 1);
    for (std::size_t i = 0; i < depths.Count; ++i) {
        entries[i + 1] = {depths[i], std::uint32_t(i)};
    }
    THeap heap(entries,
               [](const TDepthEntry& a, const TDepthEntry& b) { return a.Depth < b.Depth; });
    std::vector<std::uint32_t> order(depths.Count);
    for (std::uint32_t& index : order) {
        index = heap.Pop().Index;
    }
    return order;
}

std::vector<std::uint32_t> DepthOrder(const TDepthList& depths) {
    std::vector<std::uint32_t> ranks;
    if (!RankRisingDepths(depths, ranks)) {
        return PlainDepthOrder(depths);
    }
    const int indexBits = std::bit_width(depths.Count);
    const int rankBits = std::bit_width(ranks.empty() ? 0u : ranks.back());
    if (indexBits + rankBits <= 32 && indexBits < 32) {
        return OrderByKeys<std::uint32_t>(ranks, indexBits);
    }
    return OrderByKeys<std::uint64_t>(ranks, 32);
}

} // namespace quolm
