#include "normals/ColumnCells.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quolm {

namespace {

// Bits 0 .. count - 1 of the result: the cells from `cells` on that hold a voxel.
std::uint64_t UsedOneByOne(const TVoxelPacked* cells, int count) {
    std::uint64_t bits = 0;
    for (int k = 0; k < count; ++k) {
        bits |= std::uint64_t((cells[k] & UsedMask) != 0) << k;
    }
    return bits;
}

// The same for 16 cells at once: each used bit (16) shifted to its word's sign, the words
// packed to bytes with their signs kept, and the signs gathered.
std::uint64_t UsedSixteen(const TVoxelPacked* cells) {
#if defined(__SSE2__)
    const __m128i* p = reinterpret_cast<const __m128i*>(cells);
    const __m128i a = _mm_slli_epi32(_mm_loadu_si128(p), 15);
    const __m128i b = _mm_slli_epi32(_mm_loadu_si128(p + 1), 15);
    const __m128i c = _mm_slli_epi32(_mm_loadu_si128(p + 2), 15);
    const __m128i d = _mm_slli_epi32(_mm_loadu_si128(p + 3), 15);
    const __m128i bytes = _mm_packs_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
    return std::uint32_t(_mm_movemask_epi8(bytes)) & 0xFFFFu;
#else
    return UsedOneByOne(cells, 16);
#endif
}

static_assert(UsedMask == 0x10000, "the used bit is bit 16");

} // namespace

// Each word of the set is gathered in a register, sixteen cells at a time; the last few cells
// too, with the cells after them left out, where the grid goes on that far.
TColumnBits UsedCellsOf(const TVoxelPacked* column, int sizeZ, std::size_t readable) {
    TColumnBits bits{};
    for (int w = 0; w < 4 && 64 * w < sizeZ; ++w) {
        std::uint64_t word = 0;
        for (int k = 0; k < 4; ++k) {
            const int z = 64 * w + 16 * k;
            if (z + 16 <= sizeZ) {
                word |= UsedSixteen(column + z) << (16 * k);
            } else if (z < sizeZ) {
                const std::uint64_t tail = std::size_t(z) + 16 <= readable
                                               ? UsedSixteen(column + z)
                                               : UsedOneByOne(column + z, sizeZ - z);
                word |= (tail & ((std::uint64_t(1) << (sizeZ - z)) - 1)) << (16 * k);
            }
        }
        bits.W[w] = word;
    }
    return bits;
}

TColumnBits UsedCellsOf(const TVoxelSection& section, int x, int y) {
    const TVoxelPacked* column = section.Column(x, y);
    const std::size_t readable =
        std::size_t(section.Cells().data() + section.Cells().size() - column);
    return UsedCellsOf(column, section.GridSizeZ(), readable);
}

} // namespace quolm
