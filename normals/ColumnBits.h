#pragma once
// One bit per z value of a grid column (at most 255 of them, so bit 255 is always clear), and
// the operations the exterior-air flood needs on such bit sets.

#include <cstdint>

namespace quolm {

struct TColumnBits {
    std::uint64_t W[4] = {0, 0, 0, 0}; // bit z of the column is bit z % 64 of W[z / 64]

    bool Any() const { return (W[0] | W[1] | W[2] | W[3]) != 0; }
    bool Test(int z) const { return (W[z >> 6] >> (z & 63)) & 1; }
    void Set(int z) { W[z >> 6] |= std::uint64_t(1) << (z & 63); }
    TColumnBits& operator|=(const TColumnBits& b) {
        for (int i = 0; i < 4; ++i) {
            W[i] |= b.W[i];
        }
        return *this;
    }
    // Clears the bits set in `b`.
    void Remove(const TColumnBits& b) {
        for (int i = 0; i < 4; ++i) {
            W[i] &= ~b.W[i];
        }
    }
};

inline TColumnBits operator&(const TColumnBits& a, const TColumnBits& b) {
    TColumnBits r;
    for (int i = 0; i < 4; ++i) {
        r.W[i] = a.W[i] & b.W[i];
    }
    return r;
}

// Whether every seed already fills its run: no seed has a neighbour in the air that is not a
// seed itself. So it is for a tunnel that crosses the columns.
inline bool SeedsFillTheirRuns(const TColumnBits& air, const TColumnBits& seeds) {
    std::uint64_t grown = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint64_t below = i > 0 ? seeds.W[i - 1] >> 63 : 0;
        const std::uint64_t above = i < 3 ? seeds.W[i + 1] << 63 : 0;
        grown |= ((seeds.W[i] << 1) | below | (seeds.W[i] >> 1) | above) & air.W[i] &
                 ~seeds.W[i];
    }
    return grown == 0;
}

TColumnBits FillLongRuns(const TColumnBits& air, const TColumnBits& seeds);

// The whole runs of set bits of `air` that hold at least one bit of `seeds` (seeds within
// air): the air a mark spreads to along the column. Inline for the common short runs.
inline TColumnBits FillRuns(const TColumnBits& air, const TColumnBits& seeds) {
    return SeedsFillTheirRuns(air, seeds) ? seeds : FillLongRuns(air, seeds);
}

} // namespace quolm
