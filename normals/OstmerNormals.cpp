/*
 * Gives used voxels a normal looked up by a six-bit mask of the sides they are seen from. The
 * packed cells, or the sets of an earlier flood, become two bit sets per column; the walks turn
 * these into VisibilityMasks, and the table turns each mask into the low byte of its cell. Sizing
 * comes first because it clears what the later steps OR into. The hidden fill has to follow the
 * walks, since it only touches masks that are still 0.
 */
#include "normals/OstmerNormals.h"

#include <array>
#include <cstring>
#include <optional>

#include "normals/ColumnBytes.h"
#include "normals/ExteriorAirSets.h"
#include "normals/NormalTables.h"
#include "normals/SurfaceAnalysis.h"

namespace quolm {

TNormalsReport::TNormalsReport() {
    NormalTable.fill(0);
    NormalTable[0] = LeaveAloneNormal;
}

void TNormalsReport::SizeMasks(const TVoxelSection& section) {
    const std::size_t columns = std::size_t(section.GridSizeX()) * section.GridSizeY();
    // The walks only OR bits in, so a report used for a second section must start from zeros
    // again.
    VisibilityMasks.assign(section.Cells().size(), 0);
    UsedBits.assign(columns, TColumnBits{});
    MarkBits.assign(columns, TColumnBits{});
    MaskSizeX = section.GridSizeX();
    MaskSizeY = section.GridSizeY();
    MaskSizeZ = section.GridSizeZ();
}

// The walks work on bit sets per column: a voxel is the first on its line from the low-Y side
// when no column before it in the same x plane has a voxel at its z, and so on. The grid is
// read once.
void TNormalsReport::ComputeVisibilityMasks(const TVoxelSection& section, bool fillHidden) {
    SizeMasks(section);
    if (VisibilityMasks.empty()) {
        return;
    }
    ReadColumns(section);
    WalkFromTheSides();
    if (fillHidden) {
        FillHiddenMasks();
    }
}

void TNormalsReport::ComputeVisibilityMasks(const TVoxelSection& section,
                                            const TExteriorAirSets& sets, bool fillHidden) {
    SizeMasks(section);
    if (VisibilityMasks.empty()) {
        return;
    }
    CopyColumns(sets);
    WalkFromTheSides();
    if (fillHidden) {
        FillHiddenMasks();
    }
}

void TNormalsReport::CopyColumns(const TExteriorAirSets& sets) {
    for (int x = 0; x < MaskSizeX; ++x) {
        for (int y = 0; y < MaskSizeY; ++y) {
            // The walks look columns up at x * MaskSizeY + y, so the sets must come from a grid of
            // this size and number their columns the same way.
            UsedBits[sets.Index(x, y)] = sets.Used(x, y);
            MarkBits[sets.Index(x, y)] = sets.Marked(x, y);
        }
    }
}

void TNormalsReport::ReadColumns(const TVoxelSection& section) {
    TColumnBytes used{}, marked{}; // the bytes above the column stay 0
    for (int x = 0; x < MaskSizeX; ++x) {
        for (int y = 0; y < MaskSizeY; ++y) {
            const TVoxelPacked* column = section.Column(x, y);
            for (int z = 0; z < MaskSizeZ; ++z) {
                used[std::size_t(z)] = IsUsed(column[z]) ? 1 : 0;
                // A used voxel's flags can hold a face mask in bits 1 to 6; only bit 0 counts
                // here, so flags 0x21 give 1 and 0x22 give 0.
                marked[std::size_t(z)] = std::uint8_t((column[z] >> 24) & ExteriorMark);
            }
            UsedBits[std::size_t(x) * MaskSizeY + y] = BitsOfBytes(used);
            MarkBits[std::size_t(x) * MaskSizeY + y] = BitsOfBytes(marked);
        }
    }
}

void TNormalsReport::WalkFromTheSides() {
    const int sx = MaskSizeX, sy = MaskSizeY;
    // What the lines along x have met so far, per y.
    std::array<TColumnBits, 256> metFromFront{}, metFromBack{};
    for (int x = 0; x < sx; ++x) {
        // Lines along y stay within one x plane, so these two start empty for each x, while the
        // sets for lines along x last through the whole walk.
        TColumnBits metFromLeft{}, metFromRight{};
        for (int y = 0; y < sy; ++y) {
            const TColumnBits& used = UsedBits[std::size_t(x) * sy + y];
            // An empty column has no lowest or highest voxel to mark and would add nothing to the
            // met sets.
            if (!used.Any()) {
                continue;
            }
            std::uint8_t* masks = MasksOf(x, y);
            masks[used.Lowest()] |= SeenFromLowZ;
            masks[used.Highest()] |= SeenFromHighZ;
            // What remains is seen first at its z: with voxels at z 2 and 3 already met, a column
            // holding 3 and 4 gets the bit at 4 only.
            ForEachBit(AndNot(used, metFromLeft), [&](int z) { masks[z] |= SeenFromLowY; });
            ForEachBit(AndNot(used, metFromFront[std::size_t(y)]),
                       [&](int z) { masks[z] |= SeenFromLowX; });
            // Added after both tests, or the column would hide its own voxels.
            metFromLeft |= used;
            metFromFront[std::size_t(y)] |= used;
        }
        for (int y = sy - 1; y >= 0; --y) {
            const TColumnBits& used = UsedBits[std::size_t(x) * sy + y];
            std::uint8_t* masks = MasksOf(x, y);
            ForEachBit(AndNot(used, metFromRight), [&](int z) { masks[z] |= SeenFromHighY; });
            metFromRight |= used;
        }
    }
    // Needs its own pass over x, because a column can be judged from the back only once all
    // columns of higher x are in metFromBack.
    for (int x = sx - 1; x >= 0; --x) {
        for (int y = 0; y < sy; ++y) {
            const TColumnBits& used = UsedBits[std::size_t(x) * sy + y];
            std::uint8_t* masks = MasksOf(x, y);
            ForEachBit(AndNot(used, metFromBack[std::size_t(y)]),
                       [&](int z) { masks[z] |= SeenFromHighX; });
            metFromBack[std::size_t(y)] |= used;
        }
    }
}

// Inner voxels seen from no side take their mask from the ExteriorMark of their face
// neighbours. Only voxels with such a neighbour can end up with a mask, so only those are
// looked at.
void TNormalsReport::FillHiddenMasks() {
    const int sx = MaskSizeX, sy = MaskSizeY, sz = MaskSizeZ;
    // Voxels of the outer layer already have a mask, being first on a line from their own side.
    // Leaving them out also keeps the neighbour indexes below inside the grid and the right x
    // plane.
    const TColumnBits inner = BitRange(1, sz - 2);
    for (int x = 1; x < sx - 1; ++x) {
        for (int y = 1; y < sy - 1; ++y) {
            const std::size_t c = std::size_t(x) * sy + y;
            const TColumnBits& front = MarkBits[c - sy];
            const TColumnBits& back = MarkBits[c + sy];
            const TColumnBits& left = MarkBits[c - 1];
            const TColumnBits& right = MarkBits[c + 1];
            // Shifting lines the neighbour's mark up with the voxel: a mark at z 4 appears in
            // `below` at z 5 and in `above` at z 3.
            const TColumnBits below = ShiftedUp(MarkBits[c]);
            const TColumnBits above = ShiftedDown(MarkBits[c]);
            const TColumnBits candidates =
                UsedBits[c] & inner & (front | back | left | right | below | above);
            std::uint8_t* masks = MasksOf(x, y);
            ForEachBit(candidates, [&](int z) {
                if (masks[z] != 0) {
                    return;
                }
                // Marks at the front and above, for example, give 4 + 8 = 12.
                masks[z] = std::uint8_t(
                    (front.Test(z) ? SeenFromLowX : 0) | (left.Test(z) ? SeenFromLowY : 0) |
                    (below.Test(z) ? SeenFromLowZ : 0) | (back.Test(z) ? SeenFromHighX : 0) |
                    (right.Test(z) ? SeenFromHighY : 0) | (above.Test(z) ? SeenFromHighZ : 0));
            });
        }
    }
}

void TNormalsReport::ApplyNormalsTable(TVoxelSection& section) const {
    // The cell count alone would not do: grids of 2 x 3 x 4 and 4 x 3 x 2 both have 24 cells, but
    // in a different order.
    if (MaskSizeX != section.GridSizeX() || MaskSizeY != section.GridSizeY() ||
        MaskSizeZ != section.GridSizeZ() || VisibilityMasks.size() != section.Cells().size()) {
        return;
    }
    // A table file may replace entry 0; hidden voxels then take that normal too, and no cell can
    // be skipped by its mask.
    const bool leaveHidden = NormalTable[0] == LeaveAloneNormal;
    TSectionCells& cells = section.Cells();
    const auto apply = [&](std::size_t i) {
        const std::uint8_t mask = VisibilityMasks[i] & 63;
        if (IsUsed(cells[i]) && (mask != 0 || !leaveHidden)) {
            cells[i] = (cells[i] & ~TVoxelPacked(0xFF)) | NormalTable[mask];
        }
    };
    std::size_t i = 0;
    if (leaveHidden) {
        // Only voxels with a mask change, and those lie on the surface: eight masks at a
        // time pass by while they are all 0.
        for (; i + 8 <= cells.size(); i += 8) {
            std::uint64_t eight;
            std::memcpy(&eight, VisibilityMasks.data() + i, sizeof eight);
            if (eight != 0) {
                for (std::size_t k = i; k < i + 8; ++k) {
                    apply(k);
                }
            }
        }
    }
    // Takes the cells left after the last full eight (96 to 99 of 100), or the whole grid when
    // mask 0 also has a normal.
    for (; i < cells.size(); ++i) {
        apply(i);
    }
}

void RunOstmerNormals(TVoxelSection& section, const std::string& onormalsPath) {
    TNormalsReport report;
    const TFileResult read = report.LoadNormalsTable(onormalsPath);
    if (!read) {
        throw TNormalsTableRefused(read.Message);
    }
    RunOstmerNormals(section, report);
}

void RunOstmerNormals(TVoxelSection& section, TNormalsReport& report) {
    report.SizeMasks(section);
    // Must precede the visibility masks, whose hidden fill reads the exterior marks this leaves.
    // Without sets to copy, the columns are read from the grid instead.
    const std::optional<TExteriorAirSets> sets = ComputeFaceMasksKeepingSets(section);
    if (sets) {
        report.ComputeVisibilityMasks(section, *sets, true);
    } else {
        report.ComputeVisibilityMasks(section, true);
    }
    report.ApplyNormalsTable(section);
    section.Tailer.NormalsMode = NormalsModeTiberianSun;
}

} // namespace quolm
