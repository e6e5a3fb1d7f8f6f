// Windows' shells hand wildcards to the program: quolm-cli expands them itself, as a batch file's
// "quolm-cli flip units\*.vxl --out-dir flipped" expects.

#include <filesystem>
#include <gtest/gtest.h>

#include "platform/FileNames.h"
#include "platform/PathText.h"
#include "platform/ProgramFiles.h"
#include "platform/SaveFile.h"
#include "tests/support/ScratchFolder.h"

namespace quolm {
namespace {

TEST(Wildcards, ExpandToTheNamesTheyMatchInNameOrder) {
    const std::filesystem::path scratch = MakeScratchFolder("wildcards");
    const std::string dir = PathText(scratch);
    for (const char* name : {"b.vxl", "a.vxl", "c.hva", "\xc3\xbc.vxl"}) {
        SaveWholeFile(JoinPath(dir, name), "x", 1);
    }
    std::filesystem::create_directory(scratch / "sub.vxl");
    const std::string slashes = dir + "/"; // the folder written as the user wrote it
    const std::vector<std::string> words = {
        "*.exe",           slashes + "*.vxl",     "--axis",        "y",
        slashes + "?.hva", slashes + "none*.vxl", dir + "\\c.hva",
    };
    const std::vector<std::string> expected = {
        "*.exe", // the program's own name is not expanded
        slashes + "a.vxl",
        slashes + "b.vxl",
        slashes + "sub.vxl",
        slashes + "\xc3\xbc.vxl",
        "--axis",
        "y",
        slashes + "c.hva",
        slashes + "none*.vxl", // matches nothing: as it was
        dir + "\\c.hva",
    };
    EXPECT_EQ(ExpandWildcards(words), expected);
    std::filesystem::remove_all(scratch);
}

} // namespace
} // namespace quolm
