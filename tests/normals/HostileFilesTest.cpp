// Files no editor wrote: too large, with endless lines, binary, or not files at all. Reading
// them must end at once, without a crash, and leave the scheme invalid or the table at what
// was read before the bad part.

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "NormalsTestUtil.h"
#include "normals/NormalsScheme.h"
#include "normals/OstmerNormals.h"
#include "normals/TextFile.h"

namespace quolm {
namespace {

using test::TTempFolder;

// Complete and valid by itself, so a case that starts with it fails because of what is appended.
// It loads as scheme type 2.
const std::string ValidScheme = "[details]\nscheme = TIBERIAN_SUN\n[normals]\nLEFT = 3\n";

// Pseudo-random bytes from a fixed seed, the same on each run. They take in zero bytes and line
// ends, so the reader meets lines of many lengths.
std::string BinaryBytes(std::size_t size) {
    test::TTestRandom r{42};
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = char(r.Below(256));
    }
    return bytes;
}

struct THostileCase {
    // Becomes part of the test's name, where GoogleTest accepts letters, digits and underscores.
    const char* Name;
    std::string Text;
    std::string Failure;
};

void PrintTo(const THostileCase& c, std::ostream* os) {
    *os << c.Name;
}

// The parameterized tests are registered as Files/HostileSchemeFiles, so the plain tests below can
// share the name without a clash.
class HostileSchemeFiles : public ::testing::TestWithParam<THostileCase> {};

TEST_P(HostileSchemeFiles, AreInvalid) {
    TTempFolder folder;
    TNormalsScheme scheme;
    const TFileResult read = LoadNormalsScheme(folder.Write("x.normals", GetParam().Text), scheme);
    EXPECT_EQ(scheme.SchemeType, -1);
    EXPECT_FALSE(read.Ok());
    EXPECT_EQ(read.Message, GetParam().Failure);
}

// The two "just over" cases exceed their bound by one byte. The oversized file is padded with line
// ends, so that no line is too long and the file bound alone can refuse it. The binary case stays
// within both bounds and fails for want of a section.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileSchemeFiles,
    ::testing::Values(
        THostileCase{"line_of_100_KiB", ValidScheme + "author = " + std::string(100 << 10, 'a'),
                     "line too long"},
        THostileCase{"line_just_over_the_bound",
                     ValidScheme + std::string(MaxTextLineBytes + 1, 'b') + "\n", "line too long"},
        THostileCase{"file_just_over_the_bound",
                     ValidScheme + std::string(MaxTextFileBytes - ValidScheme.size() + 1, '\n'),
                     "file too large"},
        THostileCase{"binary", BinaryBytes(200000), "details section not found"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(HostileSchemeFiles, LinesAndFilesAtTheBoundsAreRead) {
    TTempFolder folder;
    TNormalsScheme scheme;
    // "RIGHT = 4" has 9 characters, so the spaces bring the line to exactly the bound. They must
    // not spoil the value.
    const std::string longest = "RIGHT = 4" + std::string(MaxTextLineBytes - 9, ' ');
    std::string text = ValidScheme + longest + "\n";
    text += std::string(MaxTextFileBytes - text.size(), '\n');
    ASSERT_EQ(text.size(), MaxTextFileBytes);
    LoadNormalsScheme(folder.Write("x.normals", text), scheme);
    EXPECT_EQ(scheme.SchemeType, 2);
    // RIGHT is mask 4, so this entry shows that the longest line was parsed and not skipped.
    EXPECT_EQ(scheme.Normals[4], 4);
}

// Hundreds of megabytes (a sparse file, so the test writes nothing): not read at all.
TEST(HostileSchemeFiles, HugeFileIsRejectedUnread) {
    TTempFolder folder;
    const std::string path = folder.Write("huge.normals", ValidScheme);
    // The file still starts with a valid scheme, so a reader that looked at the beginning before
    // the size would accept it.
    std::filesystem::resize_file(path, std::uintmax_t(400) << 20);
    TNormalsScheme scheme;
    EXPECT_EQ(LoadNormalsScheme(path, scheme).Message, "file too large");
    EXPECT_EQ(scheme.SchemeType, -1);
    TNormalsReport report;
    // A marker: it must be gone after the refused load, which shows that the table is reset even
    // when no file is read.
    report.NormalTable[3] = 9;
    EXPECT_FALSE(report.LoadNormalsTable(path).Ok());
    EXPECT_EQ(report.NormalTable[3], 0); // the defaults, nothing from the file
}

// A pipe would block the reader until someone writes to it; the scan must pass it by.
TEST(HostileSchemeFiles, ScanSkipsPipesAndFolders) {
    TTempFolder folder;
    // All three names end in .normals, so the scan has to tell them apart by the kind of entry.
    ASSERT_EQ(mkfifo(folder.File("pipe.normals").c_str(), 0600), 0);
    std::filesystem::create_directory(folder.File("folder.normals"));
    folder.Write("z.normals", ValidScheme);
    const std::vector<TNormalsScheme> schemes = ScanNormalsSchemes(folder.Path);
    ASSERT_EQ(schemes.size(), 1u);
    EXPECT_EQ(schemes[0].FileName, folder.File("z.normals"));

    TNormalsScheme scheme;
    // Loading the pipe by name must return as well, with no writer at the other end.
    const TFileResult read = LoadNormalsScheme(folder.File("pipe.normals"), scheme);
    EXPECT_EQ(read.Kind, TResultKind::CannotOpen);
    EXPECT_EQ(read.Message, "file cannot be read");
    TNormalsReport report;
    report.LoadNormalsTable(folder.File("pipe.normals"));
    EXPECT_EQ(report.NormalTable[0], 255);
}

// The long line is a comment, yet it ends the reading all the same: 5 is stored before it, and 7
// after it keeps the default 0.
TEST(HostileNormalsTable, StopsAtAnEndlessLineKeepingWhatCameBefore) {
    TTempFolder folder;
    TNormalsReport report;
    report.LoadNormalsTable(
        folder.Write("onormals.ini", "5 = 6\n; " + std::string(200 << 10, 'x') + "\n7 = 8\n"));
    EXPECT_EQ(report.NormalTable[5], 6);
    EXPECT_EQ(report.NormalTable[7], 0);
}

// A byte is '=' once in 256 on average, so 300000 bytes hold over a thousand. The first line with
// one ends the reading before an entry is stored, and the table equals a fresh one.
TEST(HostileNormalsTable, BinaryFileStopsAtItsFirstLineWithEquals) {
    TTempFolder folder;
    TNormalsReport report;
    report.LoadNormalsTable(folder.Write("onormals.ini", BinaryBytes(300000)));
    EXPECT_EQ(report.NormalTable, TNormalsReport().NormalTable);
}

} // namespace
} // namespace quolm
