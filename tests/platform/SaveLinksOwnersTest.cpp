// Saving through symbolic links, over other users' files and over files with several hard
// links: the kernel's link rule, the owner and mode kept, every link seeing the new content.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/SaveFile.h"
#include "tests/support/ScratchFolder.h"

namespace quolm {
namespace {

namespace fs = std::filesystem;

constexpr uid_t OtherUser = 65534; // nobody
constexpr gid_t OtherGroup = 65534;

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Uses lstat, so a symbolic link is described itself and not its target. A failed call marks the
// test as failed and gives a zeroed struct.
struct stat StatOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(lstat(p.c_str(), &st), 0) << p;
    return st;
}

// Saves in one call with default options unless told otherwise; a refusal reaches the test as
// TSaveRefused.
void Save(const fs::path& target, const std::string& text, TSaveOptions options = {}) {
    SaveWholeFile(target.string(), text.data(), text.size(), options);
}

class SaveLinksOwners : public ::testing::Test {
protected:
    void SetUp() override { Dir = MakeScratchFolder("savelinks"); }
    void TearDown() override { fs::remove_all(Dir); }
    std::size_t Entries(const fs::path& folder) const {
        return std::size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }
    fs::path Dir;
};

TEST_F(SaveLinksOwners, LinksAreFollowedOnlyWhereTheKernelWould) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "links of another user need root to be made";
    }
    const fs::path shared = Dir / "shared", plain = Dir / "plain";
    fs::create_directories(shared);
    fs::create_directories(plain);
    // In a sticky, world-writable folder the kernel's link protection follows a link only if it
    // belongs to the user following it or to the folder's owner. Both are root here, so the link
    // of 65534 is refused and root's own is followed; without the sticky bit the owner does not
    // matter. chmod is used because the umask would trim a mode given at creation.
    chmod(shared.c_str(), 01777); // as /tmp
    chmod(plain.c_str(), 0777);   // world-writable, not sticky
    std::ofstream(Dir / "victim.txt") << "precious";
    struct Case {
        fs::path Link;
        uid_t Owner;
        bool Followed;
    };
    const Case cases[] = {
        {shared / "planted.png", OtherUser, false},
        {shared / "mine.png", 0, true},
        {plain / "theirs.png", OtherUser, true},
    };
    for (const Case& c : cases) {
        fs::create_symlink(Dir / "victim.txt", c.Link);
        // lchown changes the link itself; chown would follow it and give victim.txt away.
        ASSERT_EQ(lchown(c.Link.c_str(), c.Owner, c.Owner), 0);
        // Read anew for each case, since a followed save may put a new file in the victim's place.
        // In the refused case the same inode shows that the victim was not swapped for a copy with
        // equal text.
        const ino_t inode = StatOf(Dir / "victim.txt").st_ino;
        if (c.Followed) {
            Save(c.Link, "new");
            EXPECT_EQ(Slurp(Dir / "victim.txt"), "new") << c.Link;
            EXPECT_TRUE(fs::is_symlink(c.Link));
            // Restores the text that the next case expects to find.
            std::ofstream(Dir / "victim.txt") << "precious";
        } else {
            try {
                Save(c.Link, "new");
                ADD_FAILURE() << "followed " << c.Link;
            } catch (const TSaveRefused& e) {
                EXPECT_NE(std::string(e.what()).find("symbolic link of another user"),
                          std::string::npos)
                    << e.what();
            }
            EXPECT_EQ(Slurp(Dir / "victim.txt"), "precious");
            EXPECT_EQ(StatOf(Dir / "victim.txt").st_ino, inode);
            // SaveRefusal has to agree with the save: a link that was just refused gives a
            // non-empty reason.
            EXPECT_FALSE(SaveRefusal(c.Link.string()).empty());
        }
        EXPECT_TRUE(fs::is_symlink(c.Link));
    }
    EXPECT_EQ(Entries(shared), 2u) << "no new file left beside the links";
}

TEST_F(SaveLinksOwners, LinksAreNeverFollowedWhenTheCallerSaysSo) {
    std::ofstream(Dir / "victim.txt") << "precious";
    fs::create_symlink(Dir / "victim.txt", Dir / "copy.vxl");
    fs::create_symlink("/dev/zero", Dir / "device.vxl");
    for (const char* name : {"copy.vxl", "device.vxl"}) {
        // The link itself is replaced by a regular file with the mode asked for. Had device.vxl
        // been followed, the text would have gone to the device and the link would remain.
        Save(Dir / name, "copy", {.FollowLinks = false, .Mode = 0600});
        EXPECT_FALSE(fs::is_symlink(Dir / name)) << name;
        EXPECT_EQ(Slurp(Dir / name), "copy");
        // The mask drops the file type bits and keeps the permission, set-id and sticky bits.
        EXPECT_EQ(StatOf(Dir / name).st_mode & 07777, 0600u);
    }
    EXPECT_EQ(Slurp(Dir / "victim.txt"), "precious");
}

TEST_F(SaveLinksOwners, AnotherUsersFileKeepsItsOwnerAndLosesItsSetIdBits) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "a file of another user needs root to be saved over";
    }
    const fs::path file = Dir / "theirs.vxl";
    std::ofstream(file) << "old";
    // The owner is changed before the mode, because Linux clears the set-id bits of an executable
    // file on chown, even for root.
    ASSERT_EQ(chown(file.c_str(), OtherUser, OtherGroup), 0);
    ASSERT_EQ(chmod(file.c_str(), 06754), 0);
    Save(file, "new");
    const struct stat st = StatOf(file);
    EXPECT_EQ(Slurp(file), "new");
    EXPECT_EQ(st.st_uid, OtherUser);
    EXPECT_EQ(st.st_gid, OtherGroup);
    // 06754 is set-user-id 04000 plus set-group-id 02000 plus 0754, and only the last part
    // remains.
    EXPECT_EQ(st.st_mode & 07777, 0754u);
    EXPECT_EQ(Entries(Dir), 1u);
}

TEST_F(SaveLinksOwners, EveryHardLinkSeesTheNewContent) {
    const fs::path file = Dir / "tank.vxl", other = Dir / "backup" / "tank.vxl";
    fs::create_directories(other.parent_path());
    std::ofstream(file) << "an old model that is longer than the new one";
    fs::create_hard_link(file, other);
    chmod(file.c_str(), 0640);
    const ino_t inode = StatOf(file).st_ino;
    Save(file, "new model");
    EXPECT_EQ(Slurp(file), "new model");
    EXPECT_EQ(Slurp(other), "new model");
    // An unchanged inode means the content was written into the existing file. Renaming a new file
    // over it would leave the other link with the old model and bring the link count down to 1.
    EXPECT_EQ(StatOf(file).st_ino, inode);
    EXPECT_EQ(StatOf(file).st_nlink, 2u);
    EXPECT_EQ(StatOf(file).st_mode & 07777, 0640u);
    // The two entries are tank.vxl and the backup folder.
    EXPECT_EQ(Entries(Dir), 2u) << "the new content beside it is gone again";
}

} // namespace
} // namespace quolm
