#include "editing/SectionSnapshot.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quolm {

namespace {

// Cells per bitmap word; the last run of a grid may be shorter.
constexpr std::size_t MaskBits = 32;

std::size_t CountNonZero(const TVoxelPacked* cells, std::size_t n) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        count += cells[i] != 0; // branch-free, so the compiler can vectorise the pass
    }
    return count;
}

// Bit i set when cells[i] is non-zero, for m <= 32 cells.
std::uint32_t NonZeroMask(const TVoxelPacked* cells, std::size_t m) {
#if defined(__SSE2__)
    // Only full runs take the vector path, which reads all 32 cells; a shorter last run goes
    // through the loop below so that nothing past the grid is read.
    if (m == MaskBits) {
        const __m128i zero = _mm_setzero_si128();
        std::uint32_t mask = 0;
        for (std::size_t i = 0; i < MaskBits; i += 4) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + i));
            // Each lane equal to zero becomes all ones and gives one sign bit, so the result marks
            // the zeros and is inverted below. Cells 0, 7, 0, 9 give zeros = 0101 and mask bits
            // 1010, cell 0 being the lowest bit.
            const int zeros = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(v, zero)));
            mask |= std::uint32_t(~zeros & 0xF) << i;
        }
        return mask;
    }
#endif
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < m; ++i) {
        mask |= std::uint32_t(cells[i] != 0) << i;
    }
    return mask;
}

// Writes the bitmap and the non-zero words of blocks [first, last) of MaskBits cells, the words
// from out[k] on; gives k past them. A block with few non-zero words is walked by its set bits;
// a fuller one stores every word at the next free place and only advances past the non-zero
// ones, so that there is no branch per cell (its last zero word may land on the spare place
// after the non-zero ones).
std::size_t Compact(const TVoxelPacked* cells, std::size_t n, std::size_t first, std::size_t last,
                    std::uint32_t* masks, std::uint32_t* out, std::size_t k) {
    for (std::size_t b = first, base = first * MaskBits; b < last; base += MaskBits, ++b) {
        const std::size_t m = std::min(MaskBits, n - base);
        const TVoxelPacked* from = cells + base;
        std::uint32_t mask = NonZeroMask(from, m);
        masks[b] = mask;
        if (std::popcount(mask) <= 8) {
            for (; mask != 0; mask &= mask - 1) {
                out[k++] = from[std::countr_zero(mask)];
            }
        } else {
            for (std::size_t i = 0; i < m; ++i) {
                out[k] = from[i];
                k += from[i] != 0;
            }
        }
    }
    return k;
}

// Grids of fewer cells are counted first and then compacted or copied. Larger ones are judged
// from a sample: a nearly full one is copied as it is, a sparse one compacted in one pass over
// its cells (in chunks of blocks), and only those between are counted first.
constexpr std::size_t OnePassCells = std::size_t(1) << 20;
constexpr std::size_t ChunkBlocks = 4096;
// The sample: one block in this many.
constexpr std::size_t SampleEvery = 64;

// The non-zero words a grid holds, judged from one block in SampleEvery.
std::size_t EstimateNonZero(const TVoxelPacked* cells, std::size_t n) {
    std::size_t count = 0, sampled = 0;
    for (std::size_t base = 0; base + MaskBits <= n; base += SampleEvery * MaskBits) {
        count += std::size_t(std::popcount(NonZeroMask(cells + base, MaskBits)));
        sampled += MaskBits;
    }
    return sampled == 0 ? n : std::size_t(double(count) / double(sampled) * double(n));
}

// The inverse of Compact, with the same two ways through a block. Reads one word past the
// non-zero ones at most (the spare 0).
void Expand(const std::uint32_t* masks, const std::uint32_t* words, std::size_t n,
            TVoxelPacked* cells) {
    std::size_t k = 0;
    for (std::size_t base = 0, b = 0; base < n; base += MaskBits, ++b) {
        const std::size_t m = std::min(MaskBits, n - base);
        const std::uint32_t mask = masks[b];
        TVoxelPacked* to = cells + base;
        if (mask == 0) {
            std::fill(to, to + m, TVoxelPacked(0));
        } else if (std::size_t(std::popcount(mask)) == m) {
            // Comparing with m instead of 32 lets a full but shorter last run be copied whole too.
            std::memcpy(to, words + k, m * sizeof(TVoxelPacked));
            k += m;
        } else if (std::popcount(mask) <= 8) {
            std::fill(to, to + m, TVoxelPacked(0));
            for (std::uint32_t bits = mask; bits != 0; bits &= bits - 1) {
                to[std::countr_zero(bits)] = words[k++];
            }
        } else {
            for (std::size_t i = 0; i < m; ++i) {
                const std::uint32_t present = (mask >> i) & 1u;
                // The factor is all ones for a present cell and 0 for an absent one. words[k] is
                // read in both cases, so zeros after the last non-zero word read the spare place
                // at the end.
                to[i] = words[k] & (0u - present);
                k += present;
            }
        }
    }
}

// Whether the cells hold exactly what Compact recorded.
bool MatchesCompact(const TVoxelPacked* cells, std::size_t n, const std::uint32_t* masks,
                    const std::uint32_t* words) {
    std::size_t k = 0;
    for (std::size_t base = 0, b = 0; base < n; base += MaskBits, ++b) {
        const std::size_t m = std::min(MaskBits, n - base);
        const TVoxelPacked* from = cells + base;
        // Equal masks put the non-zero words at the same cells, so only those words are left to
        // compare and k stays in step with the stored order.
        if (NonZeroMask(from, m) != masks[b]) {
            return false;
        }
        for (std::uint32_t bits = masks[b]; bits != 0; bits &= bits - 1) {
            if (from[std::countr_zero(bits)] != words[k++]) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

void TSectionSnapshot::TWords::Reserve(std::size_t n, std::size_t keep) {
    if (n <= Data.size()) {
        return;
    }
    std::vector<std::uint32_t, TCellAllocator<std::uint32_t>> more;
    more.resize(n); // unset: every word is written before it is read
    std::copy_n(Data.data(), std::min(keep, Data.size()), more.data());
    Data.swap(more);
}

void TSectionSnapshot::TWords::SetSize(std::size_t n) {
    // Keep a buffer for reuse unless it is more than twice what is needed.
    if (n > Data.size() || Data.size() / 2 > n) {
        Data = {};
        Data.resize(n); // unset: every word is written before it is read
    }
    Size = n;
}

std::size_t TSectionSnapshot::StoredBytes() const {
    if (CellForm == TSnapshotForm::None) {
        return 0;
    }
    // Counts the words in use, not the capacity kept for reuse, plus the three grid dimensions.
    std::size_t bytes = sizeof Header + sizeof Tailer + 3 * sizeof(int);
    if (CellForm == TSnapshotForm::Sparse) {
        bytes += (Masks.Size + Cells.Size - 1) * sizeof(std::uint32_t); // the spare word aside
    } else if (CellForm == TSnapshotForm::Raw) {
        bytes += Cells.Size * sizeof(std::uint32_t);
    }
    return bytes;
}

void SaveSectionSnapshot(const TVoxelSection& section, TSectionSnapshot& snapshot) {
    snapshot.Header = section.Header;
    snapshot.Tailer = section.Tailer;
    snapshot.GridX = section.GridSizeX();
    snapshot.GridY = section.GridSizeY();
    snapshot.GridZ = section.GridSizeZ();

    const TVoxelPacked* cells = section.Cells().data();
    const std::size_t n = section.Cells().size();
    const std::size_t maskWords = (n + MaskBits - 1) / MaskBits;
    const auto raw = [&] {
        snapshot.CellForm = TSnapshotForm::Raw;
        snapshot.Masks.SetSize(0);
        snapshot.Cells.SetSize(n);
        std::memcpy(snapshot.Cells.Words(), cells, n * sizeof(TVoxelPacked));
    };
    const auto sparse = [&](std::size_t count) {
        snapshot.CellForm = TSnapshotForm::Sparse;
        snapshot.Cells.Words()[count] = 0; // the spare word Expand may read
        snapshot.Cells.Size = count + 1;
        // A buffer that grew well past the state gives the rest back.
        if (snapshot.Cells.Data.size() / 2 > count + 1) {
            TSectionSnapshot::TWords fitted;
            fitted.SetSize(count + 1);
            std::copy_n(snapshot.Cells.Words(), count + 1, fitted.Words());
            snapshot.Cells = std::move(fitted);
        }
    };
    if (!section.HasGridMemory()) {
        snapshot.CellForm = TSnapshotForm::Zero;
        snapshot.Masks.SetSize(0);
        snapshot.Cells.SetSize(0);
        return;
    }
    const std::size_t estimate = n >= OnePassCells ? EstimateNonZero(cells, n) : 0;
    if (n >= OnePassCells && estimate >= n - n / 64) {
        raw(); // nearly full: no sparse form could be smaller by much
        return;
    }
    if (n >= OnePassCells && estimate + maskWords < n / 2) {
        // One pass: the words go into room that grows a chunk ahead of them.
        snapshot.Masks.SetSize(maskWords);
        std::uint32_t* masks = snapshot.Masks.Words();
        std::size_t k = 0;
        for (std::size_t first = 0; first < maskWords; first += ChunkBlocks) {
            const std::size_t last = std::min(maskWords, first + ChunkBlocks);
            const std::size_t room = k + (last - first) * MaskBits + 1;
            if (room > snapshot.Cells.Data.size()) {
                snapshot.Cells.Reserve(std::max(room, snapshot.Cells.Data.size() * 2), k);
            }
            k = Compact(cells, n, first, last, masks, snapshot.Cells.Words(), k);
            if (maskWords + k >= n) {
                raw(); // fuller than the sample said: every word as it is
                return;
            }
        }
        if (k == 0) {
            snapshot.CellForm = TSnapshotForm::Zero;
            snapshot.Masks.SetSize(0);
            snapshot.Cells.SetSize(0);
        } else {
            sparse(k);
        }
        return;
    }
    const std::size_t count = CountNonZero(cells, n);
    if (count == 0) {
        snapshot.CellForm = TSnapshotForm::Zero;
        snapshot.Masks.SetSize(0);
        snapshot.Cells.SetSize(0);
    } else if (maskWords + count < n) {
        snapshot.Masks.SetSize(maskWords);
        snapshot.Cells.SetSize(count + 1);
        Compact(cells, n, 0, maskWords, snapshot.Masks.Words(), snapshot.Cells.Words(), 0);
        sparse(count);
    } else {
        raw();
    }
}

bool RestoreSectionSnapshot(TVoxelSection& section, const TSectionSnapshot& snapshot) {
    if (snapshot.IsEmpty() || snapshot.GridX != section.GridSizeX() ||
        snapshot.GridY != section.GridSizeY() || snapshot.GridZ != section.GridSizeZ()) {
        return false;
    }
    if (snapshot.CellForm == TSnapshotForm::Zero) {
        section.Clear(); // an empty grid takes no memory
    }
    TVoxelPacked* cells =
        snapshot.CellForm == TSnapshotForm::Zero ? nullptr : section.Cells().data();
    const std::size_t n = section.CellCount();
    switch (snapshot.CellForm) {
    case TSnapshotForm::Zero:
        break;
    case TSnapshotForm::Sparse:
        Expand(snapshot.Masks.Words(), snapshot.Cells.Words(), n, cells);
        break;
    case TSnapshotForm::Raw:
        std::memcpy(cells, snapshot.Cells.Words(), n * sizeof(TVoxelPacked));
        break;
    case TSnapshotForm::None:
        break;
    }
    section.Header = snapshot.Header;
    section.Tailer = snapshot.Tailer;
    return true;
}

bool RestoreSectionSnapshotResizing(TVoxelSection& section, const TSectionSnapshot& snapshot) {
    if (snapshot.IsEmpty()) {
        return false;
    }
    const bool resize = snapshot.GridX != section.GridSizeX() ||
                        snapshot.GridY != section.GridSizeY() ||
                        snapshot.GridZ != section.GridSizeZ();
    if (resize) {
        // The new grid is had in full before the old one goes; every cell is then written.
        section.Allocate(snapshot.GridX, snapshot.GridY, snapshot.GridZ);
    }
    RestoreSectionSnapshot(section, snapshot);
    return resize;
}

bool SectionMatchesSnapshot(const TVoxelSection& section, const TSectionSnapshot& snapshot) {
    if (snapshot.IsEmpty() || snapshot.GridX != section.GridSizeX() ||
        snapshot.GridY != section.GridSizeY() || snapshot.GridZ != section.GridSizeZ() ||
        std::memcmp(&snapshot.Header, &section.Header, sizeof snapshot.Header) != 0 ||
        std::memcmp(&snapshot.Tailer, &section.Tailer, sizeof snapshot.Tailer) != 0) {
        return false;
    }
    const TVoxelPacked* cells = section.Cells().data();
    const std::size_t n = section.Cells().size();
    switch (snapshot.CellForm) {
    case TSnapshotForm::Zero:
        return CountNonZero(cells, n) == 0;
    case TSnapshotForm::Sparse:
        return MatchesCompact(cells, n, snapshot.Masks.Words(), snapshot.Cells.Words());
    case TSnapshotForm::Raw:
        return std::memcmp(cells, snapshot.Cells.Words(), n * sizeof(TVoxelPacked)) == 0;
    case TSnapshotForm::None:
        break;
    }
    return false;
}

} // namespace quolm
