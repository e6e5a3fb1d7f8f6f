// Palette files: game palettes of 6-bit components and JASC-PAL text, and the files that are
// not palettes, each named with its reason.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

#include "resources/Resources.h"
#include "tests/support/ScratchFolder.h"
#include "views/PaletteFile.h"

namespace quolm {
namespace {

namespace fs = std::filesystem;

// Each test writes small palette files into a scratch folder of its own, loads them through
// LoadPaletteFile and checks either the colours or the error text. SetUp makes the folder before a
// test and TearDown removes it with its contents, so no file carries over from one test to the
// next. A load that succeeds is judged by single palette entries, one that fails by fragments of
// its message.
class PaletteFiles : public ::testing::Test {
protected:
    void SetUp() override { Dir = MakeScratchFolder("palettes"); }
    void TearDown() override { fs::remove_all(Dir); }

    fs::path Write(const std::string& name, const std::string& bytes) {
        const fs::path p = Dir / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a test loads the file. Binary mode keeps byte counts and line ends exactly as
        // given.
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

    fs::path Dir;
};

// Widened as the games widen 6 bits: (v << 2) | (v >> 4), so that 63 is 255.
TEST_F(PaletteFiles, GamePaletteIsScaledFromSixBits) {
    std::string bytes(768, '\0');
    bytes[0] = 63; // entry 0: (63, 0, 0)
    // Entry 5, green: 42 becomes (42 << 2) | (42 >> 4) = 168 | 2 = 170.
    bytes[3 * 5 + 1] = 42;
    // The last byte of the file, blue of entry 255: 1 becomes 4 | 0 = 4.
    bytes[3 * 255 + 2] = 1;
    const TPaletteLoad load = LoadPaletteFile(Write("unittem.pal", bytes).string());
    ASSERT_TRUE(load.Ok()) << load.Message;
    EXPECT_EQ(load.Palette[0], (TRgb{255, 0, 0}));
    EXPECT_EQ(load.Palette[5], (TRgb{0, 170, 0}));
    EXPECT_EQ(load.Palette[255], (TRgb{0, 0, 4}));
    EXPECT_EQ(load.Palette[1], (TRgb{0, 0, 0}));
}

TEST_F(PaletteFiles, JascPaletteKeepsEightBitsAndLeavesTheRestBlack) {
    const TPaletteLoad load =
        LoadPaletteFile(Write("house.pal", "JASC-PAL\r\n0100\r\n3\r\n255 128 0\r\n1 2 3\r\n"
                                           "0 0 255\r\n")
                            .string());
    ASSERT_TRUE(load.Ok()) << load.Message;
    EXPECT_EQ(load.Palette[0], (TRgb{255, 128, 0}));
    EXPECT_EQ(load.Palette[1], (TRgb{1, 2, 3}));
    EXPECT_EQ(load.Palette[2], (TRgb{0, 0, 255}));
    // The count is 3, so entry 3 is the first one the file doesn't give.
    EXPECT_EQ(load.Palette[3], (TRgb{0, 0, 0}));
}

TEST_F(PaletteFiles, BadFilesSayWhyAndNameTheFile) {
    struct Case {
        const char* Name;
        std::string Bytes;
        // A fragment the message must contain. Colours are numbered from 0, so a fault in the
        // second colour line is "colour 1".
        const char* Why;
    } cases[] = {
        {"short.pal", std::string(767, '\1'), "768 bytes"},
        {"long.pal", std::string(769, '\1'), "768 bytes"},
        {"empty.pal", "", "768 bytes"},
        {"version.pal", "JASC-PAL\n0200\n1\n0 0 0\n", "0100"},
        {"count.pal", "JASC-PAL\n0100\n257\n", "count"},
        {"nocount.pal", "JASC-PAL\n0100\nmany\n", "count"},
        {"range.pal", "JASC-PAL\n0100\n2\n0 0 0\n0 256 0\n", "colour 1"},
        {"sign.pal", "JASC-PAL\n0100\n1\n-1 0 0\n", "colour 0"},
        {"cut.pal", "JASC-PAL\n0100\n2\n1 2 3\n4 5\n", "colour 1"},
    };
    for (const Case& c : cases) {
        const fs::path p = Write(c.Name, c.Bytes);
        const TPaletteLoad load = LoadPaletteFile(p.string());
        EXPECT_FALSE(load.Ok()) << c.Name;
        EXPECT_NE(load.Message.find(p.string()), std::string::npos) << load.Message;
        EXPECT_NE(load.Message.find(c.Why), std::string::npos) << c.Name << ": " << load.Message;
    }
    const TPaletteLoad folder = LoadPaletteFile(Dir.string());
    EXPECT_FALSE(folder.Ok());
    EXPECT_NE(folder.Message.find("folder"), std::string::npos) << folder.Message;
    const TPaletteLoad missing = LoadPaletteFile((Dir / "none.pal").string());
    EXPECT_FALSE(missing.Ok());
    EXPECT_NE(missing.Message.find("no such file"), std::string::npos) << missing.Message;
    // 1 MiB of text; only the refusal is checked, not its reason.
    const TPaletteLoad huge =
        LoadPaletteFile(Write("huge.pal", std::string(1 << 20, 'x')).string());
    EXPECT_FALSE(huge.Ok());
}

TEST_F(PaletteFiles, UnreadableFileIsAnError) {
    const fs::path p = Write("locked.pal", std::string(768, '\0'));
    fs::permissions(p, fs::perms::none);
    // Some users, such as root, can open the file despite its permissions. Its 768 zero bytes
    // would then load as a black palette, and the checks below would fail.
    if (std::ifstream(p).good()) {
        GTEST_SKIP() << "running with rights that read any file";
    }
    const TPaletteLoad load = LoadPaletteFile(p.string());
    EXPECT_FALSE(load.Ok());
    EXPECT_NE(load.Message.find("cannot be read"), std::string::npos) << load.Message;
}

} // namespace
} // namespace quolm
