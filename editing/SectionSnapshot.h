#pragma once
// One recorded state of a section for undo and redo: its header, its tailer and all 32 bits of
// every cell (empty cells may carry colour, normal and flags; they are kept).
//
// The cells are kept compactly: a bitmap with one bit per cell telling which cells are non-zero,
// followed by the non-zero words in grid order; or all words as they are when that is not
// smaller; or nothing at all when every word is zero. A tenth-filled section takes about half
// a byte per cell instead of four.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/CellAllocator.h"

#include "model/VoxelSection.h"

namespace quolm {

enum class TSnapshotForm : std::uint8_t {
    None,   // nothing recorded
    Zero,   // every cell word is 0
    Sparse, // bitmap of the non-zero words, then those words
    Raw,    // every cell word
};

class TSectionSnapshot {
public:
    TSnapshotForm Form() const { return CellForm; }
    bool IsEmpty() const { return CellForm == TSnapshotForm::None; }
    // Forgets the recorded state; the buffers are kept for the next one.
    void Empty() { CellForm = TSnapshotForm::None; }
    // The bytes the recorded state takes: records, grid dimensions and cell data (0 when
    // nothing is recorded).
    std::size_t StoredBytes() const;
    // The bytes its buffers hold, recorded or not.
    std::size_t HeldBytes() const {
        return (Masks.Data.size() + Cells.Data.size()) * sizeof(std::uint32_t);
    }

private:
    friend void SaveSectionSnapshot(const TVoxelSection& section, TSectionSnapshot& snapshot);
    friend bool RestoreSectionSnapshot(TVoxelSection& section, const TSectionSnapshot& snapshot);
    friend bool RestoreSectionSnapshotResizing(TVoxelSection& section,
                                               const TSectionSnapshot& snapshot);
    friend bool SectionMatchesSnapshot(const TVoxelSection& section,
                                       const TSectionSnapshot& snapshot);

    // A word buffer that is not cleared when it grows (every word is written before it is
    // read), takes large pages when it is large, and is given back when it holds far more than
    // the state needs.
    struct TWords {
        std::vector<std::uint32_t, TCellAllocator<std::uint32_t>> Data;
        std::size_t Size = 0;
        void SetSize(std::size_t n);
        // At least `n` words, the first `keep` of them kept.
        void Reserve(std::size_t n, std::size_t keep);
        std::uint32_t* Words() { return Data.data(); }
        const std::uint32_t* Words() const { return Data.data(); }
    };

    TSnapshotForm CellForm = TSnapshotForm::None;
    TVoxelSectionHeader Header{};
    TVoxelSectionTailer Tailer{};
    int GridX = 0, GridY = 0, GridZ = 0;
    TWords Masks; // Sparse: bit i of mask b is set when cell 32 b + i is non-zero
    TWords Cells; // Sparse: the non-zero words and one spare 0; Raw: every word
};

// Records the section's header, tailer and grid into `snapshot`, replacing what it held.
void SaveSectionSnapshot(const TVoxelSection& section, TSectionSnapshot& snapshot);

// Writes the recorded header, tailer and cells back into the section's existing grid. Refuses,
// leaving the section untouched and returning false, when the snapshot holds nothing or was
// taken of a grid of other dimensions. Views are not refreshed: the caller does that.
bool RestoreSectionSnapshot(TVoxelSection& section, const TSectionSnapshot& snapshot);

// The same, first giving the section's grid the snapshot's dimensions when they differ (every
// cell is then written from the snapshot). Gives whether the dimensions changed. Throws
// std::bad_alloc, leaving the section as it was, when the new grid cannot be had.
bool RestoreSectionSnapshotResizing(TVoxelSection& section, const TSectionSnapshot& snapshot);

// Whether the section is exactly the recorded state: header, tailer, dimensions and every cell
// word. False for an empty snapshot.
bool SectionMatchesSnapshot(const TVoxelSection& section, const TSectionSnapshot& snapshot);

} // namespace quolm
