/*
 * Checks the normals tables and the two generators that pick, for each mask of open sides, the
 * table entry nearest to a direction. The direction is worked out here from the mask's bits, and
 * ExpectNearest then searches the whole table for a better entry, so the generators' choice is
 * tested and not repeated. The generated text must also load back into the same table and match
 * the shipped data files byte for byte.
 */
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "NormalsTestUtil.h"
#include "normals/NormalsData.h"
#include "normals/NormalsScheme.h"
#include "normals/OstmerNormals.h"

namespace quolm {
namespace {

using test::TTempFolder;

struct TVec {
    double X, Y, Z;
};

// The directions written out once more, independently of the generator's tables.
TVec FaceDirection(int mask) {
    return {double(bool(mask & 64)) - double(bool(mask & 32)),
            double(bool(mask & 4)) - double(bool(mask & 2)),
            double(bool(mask & 8)) - double(bool(mask & 16))};
}

// The bits stand for other sides here than in FaceDirection: mask 40 is 32 + 8 and gives (1, 0,
// 1), and mask 36 cancels out.
TVec SideDirection(int mask) {
    return {double(bool(mask & 32)) - double(bool(mask & 4)),
            double(bool(mask & 16)) - double(bool(mask & 2)),
            double(bool(mask & 8)) - double(bool(mask & 1))};
}

// The direction must not be zero, or the division gives NaN; callers handle masks that cancel out
// first.
double DotWithUnit(const TNormalVector& n, TVec d) {
    const double length = std::sqrt(d.X * d.X + d.Y * d.Y + d.Z * d.Z);
    return (n.X * d.X + n.Y * d.Y + n.Z * d.Z) / length;
}

// `chosen` is a valid index whose dot product no other entry beats.
void ExpectNearest(std::span<const TNormalVector> table, int chosen, TVec d, int mask) {
    // These stop before a -1 could turn into a huge index. The small tolerance below lets either
    // of two equally near entries pass.
    ASSERT_GE(chosen, 0) << "mask " << mask;
    ASSERT_LT(chosen, int(table.size())) << "mask " << mask;
    const double best = DotWithUnit(table[std::size_t(chosen)], d);
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_LE(DotWithUnit(table[i], d), best + 1e-12) << "mask " << mask << " entry " << i;
    }
}

bool IsZero(TVec d) {
    return d.X == 0 && d.Y == 0 && d.Z == 0;
}

// Binary mode keeps line ends as they are. A missing file gives an empty string, which then fails
// the comparison.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(NormalTables, HoldTheGamesVectors) {
    ASSERT_EQ(TiberianSunNormals().size(), 36u);
    ASSERT_EQ(RedAlert2Normals().size(), 244u);
    // Equal addresses mean that GameNormals hands out the tables themselves and not copies.
    EXPECT_EQ(GameNormals(2).data(), TiberianSunNormals().data());
    EXPECT_EQ(GameNormals(4).data(), RedAlert2Normals().data());
    EXPECT_TRUE(GameNormals(3).empty());
    for (auto table : {TiberianSunNormals(), RedAlert2Normals()}) {
        for (const TNormalVector& n : table) {
            EXPECT_NEAR(n.X * n.X + n.Y * n.Y + n.Z * n.Z, 1.0, 1e-5);
        }
    }
    for (std::size_t i = 241; i < 244; ++i) {
        EXPECT_EQ(RedAlert2Normals()[i].Z, RedAlert2Normals()[240].Z);
    }
}

class SchemeGenerator : public ::testing::TestWithParam<int> {};

TEST_P(SchemeGenerator, GivesEachMaskTheNearestNormal) {
    const int mode = GetParam();
    const std::array<int, 256> table = MakeNormalsSchemeTable(mode);
    for (int mask = 0; mask < 256; ++mask) {
        const TVec d = FaceDirection(mask);
        // Bits 1 and 128 play no part in FaceDirection, so masks that have them get no normal, nor
        // do those whose faces cancel out.
        if (mask % 2 == 1 || mask > 126 || IsZero(d)) {
            EXPECT_EQ(table[std::size_t(mask)], -1) << "mask " << mask;
        } else {
            ExpectNearest(GameNormals(mode), table[std::size_t(mask)], d, mask);
        }
    }
}

TEST_P(SchemeGenerator, TextParsesBackIntoTheSameTable) {
    const int mode = GetParam();
    TTempFolder folder;
    const std::string path = folder.Write(NormalsSchemeFileName(mode), MakeNormalsSchemeText(mode));
    TNormalsScheme scheme;
    LoadNormalsScheme(path, scheme);
    EXPECT_EQ(scheme.SchemeType, mode);
    EXPECT_EQ(scheme.Author, "Quolm");
    // Covers the masks without a normal too: they must come back as -1.
    EXPECT_EQ(scheme.Normals, MakeNormalsSchemeTable(mode));
}

TEST_P(SchemeGenerator, ShippedFileIsTheGeneratorsOutput) {
    const int mode = GetParam();
    const std::string shipped = QUOLM_SOURCE_DIR "/data/" + NormalsSchemeFileName(mode);
    // A change to the generator or a hand edit of the data file fails here; the two have to change
    // together.
    EXPECT_EQ(ReadFile(shipped), MakeNormalsSchemeText(mode)) << shipped;
}

INSTANTIATE_TEST_SUITE_P(Games, SchemeGenerator, ::testing::Values(2, 4));

TEST(SchemeGenerator, WritesKeysWithTheKeywords) {
    const std::string text = MakeNormalsSchemeText(2);
    const std::array<int, 256> table = MakeNormalsSchemeTable(2);
    // The line ends on both sides pin the whole line, so a value of 3 cannot match 35. Mask 10 is
    // LEFT 2 + TOP 8; mask 52 is RIGHT 4 + BOTTOM 16 + FRONT 32.
    EXPECT_NE(text.find("\nLEFT TOP = " + std::to_string(table[10]) + "\n"), std::string::npos);
    EXPECT_NE(text.find("\nRIGHT BOTTOM FRONT = " + std::to_string(table[52]) + "\n"),
              std::string::npos);
    EXPECT_THROW(MakeNormalsSchemeText(3), std::invalid_argument);
}

TEST(OnormalsGenerator, GivesEachMaskTheNearestTiberianSunNormal) {
    const std::array<std::uint8_t, 64> table = MakeOnormalsTable();
    // With no side set there is no direction to match; 255 is also what an unloaded report holds
    // there.
    EXPECT_EQ(table[0], 255);
    for (int mask = 1; mask < 64; ++mask) {
        TVec d = SideDirection(mask);
        // Unlike the schemes, this table has an entry for masks that cancel out, such as 9 (8 +
        // 1).
        if (IsZero(d)) {
            d = {0, 0, 1}; // sides that cancel out: straight up
        }
        ExpectNearest(TiberianSunNormals(), table[std::size_t(mask)], d, mask);
    }
}

TEST(OnormalsGenerator, TextParsesBackIntoTheSameTable) {
    TTempFolder folder;
    TNormalsReport report;
    report.LoadNormalsTable(folder.Write("onormals.ini", MakeOnormalsIniText()));
    EXPECT_EQ(report.NormalTable, MakeOnormalsTable());
}

TEST(OnormalsGenerator, ShippedFileIsTheGeneratorsOutput) {
    EXPECT_EQ(ReadFile(QUOLM_SOURCE_DIR "/data/onormals.ini"), MakeOnormalsIniText());
}

} // namespace
} // namespace quolm
