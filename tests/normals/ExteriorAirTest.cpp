/*
 * Checks the marking of exterior air against a slow reference, on random grids and winding
 * tunnels, for both the normal routine and the one used when memory runs out.
 * ExpectSameAsReference does the comparing: it copies the cells before the marking changes them in
 * place, marks the copy with the reference and compares cell by cell. Cases with known answers
 * follow, because agreement alone would not show that anything was marked. The last test takes
 * FillRuns by itself, the step that spreads seeds along a column of bits.
 */
#include <gtest/gtest.h>

#include "NormalsTestUtil.h"
#include "ReferenceAnalysis.h"
#include "normals/ColumnBits.h"
#include "normals/ExteriorAir.h"

namespace quolm {
namespace {

using test::CarveSerpentine;
using test::FillRandom;

// One random grid: its size, the share of filled cells in percent, and the seed that makes a
// failing grid repeatable.
struct TGridCase {
    int X, Y, Z;
    int Percent;
    std::uint32_t Seed;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TGridCase. Without it a failure shows the parameter as raw bytes.
void PrintTo(const TGridCase& c, std::ostream* os) {
    *os << c.X << "x" << c.Y << "x" << c.Z << " " << c.Percent << "% seed " << c.Seed;
}

// Against the literal passes: every cell's word must be the same afterwards.
void ExpectSameAsReference(TVoxelSection& s, void (*mark)(TVoxelSection&)) {
    TVoxelSection expected("R", 0, s.XSize(), s.YSize(), s.ZSize());
    expected.Cells() = s.Cells();
    test::ReferenceMarkExteriorAir(expected);
    mark(s);
    // Equal sizes keep the loop below within both arrays. A failed ASSERT leaves this function but
    // not the calling test, whose later checks still run.
    ASSERT_EQ(s.Cells().size(), expected.Cells().size());
    for (std::size_t i = 0; i < s.Cells().size(); ++i) {
        ASSERT_EQ(s.Cells()[i], expected.Cells()[i]) << "cell " << i;
    }
}

class MarkExteriorAirOnRandomGrids : public ::testing::TestWithParam<TGridCase> {};

TEST_P(MarkExteriorAirOnRandomGrids, MarksExactlyWhatThePassesMark) {
    const TGridCase c = GetParam();
    TVoxelSection s("S", 0, c.X, c.Y, c.Z);
    FillRandom(s, c.Seed, c.Percent);
    ExpectSameAsReference(s, MarkExteriorAir);
}

// What MarkExteriorAir falls back on when memory runs out.
TEST_P(MarkExteriorAirOnRandomGrids, PassesWithoutMemoryMarkTheSame) {
    const TGridCase c = GetParam();
    TVoxelSection s("S", 0, c.X, c.Y, c.Z);
    FillRandom(s, c.Seed, c.Percent);
    ExpectSameAsReference(s, MarkExteriorAirByPasses);
}

// Fill runs from 0 to 100 percent at one size. Sizes of 1 leave an axis without inner cells. The
// long z sizes test the 64-bit words: 64 fills one exactly, 65 starts a second, 130 reaches into a
// third and 255 into the fourth.
INSTANTIATE_TEST_SUITE_P(
    FillRatiosAndSizes, MarkExteriorAirOnRandomGrids,
    ::testing::Values(
        TGridCase{12, 11, 10, 0, 1}, TGridCase{12, 11, 10, 20, 2}, TGridCase{12, 11, 10, 35, 3},
        TGridCase{12, 11, 10, 50, 4}, TGridCase{12, 11, 10, 65, 5}, TGridCase{12, 11, 10, 80, 6},
        TGridCase{12, 11, 10, 100, 7}, TGridCase{20, 17, 23, 60, 8}, TGridCase{30, 30, 30, 70, 9},
        TGridCase{1, 9, 8, 50, 10}, TGridCase{9, 1, 8, 50, 11}, TGridCase{9, 8, 1, 50, 12},
        TGridCase{1, 1, 30, 50, 13}, TGridCase{1, 1, 1, 0, 14}, TGridCase{2, 9, 9, 60, 15},
        TGridCase{9, 9, 2, 60, 16}, TGridCase{3, 3, 3, 30, 17}, TGridCase{6, 5, 255, 15, 18},
        TGridCase{5, 6, 255, 40, 19}, TGridCase{4, 7, 130, 5, 20}, TGridCase{7, 4, 65, 25, 21},
        TGridCase{5, 5, 64, 10, 22}));

struct TTunnelCase {
    int X, Y, Z;
    bool OpenAtEnd;
};

class MarkExteriorAirOnTunnels : public ::testing::TestWithParam<TTunnelCase> {};

TEST_P(MarkExteriorAirOnTunnels, ReachesTheFarEndOfAWindingTunnel) {
    const TTunnelCase c = GetParam();
    // Marking writes into the cells, so each routine gets a freshly carved section.
    for (auto mark : {MarkExteriorAir, MarkExteriorAirByPasses}) {
        TVoxelSection s("S", 0, c.X, c.Y, c.Z);
        const std::array<int, 3> far = CarveSerpentine(s, c.OpenAtEnd);
        ExpectSameAsReference(s, mark);
        // If both sides marked nothing, the comparison above would still pass; this shows that the
        // air got through the whole tunnel.
        EXPECT_EQ(s.GetVoxel(far[0], far[1], far[2]).Flags, ExteriorMark);
    }
}

// A closed tunnel is not exterior air: not one cell is marked.
TEST(MarkExteriorAir, LeavesAClosedTunnelUnmarked) {
    TVoxelSection s("S", 0, 11, 9, 9);
    const std::array<int, 3> first = CarveSerpentine(s, false);
    // The opening is at z = 0 in the column of the returned cell; a filled voxel there shuts the
    // tunnel off from outside.
    s.SetVoxel(first[0], first[1], 0, test::Voxel(1, 0)); // close the opening again
    MarkExteriorAir(s);
    for (TVoxelPacked cell : s.Cells()) {
        ASSERT_EQ(cell & FlagsBits, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Serpentines, MarkExteriorAirOnTunnels,
                         ::testing::Values(TTunnelCase{11, 9, 9, true},
                                           TTunnelCase{11, 9, 9, false},
                                           TTunnelCase{4, 21, 7, true},
                                           TTunnelCase{25, 5, 13, true},
                                           TTunnelCase{3, 3, 3, false}));

// Runs of air along z that cross the 64-bit words of the column's bit set.
TEST(MarkExteriorAir, SpreadsAlongLongColumns) {
    TVoxelSection s("S", 0, 4, 4, 255);
    test::FillAll(s);
    // Air in column (1, 2) from the floor up to z = 130; beside it in (1, 1) a cavity from
    // z = 130 to 250, so the two meet at z = 130 only; a closed cavity in (2, 2).
    for (int z = 0; z <= 130; ++z) {
        s.SetVoxel(1, 2, z, TVoxelUnpacked{});
    }
    for (int z = 130; z <= 250; ++z) {
        s.SetVoxel(1, 1, z, TVoxelUnpacked{});
    }
    for (int z = 140; z <= 200; ++z) {
        s.SetVoxel(2, 2, z, TVoxelUnpacked{});
    }
    ExpectSameAsReference(s, MarkExteriorAir);
    // Reached from the floor by going up (1, 2), sideways at z = 130 and up (1, 1), across the
    // word borders at 64, 128 and 192.
    EXPECT_EQ(s.GetVoxel(1, 1, 250).Flags, ExteriorMark);
    // Column (2, 2) touches (1, 1) only diagonally, and its neighbour (1, 2) is solid above z =
    // 130. A flood that stepped diagonally would mark it.
    EXPECT_EQ(s.GetVoxel(2, 2, 170).Flags, 0);
}

TEST(MarkExteriorAir, KeepsVoxelDataAndClearsOldFlags) {
    TVoxelSection s("S", 0, 5, 5, 5);
    s.SetVoxel(2, 2, 2, {7, 9, 0xFE, 1});
    s.SetVoxel(1, 2, 2, {3, 4, 0x40, 0}); // empty, with a stale flag and old colour bits
    MarkExteriorAir(s);
    // The filled voxel loses its flags and keeps the rest. The empty one, beside open air, also
    // keeps its old 3 and 4, and its stale flag gives way to the mark.
    EXPECT_EQ(s.GetVoxel(2, 2, 2), (TVoxelUnpacked{7, 9, 0, 1}));
    EXPECT_EQ(s.GetVoxel(1, 2, 2), (TVoxelUnpacked{3, 4, ExteriorMark, 0}));
}

TEST(MarkExteriorAir, DoesNothingOnAnEmptyGrid) {
    // A default section has no cells, so the marking must cope with sizes of zero.
    TVoxelSection s;
    MarkExteriorAir(s);
    EXPECT_TRUE(s.Cells().empty());
}

// Column bits written as text from z = 0 up: '#' air, '.' no air; seeds marked with 's'.
TEST(FillRuns, SpreadsSeedsOverTheirWholeRuns) {
    struct TCase {
        std::string Air, Seeds, Runs;
    } cases[] = {
        {"####.###", "..s.....", "####...."},
        {"####.###", "s.s..s..", "####.###"},
        {"#.#.#.#.", "s...s...", "#...#..."},
        {std::string(200, '#'), std::string(199, '.') + "s", std::string(200, '#')},
        {std::string(255, '#'), "s" + std::string(254, '.'), std::string(255, '#')},
        {std::string(63, '.') + std::string(3, '#') + std::string(60, '.') + std::string(70, '#'),
         std::string(64, '.') + "s" + std::string(100, '.') + "s",
         std::string(63, '.') + std::string(3, '#') + std::string(60, '.') + std::string(70, '#')},
        {std::string(128, '#') + "." + std::string(126, '#'), std::string(127, '.') + "s",
         std::string(128, '#')},
    };
    for (const TCase& c : cases) {
        TColumnBits air{}, seeds{};
        for (std::size_t z = 0; z < c.Air.size(); ++z) {
            if (c.Air[z] == '#') {
                air.Set(int(z));
            }
            // Seeds may be shorter than Air; the places it leaves out have no seed.
            if (z < c.Seeds.size() && c.Seeds[z] == 's') {
                seeds.Set(int(z));
            }
        }
        const TColumnBits runs = FillRuns(air, seeds);
        std::string text;
        for (std::size_t z = 0; z < c.Air.size(); ++z) {
            text += runs.Test(int(z)) ? '#' : '.';
        }
        // Runs may be shorter too and is padded with '.', so bits set past its end count as
        // errors.
        EXPECT_EQ(text, c.Runs + std::string(c.Air.size() - c.Runs.size(), '.')) << c.Air;
    }
}

} // namespace
} // namespace quolm
