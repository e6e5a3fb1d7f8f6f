// Normals that turn with their voxels: quarter turns, mirrors and the change of game's table,
// against indices worked out from the tables' vectors by hand (each comment gives the turned
// vector, the entry chosen and the runner-up by their dot products), and the rules the maps keep.

#include <gtest/gtest.h>

#include "model/AxisTurn.h"
#include "normals/NormalTables.h"
#include "normals/NormalTurns.h"

namespace quolm {
namespace {

constexpr int TS = NormalsModeTiberianSun, RA2 = NormalsModeRedAlert2;

TEST(AxisTurn, TurnsAndMirrorsVectorsAsWorkedOut) {
    struct Case {
        const char* Name;
        TAxisTurn Turn;
        std::array<int, 3> From, To;
    };
    const Case cases[] = {
        {"about z, x goes to y", TAxisTurn::QuarterTurn(2), {1, 0, 0}, {0, 1, 0}},
        {"about z, y goes to -x", TAxisTurn::QuarterTurn(2), {0, 1, 0}, {-1, 0, 0}},
        {"about x, y goes to z", TAxisTurn::QuarterTurn(0), {0, 1, 0}, {0, 0, 1}},
        {"about x, z goes to -y", TAxisTurn::QuarterTurn(0), {0, 0, 1}, {0, -1, 0}},
        {"about y, z goes to x", TAxisTurn::QuarterTurn(1), {0, 0, 1}, {1, 0, 0}},
        {"about y, x goes to -z", TAxisTurn::QuarterTurn(1), {1, 0, 0}, {0, 0, -1}},
        {"about z, the other way", TAxisTurn::QuarterTurn(2, -1), {1, 0, 0}, {0, -1, 0}},
        {"about z, twice", TAxisTurn::QuarterTurn(2, 2), {1, 2, 3}, {-1, -2, 3}},
        {"mirror y", TAxisTurn::Mirror(1), {1, 2, 3}, {1, -2, 3}},
        {"turn z, then mirror x: x and y swap",
         TAxisTurn::QuarterTurn(2).Then(TAxisTurn::Mirror(0)),
         {1, 2, 3},
         {2, 1, 3}},
        {"mirror x, then turn z",
         TAxisTurn::Mirror(0).Then(TAxisTurn::QuarterTurn(2)),
         {1, 2, 3},
         {-2, -1, 3}},
        {"no axis 3", TAxisTurn::QuarterTurn(3), {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Turn.Apply(c.From), c.To) << c.Name;
    }
    EXPECT_TRUE(TAxisTurn::QuarterTurn(0, 4).IsIdentity());
    EXPECT_TRUE(TAxisTurn::Mirror(2).Then(TAxisTurn::Mirror(2)).IsIdentity());
    EXPECT_FALSE(TAxisTurn::Mirror(2).IsIdentity());
}

TEST(NormalTurns, TurnedNormalsAreTheNearestEntriesWorkedOutByHand) {
    struct Case {
        const char* Name;
        int Mode;
        TAxisTurn Turn;
        int Normal, Want;
    };
    const TAxisTurn mx = TAxisTurn::Mirror(0), my = TAxisTurn::Mirror(1), mz = TAxisTurn::Mirror(2);
    const TAxisTurn tx = TAxisTurn::QuarterTurn(0), ty = TAxisTurn::QuarterTurn(1),
                    tz = TAxisTurn::QuarterTurn(2);
    const Case cases[] = {
        // Tiberian Sun 0 is (0.671, 0.198, -0.714).
        {"TS 0 mirror x", TS, mx, 0, 9},  // (-0.671, 0.198, -0.714): 9 0.957, 3 0.948
        {"TS 0 mirror y", TS, my, 0, 6},  // (0.671, -0.198, -0.714): 6 0.949, 5 0.933
        {"TS 0 mirror z", TS, mz, 0, 30}, // (0.671, 0.198, 0.714): 30 0.945, 31 0.938
        {"TS 0 turn x", TS, tx, 0, 25},   // (0.671, 0.714, 0.198): 25 0.970, 24 0.913
        {"TS 0 turn y", TS, ty, 0, 9},    // (-0.714, 0.198, -0.671): 9 0.970, 3 0.938
        {"TS 0 turn z", TS, tz, 0, 8},    // (-0.198, 0.671, -0.714): 8 0.988, 1 0.885
        // Tiberian Sun 12 is (0.973, 0.151, -0.177), nearly straight along x.
        {"TS 12 mirror x", TS, mx, 12, 15}, // (-0.973, 0.151, -0.177): 15 0.945, 21 0.938
        {"TS 12 mirror y", TS, my, 12, 12}, // (0.973, -0.151, -0.177): 12 0.954, 6 0.924
        {"TS 12 turn y", TS, ty, 12, 2},    // (-0.177, 0.151, -0.973): 2 0.989, 3 0.880
        {"TS 12 turn z", TS, tz, 12, 7},    // (-0.151, 0.973, -0.177): 7 0.955, 14 0.921
        // Tiberian Sun 32 is (-0.042, 0.083, 0.996), nearly straight up.
        {"TS 32 mirror x", TS, mx, 32, 32}, // (0.042, 0.083, 0.996): 32 0.996, 35 0.835
        {"TS 32 mirror z", TS, mz, 32, 2},  // (-0.042, 0.083, -0.996): 2 1.000, 5 0.837
        {"TS 32 turn x", TS, tx, 32, 17},   // (-0.042, -0.996, 0.083): 17 0.965, 16 0.926
        {"TS 32 turn y", TS, ty, 32, 12},   // (0.996, 0.083, 0.042): 12 0.974, 18 0.914
        // Tiberian Sun 35, a normal the palette once left out: (0.071, -0.478, 0.875).
        {"TS 35 mirror y", TS, my, 35, 26}, // (0.071, 0.478, 0.875): 26 0.963, 31 0.928
        {"TS 35 mirror z", TS, mz, 35, 4},  // (0.071, -0.478, -0.875): 4 0.964, 5 0.942
        {"TS 35 turn z", TS, tz, 35, 30},   // (0.478, 0.071, 0.875): 30 0.976, 31 0.921
        // Red Alert 2 50 is (0.126, -0.313, -0.941).
        {"RA2 50 mirror x", RA2, mx, 50, 17}, // (-0.126, ...): 17 1.000, 48 0.978
        // Red Alert 2 0 is (0.527, -0.360, -0.770); turned about z (0.360, 0.527, -0.770).
        {"RA2 0 turn z", RA2, tz, 0, 64}, // 64 0.993, 32 0.989
        // Red Alert 2 7 is (-0.999, -0.011, 0.045); turned about z (0.011, -0.999, 0.045).
        {"RA2 7 turn z", RA2, tz, 7, 147}, // 147 0.998, 146 0.985
        // Red Alert 2 1 is (0.150, 0.436, 0.887); turned about z (-0.436, 0.150, 0.887),
        // nearest to the vector of 240 to 243, of which the first is taken.
        {"RA2 1 turn z", RA2, tz, 1, 240},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TurnedNormals(c.Mode, c.Turn)[std::size_t(c.Normal)], c.Want) << c.Name;
    }
}

TEST(NormalTurns, IndicesPastTheTableAndTablelessModesStay) {
    const TNormalRemap ts = TurnedNormals(TS, TAxisTurn::QuarterTurn(2));
    const TNormalRemap ra2 = TurnedNormals(RA2, TAxisTurn::Mirror(0));
    for (int n = 36; n < 256; ++n) {
        EXPECT_EQ(ts[std::size_t(n)], n) << n;
    }
    for (int n = 244; n < 256; ++n) {
        EXPECT_EQ(ra2[std::size_t(n)], n) << n;
    }
    for (int n = 0; n < 36; ++n) {
        EXPECT_LT(ts[std::size_t(n)], 36) << n; // a real normal stays a real one
    }
    EXPECT_TRUE(IsIdentity(TurnedNormals(3, TAxisTurn::Mirror(1))));
    EXPECT_TRUE(IsIdentity(NormalsRemap(TS, 0, TAxisTurn::Mirror(1))));
    EXPECT_TRUE(IsIdentity(NormalsRemap(1, RA2, {})));
}

TEST(NormalTurns, NoTurnWithinOneTableKeepsEveryIndex) {
    // Even Red Alert 2's four equal vectors 240 to 243 keep their own indices.
    EXPECT_TRUE(IsIdentity(TurnedNormals(TS, {})));
    EXPECT_TRUE(IsIdentity(TurnedNormals(RA2, {})));
    EXPECT_TRUE(IsIdentity(TurnedNormals(TS, TAxisTurn::QuarterTurn(1, 4))));
    // A turn and its way back make no turn at all, so nothing is snapped twice.
    const TAxisTurn there = TAxisTurn::QuarterTurn(2).Then(TAxisTurn::Mirror(0));
    EXPECT_TRUE(IsIdentity(
        TurnedNormals(RA2, there.Then(TAxisTurn::Mirror(0)).Then(TAxisTurn::QuarterTurn(2, -1)))));
}

TEST(NormalTurns, ConvertingBetweenGamesTakesTheNearestVectorWorkedOutByHand) {
    struct Case {
        const char* Name;
        int From, To;
        TAxisTurn Turn;
        int Normal, Want;
    };
    const Case cases[] = {
        // Red Alert 2 0 (0.527, -0.360, -0.770): TS 5 0.979, TS 6 0.915.
        {"RA2 0", RA2, TS, {}, 0, 5},
        // Red Alert 2 1 (0.150, 0.436, 0.887): TS 31 0.953, TS 26 0.936.
        {"RA2 1", RA2, TS, {}, 1, 31},
        // Red Alert 2 7 (-0.999, -0.011, 0.045): TS 15 0.953, TS 21 0.925.
        {"RA2 7", RA2, TS, {}, 7, 15},
        // Red Alert 2 232 (0.041, 0.024, 0.999), nearly up: TS 32 0.995, TS 35 0.865.
        {"RA2 232", RA2, TS, {}, 232, 32},
        // Red Alert 2 243 (-0.328, 0.140, 0.934): TS 32 0.956, TS 33 0.948.
        {"RA2 243", RA2, TS, {}, 243, 32},
        // Past Red Alert 2's table: the game lights it with the ambient light alone.
        {"RA2 244", RA2, TS, {}, 244, 244},
        // Tiberian Sun 0 (0.671, 0.198, -0.714): RA2 62 0.995, RA2 30 0.986.
        {"TS 0", TS, RA2, {}, 0, 62},
        // Tiberian Sun 32 (-0.042, 0.083, 0.996): RA2 232 0.995, RA2 214 0.983.
        {"TS 32", TS, RA2, {}, 32, 232},
        // Tiberian Sun 35 (0.071, -0.478, 0.875): RA2 222 0.9918, RA2 236 0.9912.
        {"TS 35", TS, RA2, {}, 35, 222},
        // Turned and converted in one step: RA2 0 about z (0.360, 0.527, -0.770): TS 1 0.994,
        // TS 0 0.896 (not the TS 5 of the vector before the turn).
        {"RA2 0 turned about z", RA2, TS, TAxisTurn::QuarterTurn(2), 0, 1},
        // RA2 7 about z (0.011, -0.999, 0.045): TS 17 0.977, TS 16 0.923.
        {"RA2 7 turned about z", RA2, TS, TAxisTurn::QuarterTurn(2), 7, 17},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NormalsRemap(c.From, c.To, c.Turn)[std::size_t(c.Normal)], c.Want) << c.Name;
    }
}

TEST(NormalTurns, ConversionIsBetweenTheTwoGamesOnly) {
    EXPECT_TRUE(NormalsNeedConverting(RA2, TS));
    EXPECT_TRUE(NormalsNeedConverting(TS, RA2));
    EXPECT_FALSE(NormalsNeedConverting(TS, TS));
    EXPECT_FALSE(NormalsNeedConverting(0, TS)); // a block that does not say
    EXPECT_FALSE(NormalsNeedConverting(RA2, 3));
    EXPECT_EQ(NormalsConversionText(RA2, TS),
              "Red Alert 2 normals converted to the nearest Tiberian Sun ones");
}

} // namespace
} // namespace quolm
