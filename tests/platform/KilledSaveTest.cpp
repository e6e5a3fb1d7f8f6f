// A save killed at any point, in a process of its own as a user's program is killed: the file is
// old or new, never torn, and what the killed save left is finished or cleared by the next open
// or save. The same tests run on both systems.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "platform/ChildProcess.h"
#include "platform/FileNames.h"
#include "platform/PathText.h"
#include "platform/ReadOnlyFile.h"
#include "platform/SaveFile.h"
#include "platform/SaveLeftovers.h"
#include "tests/support/ScratchFolder.h"

namespace quolm {
namespace {

namespace fs = std::filesystem;

class KilledSave : public ::testing::Test {
protected:
    void SetUp() override { Dir = PathText(MakeScratchFolder("killed-save")); }
    void TearDown() override { fs::remove_all(PathOf(Dir)); }

    std::string In(const std::string& name) const { return JoinPath(Dir, name); }
    static std::string Slurp(const std::string& path) {
        std::ifstream in(PathOf(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Save(const std::string& path, const std::string& text) {
        SaveWholeFile(path, text.data(), text.size());
    }
    // Runs a save of `text` to `target` in a child that is killed at the first write of `phase`.
    static void KillASave(const std::string& target, const std::string& phase,
                          const std::string& text) {
        const TChildRun run = RunProgram(KILLED_SAVE_PATH, {target, phase, "1", text});
        ASSERT_TRUE(run.Started) << run.Failure;
        ASSERT_EQ(run.ExitStatus, 137) << "the save was killed: " << run.Err;
    }
    // The new files the killed saves left, made older than a save's start can be.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> left;
        for (const fs::directory_entry& entry : fs::directory_iterator(PathOf(Dir))) {
            const std::string name = PathText(entry.path().filename());
            if (IsSaveFileName(name)) {
                left.push_back(name);
                fs::last_write_time(entry.path(),
                                    fs::file_time_type::clock::now() - LeftoverAge * 2);
            }
        }
        return left;
    }

    std::string Dir;
};

TEST_F(KilledSave, AKilledSaveLeavesTheOldFileAndTheNextSaveClearsWhatItLeft) {
    const std::string tank = In("tank.vxl");
    Save(tank, "old model");
    for (int run = 0; run < 3; ++run) {
        KillASave(tank, "new", "new model " + std::to_string(run));
        EXPECT_EQ(Slurp(tank), "old model");
    }
    EXPECT_EQ(Leftovers().size(), 3u);
    Save(In("other.vxl"), "a model");
    EXPECT_EQ(Leftovers().size(), 0u);
    EXPECT_EQ(Slurp(tank), "old model");
}

// A file of two names is rewritten in place; killed before the copy, its new content waits in
// the journal beside it, and the next open finishes the copy into both names.
TEST_F(KilledSave, ARewriteKilledBeforeItsCopyIsFinishedByTheNextOpen) {
    const std::string tank = In("tank.vxl"), backup = In("backup.vxl");
    Save(tank, "old model");
    fs::create_hard_link(PathOf(tank), PathOf(backup));
    KillASave(tank, "rewrite", "the new, longer model");
    EXPECT_EQ(Slurp(tank), "old model");
    const TReadOnlyFile file(tank);
    ASSERT_TRUE(file.Notice().has_value());
    EXPECT_NE(file.Notice()->find("stopped half-way"), std::string::npos) << *file.Notice();
    EXPECT_EQ(Slurp(tank), "the new, longer model");
    EXPECT_EQ(Slurp(backup), "the new, longer model") << "both names see the one file";
    EXPECT_EQ(file.Size(), Slurp(tank).size());
    std::size_t others = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(PathOf(Dir))) {
        others += entry.path().filename() != "tank.vxl" && entry.path().filename() != "backup.vxl";
    }
    EXPECT_EQ(others, 0u) << "the journal is gone";
}

} // namespace
} // namespace quolm
