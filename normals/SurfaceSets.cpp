// Face masks and enclosed voxels from the flooded bit sets: each column's answers come from a
// few operations on its own sets and its neighbours', and the grid is written once.

#include "normals/ColumnBytes.h"
#include "normals/ExteriorAirSets.h"
#include "normals/SurfaceAnalysis.h"

namespace quolm {

namespace {

// Cells marked without a break from the top of the column down.
int MarkedFromTop(const TColumnBits& marked, int sizeZ) {
    int n = 0;
    while (n < sizeZ && marked.Test(sizeZ - 1 - n)) {
        ++n;
    }
    return n;
}

void WriteFlags(TVoxelSection& section, int x, int y, const TColumnBytes& flags) {
    TVoxelPacked* column = section.Column(x, y);
    for (int z = 0; z < section.GridSizeZ(); ++z) {
        column[z] = (column[z] & ~FlagsBits) | (TVoxelPacked(flags[std::size_t(z)]) << 24);
    }
}

} // namespace

void WriteFaceMasks(TVoxelSection& section, const TExteriorAirSets& sets) {
    const int sx = sets.SizeX, sy = sets.SizeY, sz = sets.SizeZ;
    TColumnBits bottom{}, top{}; // beyond the column's ends is open
    bottom.Set(0);
    top.Set(sz - 1);
    for (int x = 0; x < sx; ++x) {
        for (int y = 0; y < sy; ++y) {
            const TColumnBits used = sets.Used(x, y);
            const TColumnBits& marked = sets.Marked(x, y);
            // A face is open where the neighbour is exterior air or outside the grid.
            const TColumnBits front = used & (x > 0 ? sets.Marked(x - 1, y) : sets.Range);
            const TColumnBits back = used & (x < sx - 1 ? sets.Marked(x + 1, y) : sets.Range);
            const TColumnBits left = used & (y > 0 ? sets.Marked(x, y - 1) : sets.Range);
            const TColumnBits right = used & (y < sy - 1 ? sets.Marked(x, y + 1) : sets.Range);
            const TColumnBits below = used & (ShiftedUp(marked) | bottom);
            const TColumnBits above = used & (ShiftedDown(marked) | top);

            // Without FRONT and BACK both, the reductions only drop RIGHT beside LEFT and
            // BOTTOM beside TOP.
            TColumnBytes flags;
            BitsToBytes(marked, ExteriorMark, flags);
            OrBitsIntoBytes(left, FaceLeft, flags);
            OrBitsIntoBytes(AndNot(right, left), FaceRight, flags);
            OrBitsIntoBytes(above, FaceTop, flags);
            OrBitsIntoBytes(AndNot(below, above), FaceBottom, flags);
            OrBitsIntoBytes(front, FaceFront, flags);
            OrBitsIntoBytes(back, FaceBack, flags);

            // With both, the subtraction depends on the column: those few voxels one by one.
            const TColumnBits frontAndBack = front & back;
            if (frontAndBack.Any()) {
                const int fromBottom = marked.SetFromBottom(), fromTop = MarkedFromTop(marked, sz);
                ForEachBit(frontAndBack, [&](int z) {
                    const int raw = FaceFront | FaceBack | (left.Test(z) ? FaceLeft : 0) |
                                    (right.Test(z) ? FaceRight : 0) |
                                    (above.Test(z) ? FaceTop : 0) |
                                    (below.Test(z) ? FaceBottom : 0);
                    flags[std::size_t(z)] = ReduceFaceMask(
                        std::uint8_t(raw), FrontBackCorrectionFor(fromBottom, fromTop, z, sz));
                });
            }
            WriteFlags(section, x, y, flags);
        }
    }
}

// The 27 positions around a cell lie in the grid and carry no mark: no mark in the nine
// columns around, one cell below, at or one above.
TColumnBits EnclosedCells(const TExteriorAirSets& sets, int x, int y) {
    if (x < 1 || y < 1 || x > sets.SizeX - 2 || y > sets.SizeY - 2) {
        return TColumnBits{};
    }
    TColumnBits near{};
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            near |= sets.Marked(x + i, y + j);
        }
    }
    return AndNot(sets.Inner, near | ShiftedUp(near) | ShiftedDown(near));
}

} // namespace quolm
