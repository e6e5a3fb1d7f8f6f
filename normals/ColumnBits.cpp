#include "normals/ColumnBits.h"

namespace quolm {

namespace {

// The bytes in the other order; compilers make this one instruction.
[[gnu::always_inline]] inline std::uint64_t SwapBytes(std::uint64_t x) {
    return ((x & 0x00000000000000FFull) << 56) | ((x & 0x000000000000FF00ull) << 40) |
           ((x & 0x0000000000FF0000ull) << 24) | ((x & 0x00000000FF000000ull) << 8) |
           ((x & 0x000000FF00000000ull) >> 8) | ((x & 0x0000FF0000000000ull) >> 24) |
           ((x & 0x00FF000000000000ull) >> 40) | ((x & 0xFF00000000000000ull) >> 56);
}

// The bits of each byte reversed by three swaps under masks, then the bytes by one swap.
[[gnu::always_inline]] inline std::uint64_t ReverseBits(std::uint64_t x) {
    x = ((x >> 1) & 0x5555555555555555ull) | ((x & 0x5555555555555555ull) << 1);
    x = ((x >> 2) & 0x3333333333333333ull) | ((x & 0x3333333333333333ull) << 2);
    x = ((x >> 4) & 0x0F0F0F0F0F0F0F0Full) | ((x & 0x0F0F0F0F0F0F0F0Full) << 4);
    return SwapBytes(x);
}

// Bit z becomes bit 255 - z.
TColumnBits Reverse(const TColumnBits& b) {
    TColumnBits r;
    for (int i = 0; i < 4; ++i) {
        r.W[i] = ReverseBits(b.W[3 - i]);
    }
    return r;
}

// From each run's lowest seed up to the run's top: adding the seeds to the air carries through
// the rest of the run, clearing it, and stops in the first clear bit above. A carry out of
// bit 255 only happens for a run that ends there, and is not needed.
TColumnBits FillUp(const TColumnBits& air, const TColumnBits& seeds) {
    TColumnBits r;
    std::uint64_t carry = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint64_t sum = air.W[i] + seeds.W[i];
        const std::uint64_t total = sum + carry;
        carry = (sum < air.W[i] ? 1 : 0) | (total < sum ? 1 : 0);
        r.W[i] = ((total ^ air.W[i]) & air.W[i]) | seeds.W[i];
    }
    return r;
}

} // namespace

TColumnBits FillLongRuns(const TColumnBits& air, const TColumnBits& seeds) {
    TColumnBits runs = FillUp(air, seeds);
    runs |= Reverse(FillUp(Reverse(air), Reverse(seeds)));
    return runs;
}

} // namespace quolm
