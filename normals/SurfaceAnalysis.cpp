/*
 * Works out which voxels touch the air around a model and which are buried in it. Each operation
 * starts by flooding the exterior air; if that yields column sets, the work runs on them,
 * otherwise a cell-by-cell routine takes over for a grid that has cells.
 */
#include "normals/SurfaceAnalysis.h"

#include <algorithm>
#include <array>
#include <optional>

#include "normals/ColumnBytes.h"
#include "normals/ExteriorAir.h"
#include "normals/ExteriorAirSets.h"
#include "normals/SurfaceByCells.h"

namespace quolm {

namespace {

inline bool IsMarked(TVoxelPacked cell) {
    return (cell & ExteriorMarkBit) != 0;
}

} // namespace

int FrontBackCorrectionFor(int markedFromBottom, int markedFromTop, int z, int sizeZ) {
    // A run of z marked cells from the bottom covers exactly cells 0 to z - 1. This test comes
    // first, so 16 wins when both ends are open.
    if (markedFromBottom >= z) {
        return 16; // everything below is exterior (also at z = 0)
    }
    if (markedFromTop >= sizeZ - 1 - z) {
        return 8; // everything above is exterior (also in the top layer)
    }
    // Neither side is fully open, so the half decides: with sizeZ 10 the limit is 4, giving 16 at
    // z 4 and 8 at z 3.
    return z >= (sizeZ - 1) / 2 ? 16 : 8;
}

void ClearVoxelFlags(TVoxelSection& section) {
    for (TVoxelPacked& cell : section.Cells()) {
        cell &= ~FlagsBits;
    }
}

bool IsEnclosedVoxel(const TVoxelSection& section, int x, int y, int z) {
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            for (int k = -1; k <= 1; ++k) {
                // The grid test guards the read after it, and a position beyond the edge counts as
                // open.
                if (!section.InGrid(x + i, y + j, z + k) ||
                    IsMarked(section.Word(x + i, y + j, z + k))) {
                    return false;
                }
            }
        }
    }
    return true;
}

// The marks of the nine columns around (x, y) are gathered per z first; then each z needs
// only the gathered words of z - 1, z and z + 1.
void FindEnclosedInColumn(const TVoxelSection& section, int x, int y, std::uint8_t* enclosed) {
    const int sx = section.GridSizeX(), sy = section.GridSizeY(), sz = section.GridSizeZ();
    // Cleared before the early return, so outer columns and grids too thin to have an inside
    // report all zeros.
    std::fill(enclosed, enclosed + std::max(sz, 0), std::uint8_t(0));
    if (x < 1 || y < 1 || x > sx - 2 || y > sy - 2 || sz < 3) {
        return;
    }
    std::array<TVoxelPacked, 256> gathered{};
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            const TVoxelPacked* column = section.Column(x + i, y + j);
            for (int z = 0; z < sz; ++z) {
                gathered[std::size_t(z)] |= column[z];
            }
        }
    }
    for (int z = 1; z < sz - 1; ++z) {
        // The mark bit is set here if any of the block's 27 cells carries it; the other bits are a
        // meaningless mixture.
        const TVoxelPacked around =
            gathered[std::size_t(z - 1)] | gathered[std::size_t(z)] | gathered[std::size_t(z + 1)];
        enclosed[z] = IsMarked(around) ? 0 : 1;
    }
}

int RemoveRedundantVoxels(TVoxelSection& section) {
    const std::optional<TExteriorAirSets> sets = FloodExteriorAir(section);
    if (!sets) {
        return section.CellCount() == 0 ? 0 : RemoveRedundantByCells(section);
    }
    // Enclosure is judged from the sets, not the changing grid, so removing one voxel never
    // exposes another.
    int removed = 0;
    for (int x = 0; x < sets->SizeX; ++x) {
        for (int y = 0; y < sets->SizeY; ++y) {
            // Per cell: bit 0 its mark, bit 1 "remove": an enclosed voxel.
            const TColumnBits remove = EnclosedCells(*sets, x, y) & sets->Used(x, y);
            removed += remove.Count();
            TColumnBytes flags;
            BitsToBytes(sets->Marked(x, y), ExteriorMark, flags);
            OrBitsIntoBytes(remove, 2, flags);
            TVoxelPacked* column = section.Column(x, y);
            for (int z = 0; z < sets->SizeZ; ++z) {
                const TVoxelPacked b = flags[std::size_t(z)];
                // b = 2 clears bit 16, the used bit, and b = 1 sets the mark in bit 24. Both never
                // occur together, since an enclosed voxel has no mark in its block.
                column[z] = (column[z] & ~FlagsBits & ~((b >> 1) << 16)) | ((b & 1) << 24);
            }
        }
    }
    return removed; // colour, normal and flags (0) of the removed voxels stay
}

std::uint8_t ReduceFaceMask(std::uint8_t mask, int frontBackCorrection) {
    // FRONT and BACK alone are 96: less 16 leaves 80, BACK and BOTTOM; less 8 leaves 88, BACK,
    // BOTTOM and TOP.
    if ((mask & FaceFront) && (mask & FaceBack)) {
        mask = std::uint8_t(mask - frontBackCorrection); // may borrow from FRONT
    }
    if ((mask & FaceLeft) && (mask & FaceRight)) {
        mask = std::uint8_t(mask - FaceRight);
    }
    // Has to follow the first subtraction, which can itself set these bits: the 88 above becomes
    // 72, BACK and TOP.
    if ((mask & FaceTop) && (mask & FaceBottom)) {
        mask = std::uint8_t(mask - FaceBottom);
    }
    return mask;
}

std::optional<TExteriorAirSets> ComputeFaceMasksKeepingSets(TVoxelSection& section) {
    std::optional<TExteriorAirSets> sets = FloodExteriorAir(section);
    if (sets) {
        WriteFaceMasks(section, *sets);
    } else if (section.CellCount() != 0) {
        ComputeFaceMasksByCells(section);
    }
    return sets;
}

void ComputeFaceMasks(TVoxelSection& section) {
    ComputeFaceMasksKeepingSets(section);
}

} // namespace quolm
