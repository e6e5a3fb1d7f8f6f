#pragma once
// A step of cells: the words a stroke changed in one section, each before and after. A stroke
// is recorded while it lasts (each step of it names the cells it may write, and the first time
// a cell is named its word is kept) and becomes one step when it ends, holding only the cells
// whose word differs from the one kept.

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_set>
#include <utility>
#include <vector>

#include "editing/Edit.h"

namespace quolm {

class TCellsEdit : public TEdit {
public:
    struct TChange {
        std::uint32_t Index; // the cell's place in the grid (x outermost, z innermost)
        TVoxelPacked Before;
        TVoxelPacked After;
    };

    // A step of `changes` (in the grid's order) within `cells`, in one allocation with them.
    static std::unique_ptr<TCellsEdit> Make(int section, std::span<const TChange> changes,
                                            const TCellBox& cells);
    void Undo(TVoxel& model) override;
    void Redo(TVoxel& model) override;
    std::size_t Bytes() const override;
    std::span<const TChange> Changes() const { return {Changed(), Count}; }

    // The changes follow the step in its memory: it is made by Make only, and goes back as
    // one block.
    static void operator delete(void* memory) { ::operator delete(memory); }

private:
    TCellsEdit(int section, std::size_t count, const TCellBox& cells);
    TChange* Changed() { return reinterpret_cast<TChange*>(this + 1); }
    const TChange* Changed() const { return reinterpret_cast<const TChange*>(this + 1); }

    std::size_t Count;
};

// The cells of a stroke in progress.
class TStrokeRecord {
public:
    bool Open() const { return Section >= 0; }
    int SectionIndex() const { return Section; }
    const TCellBox& Reach() const { return Box; }
    // Keeps the words of the cells of `cells` (inside the grid) that are not kept yet, before
    // a step of the stroke writes them.
    void Keep(int section, const TVoxelSection& s, const TCellBox& cells);
    // The stroke's step: the cells whose word differs now from the one kept, nullptr when none
    // does. The record is empty afterwards.
    std::unique_ptr<TCellsEdit> Finish(const TVoxelSection& s);
    void Forget();

private:
    struct TKept {
        std::uint32_t Index;
        TVoxelPacked Word;
        TCell Cell;
    };
    // `fresh`: the cell lies beyond every one kept, so it need not be looked for among them.
    void KeepCell(std::uint32_t index, TVoxelPacked word, const TCell& cell, bool fresh);

    int Section = -1;
    TCellBox Box;
    // Each cell named, with its word before the stroke wrote it, in the order named. A short
    // stroke finds a cell by looking through them; a longer one keeps a set of the cells too.
    std::vector<TKept> Kept;
    std::unordered_set<std::uint32_t> Seen;
    std::vector<TCellsEdit::TChange> Changes; // room for the changes a stroke's end finds
};

} // namespace quolm
