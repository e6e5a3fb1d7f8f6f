// The surface analysis cell by cell, for when the bit sets' memory cannot be had: slower, the
// same results.

#include "normals/SurfaceByCells.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "normals/ExteriorAir.h"

namespace quolm {

namespace {

inline bool IsMarked(TVoxelPacked cell) {
    return (cell & ExteriorMarkBit) != 0;
}

// An open neighbour: outside the grid (no column), or exterior air.
inline bool IsOpen(const TVoxelPacked* column, int z) {
    return column == nullptr || (!IsUsed(column[z]) && IsMarked(column[z]));
}

// How far the marks reach into a column from its two ends: enough to answer, for every z at
// once, whether everything below or above z is exterior air.
struct TColumnExterior {
    int MarkedFromBottom = 0; // cells 0 .. MarkedFromBottom - 1 carry ExteriorMark
    int MarkedFromTop = 0;    // the top MarkedFromTop cells carry it
};

TColumnExterior MeasureColumnExterior(const TVoxelPacked* column, int sizeZ) {
    TColumnExterior c;
    while (c.MarkedFromBottom < sizeZ && IsMarked(column[c.MarkedFromBottom])) {
        ++c.MarkedFromBottom;
    }
    while (c.MarkedFromTop < sizeZ && IsMarked(column[sizeZ - 1 - c.MarkedFromTop])) {
        ++c.MarkedFromTop;
    }
    return c;
}

int CorrectionFor(const TColumnExterior& c, int z, int sizeZ) {
    return FrontBackCorrectionFor(c.MarkedFromBottom, c.MarkedFromTop, z, sizeZ);
}

bool ColumnHasVoxel(const TVoxelPacked* column, int sizeZ) {
    return std::any_of(column, column + sizeZ, [](TVoxelPacked c) { return IsUsed(c); });
}

} // namespace

int RemoveRedundantByCells(TVoxelSection& section) {
    MarkExteriorAirByPasses(section);
    const int sx = section.GridSizeX(), sy = section.GridSizeY(), sz = section.GridSizeZ();
    std::array<std::uint8_t, 256> enclosed{};
    int removed = 0;
    for (int x = 1; x < sx - 1; ++x) {
        for (int y = 1; y < sy - 1; ++y) {
            TVoxelPacked* column = section.Column(x, y);
            if (!ColumnHasVoxel(column, sz)) {
                continue;
            }
            FindEnclosedInColumn(section, x, y, enclosed.data());
            for (int z = 1; z < sz - 1; ++z) {
                if (enclosed[std::size_t(z)] && IsUsed(column[z])) {
                    column[z] &= ~UsedMask; // colour, normal and flags stay
                    ++removed;
                }
            }
        }
    }
    return removed;
}

void ComputeFaceMasksByCells(TVoxelSection& section) {
    MarkExteriorAirByPasses(section);
    const int sx = section.GridSizeX(), sy = section.GridSizeY(), sz = section.GridSizeZ();
    for (int x = 0; x < sx; ++x) {
        for (int y = 0; y < sy; ++y) {
            TVoxelPacked* column = section.Column(x, y);
            const TVoxelPacked* front = x > 0 ? section.Column(x - 1, y) : nullptr;
            const TVoxelPacked* back = x < sx - 1 ? section.Column(x + 1, y) : nullptr;
            const TVoxelPacked* left = y > 0 ? section.Column(x, y - 1) : nullptr;
            const TVoxelPacked* right = y < sy - 1 ? section.Column(x, y + 1) : nullptr;
            bool measured = false; // the column's marks are measured once, when first needed
            TColumnExterior exterior;
            for (int z = 0; z < sz; ++z) {
                const TVoxelPacked cell = column[z];
                if (!IsUsed(cell)) {
                    continue;
                }
                std::uint8_t mask = std::uint8_t(cell >> 24);
                mask |= IsOpen(front, z) ? FaceFront : 0;
                mask |= IsOpen(back, z) ? FaceBack : 0;
                mask |= IsOpen(left, z) ? FaceLeft : 0;
                mask |= IsOpen(right, z) ? FaceRight : 0;
                mask |= z == 0 || IsOpen(column, z - 1) ? FaceBottom : 0;
                mask |= z == sz - 1 || IsOpen(column, z + 1) ? FaceTop : 0;
                int correction = 0;
                if ((mask & FaceFront) && (mask & FaceBack)) {
                    if (!measured) {
                        exterior = MeasureColumnExterior(column, sz);
                        measured = true;
                    }
                    correction = CorrectionFor(exterior, z, sz);
                }
                mask = ReduceFaceMask(mask, correction);
                column[z] = (cell & ~FlagsBits) | (TVoxelPacked(mask) << 24);
            }
        }
    }
}

int FrontBackCorrection(const TVoxelSection& section, int x, int y, int z) {
    if (!section.InGrid(x, y, z)) {
        throw std::out_of_range("Range check error: voxel (" + std::to_string(x) + ", " +
                                std::to_string(y) + ", " + std::to_string(z) +
                                ") lies outside the section");
    }
    const int sz = section.GridSizeZ();
    return CorrectionFor(MeasureColumnExterior(section.Column(x, y), sz), z, sz);
}

} // namespace quolm
