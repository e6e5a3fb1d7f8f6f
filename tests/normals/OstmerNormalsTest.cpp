/*
 * Checks how voxels get new normals from the sides they can be seen from. ComputeFaceMasks goes
 * first and marks exterior air; ComputeVisibilityMasks then gives each cell a six-bit mask, using
 * those marks for voxels that the walks from the six sides miss. ApplyNormalsTable uses the mask
 * as an index into the 64 entries read by LoadNormalsTable, and RunOstmerNormals chains these
 * steps on one section. Expected results are either worked out by hand or taken from the slower
 * reference routines on random grids.
 */
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

#include "NormalsTestUtil.h"
#include "ReferenceAnalysis.h"
#include "normals/OstmerNormals.h"
#include "normals/SurfaceAnalysis.h"
#include "normals/TextFile.h"

namespace quolm {
namespace {

using test::FillBox;
using test::TTempFolder;
using test::Voxel;

TEST(ComputeVisibilityMasks, SingleVoxelIsSeenFromAllSides) {
    // Two opposite corners of the 6 x 5 x 4 grid, an inner cell and a cell on a face, so a walk
    // that skips its first or last layer would lose a bit of 63.
    const std::array<int, 3> positions[] = {{0, 0, 0}, {3, 2, 1}, {5, 4, 3}, {0, 4, 2}};
    for (const auto& p : positions) {
        TVoxelSection s("S", 0, 6, 5, 4);
        s.SetVoxel(p[0], p[1], p[2], Voxel(1, 0));
        ComputeFaceMasks(s);
        TNormalsReport report;
        report.ComputeVisibilityMasks(s, true);
        ASSERT_EQ(report.VisibilityMasks.size(), s.Cells().size());
        EXPECT_EQ(report.Mask(p[0], p[1], p[2]), 63);
        int nonZero = 0;
        for (std::uint8_t m : report.VisibilityMasks) {
            nonZero += m != 0;
        }
        EXPECT_EQ(nonZero, 1); // empty cells stay 0
    }
}

// The three low sides add up to 7 and the three high sides to 56, so a corner of the 3 x 3 x 3
// block has three bits, an edge voxel two and a face centre one.
TEST(ComputeVisibilityMasks, BlockInAirIsSeenAtItsSurfaceOnly) {
    TVoxelSection s("S", 0, 7, 7, 7);
    FillBox(s, {2, 2, 2}, {4, 4, 4});
    ComputeFaceMasks(s);
    TNormalsReport report;
    report.ComputeVisibilityMasks(s, true);
    EXPECT_EQ(report.Mask(3, 3, 3), 0);  // its face neighbours are voxels, not exterior air
    EXPECT_EQ(report.Mask(2, 2, 2), 7);  // low X, Y and Z
    EXPECT_EQ(report.Mask(4, 4, 4), 56); // high X, Y and Z
    EXPECT_EQ(report.Mask(2, 3, 3), SeenFromLowX);
    EXPECT_EQ(report.Mask(3, 4, 3), SeenFromHighY);
    EXPECT_EQ(report.Mask(3, 3, 2), SeenFromLowZ);
    EXPECT_EQ(report.Mask(4, 2, 3), SeenFromHighX | SeenFromLowY);
}

// A wall voxel between two rows of a winding tunnel: no side sees it, but exterior air lies
// on both its y sides.
TEST(ComputeVisibilityMasks, HiddenVoxelTakesItsMaskFromTheExteriorAirAround) {
    TVoxelSection s("S", 0, 11, 9, 9);
    test::CarveSerpentine(s, true);
    ComputeFaceMasks(s);
    TNormalsReport report;
    // Without fillHidden only the walks count, which proves that the voxel is hidden. The second
    // call reuses the report, so it must replace the old masks, and its two bits can come only
    // from the neighbouring air.
    report.ComputeVisibilityMasks(s, false);
    EXPECT_EQ(report.Mask(5, 2, 1), 0);
    report.ComputeVisibilityMasks(s, true);
    EXPECT_EQ(report.Mask(5, 2, 1), SeenFromLowY | SeenFromHighY);
    EXPECT_EQ(report.Mask(5, 2, 2), 0); // walled in on all six faces
}

// Against the walks written literally, on grids of random voxels: once after the face masks
// (the command's order), once on the random flags as they are (the marks are only read).
TEST(ComputeVisibilityMasks, AgreesWithTheLiteralWalksOnRandomGrids) {
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        // Sizes change with the seed so that the three axes rarely match and a swapped axis shows
        // up. Seed 3 gets a column of 130 cells, far longer than the others, to cover long runs
        // along z.
        TVoxelSection s("S", 0, 6 + int(seed % 5), 12 - int(seed % 4), seed == 3 ? 130 : 9);
        test::FillRandom(s, seed * 13, 5 + int(seed) * 9);
        if (seed % 2 == 0) {
            ComputeFaceMasks(s);
        }
        for (bool fillHidden : {false, true}) {
            TNormalsReport report;
            report.ComputeVisibilityMasks(s, fillHidden);
            EXPECT_EQ(report.VisibilityMasks, test::ReferenceVisibilityMasks(s, fillHidden))
                << "seed " << seed << " fillHidden " << fillHidden;
        }
    }
}

// One table file as text, with the entries it should leave behind. Name also becomes the last part
// of the test's name, so it must be unique and hold only letters, digits and underscores.
struct TTableCase {
    const char* Name;
    std::string Text;
    std::map<int, int> Entries; // the others stay at their defaults
};

// GoogleTest finds this overload by argument type and prints the short name in failures instead of
// the raw bytes of the struct.
void PrintTo(const TTableCase& c, std::ostream* os) {
    *os << c.Name;
}

class LoadNormalsTableCases : public ::testing::TestWithParam<TTableCase> {};

TEST_P(LoadNormalsTableCases, ReadsUpToTheFirstBadLine) {
    const TTableCase& c = GetParam();
    TTempFolder folder;
    TNormalsReport report;
    report.NormalTable.fill(77); // the load starts from the defaults
    const TFileResult read = report.LoadNormalsTable(folder.Write("onormals.ini", c.Text));
    // A bad line ends the reading but is not a read error: the result stays Ok and the entries
    // before it are kept.
    EXPECT_TRUE(read.Ok()) << read.Message;
    for (int mask = 0; mask < 64; ++mask) {
        const auto entry = c.Entries.find(mask);
        // Entry 0 defaults to 255, the value that leaves hidden voxels alone, and the other 63
        // default to 0.
        const int expected = entry != c.Entries.end() ? entry->second : mask == 0 ? 255 : 0;
        EXPECT_EQ(report.NormalTable[std::size_t(mask)], expected) << "mask " << mask;
    }
}

// Two kinds of odd line are told apart. A line without an equals sign or with a key outside 0 to
// 63 is skipped and reading goes on; a line with an equals sign whose key or value is no number,
// or with a second equals sign, stops it, so 5 = 6 is not reached. Values keep their low eight
// bits: 300 - 256 = 44, and -1 becomes 255.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadNormalsTableCases,
    ::testing::Values(
        TTableCase{"comment", "12 = 7 ; a comment\n; 13 = 1\n", {{12, 7}}},
        TTableCase{"entry_zero", "0 = 5\n", {{0, 5}}},
        TTableCase{"entry_zero_default", "0 = 255\n1 = 3\n", {{1, 3}}},
        TTableCase{"bad_value_stops", "3 = 4\n12 = abc\n5 = 6\n", {{3, 4}}},
        TTableCase{"bad_key_stops", "3 = 4\nabc = 3\n5 = 6\n", {{3, 4}}},
        TTableCase{"two_equals_stop", "3 = 4\n13 = 4 = 5\n5 = 6\n", {{3, 4}}},
        TTableCase{"empty_value_stops", "3 = 4\n6 =\n5 = 6\n", {{3, 4}}},
        TTableCase{
            "lines_without_equals", "[normals]\n\n  ; only a comment\nnothing\n7=9\n", {{7, 9}}},
        TTableCase{"keys_outside_the_table_skipped", "64 = 3\n-1 = 4\n8 = 2\n1000 = 1\n", {{8, 2}}},
        TTableCase{"low_eight_bits", "9 = 300\n10 = -1\n11 = 256\n", {{9, 44}, {10, 255}, {11, 0}}},
        TTableCase{"blanks_and_tabs", "\t 11\t=\t12 \t\r\n63=1\r\n", {{11, 12}, {63, 1}}},
        TTableCase{"later_lines_win", "4 = 1\n4 = 2\n", {{4, 2}}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The old 77s must go even when there is nothing to read, or entries of an earlier table would
// live on in the report.
TEST(LoadNormalsTable, MissingFileKeepsTheDefaults) {
    TTempFolder folder;
    TNormalsReport report;
    report.NormalTable.fill(77);
    report.LoadNormalsTable(folder.File("onormals.ini"));
    EXPECT_EQ(report.NormalTable[0], 255);
    EXPECT_EQ(report.NormalTable[1], 0);
    EXPECT_EQ(report.NormalTable[63], 0);
}

class ApplyNormalsTableTest : public ::testing::Test {
protected:
    // A 3 x 3 x 3 block of normal 200 in air, its masks computed, table entry m = m + 1.
    void SetUp() override {
        FillBox(Section, {1, 1, 1}, {3, 3, 3}, Voxel(1, 200));
        ComputeFaceMasks(Section);
        Report.ComputeVisibilityMasks(Section, true);
        // Starts at 1 so that entry 0 keeps its initial 255. The entries run from 2 to 64, so a
        // normal of 200 afterwards means that the voxel was not touched.
        for (int m = 1; m < 64; ++m) {
            Report.NormalTable[std::size_t(m)] = std::uint8_t(m + 1);
        }
    }

    TVoxelSection Section{"S", 0, 5, 5, 5};
    TNormalsReport Report;
};

TEST_F(ApplyNormalsTableTest, LeavesVoxelsSeenFromNoSideAloneWhileEntryZeroIs255) {
    Report.ApplyNormalsTable(Section);
    EXPECT_EQ(Section.GetVoxel(2, 2, 2).Normal, 200);
    EXPECT_EQ(Section.GetVoxel(1, 1, 1).Normal, 8);  // mask 7
    EXPECT_EQ(Section.GetVoxel(3, 2, 2).Normal, 33); // mask 32
    EXPECT_EQ(Section.GetVoxel(0, 0, 0), (TVoxelUnpacked{0, 0, ExteriorMark, 0}));
}

TEST_F(ApplyNormalsTableTest, GivesEntryZeroToHiddenVoxelsWhenItIsNot255) {
    Report.NormalTable[0] = 5;
    Report.ApplyNormalsTable(Section);
    EXPECT_EQ(Section.GetVoxel(2, 2, 2).Normal, 5);
    EXPECT_EQ(Section.GetVoxel(0, 0, 0), (TVoxelUnpacked{0, 0, ExteriorMark, 0}));
}

// The masks cover 5 x 5 x 5 = 125 cells while the other grid has 150, so applying them would pair
// masks with the wrong cells. A report whose masks were not computed must leave the section alone
// too.
TEST_F(ApplyNormalsTableTest, DoesNothingWithMasksOfAnotherGrid) {
    TVoxelSection other("O", 0, 5, 5, 6);
    FillBox(other, {1, 1, 1}, {3, 3, 3}, Voxel(1, 200));
    const TSectionCells before = other.Cells();
    Report.ApplyNormalsTable(other);
    EXPECT_EQ(other.Cells(), before);
    TNormalsReport fresh;
    fresh.ApplyNormalsTable(Section);
    EXPECT_EQ(Section.GetVoxel(1, 1, 1).Normal, 200);
}

TEST(RunOstmerNormals, AppliesTheTableAndSwitchesToTiberianSun) {
    TTempFolder folder;
    const std::string ini = folder.Write("onormals.ini", "7 = 11\n32 = 12\n");
    TVoxelSection s("S", 0, 7, 7, 7);
    s.Tailer.NormalsMode = 4;
    FillBox(s, {2, 2, 2}, {4, 4, 4}, Voxel(1, 200));
    RunOstmerNormals(s, ini);
    EXPECT_EQ(s.Tailer.NormalsMode, 2);
    EXPECT_EQ(s.GetVoxel(2, 2, 2).Normal, 11);
    EXPECT_EQ(s.GetVoxel(4, 3, 3).Normal, 12);
    EXPECT_EQ(s.GetVoxel(2, 3, 3).Normal, 0);   // mask 4: not in the file
    EXPECT_EQ(s.GetVoxel(3, 3, 3).Normal, 200); // seen from no side
    // 50 is 2 + 16 + 32, the left, bottom and front bits. No two of them are opposite, so the mask
    // is not reduced.
    EXPECT_EQ(s.GetVoxel(2, 2, 2).Flags, 50);   // the face masks stay in the flags
    EXPECT_EQ(s.GetVoxel(0, 0, 0).Flags, ExteriorMark);
}

TEST(RunOstmerNormals, AgreesWithTheLiteralStepsOnRandomGrids) {
    TTempFolder folder;
    std::string ini;
    for (int m = 0; m < 64; ++m) {
        // Entry 0 is 3 here, not 255, so voxels seen from no side get a normal as well. Mask 63
        // gives (441 + 3) % 36 = 12.
        ini += std::to_string(m) + " = " + std::to_string((m * 7 + 3) % 36) + "\n";
    }
    const std::string path = folder.Write("onormals.ini", ini);
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        TVoxelSection s("S", 0, 8 + int(seed % 3), 7, seed == 2 ? 120 : 10);
        test::FillRandom(s, seed * 17, 20 + int(seed) * 8);
        s.Tailer.NormalsMode = 4;
        TVoxelSection expected("R", 0, s.XSize(), s.YSize(), s.ZSize());
        expected.Cells() = s.Cells();
        test::ReferenceComputeFaceMasks(expected);
        // Has to follow the reference face masks, because filling the hidden voxels reads the
        // exterior marks they set.
        const std::vector<std::uint8_t> masks = test::ReferenceVisibilityMasks(expected, true);
        for (std::size_t i = 0; i < masks.size(); ++i) {
            TVoxelPacked& cell = expected.Cells()[i];
            if (IsUsed(cell)) {
                // The normal is the low byte of a packed cell; colour, flags and the used bit
                // above it must survive. Masks and cells share one index order, so i fits both.
                cell = (cell & ~0xFFu) | TVoxelPacked((masks[i] * 7 + 3) % 36);
            }
        }
        RunOstmerNormals(s, path);
        EXPECT_EQ(s.Cells(), expected.Cells()) << "seed " << seed;
        EXPECT_EQ(s.Tailer.NormalsMode, 2);
    }
}

// A table that cannot be had would give every visible voxel normal 0: it is refused, and the
// section keeps its normals and its mode.
TEST(RunOstmerNormals, RefusesATableItCannotUseAndChangesNothing) {
    TTempFolder folder;
    // The zero byte is added as a char because a string literal passed as a C string would end
    // there. The valid first line does not save the file: binary content refuses the whole table.
    const std::string binary = std::string("3 = 4\n") + '\0' + "\x01\xff=\n";
    // 5000 bytes exceed the 4096 allowed for a line, and the valid entry after it comes too late
    // to count.
    const std::string endless = std::string(5000, 'x') + "\n3 = 4\n";
    struct Case {
        const char* Name;
        // A function rather than a finished path, so each file is made only when its case runs.
        std::function<std::string()> Make; // gives the path
        std::string Says;                  // after "The normals table '<path>' "
    };
    const Case cases[] = {
        {"missing", [&] { return folder.File("onormals.ini"); }, "does not exist"},
        {"empty", [&] { return folder.Write("empty.ini", ""); }, "is empty"},
        {"blank", [&] { return folder.Write("blank.ini", " \r\n\t\n"); }, "is empty"},
        {"binary", [&] { return folder.Write("binary.ini", binary); }, "is not a text file"},
        {"oversized",
         [&] {
             const std::string path = folder.Write("huge.ini", "3 = 4\n");
             // One byte over the limit. Growing the file pads it with zero bytes, so it would also
             // count as binary; the expected message shows that the size is judged first.
             std::filesystem::resize_file(path, MaxTextFileBytes + 1);
             return path;
         },
         "is larger than 1 MiB"},
        {"no_entry", [&] { return folder.Write("none.ini", "[normals]\n; 3 = 4\n64 = 1\n"); },
         "holds no valid entry (lines such as 12 = 7, with keys 0 to 63)"},
        {"bad_first_line", [&] { return folder.Write("bad.ini", "three = 4\n3 = 4\n"); },
         "holds no valid entry (lines such as 12 = 7, with keys 0 to 63)"},
        {"endless_line", [&] { return folder.Write("endless.ini", endless); },
         "has a line longer than 4096 bytes before any valid entry"},
        {"folder",
         [&] {
             std::filesystem::create_directory(folder.File("dir.ini"));
             return folder.File("dir.ini");
         },
         "is a folder, not a file"},
        {"fifo",
         [&] {
             // Nothing writes to this pipe, so an ordinary blocking open for reading would hang
             // the test. The kind of file has to be found out before that.
             mkfifo(folder.File("pipe.ini").c_str(), 0600);
             return folder.File("pipe.ini");
         },
         "is a FIFO (named pipe), not a file"},
    };
    for (const Case& c : cases) {
        const std::string path = c.Make();
        TVoxelSection s("S", 0, 7, 7, 7);
        FillBox(s, {2, 2, 2}, {4, 4, 4}, Voxel(1, 200));
        s.Tailer.NormalsMode = 4;
        const TSectionCells before = s.Cells();
        try {
            RunOstmerNormals(s, path);
            // Records the failure without leaving the test, so the cell and mode checks below
            // still run for this case.
            ADD_FAILURE() << c.Name << " was applied";
        } catch (const TNormalsTableRefused& e) {
            EXPECT_EQ(std::string(e.what()), "The normals table '" + path + "' " + c.Says)
                << c.Name;
        }
        // Compares whole cells, flags included, so a refused table must not leave exterior marks
        // or face masks behind either.
        EXPECT_EQ(s.Cells(), before) << c.Name;
        EXPECT_EQ(s.Tailer.NormalsMode, 4) << c.Name;
    }
}

// Needs a file system that tells upper from lower case, since three names differing only in case
// share the folder. Capitals sort before small letters, so ONORMALS.INI precedes ONormals.INI; the
// exact lower-case name would sort last, yet it wins.
TEST(FindOnormalsIni, FindsTheTableInAnyCase) {
    TTempFolder folder;
    EXPECT_EQ(FindOnormalsIni(folder.Path), folder.File("onormals.ini")) << "none: the plain name";
    folder.Write("ONormals.INI", "3 = 4\n");
    folder.Write("ONORMALS.INI", "3 = 4\n");
    EXPECT_EQ(FindOnormalsIni(folder.Path), folder.File("ONORMALS.INI")) << "the first by name";
    folder.Write("onormals.ini", "3 = 4\n");
    EXPECT_EQ(FindOnormalsIni(folder.Path), folder.File("onormals.ini")) << "the exact name first";
}

} // namespace
} // namespace quolm
