// Saving over what is not a plain file: pipes and devices are written through, everything else
// that cannot take a file is refused before anything changes.

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/SaveFile.h"
#include "tests/support/ScratchFolder.h"

namespace quolm {
namespace {

namespace fs = std::filesystem;

// Each test works in a scratch folder made before it and removed after it, so Entries() counts
// just what the test and the save put there.
class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override { Dir = MakeScratchFolder("savefile"); }
    void TearDown() override { fs::remove_all(Dir); }

    // On a FIFO this blocks until a writer opens the other end and then reads until that writer
    // closes. A file that cannot be opened gives an empty string.
    static std::string Slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Saves `text` to `target` through TSaveFile; gives whether it was written in full.
    static bool Save(const fs::path& target, const std::string& text) {
        // Commit is reached only after a full write; a short write gives false and the object is
        // destroyed uncommitted. A refusal passes through to the caller as an exception.
        TSaveFile file(target.string());
        return file.Write(text.data(), text.size()) == text.size() && file.Commit();
    }
    std::size_t Entries() const {
        return std::size_t(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()));
    }

    fs::path Dir;
};

TEST_F(SaveFileTest, FifoIsWrittenThroughToItsReader) {
    const fs::path fifo = Dir / "pipe.vxl";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // The reader needs its own thread, because opening a FIFO waits for the other end and the
    // writer stalls once the pipe is full. The join comes before `received` is looked at, so the
    // two threads never touch it together.
    std::thread reader([&] { received = Slurp(fifo); });
    const std::string text(100000, 'v'); // more than a pipe holds at once
    const bool saved = Save(fifo, text);
    reader.join();
    EXPECT_TRUE(saved);
    EXPECT_EQ(received, text);
    EXPECT_TRUE(fs::is_fifo(fifo)) << "the pipe is still a pipe";
    EXPECT_EQ(Entries(), 1u);
}

// A reader that goes away early would end the program by SIGPIPE: the save fails instead.
TEST_F(SaveFileTest, FifoWhoseReaderLeavesFailsTheSave) {
    const fs::path fifo = Dir / "pipe.vxl";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::thread reader([&] {
        std::ifstream in(fifo, std::ios::binary);
        char some[10];
        in.read(some, sizeof some);
    });
    try {
        // 4 << 20 is 4,194,304 bytes, far more than the pipe and the reader's stream buffer can
        // take in, so the writer is still busy when the reader closes its end.
        Save(fifo, std::string(4 << 20, 'v'));
        ADD_FAILURE() << "the whole model went into a pipe nobody reads";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code(), std::errc::broken_pipe) << e.what();
    }
    reader.join();
}

TEST_F(SaveFileTest, CharacterDeviceIsWrittenThroughAndStaysADevice) {
    {
        // The inner scope destroys the object before the stat below, so its destructor is covered
        // by the check that the device is still there.
        TSaveFile file("/dev/null");
        EXPECT_TRUE(file.WritesThrough());
        EXPECT_EQ(file.Write("model", 5), 5u);
        EXPECT_TRUE(file.Commit());
    }
    struct stat st {};
    ASSERT_EQ(stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));

    // A device that is full keeps the system's reason for the short write.
    TSaveFile full("/dev/full");
    EXPECT_EQ(full.Write("model", 5), 0u);
    EXPECT_EQ(full.Error(), std::errc::no_space_on_device);
    EXPECT_EQ(full.Error().message(), "No space left on device");
}

TEST_F(SaveFileTest, TargetsThatCannotTakeAFileAreRefusedUntouched) {
    struct Case {
        const char* Name;
        std::function<void(const fs::path&)> Make;
        std::string Says; // after the quoted path
        int Error;
    };
    const Case cases[] = {
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, " is a folder, not a file",
         EISDIR},
        {"dangling", [](const fs::path& p) { fs::create_symlink("gone.vxl", p); },
         " is a symbolic link to a file that does not exist", ENOENT},
        {"loop",
         [](const fs::path& p) {
             // The links "loop" and "loop-2" name each other. Relative targets are resolved from
             // the link's own folder, so following them never reaches a file and ends in ELOOP.
             fs::create_symlink(p.filename().string() + "-2", p);
             fs::create_symlink(p.filename(), p.string() + "-2");
         },
         " is a loop of symbolic links", ELOOP},
        {"read-only",
         [](const fs::path& p) {
             std::ofstream(p) << "old";
             // Mode 0444 has no write bit for anyone, yet the folder stays writable. A rename over
             // the file would still succeed, so the refusal has to come from looking at the file
             // itself.
             fs::permissions(p, fs::perms::owner_read | fs::perms::group_read |
                                    fs::perms::others_read);
         },
         " is read-only", EACCES},
    };
    for (const Case& c : cases) {
        const fs::path target = Dir / c.Name;
        c.Make(target);
        // Counted after Make, since the loop case makes two entries and the others one.
        const std::size_t before = Entries();
        try {
            Save(target, "new");
            ADD_FAILURE() << c.Name << " was written";
        } catch (const TSaveRefused& e) {
            EXPECT_EQ(std::string(e.what()), "'" + target.string() + "'" + c.Says);
            EXPECT_EQ(e.code().value(), c.Error) << c.Name;
        }
        EXPECT_EQ(Entries(), before) << c.Name << ": no file left behind";
    }
    EXPECT_TRUE(fs::is_directory(Dir / "folder"));
    EXPECT_TRUE(fs::is_symlink(Dir / "dangling"));
    // fs::exists follows links, so this asks for the target itself: nothing was created through
    // the dangling link.
    EXPECT_FALSE(fs::exists(Dir / "gone.vxl"));
    EXPECT_EQ(Slurp(Dir / "read-only"), "old");
}

TEST_F(SaveFileTest, LongestFileNameSaves) {
    // 251 + 4 bytes reach the usual Linux limit for one name, so a temporary name made by
    // lengthening the target's would fail with ENAMETOOLONG. The second save covers replacing an
    // existing file.
    const fs::path target = Dir / (std::string(251, 'n') + ".vxl"); // 255 bytes
    ASSERT_TRUE(Save(target, "first"));
    ASSERT_TRUE(Save(target, "second")); // and replaces itself
    EXPECT_EQ(Slurp(target), "second");
    EXPECT_EQ(Entries(), 1u);
}

} // namespace
} // namespace quolm
