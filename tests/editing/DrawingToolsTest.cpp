#include <gtest/gtest.h>
#include <vector>

#include "editing/DrawingTools.h"

namespace quolm {
namespace {

const TVoxelUnpacked Ink{99, 7, 0, 1};

// Whole words are compared, so a cell with the right colour but another normal isn't counted.
int CountWords(const TVoxelSection& s, TVoxelPacked word) {
    int n = 0;
    for (TVoxelPacked w : s.Cells()) {
        n += w == word ? 1 : 0;
    }
    return n;
}

TEST(DrawRectangle, PlaneComesFromTheSharedCoordinate) {
    struct Case {
        const char* What;
        int C[6];
        bool Filled;
        int Cells;
    };
    // C holds the two corners, x, y, z each. The first outline spans y 3 to 7 and z 5 to 9: 25
    // cells less the inner 3 x 3 leave 16. Corners that share no coordinate define no plane, so
    // nothing is drawn and the call returns false.
    const Case cases[] = {
        // X shared: plane X = 2, the cells with y in {3, 7} or z in {5, 9}.
        {"outline across X", {2, 3, 5, 2, 7, 9}, false, 5 * 5 - 3 * 3},
        {"filled across X", {2, 3, 5, 2, 7, 9}, true, 25},
        {"Y and Z shared: one row along X", {1, 4, 4, 6, 4, 4}, false, 6},
        {"single cell", {3, 3, 3, 3, 3, 3}, false, 1},
        {"corners apart on every axis", {1, 1, 1, 2, 2, 2}, true, 0},
    };
    for (const Case& c : cases) {
        TVoxelSection s("S", 0, 10, 10, 10);
        const bool drawn =
            DrawRectangle(s, c.C[0], c.C[1], c.C[2], c.C[3], c.C[4], c.C[5], Ink, c.Filled);
        EXPECT_EQ(drawn, c.Cells > 0) << c.What;
        EXPECT_EQ(CountWords(s, PackVoxel(Ink)), c.Cells) << c.What;
    }
    TVoxelSection s("S", 0, 10, 10, 10);
    // The corners come in descending order here, and the same outline must result.
    DrawRectangle(s, 2, 7, 9, 2, 3, 5, Ink, false);
    EXPECT_TRUE(s.GetVoxel(2, 3, 6).Used);
    EXPECT_TRUE(s.GetVoxel(2, 5, 9).Used);
    EXPECT_FALSE(s.GetVoxel(2, 5, 6).Used);
}

// Corners beyond the section (the issue's: a corner of a larger section) reach no cell outside
// it: the part of the rectangle inside is drawn, the rest left out, and nothing throws.
TEST(DrawRectangle, CellsOutsideTheSectionAreLeftOut) {
    struct Case {
        const char* What;
        int C[6];
        bool Filled;
        int Cells;
    };
    const Case cases[] = {
        // An 8 x 4 x 13 section: the corners (26, 28, 10) and (4, 0, 10).
        {"outline from far outside", {26, 28, 10, 4, 0, 10}, false, 4 + 3},
        {"filled from far outside", {26, 28, 10, 4, 0, 10}, true, 4 * 4},
        {"both corners outside", {-3, -3, 2, 20, 20, 2}, false, 0},
        {"filled across the whole slice", {-3, -3, 2, 20, 20, 2}, true, 8 * 4},
        {"the plane itself outside", {1, 1, 13, 3, 3, 13}, true, 0},
    };
    for (const Case& c : cases) {
        TVoxelSection s("S", 0, 8, 4, 13);
        bool drawn = false;
        EXPECT_NO_THROW(
            drawn = DrawRectangle(s, c.C[0], c.C[1], c.C[2], c.C[3], c.C[4], c.C[5], Ink, c.Filled))
            << c.What;
        EXPECT_TRUE(drawn) << c.What;
        EXPECT_EQ(CountWords(s, PackVoxel(Ink)), c.Cells) << c.What;
    }
}

TEST(PaintBrush, FootprintsAndClampingAtTheEdges) {
    // Footprint cells by brush size: size 3 is a diamond of the cells at most two steps from the
    // centre.
    const int cells[4] = {1, 5, 9, 13};
    for (int size = 0; size < 4; ++size) {
        for (int depth = 0; depth < 3; ++depth) {
            TVoxelSection s("S", 0, 9, 9, 9);
            PaintBrush(s, 4, 4, 4, depth, size, Ink);
            EXPECT_EQ(CountWords(s, PackVoxel(Ink)), cells[size]) << size << " " << depth;
            for (int k = -4; k <= 4; ++k) {
                int p[3] = {4, 4, 4};
                p[depth] += k == 0 ? 1 : k; // nothing leaves the slice
                // k = 0 is left out because the centre's own slice holds the paint.
                if (p[depth] >= 0 && p[depth] < 9 && k != 0) {
                    EXPECT_FALSE(s.GetVoxel(p[0], p[1], p[2]).Used);
                }
            }
        }
    }
    // The largest brush at a corner of the slice paints the 6 footprint cells inside it.
    TVoxelSection s("S", 0, 5, 5, 5);
    // In x and y from the corner, (2, 0) is two steps away and painted; (2, 1) is three and not.
    PaintBrush(s, 0, 0, 2, 2, 3, Ink);
    EXPECT_EQ(CountWords(s, PackVoxel(Ink)), 6);
    EXPECT_TRUE(s.GetVoxel(2, 0, 2).Used);
    EXPECT_TRUE(s.GetVoxel(1, 1, 2).Used);
    EXPECT_FALSE(s.GetVoxel(2, 1, 2).Used);
}

// The fill as a direction-mask walk on an unbounded stack, cell for cell as the editor has
// always described it.
void ReferenceFill(TVoxelSection& s, int x, int y, int z, const TVoxelUnpacked& value, int depth) {
    // Mask holds the directions still to be tried from cell P.
    struct Entry {
        int Mask, P[3];
    };
    // The two axes that span the slice: depth 1 gives x and z. Bits 0 and 1 step down and up along
    // a, bits 2 and 3 along b.
    const int a = depth == 0 ? 1 : 0, b = depth == 2 ? 1 : 2;
    // For each bit, the mask of the step straight back, which a new entry leaves out.
    const int opposite[4] = {2, 1, 8, 4};
    std::vector<std::uint8_t> visited(s.Cells().size(), 0);
    // Read before the seed is painted, or the walk would look for the ink's colour.
    const std::uint8_t seed = s.GetVoxel(x, y, z).Colour;
    s.SetVoxel(x, y, z, value);
    std::vector<Entry> stack{{15, {x, y, z}}};
    while (!stack.empty()) {
        Entry& top = stack.back();
        int bit = 0;
        while (bit < 4 && !(top.Mask & (1 << bit))) {
            ++bit;
        }
        if (bit == 4) {
            stack.pop_back();
            continue;
        }
        top.Mask &= ~(1 << bit);
        // A copy, because the push_back below may move the stack's storage and leave top dangling.
        int n[3] = {top.P[0], top.P[1], top.P[2]};
        n[bit < 2 ? a : b] += bit % 2 ? 1 : -1;
        if (!s.InGrid(n[0], n[1], n[2]) || s.GetVoxel(n[0], n[1], n[2]).Colour != seed) {
            continue;
        }
        s.SetVoxel(n[0], n[1], n[2], value);
        const std::size_t index =
            (std::size_t(n[0]) * s.YSize() + std::size_t(n[1])) * s.ZSize() + std::size_t(n[2]);
        // When the ink has the seed's colour, painted cells still match; without this mark they
        // would be pushed again and again.
        if (!visited[index]) {
            visited[index] = 1;
            stack.push_back({15 & ~opposite[bit], {n[0], n[1], n[2]}});
        }
    }
}

TEST(FloodFillSlice, FillsTheSameCellsAsTheMaskWalk) {
    std::uint32_t state = 12345;
    // The high 16 bits are used because the low bits of such a generator repeat quickly.
    auto next = [&] { return (state = state * 1664525u + 1013904223u) >> 16; };
    for (int round = 0; round < 12; ++round) {
        const int depth = round % 3;
        TVoxelSection a("A", 0, 13, 11, 9), b("B", 0, 13, 11, 9);
        for (TVoxelPacked& w : a.Cells()) {
            const std::uint32_t r = next();
            // Colours 0 and 1 only, some used, so regions wind and mix empty and used cells.
            w = PackVoxel(
                {std::uint8_t(r % 3 == 0), std::uint8_t(r >> 4), 0, std::uint8_t(r % 5 == 0)});
        }
        b.Cells() = a.Cells();
        // Rounds 0, 4 and 8 paint with colour 0, which the seed may already have, and fall on
        // depths 0, 1 and 2.
        const TVoxelUnpacked value{std::uint8_t(round % 4 == 0 ? 0 : 42), 3, 0, 1};
        FloodFillSlice(a, 6, 5, 4, value, depth);
        ReferenceFill(b, 6, 5, 4, value, depth);
        EXPECT_EQ(a.Cells(), b.Cells()) << "round " << round;
    }
}

TEST(FloodFillSlice, WholeLargestSliceAndBoundaries) {
    TVoxelSection s("S", 0, 255, 255, 3);
    // A serpentine wall in slice z = 1 makes a corridor that a deep walk must follow.
    for (int x = 0; x < 255; x += 2) {
        for (int y = 0; y < 255; ++y) {
            // Each wall has one gap, at alternate ends: x = 2 opens at y = 0, x = 4 at y = 254.
            // The fill must run the full height between walls.
            const bool gap = (x / 2) % 2 ? y == 0 : y == 254;
            if (x % 4 == 1 || x % 4 == 3) {
                continue;
            }
            if (x > 0 && !gap) {
                s.SetVoxel(x, y, 1, {200, 0, 0, 1});
            }
        }
    }
    s.SetVoxel(0, 0, 0, {5, 0, 0, 1}); // another slice: never changes
    FloodFillSlice(s, 1, 1, 1, Ink, 2);
    int filled = 0, walls = 0;
    for (int x = 0; x < 255; ++x) {
        for (int y = 0; y < 255; ++y) {
            const TVoxelUnpacked v = s.GetVoxel(x, y, 1);
            filled += v == Ink ? 1 : 0;
            walls += v.Colour == 200 ? 1 : 0;
        }
    }
    // Any cell the fill missed would be neither ink nor wall and make the sum fall short of
    // 65,025.
    EXPECT_EQ(filled + walls, 255 * 255);
    EXPECT_EQ(s.GetVoxel(0, 0, 0).Colour, 5);
    EXPECT_FALSE(s.GetVoxel(1, 1, 0).Used);
    EXPECT_FALSE(s.GetVoxel(1, 1, 2).Used);

    // Empty cells of colour 0 and used voxels of colour 0 form one region.
    TVoxelSection t("T", 0, 4, 4, 1);
    t.SetVoxel(1, 1, 0, {0, 9, 0, 1});
    t.SetVoxel(2, 0, 0, {8, 0, 0, 1});
    FloodFillSlice(t, 0, 0, 0, {0, 4, 0, 1}, 2); // same colour as the seed: still ends
    EXPECT_EQ(t.GetVoxel(1, 1, 0), (TVoxelUnpacked{0, 4, 0, 1}));
    EXPECT_EQ(t.GetVoxel(3, 3, 0), (TVoxelUnpacked{0, 4, 0, 1}));
    EXPECT_EQ(t.GetVoxel(2, 0, 0).Colour, 8);
}

} // namespace
} // namespace quolm
