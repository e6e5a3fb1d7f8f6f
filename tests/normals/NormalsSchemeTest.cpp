/*
 * Checks how a normals scheme is read from text, gathered from a folder and applied to the voxels
 * of a section. A scheme maps a face mask, the sum of a voxel's open sides (LEFT 2, RIGHT 4, TOP
 * 8, BOTTOM 16, FRONT 32, BACK 64), to a normal index, with -1 for no entry. The loading tests
 * write real files into a temporary folder and compare the whole record, while the applying tests
 * build their schemes in memory through SchemeOf. Expected values are worked out by hand, except
 * on random grids, where a reference scan gives them.
 */
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

#include "NormalsTestUtil.h"
#include "ReferenceAnalysis.h"
#include "normals/NormalsScheme.h"

namespace quolm {
namespace {

using test::FillAll;
using test::FillBox;
using test::TTempFolder;
using test::Voxel;

struct TSchemeCase {
    const char* Name;
    std::string Text;
    // 2 for Tiberian Sun and 4 for Red Alert 2. A failed load leaves -1, even when the scheme line
    // itself was valid, as in no_normals.
    int Type;
    std::string Author;
    // The exact message expected; empty means the load must succeed.
    std::string Failure;
    std::map<int, int> Entries; // every other entry must be -1
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TSchemeCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TSchemeCase& c, std::ostream* os) {
    *os << c.Name;
}

// Has no author line, so the cases built on it expect the default "anonymous".
const std::string TsDetails = "[details]\nscheme = TIBERIAN_SUN\n";

class LoadNormalsSchemeCases : public ::testing::TestWithParam<TSchemeCase> {};

TEST_P(LoadNormalsSchemeCases, ReadsTheFile) {
    const TSchemeCase& c = GetParam();
    TTempFolder folder;
    // Written in binary mode, so the CR, LF and control characters of a case reach the loader
    // unchanged.
    const std::string path = folder.Write("case.normals", c.Text);
    TNormalsScheme scheme;
    scheme.Normals.fill(99); // the load starts from a fresh record
    const TFileResult read = LoadNormalsScheme(path, scheme);
    EXPECT_EQ(read.Ok(), c.Failure.empty());
    EXPECT_EQ(scheme.SchemeType, c.Type);
    // An author read before the failure is kept: scheme_ts expects "X" although its type stays -1.
    EXPECT_EQ(scheme.Author, c.Author);
    EXPECT_EQ(read.Message, c.Failure);
    EXPECT_EQ(scheme.FileName, path);
    // Walks all 256 masks, so an entry stored under a wrong mask fails too. Failed loads list no
    // entries, so a line such as LEFT = 1 in their text must leave no trace.
    for (int mask = 0; mask < 256; ++mask) {
        const auto entry = c.Entries.find(mask);
        EXPECT_EQ(scheme.Normals[std::size_t(mask)], entry == c.Entries.end() ? -1 : entry->second)
            << "mask " << mask;
    }
}

// Keys are expected as sums of the side keywords found in them: FRONT BACK TOP is 32 + 64 + 8 =
// 104, and SIDE, holding none, is 0. A value that is out of range or not a whole number is skipped
// without undoing an earlier one: in later_lines_win LEFT = 40 leaves the 2 from the line before.
// In value_of_100_characters, " 1" and 98 blanks fill the 100 characters, so the 2 behind them is
// cut off, while the 3 after 99 blanks is just the hundredth and counts. The names become test
// names, so they need to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadNormalsSchemeCases,
    ::testing::Values(
        TSchemeCase{"example",
                    "[details]\nauthor = Someone\nscheme = TIBERIAN_SUN\n[normals]\nLEFT = 3\n"
                    "TOP LEFT = 7\nFRONT BACK TOP = 12\n",
                    2,
                    "Someone",
                    "",
                    {{2, 3}, {10, 7}, {104, 12}}},
        TSchemeCase{"keywords_as_substrings",
                    TsDetails + "[normals]\nleft_top = 4\nLeftTop = 5\nBACKLEFT = 30\nSIDE = 9\n"
                                "rightbottomfront = 1\n",
                    2,
                    "anonymous",
                    "",
                    {{10, 5}, {66, 30}, {0, 9}, {52, 1}}},
        TSchemeCase{"tiberian_sun_range",
                    TsDetails + "[normals]\nLEFT = 36\nRIGHT = 35\nTOP = -1\nBOTTOM = abc\n"
                                "FRONT = 7x\nBACK = +0\n",
                    2,
                    "anonymous",
                    "",
                    {{4, 35}, {64, 0}}},
        TSchemeCase{"red_alert_2_in_lower_case",
                    "[details]\nscheme = red_alert_2\n[normals]\nLEFT = 256\nRIGHT = 255\n"
                    "TOP = 36\n",
                    4,
                    "anonymous",
                    "",
                    {{4, 255}, {8, 36}}},
        TSchemeCase{"later_lines_win",
                    TsDetails + "[normals]\nLEFT = 1\nleft = 2\nLEFT = 40\nTOP LEFT = 3\n"
                                "LEFT TOP = 4\n",
                    2,
                    "anonymous",
                    "",
                    {{2, 2}, {10, 4}}},
        // Only the first [details] and the first [normals] count.
        TSchemeCase{"sections_found_first",
                    "[details]\nauthor = A\nscheme = TIBERIAN_SUN\n[normals]\nLEFT = 1\n"
                    "[details]\nauthor = B\nscheme = RED_ALERT_2\n[normals]\nRIGHT = 2\n",
                    2,
                    "A",
                    "",
                    {{2, 1}}},
        TSchemeCase{"first_key_wins_in_details",
                    "[details]\nAUTHOR = First\nauthor = Second\nScheme = Tiberian_Sun\n"
                    "scheme = RED_ALERT_2\n[normals]\n",
                    2,
                    "First",
                    "",
                    {}},
        TSchemeCase{"scheme_ts",
                    "[details]\nauthor = X\nscheme = TS\n[normals]\nLEFT = 1\n",
                    -1,
                    "X",
                    "scheme \"TS\" not valid",
                    {}},
        TSchemeCase{"no_scheme",
                    "[details]\n[normals]\nLEFT = 1\n",
                    -1,
                    "anonymous",
                    "scheme not specified",
                    {}},
        TSchemeCase{"no_details",
                    "[normals]\nLEFT = 1\n",
                    -1,
                    "anonymous",
                    "details section not found",
                    {}},
        TSchemeCase{"no_normals",
                    TsDetails + "[normal]\nLEFT = 1\n",
                    -1,
                    "anonymous",
                    "normals section not found",
                    {}},
        // Tabs, blanks, control characters, CR LF and CR alone; headers trimmed inside the
        // brackets and compared without case; lines that are neither header nor key ignored.
        TSchemeCase{"normalised_lines",
                    "  [ Details ]\t\r\n\tscheme\t=\tTIBERIAN_SUN\x01\r\n"
                    "author =  Two  Words \r[a]b]\rLEFT = 9\n[NORMALS]\n=5\nno key here\n"
                    "[x] y\n  TOP\t=\t6\t\n",
                    2,
                    "Two  Words",
                    "",
                    {{8, 6}}},
        // The value is cut to the 100 characters after "=" before it is trimmed.
        TSchemeCase{"value_of_100_characters",
                    TsDetails + "[normals]\nLEFT = 1" + std::string(98, ' ') + "2\n" +
                        "RIGHT =" + std::string(99, ' ') + "3\n",
                    2,
                    "anonymous",
                    "",
                    {{2, 1}, {4, 3}}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LoadNormalsScheme, MissingFileLeavesAnInvalidFreshRecord) {
    TTempFolder folder;
    TNormalsScheme scheme;
    // Values a load must overwrite even when there is no file to read.
    scheme.Author = "someone";
    scheme.SchemeType = 4;
    const TFileResult read = LoadNormalsScheme(folder.File("none.normals"), scheme);
    EXPECT_EQ(read.Kind, TResultKind::CannotOpen);
    EXPECT_EQ(scheme.SchemeType, -1);
    EXPECT_EQ(scheme.Author, "anonymous");
    EXPECT_EQ(scheme.FileName, folder.File("none.normals"));
    EXPECT_EQ(read.Message, "file not found");
    for (int entry : scheme.Normals) {
        EXPECT_EQ(entry, -1);
    }
}

TEST(ScanNormalsSchemes, KeepsTheValidRegularSchemeFilesSortedByName) {
    TTempFolder folder;
    folder.Write("b.normals", TsDetails + "[normals]\nLEFT = 2\n");
    folder.Write("a.normals", "[details]\nscheme = RED_ALERT_2\n[normals]\n");
    // The extension fits but TS is no valid scheme name, so the scan must drop this file.
    folder.Write("c.normals", "[details]\nscheme = TS\n[normals]\n");
    folder.Write("d.txt", TsDetails + "[normals]\n");
    folder.Write("e.normals.bak", TsDetails + "[normals]\n");
    folder.Write("f.NORMALS", TsDetails + "[normals]\n"); // names copied from Windows
    folder.Write("G.Normals", TsDetails + "[normals]\nTOP = 3\n");
    // A folder whose name fits the extension must not be taken for a scheme file.
    std::filesystem::create_directory(folder.File("g.normals"));
    const std::vector<TNormalsScheme> schemes = ScanNormalsSchemes(folder.Path);
    // Stops the test here on a wrong count, since the lines below index the vector.
    ASSERT_EQ(schemes.size(), 4u);
    // The order goes by character code, so the capital G comes before the lower-case a.
    EXPECT_EQ(schemes[0].FileName, folder.File("G.Normals"));
    EXPECT_EQ(schemes[0].Normals[8], 3);
    EXPECT_EQ(schemes[1].FileName, folder.File("a.normals"));
    EXPECT_EQ(schemes[1].SchemeType, 4);
    EXPECT_EQ(schemes[2].FileName, folder.File("b.normals"));
    EXPECT_EQ(schemes[2].Normals[2], 2);
    EXPECT_EQ(schemes[3].FileName, folder.File("f.NORMALS"));
}

TEST(ScanNormalsSchemes, FindsNothingInAMissingFolder) {
    TTempFolder folder;
    EXPECT_TRUE(ScanNormalsSchemes(folder.File("missing")).empty());
}

// Builds a scheme without a file and without checking type or entries, so a test can also pass a
// type that ApplyNormalsScheme must refuse. Masks have to be within the bounds of Normals.
TNormalsScheme SchemeOf(int type, std::map<int, int> entries) {
    TNormalsScheme scheme;
    scheme.SchemeType = type;
    scheme.Normals.fill(-1);
    for (const auto& [mask, normal] : entries) {
        scheme.Normals[std::size_t(mask)] = normal;
    }
    return scheme;
}

// A 3 x 3 x 3 block in air: its six face centres see one face each, the edges and corners two
// and three, the centre is enclosed.
TEST(ApplyNormalsScheme, AppliesKnownMasksAndCountsTheRest) {
    TVoxelSection s("S", 0, 7, 7, 7);
    s.Tailer.NormalsMode = 4;
    FillBox(s, {2, 2, 2}, {4, 4, 4}, Voxel(1, 200));
    // The nines must be overwritten, not added to.
    TSchemeApplyCounts counts{9, 9, 9};
    ApplyNormalsScheme(s, SchemeOf(2, {{2, 1}, {4, 2}, {8, 3}, {16, 4}, {32, 5}, {64, 6}}), counts);
    EXPECT_EQ(counts.Applied, 6);
    EXPECT_EQ(counts.Redundant, 1);
    // The 12 edge and 8 corner voxels have masks of two or three sides, for which the scheme has
    // no entry.
    EXPECT_EQ(counts.Confused, 20);
    // The section takes over the scheme's type, here in place of 4, as the new indices belong to
    // that table.
    EXPECT_EQ(s.Tailer.NormalsMode, 2);
    EXPECT_EQ(s.GetVoxel(3, 2, 3).Normal, 1);   // LEFT
    EXPECT_EQ(s.GetVoxel(3, 4, 3).Normal, 2);   // RIGHT
    EXPECT_EQ(s.GetVoxel(3, 3, 4).Normal, 3);   // TOP
    EXPECT_EQ(s.GetVoxel(3, 3, 2).Normal, 4);   // BOTTOM
    EXPECT_EQ(s.GetVoxel(2, 3, 3).Normal, 5);   // FRONT
    EXPECT_EQ(s.GetVoxel(4, 3, 3).Normal, 6);   // BACK
    EXPECT_EQ(s.GetVoxel(3, 3, 3).Normal, 200); // enclosed
    EXPECT_EQ(s.GetVoxel(2, 2, 2).Normal, 200); // corner: no entry for its mask
    // Low y, low z and low x are open: LEFT 2 + BOTTOM 16 + FRONT 32 = 50.
    EXPECT_EQ(s.GetVoxel(2, 2, 2).Flags, 50);   // the face mask stays in the flags
}

// Exposed at a corner only: face mask 0, so it takes the entry of mask 0.
TEST(ApplyNormalsScheme, VoxelExposedAtACornerTakesTheEntryOfMaskZero) {
    TVoxelSection s("S", 0, 5, 5, 5);
    FillAll(s, Voxel(1, 100));
    // Emptying this corner opens (1, 1, 1) to air across the diagonal only; its six face
    // neighbours stay filled.
    s.SetVoxel(0, 0, 0, TVoxelUnpacked{});
    TSchemeApplyCounts counts;
    ApplyNormalsScheme(s, SchemeOf(4, {{0, 9}}), counts);
    EXPECT_EQ(counts.Applied, 1);
    // The inner 3 x 3 x 3 voxels without (1, 1, 1): 27 - 1 = 26.
    EXPECT_EQ(counts.Redundant, 26);
    // The outer layer has 125 - 27 = 98 cells, one of them emptied. The grid's outside counts as
    // air, so the other 97 have open sides and a mask without an entry.
    EXPECT_EQ(counts.Confused, 97);
    EXPECT_EQ(s.GetVoxel(1, 1, 1).Normal, 9);
    EXPECT_EQ(s.GetVoxel(2, 2, 2).Normal, 100);
    EXPECT_EQ(s.Tailer.NormalsMode, 4);
}

TEST(ApplyNormalsScheme, AgreesWithTheLiteralScanOnRandomGrids) {
    test::TTestRandom r{5};
    std::map<int, int> entries;
    // The six side bits run from 2 to 64, so the even numbers up to 126 are all 64 possible masks.
    for (int mask = 0; mask < 128; mask += 2) {
        if (r.Below(3) != 0) { // about a third of the masks have no entry
            entries[mask] = r.Below(256);
        }
    }
    const TNormalsScheme scheme = SchemeOf(4, entries);
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        // Widths of 7 to 9 vary the grid, and seed 4 makes columns of 140 cells, well past 64 and
        // 128.
        TVoxelSection s("S", 0, 7 + int(seed % 3), 9, seed == 4 ? 140 : 11);
        // Fills from 37 to 86 percent of the cells and leaves random flags in them, so stale flags
        // must not affect the result.
        test::FillRandom(s, seed * 31, 30 + int(seed) * 7);
        TVoxelSection reference("R", 0, s.XSize(), s.YSize(), s.ZSize());
        // Copied before the scheme is applied, because that changes the cells of s in place.
        reference.Cells() = s.Cells();
        TSchemeApplyCounts counts, expected;
        ApplyNormalsScheme(s, scheme, counts);
        test::ReferenceApplyNormalsScheme(reference, scheme, expected);
        // Compares whole cells, so flags and colours must agree as well as normals.
        EXPECT_EQ(s.Cells(), reference.Cells()) << "seed " << seed;
        EXPECT_EQ(counts.Applied, expected.Applied) << "seed " << seed;
        EXPECT_EQ(counts.Redundant, expected.Redundant) << "seed " << seed;
        EXPECT_EQ(counts.Confused, expected.Confused) << "seed " << seed;
    }
}

TEST(ApplyNormalsScheme, RefusesAnInvalidSchemeWithoutChangingTheSection) {
    TVoxelSection s("S", 0, 4, 4, 4);
    // A lone voxel has all six sides open, mask 126 or 0x7E. Its flags start at 0x30, so writing
    // masks before refusing the scheme would show in the comparison below.
    s.SetVoxel(1, 1, 1, {1, 2, 0x30, 1});
    s.Tailer.NormalsMode = 4;
    const TSectionCells before = s.Cells();
    TSchemeApplyCounts counts;
    for (int type : {-1, 0, 3}) {
        EXPECT_THROW(ApplyNormalsScheme(s, SchemeOf(type, {{0, 1}}), counts),
                     std::invalid_argument);
    }
    // Checked once after the three attempts, so a change made by any of them would show.
    EXPECT_EQ(s.Cells(), before);
    EXPECT_EQ(s.Tailer.NormalsMode, 4);
}

} // namespace
} // namespace quolm
