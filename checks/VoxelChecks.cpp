// The checks of a section's voxels: their normals and colours, the voxels hidden inside and
// the groups cut off from the rest.

#include <algorithm>
#include <optional>

#include "checks/CheckIds.h"
#include "checks/CheckParts.h"
#include "checks/VoxelGroups.h"
#include "model/VoxelSection.h"
#include "normals/ExteriorAirSets.h"
#include "normals/NormalTables.h"

namespace quolm {

namespace {

// Tallies one kind of problem voxel during a scan: how many there are, where the first was met and
// the highest value passed in. CountHidden fills Count and First itself and leaves Highest at 0.
struct TCounted {
    std::uint64_t Count = 0;
    TCell First;
    int Highest = 0;

    void Add(int x, int y, int z, int value) {
        // The count is tested before it goes up, so only the first call sets First. ScanCells
        // visits x, then y, then z, which makes First the earliest cell in that order.
        if (Count++ == 0) {
            First = TCell{x, y, z};
        }
        Highest = std::max(Highest, value);
    }
};

std::string Voxels(std::uint64_t n) {
    return std::to_string(n) + (n == 1 ? " voxel" : " voxels");
}

// One pass over the grid: the normals past the table, the voxels of colour 0, and each
// column's voxels as a bit set.
void ScanCells(const TVoxelSection& s, std::size_t tableSize, TCounted& pastTable,
               TCounted& colourZero, std::vector<TColumnBits>& used) {
    const int sx = s.GridSizeX(), sy = s.GridSizeY(), sz = s.GridSizeZ();
    // One bit set per column at x * sy + y, the layout FindVoxelGroups expects when CheckGroups
    // passes these sets on.
    used.assign(std::size_t(sx) * std::size_t(sy), TColumnBits{});
    for (int x = 0; x < sx; ++x) {
        for (int y = 0; y < sy; ++y) {
            const TVoxelPacked* column = s.Column(x, y);
            TColumnBits& bits = used[std::size_t(x) * std::size_t(sy) + std::size_t(y)];
            for (int z = 0; z < sz; ++z) {
                const TVoxelPacked cell = column[z];
                // Empty cells leave here, so the colour and normal bytes of a cell without a voxel
                // never count as a problem.
                if (!IsUsed(cell)) {
                    continue;
                }
                bits.Set(z);
                if (PackedColour(cell) == 0) {
                    colourZero.Add(x, y, z, 0);
                }
                // Indices run from 0 to tableSize - 1, so with a table of 36 normals index 35
                // passes and 36 is counted. An empty table switches the test off; without that,
                // every voxel would be past its end.
                if (tableSize != 0 && PackedNormal(cell) >= tableSize) {
                    pastTable.Add(x, y, z, PackedNormal(cell));
                }
            }
        }
    }
}

// What Remove Redundant Voxels would take away, counted on the flooded sets: the section is
// not touched.
std::optional<TCounted> CountHidden(const TVoxelSection& s) {
    const std::optional<TExteriorAirSets> sets = FloodExteriorAir(s);
    // An empty result means the flood could not be done, which the caller must keep apart from a
    // count of 0.
    if (!sets) {
        return std::nullopt;
    }
    TCounted hidden;
    // The outermost columns are left out in x and y: with SizeX 5 the loop visits 1 to 3. A
    // section less than three cells wide in either direction gets no pass and reports nothing
    // hidden.
    for (int x = 1; x < sets->SizeX - 1; ++x) {
        for (int y = 1; y < sets->SizeY - 1; ++y) {
            // Enclosed cells may hold no voxel, so the intersection with the used cells keeps an
            // inner hollow out of the count.
            const TColumnBits inside = EnclosedCells(*sets, x, y) & sets->Used(x, y);
            if (inside.Any()) {
                // Must come before the count is raised, since a count of 0 is what marks the first
                // column with hidden voxels.
                if (hidden.Count == 0) {
                    hidden.First = TCell{x, y, inside.Lowest()};
                }
                hidden.Count += std::uint64_t(inside.Count());
            }
        }
    }
    return hidden;
}

// Makes at most one finding for all the stray groups together, from the column sets that ScanCells
// filled. Fewer than two groups means there is nothing for a voxel to be cut off from.
void CheckGroups(const TVoxelSection& s, int k, const std::vector<TColumnBits>& used,
                 TFindingList& list) {
    const std::vector<TVoxelGroup> groups = FindVoxelGroups(used, s.GridSizeX(), s.GridSizeY());
    if (groups.size() < 2) {
        return;
    }
    // There are at least two groups here, so the iterator can be dereferenced. Among equal largest
    // groups the first one is taken.
    const auto main = std::max_element(
        groups.begin(), groups.end(),
        [](const TVoxelGroup& a, const TVoxelGroup& b) { return a.Voxels < b.Voxels; });
    std::uint64_t cutOff = 0;
    std::size_t islands = 0;
    std::optional<TCell> first;
    for (const TVoxelGroup& g : groups) {
        // With a largest group of 500 voxels, a group of 49 is a stray (490 < 500) and one of 50
        // is not. The largest group can't pass this test against itself.
        if (IsStrayGroup(g.Voxels, main->Voxels)) {
            cutOff += g.Voxels;
            ++islands;
            // Groups come in the order of their first voxels, so the first stray met also holds
            // the earliest stray cell.
            first = first ? first : g.First;
        }
    }
    if (islands == 0) {
        return; // parts of comparable size, as the halves of a barrel
    }
    TFinding& f = list.Add(CheckId::FloatingVoxels, TSeverity::Note, k, s.GetName(),
                           Voxels(cutOff) + " in " + std::to_string(islands) +
                               (islands == 1 ? " group float" : " groups float") +
                               ", cut off from the largest piece of the section (" +
                               Voxels(main->Voxels) + "); the first at " + CellText(*first));
    f.Count = cutOff;
    f.Cell = first;
}

} // namespace

// Adds at most one finding per kind of problem, each with the total and the first cell instead of
// an entry per voxel. ScanCells has to run before CheckGroups, which reads the column sets it
// fills.
void CheckSectionVoxels(const TVoxelSection& s, int k, TFindingList& list) {
    if (s.Cells().empty()) {
        return;
    }
    const std::string name = s.GetName();
    const int mode = s.Tailer.NormalsMode;
    const std::size_t tableSize = GameNormals(mode).size();
    TCounted pastTable, colourZero;
    std::vector<TColumnBits> used;
    ScanCells(s, tableSize, pastTable, colourZero, used);
    if (pastTable.Count > 0) {
        // The games read an empty entry for them and light them with the ambient light only.
        TFinding& f =
            list.Add(CheckId::NormalPastTable, TSeverity::Warning, k, name,
                     Voxels(pastTable.Count) + (pastTable.Count == 1 ? " has" : " have") +
                         " normal indices past the " + std::to_string(tableSize) + " of the " +
                         (mode == NormalsModeTiberianSun ? "Tiberian Sun" : "Red Alert 2") +
                         " table (up to " + std::to_string(pastTable.Highest) +
                         "), which the games light with the ambient light only; the first at " +
                         CellText(pastTable.First));
        f.Count = pastTable.Count;
        f.Cell = pastTable.First;
        // Of the findings made here, this is the only one marked as fixable.
        f.Fixable = true;
    }
    if (colourZero.Count > 0) {
        TFinding& f = list.Add(CheckId::ColourZero, TSeverity::Warning, k, name,
                               Voxels(colourZero.Count) +
                                   " of colour 0, the games' background entry; the first at " +
                                   CellText(colourZero.First));
        f.Count = colourZero.Count;
        f.Cell = colourZero.First;
    }
    const std::optional<TCounted> hidden = CountHidden(s);
    // A flood that failed becomes a note without count or cell, and the group check below still
    // runs, as it needs only the sets from ScanCells.
    if (!hidden) {
        list.Add(CheckId::HiddenVoxels, TSeverity::Note, k, name,
                 "not enough memory to look for hidden voxels");
    } else if (hidden->Count > 0) {
        TFinding& f = list.Add(CheckId::HiddenVoxels, TSeverity::Note, k, name,
                               Voxels(hidden->Count) +
                                   " hidden inside, which Remove Redundant Voxels would take "
                                   "away; the first at " +
                                   CellText(hidden->First));
        f.Count = hidden->Count;
        f.Cell = hidden->First;
    }
    CheckGroups(s, k, used, list);
}

} // namespace quolm
