#include "normals/ColumnBytes.h"

#include <bit>
#include <cstring>

namespace quolm {

namespace {

static_assert(std::endian::native == std::endian::little, "eight bytes are moved as one word");

// Byte i of entry b is 1 where bit i of b is set.
constexpr std::array<std::uint64_t, 256> MakeByteSpread() {
    std::array<std::uint64_t, 256> table{};
    for (int b = 0; b < 256; ++b) {
        for (int i = 0; i < 8; ++i) {
            table[std::size_t(b)] |= std::uint64_t((b >> i) & 1) << (8 * i);
        }
    }
    return table;
}
constexpr std::array<std::uint64_t, 256> ByteSpread = MakeByteSpread();

} // namespace

TColumnBits BitsOfBytes(const TColumnBytes& bytes) {
    return BitsOfBytes(bytes, 256);
}

TColumnBits BitsOfBytes(const TColumnBytes& bytes, int count) {
    TColumnBits bits{};
    for (int i = 0; i < (count + 7) / 8; ++i) {
        std::uint64_t eight;
        std::memcpy(&eight, bytes.data() + 8 * i, sizeof eight);
        // Byte k (0 or 1) lands on bit k of the product's top byte.
        bits.W[i / 8] |= ((eight * 0x0102040810204080ull) >> 56) << (8 * (i % 8));
    }
    return bits;
}

namespace {

// Bytes 8i .. 8i + 7 as the one value of `bits` spreads to.
inline std::uint64_t EightBytes(const TColumnBits& bits, int i, int shift) {
    return ByteSpread[std::uint8_t(bits.W[i / 8] >> (8 * (i % 8)))] << shift;
}

} // namespace

void BitsToBytes(const TColumnBits& bits, std::uint8_t value, TColumnBytes& bytes) {
    const int shift = std::countr_zero(unsigned(value));
    for (int i = 0; i < 32; ++i) {
        const std::uint64_t eight = EightBytes(bits, i, shift);
        std::memcpy(bytes.data() + 8 * i, &eight, sizeof eight);
    }
}

// Face and side sets are mostly empty: whole empty words are passed by.
void OrBitsIntoBytes(const TColumnBits& bits, std::uint8_t value, TColumnBytes& bytes) {
    const int shift = std::countr_zero(unsigned(value));
    for (int i = 0; i < 32; ++i) {
        if (bits.W[i / 8] == 0) {
            i += 7;
            continue;
        }
        std::uint64_t eight;
        std::memcpy(&eight, bytes.data() + 8 * i, sizeof eight);
        eight |= EightBytes(bits, i, shift);
        std::memcpy(bytes.data() + 8 * i, &eight, sizeof eight);
    }
}

} // namespace quolm
