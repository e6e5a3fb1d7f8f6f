/*
 * Points TMPDIR at a chosen folder and checks what MakeTempFileName gives: a new empty file there,
 * or an empty name where none can be created. TMPDIR belongs to the whole process, so it is unset
 * before the checks.
 */
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "platform/TempFile.h"

namespace quolm {
namespace {

namespace fs = std::filesystem;

TEST(TempFile, MakesANewEmptyFileNamedTihInTheTemporaryFolder) {
    const fs::path dir = fs::temp_directory_path() / "quolm-tempfile-test";
    fs::create_directories(dir);
    // temp_directory_path reads TMPDIR too, so dir is worked out before this.
    setenv("TMPDIR", dir.c_str(), 1);
    const std::string a = MakeTempFileName();
    const std::string b = MakeTempFileName();
    unsetenv("TMPDIR");
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b);
    EXPECT_EQ(fs::path(a).parent_path(), dir);
    EXPECT_EQ(fs::path(a).filename().string().substr(0, 3), "TIH");
    EXPECT_EQ(fs::path(a).extension(), ".tmp");
    EXPECT_TRUE(fs::exists(a));
    EXPECT_EQ(fs::file_size(a), 0u);
    fs::remove_all(dir);
}

TEST(TempFile, RefusalGivesAnEmptyName) {
    setenv("TMPDIR", "/proc/self", 1); // a folder nobody can create files in
    const std::string name = MakeTempFileName();
    unsetenv("TMPDIR");
    EXPECT_TRUE(name.empty());
}

} // namespace
} // namespace quolm
