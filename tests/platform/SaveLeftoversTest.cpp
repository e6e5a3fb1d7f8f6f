// The new files of killed saves: a save in a folder removes those whose writer is gone, and
// nothing else.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

#include "platform/RawFile.h"
#include "platform/SaveFile.h"
#include "platform/SaveLeftovers.h"
#include "platform/WriteFaults.h"
#include "tests/support/ScratchFolder.h"

namespace quolm {
namespace {

namespace fs = std::filesystem;

class SaveLeftovers : public ::testing::Test {
protected:
    void SetUp() override { Dir = MakeScratchFolder("leftovers"); }
    void TearDown() override {
        SetWriteFault(std::nullopt);
        fs::remove_all(Dir);
    }
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(Dir)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
    void Make(const std::string& name, std::chrono::seconds age) {
        std::ofstream(Dir / name) << "half a model";
        fs::last_write_time(Dir / name, fs::file_time_type::clock::now() - age);
    }
    void Save(const std::string& name, const std::string& text) {
        SaveWholeFile((Dir / name).string(), text.data(), text.size());
    }
    fs::path Dir;
};

TEST_F(SaveLeftovers, ASaveRemovesOnlyTheNewFilesOfSavesThatAreGone) {
    using namespace std::chrono_literals;
    Make(".quolm-a1B2c3", 2min);                   // a killed save's
    Make(".quolm-ZZZZZZ", 90s);                    // another
    Make(".quolm-young1", 5s);                     // its writer may only be starting
    Make(".quolm-held00", 2min);                   // its writer is at work
    Make(".quolm-short", 2min);                    // not a name a save gives
    Make(".quolm-rewrite-00000000000000ff", 2min); // a rewrite to finish, never a leftover
    Make("mine.vxl", 2min);
    TRawFile held = TRawFile::Open((Dir / ".quolm-held00").string(), false);
    ASSERT_TRUE(held.TryLock());

    Save("tank.vxl", "new model");
    EXPECT_EQ(Names(),
              (std::set<std::string>{".quolm-young1", ".quolm-held00", ".quolm-short",
                                     ".quolm-rewrite-00000000000000ff", "mine.vxl", "tank.vxl"}));
}

// Killed batches left one new file each, for ever; now the next save clears those of the gone.
TEST_F(SaveLeftovers, KilledSavesLeaveNothingForEver) {
    for (int run = 0; run < 5; ++run) {
        EXPECT_EXIT(
            {
                SetWriteFault(TWriteFault{TWritePhase::NewContent, 1, TWriteFault::Stop});
                Save("tank.vxl", "new model " + std::to_string(run));
            },
            ::testing::ExitedWithCode(137), "");
    }
    std::size_t left = 0;
    for (const std::string& name : Names()) {
        if (IsSaveFileName(name)) {
            ++left;
            fs::last_write_time(Dir / name, fs::file_time_type::clock::now() - LeftoverAge * 2);
        }
    }
    EXPECT_EQ(left, 5u);
    Save("other.vxl", "a model");
    EXPECT_EQ(Names(), (std::set<std::string>{"other.vxl"}));
}

TEST(SaveFileName, OnlyTheNamesASaveGives) {
    const std::pair<const char*, bool> cases[] = {
        {".quolm-abc123", true},
        {".quolm-ABCxyz", true},
        {".quolm-abc12", false},
        {".quolm-abc1234", false},
        {".quolm-abc 12", false},
        {"quolm-abc123", false},
        {".quolm-rewrite-0000000000000001", false},
    };
    for (const auto& [name, is] : cases) {
        EXPECT_EQ(IsSaveFileName(name), is) << name;
    }
}

} // namespace
} // namespace quolm
