/*
 * Runs a recovery store against real files in a scratch folder and checks which copies it offers,
 * which it deletes and how it guards its folder. Write leaves two files for a model, the copy at
 * CopyPathFor and a text file with .path added to that name, and Offers later judges each pair.
 * Age decides much of that, so the tests set file times back instead of waiting. Other tests swap
 * one of the two files for a link or something unreadable between Write and Offers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "document/Recovery.h"
#include "tests/support/ScratchFolder.h"

namespace quolm {
namespace {

namespace fs = std::filesystem;

class Recovery : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = MakeScratchFolder("recovery");
        fs::create_directories(Dir / "models");
        Model = (Dir / "models" / "tank.vxl").string();
        std::ofstream(Model) << "saved";
    }
    void TearDown() override { fs::remove_all(Dir); }

    // Counts back from the file's present time, not from now, so repeated calls add up.
    static void Age(const std::string& file, std::chrono::hours by) {
        fs::last_write_time(file, fs::last_write_time(file) - by);
    }

    fs::path Dir;
    std::string Model;
    TRecoveryStore Store{(Dir / "state").string()};
};

TEST_F(Recovery, ACopyNewerThanItsFileIsOfferedUntilRemoved) {
    TRecoveryStore store((Dir / "state").string());
    EXPECT_TRUE(store.Offers().empty()); // no folder yet
    // Puts the model clearly behind the copy; written moments apart, the two times could be too
    // close to tell.
    Age(Model, std::chrono::hours(1));
    store.Write(Model, {1, 2, 3});
    const std::string copy = store.CopyPathFor(Model);
    EXPECT_EQ(fs::path(copy).parent_path(), Dir / "state");
    // The copy's name starts with the file's own name and a dot; what follows keeps files of one
    // name from different folders apart.
    EXPECT_EQ(fs::path(copy).filename().string().rfind("tank.vxl.", 0), 0u);
    const auto offers = store.Offers();
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].Copy, copy);
    EXPECT_EQ(offers[0].Original, Model);
    EXPECT_EQ(fs::file_size(copy), 3u);

    store.Remove(Model);
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_TRUE(store.Offers().empty());
}

TEST_F(Recovery, CopiesThatAreNotWorthOffering) {
    TRecoveryStore store((Dir / "state").string());
    // Saved after the copy was taken: kept quiet.
    store.Write(Model, {1});
    // The model was written moments ago, so the copy is now about two hours older than it.
    Age(store.CopyPathFor(Model), std::chrono::hours(2));
    EXPECT_TRUE(store.Offers().empty());
    // Older than thirty days: removed.
    const std::string gone = (Dir / "models" / "gone.vxl").string();
    store.Write(gone, {1});
    // 31 days is just past the limit. The file gone.vxl was never made, so the copy's age alone
    // decides.
    Age(store.CopyPathFor(gone), std::chrono::hours(24 * 31));
    EXPECT_TRUE(store.Offers().empty());
    // Offers did the deleting; no separate clean-up call is needed.
    EXPECT_FALSE(fs::exists(store.CopyPathFor(gone)));
    // A file that is gone, with a fresh copy: offered.
    const std::string lost = (Dir / "models" / "lost.vxl").string();
    store.Write(lost, {1});
    // Exactly one, because the quiet copy of the first model still does not count.
    ASSERT_EQ(store.Offers().size(), 1u);
    EXPECT_EQ(store.Offers()[0].Original, lost);
    // Two files of one name in different folders get different copies.
    EXPECT_NE(store.CopyPathFor(Model), store.CopyPathFor((Dir / "tank.vxl").string()));
}

unsigned ModeOf(const fs::path& p) {
    struct stat st {};
    // lstat looks at a link itself, not at its target. If it fails, st stays zero and the caller's
    // comparison fails too.
    EXPECT_EQ(lstat(p.c_str(), &st), 0) << p;
    return unsigned(st.st_mode & 07777);
}

TEST_F(Recovery, OnlyTheUserCanReadTheCopies) {
    fs::create_directories(Dir / "state");
    // Set outright so that the start does not depend on the umask.
    fs::permissions(Dir / "state", fs::perms(0755));
    std::ofstream((Dir / "state" / "old.vxl").string()) << "x";
    TRecoveryStore store((Dir / "state").string());
    const std::string copy = store.CopyPathFor(Model);
    // The copy exists with a looser mode before Write, so a mode given only on creation would not
    // be enough.
    std::ofstream(copy) << "an older copy readable by all";
    fs::permissions(copy, fs::perms(0644));
    store.Write(Model, {1, 2});
    EXPECT_EQ(ModeOf(Dir / "state"), 0700u);
    EXPECT_EQ(ModeOf(copy), 0600u);
    EXPECT_EQ(ModeOf(copy + ".path"), 0600u);

    // A fresh folder is made private too.
    TRecoveryStore fresh((Dir / "fresh" / "recovery").string());
    // Neither folder of this path exists yet; Write makes both.
    fresh.Write(Model, {1});
    EXPECT_EQ(ModeOf(Dir / "fresh" / "recovery"), 0700u);
}

TEST_F(Recovery, LinksInTheFolderAreNeverFollowed) {
    TRecoveryStore store((Dir / "state").string());
    store.Write(Model, {1});
    const std::string copy = store.CopyPathFor(Model);
    // Links where the copy and its text file go are replaced, their targets untouched.
    std::ofstream(Dir / "victim") << "precious";
    fs::remove(copy);
    fs::remove(copy + ".path");
    fs::create_symlink(Dir / "victim", copy);
    fs::create_symlink(Dir / "victim", copy + ".path");
    // Two bytes, so the size check tells the new copy from the first one and from the eight bytes
    // of the victim.
    store.Write(Model, {7, 7});
    EXPECT_FALSE(fs::is_symlink(copy));
    EXPECT_FALSE(fs::is_symlink(copy + ".path"));
    EXPECT_EQ(fs::file_size(copy), 2u);
    std::ifstream victim(Dir / "victim");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "precious");
    // A copy that is a link is not offered.
    const std::string other = (Dir / "models" / "other.vxl").string();
    store.Write(other, {1});
    fs::remove(store.CopyPathFor(other));
    // Only the copy becomes a link. Its text file still names other.vxl, so the link is the one
    // thing that keeps it from being offered.
    fs::create_symlink(Dir / "victim", store.CopyPathFor(other));
    for (const TRecoveryCopy& offer : store.Offers()) {
        EXPECT_NE(offer.Original, other);
    }
}

TEST_F(Recovery, TextFilesThatAreNoSmallFileAreRefusedWithoutReadingThem) {
    TRecoveryStore store((Dir / "state").string());
    const std::string lost = (Dir / "models" / "lost.vxl").string();
    const std::string sidecar = store.CopyPathFor(lost) + ".path";
    // Each case pairs words expected in the refusal with a way to make the bad text file. Reading
    // /dev/zero would never end, and opening a FIFO to read can wait forever for a writer.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"it is a symbolic link", [&] { fs::create_symlink("/dev/zero", sidecar); }},
        {"it is a FIFO", [&] { ASSERT_EQ(mkfifo(sidecar.c_str(), 0600), 0); }},
        {"it is larger than 65536 bytes",
         [&] {
             std::ofstream(sidecar) << "x";
             // 373 << 20 is 391118848 bytes, far over the limit of 65536.
             fs::resize_file(sidecar, 373u << 20); // sparse: costs nothing to make
         }},
    };
    for (const auto& [says, make] : cases) {
        // Written anew in each round because the refusal before it removed both files.
        store.Write(lost, {1});
        fs::remove(sidecar);
        make();
        std::vector<std::string> refused;
        // The model does not exist and its copy is fresh, so a readable text file would have led
        // to an offer.
        EXPECT_TRUE(store.Offers(&refused).empty()) << says;
        ASSERT_EQ(refused.size(), 1u) << says;
        EXPECT_NE(refused[0].find(says), std::string::npos) << refused[0];
        EXPECT_NE(refused[0].find(sidecar), std::string::npos) << refused[0];
        // symlink_status is needed here: plain exists would follow a leftover link to /dev/zero
        // and look at that.
        EXPECT_FALSE(fs::exists(fs::symlink_status(sidecar))) << "removed, not followed";
        EXPECT_FALSE(fs::exists(store.CopyPathFor(lost)));
    }
}

} // namespace
} // namespace quolm
