#pragma once
// One bit per z value of a grid column (at most 255 of them, so bit 255 is always clear), and
// the operations the surface analysis needs on such bit sets.

#include <bit>
#include <cstdint>

namespace quolm {

struct TColumnBits {
    std::uint64_t W[4]; // bit z of the column is bit z % 64 of W[z / 64]; TColumnBits{} is empty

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
    int Count() const {
        return std::popcount(W[0]) + std::popcount(W[1]) + std::popcount(W[2]) +
               std::popcount(W[3]);
    }
    // The lowest and highest set bit; only for a set that is not empty.
    int Lowest() const {
        int i = 0;
        while (W[i] == 0) {
            ++i;
        }
        return 64 * i + std::countr_zero(W[i]);
    }
    int Highest() const {
        int i = 3;
        while (W[i] == 0) {
            --i;
        }
        return 64 * i + 63 - std::countl_zero(W[i]);
    }
    // How many bits from bit 0 upwards are set without a gap.
    int SetFromBottom() const {
        int i = 0;
        while (i < 4 && W[i] == ~std::uint64_t(0)) {
            ++i;
        }
        return i == 4 ? 256 : 64 * i + std::countr_one(W[i]);
    }
};

inline TColumnBits operator&(const TColumnBits& a, const TColumnBits& b) {
    TColumnBits r;
    for (int i = 0; i < 4; ++i) {
        r.W[i] = a.W[i] & b.W[i];
    }
    return r;
}

inline TColumnBits operator|(const TColumnBits& a, const TColumnBits& b) {
    TColumnBits r;
    for (int i = 0; i < 4; ++i) {
        r.W[i] = a.W[i] | b.W[i];
    }
    return r;
}

// The bits of `a` that are not in `b`.
inline TColumnBits AndNot(const TColumnBits& a, const TColumnBits& b) {
    TColumnBits r;
    for (int i = 0; i < 4; ++i) {
        r.W[i] = a.W[i] & ~b.W[i];
    }
    return r;
}

// Bit z moves to z + 1 (the top bit falls out) and to z - 1.
inline TColumnBits ShiftedUp(const TColumnBits& a) {
    TColumnBits r;
    for (int i = 0; i < 4; ++i) {
        r.W[i] = (a.W[i] << 1) | (i > 0 ? a.W[i - 1] >> 63 : 0);
    }
    return r;
}

inline TColumnBits ShiftedDown(const TColumnBits& a) {
    TColumnBits r;
    for (int i = 0; i < 4; ++i) {
        r.W[i] = (a.W[i] >> 1) | (i < 3 ? a.W[i + 1] << 63 : 0);
    }
    return r;
}

// Bits first to last, both included.
inline TColumnBits BitRange(int first, int last) {
    TColumnBits r{};
    for (int z = first; z <= last; ++z) {
        r.Set(z);
    }
    return r;
}

// Calls f(z) for every set bit, z upwards.
template <class F> void ForEachBit(const TColumnBits& bits, F f) {
    for (int i = 0; i < 4; ++i) {
        for (std::uint64_t w = bits.W[i]; w != 0; w &= w - 1) {
            f(64 * i + std::countr_zero(w));
        }
    }
}

// Whether every seed already fills its run: no seed has a neighbour in the air that is not a
// seed itself. So it is for a tunnel that crosses the columns.
inline bool SeedsFillTheirRuns(const TColumnBits& air, const TColumnBits& seeds) {
    std::uint64_t grown = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint64_t below = i > 0 ? seeds.W[i - 1] >> 63 : 0;
        const std::uint64_t above = i < 3 ? seeds.W[i + 1] << 63 : 0;
        grown |= ((seeds.W[i] << 1) | below | (seeds.W[i] >> 1) | above) & air.W[i] & ~seeds.W[i];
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
