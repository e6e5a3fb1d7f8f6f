/*
 * Records the cells a stroke touches and turns them into one step that can be undone. While the
 * stroke lasts, Keep runs before each write and KeepCell stores a cell's word the first time the
 * cell comes by. Finish compares the stored words with the grid as it is then and passes the
 * differences, in index order, to Make. Undo and Redo write those words straight back by index.
 */
#include "editing/CellsEdit.h"

#include <algorithm>
#include <memory>

namespace quolm {

namespace {

// With 4 cells along Y and 5 along Z, cell (2, 1, 3) gets (2 * 4 + 1) * 5 + 3 = 48. The cell must
// lie in the grid, or the result names another cell.
std::uint32_t IndexOf(const TVoxelSection& s, int x, int y, int z) {
    return std::uint32_t((std::size_t(x) * std::size_t(s.GridSizeY()) + std::size_t(y)) *
                             std::size_t(s.GridSizeZ()) +
                         std::size_t(z));
}

} // namespace

// Changed() starts reading at `this + 1`, which is aligned for a TChange only while this holds.
static_assert(alignof(TCellsEdit) % alignof(TCellsEdit::TChange) == 0);

TCellsEdit::TCellsEdit(int section, std::size_t count, const TCellBox& cells) : Count(count) {
    Section = section;
    Cells = cells;
}

std::unique_ptr<TCellsEdit> TCellsEdit::Make(int section, std::span<const TChange> changes,
                                             const TCellBox& cells) {
    void* memory = ::operator new(sizeof(TCellsEdit) + changes.size_bytes());
    auto* step = new (memory) TCellsEdit(section, changes.size(), cells);
    // Deleting the step frees the block without destroying the changes one by one, so TChange has
    // to stay trivially destructible.
    std::uninitialized_copy(changes.begin(), changes.end(), step->Changed());
    return std::unique_ptr<TCellsEdit>(step);
}

void TCellsEdit::Undo(TVoxel& model) {
    // The indexes are not checked here: the section must have the dimensions it had when the
    // stroke was recorded.
    TVoxelPacked* cells = model.Sections[std::size_t(Section)]->Cells().data();
    for (const TChange& c : Changes()) {
        cells[c.Index] = c.Before;
    }
}

void TCellsEdit::Redo(TVoxel& model) {
    TVoxelPacked* cells = model.Sections[std::size_t(Section)]->Cells().data();
    for (const TChange& c : Changes()) {
        cells[c.Index] = c.After;
    }
}

std::size_t TCellsEdit::Bytes() const {
    return sizeof(*this) + Count * sizeof(TChange);
}

void TStrokeRecord::Keep(int section, const TVoxelSection& s, const TCellBox& cells) {
    // Naming another section drops everything kept for the previous one.
    if (Section != section) {
        Forget();
        Section = section;
    }
    if (cells.IsOneCell()) { // most steps of a stroke name one cell
        const TCell& c = cells.Low;
        // A cell beyond every cell named so far cannot be kept yet.
        const bool fresh = !Box.Contains(c);
        // The box grows even for a cell outside the grid, which keeps no word. `fresh` is worked
        // out first, because afterwards the box always contains the cell.
        Box.Add(c);
        if (s.InGrid(c.X, c.Y, c.Z)) {
            const std::uint32_t index = IndexOf(s, c.X, c.Y, c.Z);
            KeepCell(index, s.Cells()[index], c, fresh);
        }
        return;
    }
    // Cells apart from every cell named so far cannot be kept yet.
    const bool fresh = Box.Empty() || cells.High.X < Box.Low.X || cells.Low.X > Box.High.X ||
                       cells.High.Y < Box.Low.Y || cells.Low.Y > Box.High.Y ||
                       cells.High.Z < Box.Low.Z || cells.Low.Z > Box.High.Z;
    Box.Add(cells);
    // On a grid of 3 cells, -2..5 becomes 0..2; a range wholly outside ends up with low above high
    // and the loops do nothing.
    const int x0 = std::max(cells.Low.X, 0), x1 = std::min(cells.High.X, s.GridSizeX() - 1);
    const int y0 = std::max(cells.Low.Y, 0), y1 = std::min(cells.High.Y, s.GridSizeY() - 1);
    const int z0 = std::max(cells.Low.Z, 0), z1 = std::min(cells.High.Z, s.GridSizeZ() - 1);
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            for (int z = z0; z <= z1; ++z) {
                KeepCell(IndexOf(s, x, y, z), s.Word(x, y, z), {x, y, z}, fresh);
            }
        }
    }
}

void TStrokeRecord::KeepCell(std::uint32_t index, TVoxelPacked word, const TCell& cell,
                             bool fresh) {
    constexpr std::size_t LookThrough = 32;
    if (Kept.size() < LookThrough) {
        // A fresh cell starts at the end of the list, so nothing is compared.
        for (std::size_t i = fresh ? Kept.size() : 0; i < Kept.size(); ++i) {
            const TKept& kept = Kept[i];
            if (kept.Index == index) {
                return;
            }
        }
    } else {
        // The set is filled once, when the list has reached 32 cells; from then on every new cell
        // goes into both.
        if (Seen.empty()) {
            for (const TKept& kept : Kept) {
                Seen.insert(kept.Index);
            }
        }
        if (!Seen.insert(index).second) {
            return;
        }
    }
    Kept.push_back({index, word, cell});
}

std::unique_ptr<TCellsEdit> TStrokeRecord::Finish(const TVoxelSection& s) {
    TCellBox box;
    const auto cells = s.Cells();
    Changes.clear();
    for (const TKept& kept : Kept) {
        // A cell written and then put back to its first word gives no change. The index test
        // covers a grid that has become smaller since.
        if (kept.Index < cells.size() && cells[kept.Index] != kept.Word) {
            Changes.push_back({kept.Index, kept.Word, cells[kept.Index]});
            box.Add(kept.Cell);
        }
    }
    // Forget resets the section to -1, so its number is saved first.
    const int section = Section;
    Forget();
    if (Changes.empty()) {
        return nullptr;
    }
    // In the grid's order, so that undo and redo walk the memory forward.
    const auto byIndex = [](const auto& a, const auto& b) { return a.Index < b.Index; };
    if (!std::is_sorted(Changes.begin(), Changes.end(), byIndex)) {
        std::sort(Changes.begin(), Changes.end(), byIndex);
    }
    return TCellsEdit::Make(section, Changes, box);
}

void TStrokeRecord::Forget() {
    Section = -1;
    Box = {};
    Kept.clear();
    Seen.clear();
}

} // namespace quolm
