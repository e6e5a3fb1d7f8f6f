#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

#include "NormalsTestUtil.h"
#include "ReferenceAnalysis.h"
#include "normals/SurfaceAnalysis.h"

namespace quolm {
namespace {

using test::FillAll;
using test::FillBox;
using test::Voxel;

struct TRedundantCase {
    const char* Name;
    std::array<int, 3> Size;
    std::function<void(TVoxelSection&)> Build;
    int Removed;
};

void PrintTo(const TRedundantCase& c, std::ostream* os) {
    *os << c.Name;
}

void Empty(TVoxelSection& s, int x, int y, int z) {
    s.SetVoxel(x, y, z, TVoxelUnpacked{});
}

class RemoveRedundantVoxelsCases : public ::testing::TestWithParam<TRedundantCase> {};

TEST_P(RemoveRedundantVoxelsCases, RemovesTheEnclosedVoxels) {
    const TRedundantCase& c = GetParam();
    TVoxelSection s("S", 0, c.Size[0], c.Size[1], c.Size[2]);
    c.Build(s);
    TVoxelSection reference("R", 0, c.Size[0], c.Size[1], c.Size[2]);
    reference.Cells() = s.Cells();
    EXPECT_EQ(RemoveRedundantVoxels(s), c.Removed);
    EXPECT_EQ(test::ReferenceRemoveRedundantVoxels(reference), c.Removed);
    EXPECT_EQ(s.Cells(), reference.Cells());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RemoveRedundantVoxelsCases,
    ::testing::Values(
        // No air at all: nothing is marked, the inner 3 x 3 x 3 block goes.
        TRedundantCase{"solid_5", {5, 5, 5}, [](TVoxelSection& s) { FillAll(s); }, 27},
        TRedundantCase{"block_in_air",
                       {7, 7, 7},
                       [](TVoxelSection& s) {
                           FillBox(s, {2, 2, 2}, {4, 4, 4});
                       },
                       1},
        // Walls two thick around a closed cavity: the inner wall layer, 8^3 - 6^3 voxels.
        TRedundantCase{"hollow_cube",
                       {12, 12, 12},
                       [](TVoxelSection& s) {
                           FillBox(s, {1, 1, 1}, {10, 10, 10});
                           FillBox(s, {3, 3, 3}, {8, 8, 8}, TVoxelUnpacked{});
                       },
                       296},
        // Air touching the outside only at a corner stays unmarked and hides the voxels
        // around it; only the empty cell itself is not removed.
        TRedundantCase{"corner_gap",
                       {5, 5, 5},
                       [](TVoxelSection& s) {
                           FillAll(s);
                           Empty(s, 0, 0, 0);
                           Empty(s, 1, 1, 1);
                       },
                       26},
        // Along an edge: (0, 0, 2) is exterior and keeps its three inner neighbours.
        TRedundantCase{"edge_gap",
                       {5, 5, 5},
                       [](TVoxelSection& s) {
                           FillAll(s);
                           Empty(s, 0, 0, 2);
                           Empty(s, 1, 1, 2);
                       },
                       24},
        TRedundantCase{"one_thick_x", {1, 6, 6}, [](TVoxelSection& s) { FillAll(s); }, 0},
        TRedundantCase{"one_thick_y", {6, 1, 6}, [](TVoxelSection& s) { FillAll(s); }, 0},
        TRedundantCase{"one_thick_z", {6, 6, 1}, [](TVoxelSection& s) { FillAll(s); }, 0},
        TRedundantCase{"two_thick_x", {2, 6, 6}, [](TVoxelSection& s) { FillAll(s); }, 0},
        TRedundantCase{"two_thick_y", {6, 2, 6}, [](TVoxelSection& s) { FillAll(s); }, 0},
        TRedundantCase{"two_thick_z", {6, 6, 2}, [](TVoxelSection& s) { FillAll(s); }, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(RemoveRedundantVoxels, LeavesWallsOneThickAroundAClosedCavity) {
    TVoxelSection s("S", 0, 12, 12, 12);
    FillBox(s, {1, 1, 1}, {10, 10, 10});
    FillBox(s, {3, 3, 3}, {8, 8, 8}, TVoxelUnpacked{});
    RemoveRedundantVoxels(s);
    for (int x = 0; x < 12; ++x) {
        for (int y = 0; y < 12; ++y) {
            for (int z = 0; z < 12; ++z) {
                const bool inCube = x >= 1 && x <= 10 && y >= 1 && y <= 10 && z >= 1 && z <= 10;
                const bool outerWall =
                    inCube && (x == 1 || x == 10 || y == 1 || y == 10 || z == 1 || z == 10);
                ASSERT_EQ(s.GetVoxel(x, y, z).Used != 0, outerWall) << x << " " << y << " " << z;
            }
        }
    }
}

TEST(RemoveRedundantVoxels, EmptiesTheCellButKeepsColourAndNormal) {
    TVoxelSection s("S", 0, 3, 3, 3);
    FillAll(s, Voxel(5, 6));
    s.SetVoxel(1, 1, 1, Voxel(77, 88));
    EXPECT_EQ(RemoveRedundantVoxels(s), 1);
    EXPECT_EQ(s.GetVoxel(1, 1, 1), (TVoxelUnpacked{77, 88, 0, 0}));
    EXPECT_EQ(RemoveRedundantVoxels(s), 0); // a second run finds nothing more
}

TEST(RemoveRedundantVoxels, AgreesWithTheLiteralScanOnRandomGrids) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        TVoxelSection s("S", 0, 9 + int(seed % 4), 10, 8 + int(seed % 3));
        test::FillRandom(s, seed, 55 + int(seed) * 3);
        TVoxelSection reference("R", 0, s.XSize(), s.YSize(), s.ZSize());
        reference.Cells() = s.Cells();
        EXPECT_EQ(RemoveRedundantVoxels(s), test::ReferenceRemoveRedundantVoxels(reference));
        EXPECT_EQ(s.Cells(), reference.Cells()) << "seed " << seed;
    }
}

TEST(IsEnclosedVoxel, NeedsTheWholeBlockInsideTheGridAndUnmarked) {
    TVoxelSection s("S", 0, 5, 5, 5);
    FillAll(s);
    MarkExteriorAir(s);
    EXPECT_FALSE(IsEnclosedVoxel(s, 0, 2, 2)); // outer layer
    EXPECT_FALSE(IsEnclosedVoxel(s, 2, 2, 4));
    EXPECT_TRUE(IsEnclosedVoxel(s, 1, 1, 1));
    EXPECT_TRUE(IsEnclosedVoxel(s, 3, 3, 3));
    s.SetVoxel(0, 0, 0, {0, 0, ExteriorMark, 0}); // a mark at the corner only
    EXPECT_FALSE(IsEnclosedVoxel(s, 1, 1, 1));
    EXPECT_TRUE(IsEnclosedVoxel(s, 2, 1, 1));
}

TEST(ComputeFaceMasks, SingleFloatingVoxelKeepsLeftTopFrontBack) {
    TVoxelSection s("S", 0, 7, 7, 7);
    s.SetVoxel(3, 3, 3, Voxel(1, 0));
    ComputeFaceMasks(s);
    // 0x7E, minus 16 (below is all exterior), minus RIGHT.
    EXPECT_EQ(s.GetVoxel(3, 3, 3).Flags, 0x6A);
    EXPECT_EQ(s.GetVoxel(0, 0, 0).Flags, ExteriorMark);
}

// A wall one voxel thick across x: every voxel of its middle row sees air in front and behind
// and voxels on the other four sides, except at the ends of its column.
TEST(ComputeFaceMasks, FrontAndBackOnlyDependOnTheHalfOfTheColumn) {
    TVoxelSection s("S", 0, 5, 3, 7);
    FillBox(s, {2, 0, 0}, {2, 2, 6});
    ComputeFaceMasks(s);
    const std::uint8_t expected[7] = {
        0x60, // 0x70 (BOTTOM open), below all exterior: - 16
        0x48, // lower half: 0x60 - 8 = 0x58 (BOTTOM and TOP), then BOTTOM dropped
        0x48, //
        0x50, // upper half, from (7 - 1) div 2 = 3 on: 0x60 - 16, BACK and BOTTOM
        0x50, //
        0x50, //
        0x60, // 0x68 (TOP open), above all exterior: - 8
    };
    for (int z = 0; z < 7; ++z) {
        EXPECT_EQ(s.GetVoxel(2, 1, z).Flags, expected[z]) << "z " << z;
    }
}

TEST(ComputeFaceMasks, AgreesWithTheLiteralScanOnRandomGrids) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        TVoxelSection s("S", 0, 8 + int(seed % 5), 9, 10 - int(seed % 4));
        test::FillRandom(s, seed * 7, 10 + int(seed) * 6);
        TVoxelSection reference("R", 0, s.XSize(), s.YSize(), s.ZSize());
        reference.Cells() = s.Cells();
        ComputeFaceMasks(s);
        test::ReferenceComputeFaceMasks(reference);
        EXPECT_EQ(s.Cells(), reference.Cells()) << "seed " << seed;
    }
}

TEST(ReduceFaceMask, SubtractsInsteadOfClearing) {
    struct TCase {
        int Mask, Correction, Reduced;
    } cases[] = {
        {0x7E, 16, 0x6A}, // BOTTOM cleared, then RIGHT
        {0x60, 16, 0x50}, // FRONT replaced by BOTTOM
        {0x60, 8, 0x48},  // FRONT replaced by BOTTOM and TOP, then BOTTOM dropped
        {0x68, 8, 0x60},  // TOP cleared: FRONT and BACK stay
        {0x06, 16, 0x02}, // LEFT and RIGHT: RIGHT dropped
        {0x18, 16, 0x08}, // TOP and BOTTOM: BOTTOM dropped
        {0x22, 16, 0x22}, // no pair
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(ReduceFaceMask(std::uint8_t(c.Mask), c.Correction), c.Reduced) << c.Mask;
    }
}

// Columns written as text from z = 0 up: '#' voxel, 'e' exterior air, '.' other air.
TEST(FrontBackCorrection, FollowsTheMarksAlongTheColumn) {
    struct TCase {
        const char* Column;
        int Z, Correction;
    } cases[] = {
        {"#eeeeee", 0, 16}, // bottom layer: below is all exterior
        {"ee#....", 2, 16}, // all exterior below
        {".e#eeee", 2, 8},  // not below, all exterior above
        {"#.#.#.#", 2, 8},  // neither: lower half
        {"#.#.#.#", 3, 16}, // (7 - 1) div 2 = 3 counts as the upper half
        {"#.#.#.#", 4, 16}, //
        {"#######", 6, 8},  // top layer: above is all exterior
        {"e######", 1, 16}, // the walk stops below at the grid's floor
        {"ee#e.ee", 2, 16}, //
        {"#.##e.e", 3, 16}, // upper half: the walk up stops at unmarked air
        {"#.#e.ee", 2, 8},  // lower half
    };
    for (const TCase& c : cases) {
        TVoxelSection s("S", 0, 1, 1, 7);
        for (int z = 0; z < 7; ++z) {
            const char k = c.Column[z];
            s.SetVoxel(0, 0, z, k == '#' ? Voxel(1, 0) : TVoxelUnpacked{0, 0, k == 'e', 0});
        }
        EXPECT_EQ(FrontBackCorrection(s, 0, 0, c.Z), c.Correction) << c.Column << " " << c.Z;
    }
    TVoxelSection s("S", 0, 1, 1, 7);
    EXPECT_THROW(FrontBackCorrection(s, 0, 0, 7), std::out_of_range);
}

TEST(ClearVoxelFlags, ClearsOnlyTheFlags) {
    TVoxelSection s("S", 0, 2, 2, 2);
    s.SetVoxel(1, 0, 1, {9, 8, 0x7F, 1});
    s.SetVoxel(0, 1, 0, {3, 2, 0x01, 0});
    ClearVoxelFlags(s);
    EXPECT_EQ(s.GetVoxel(1, 0, 1), (TVoxelUnpacked{9, 8, 0, 1}));
    EXPECT_EQ(s.GetVoxel(0, 1, 0), (TVoxelUnpacked{3, 2, 0, 0}));
}

} // namespace
} // namespace quolm
