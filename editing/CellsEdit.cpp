#include "editing/CellsEdit.h"

#include <algorithm>
#include <memory>

namespace quolm {

namespace {

std::uint32_t IndexOf(const TVoxelSection& s, int x, int y, int z) {
    return std::uint32_t((std::size_t(x) * std::size_t(s.GridSizeY()) + std::size_t(y)) *
                             std::size_t(s.GridSizeZ()) +
                         std::size_t(z));
}

TCell CellOf(const TVoxelSection& s, std::uint32_t index) {
    const int z = int(index % std::uint32_t(s.GridSizeZ()));
    const std::uint32_t column = index / std::uint32_t(s.GridSizeZ());
    return {int(column / std::uint32_t(s.GridSizeY())), int(column % std::uint32_t(s.GridSizeY())),
            z};
}

} // namespace

TCellsEdit::TCellsEdit(int section, std::vector<TChange> changes, const TCellBox& cells)
    : Changed(std::move(changes)) {
    Section = section;
    Cells = cells;
}

void TCellsEdit::Undo(TVoxel& model) {
    TVoxelPacked* cells = model.Sections[std::size_t(Section)]->Cells().data();
    for (const TChange& c : Changed) {
        cells[c.Index] = c.Before;
    }
}

void TCellsEdit::Redo(TVoxel& model) {
    TVoxelPacked* cells = model.Sections[std::size_t(Section)]->Cells().data();
    for (const TChange& c : Changed) {
        cells[c.Index] = c.After;
    }
}

std::size_t TCellsEdit::Bytes() const {
    return sizeof(*this) + Changed.capacity() * sizeof(TChange);
}

void TStrokeRecord::Keep(int section, const TVoxelSection& s, const TCellBox& cells) {
    if (Section != section) {
        Forget();
        Section = section;
    }
    const int x0 = std::max(cells.Low.X, 0), x1 = std::min(cells.High.X, s.GridSizeX() - 1);
    const int y0 = std::max(cells.Low.Y, 0), y1 = std::min(cells.High.Y, s.GridSizeY() - 1);
    const int z0 = std::max(cells.Low.Z, 0), z1 = std::min(cells.High.Z, s.GridSizeZ() - 1);
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            for (int z = z0; z <= z1; ++z) {
                KeepCell(IndexOf(s, x, y, z), s.Word(x, y, z));
            }
        }
    }
    Box.Add(cells);
}

void TStrokeRecord::KeepCell(std::uint32_t index, TVoxelPacked word) {
    constexpr std::size_t LookThrough = 32;
    if (Kept.size() < LookThrough) {
        for (const auto& kept : Kept) {
            if (kept.first == index) {
                return;
            }
        }
    } else {
        if (Seen.empty()) {
            for (const auto& kept : Kept) {
                Seen.insert(kept.first);
            }
        }
        if (!Seen.insert(index).second) {
            return;
        }
    }
    Kept.emplace_back(index, word);
}

std::unique_ptr<TCellsEdit> TStrokeRecord::Finish(const TVoxelSection& s) {
    std::vector<TCellsEdit::TChange> changes;
    TCellBox box;
    const auto cells = s.Cells();
    std::size_t count = 0;
    for (const auto& [index, before] : Kept) {
        count += index < cells.size() && cells[index] != before;
    }
    changes.reserve(count); // exactly: the step keeps no spare room
    for (const auto& [index, before] : Kept) {
        if (index < cells.size() && cells[index] != before) {
            changes.push_back({index, before, cells[index]});
            box.Add(CellOf(s, index));
        }
    }
    const int section = Section;
    Forget();
    if (changes.empty()) {
        return nullptr;
    }
    std::sort(changes.begin(), changes.end(),
              [](const auto& a, const auto& b) { return a.Index < b.Index; });
    return std::make_unique<TCellsEdit>(section, std::move(changes), box);
}

void TStrokeRecord::Forget() {
    Section = -1;
    Box = {};
    Kept.clear();
    Seen.clear();
}

} // namespace quolm
