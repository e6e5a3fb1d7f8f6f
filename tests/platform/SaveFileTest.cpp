// Saving over what is not a plain file: pipes and devices are written through, everything else
// that cannot take a file is refused before anything changes.

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/FileStamp.h"
#include "platform/SaveFile.h"
#include "tests/support/ScratchFolder.h"

namespace quolm {
namespace {

namespace fs = std::filesystem;

// Each test works in a scratch folder of its own and puts its targets there, so counting the
// folder's entries shows whether a save left a file beside its target. Save reports a short write
// as false, while a refused target or a reader gone from a pipe comes as an exception, so tests
// check the two in different ways.
class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override { Dir = MakeScratchFolder("savefile"); }
    // Runs after a failed ASSERT too, so a test that takes write permission from a folder has to
    // give it back for the removal to work without root.
    void TearDown() override { fs::remove_all(Dir); }

    static std::string Slurp(const fs::path& p) {
        // On a pipe this open waits for a writer, and the read ends only when the writing side is
        // closed. A file that cannot be opened reads as an empty string.
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Saves `text` to `target` through TSaveFile; gives whether it was written in full.
    static bool Save(const fs::path& target, const std::string& text) {
        TSaveFile file(target.string());
        // Commit runs only after a full write; after a short one the file object is destroyed
        // uncommitted.
        return file.Write(text.data(), text.size()) == text.size() && file.Commit();
    }
    std::size_t Entries() const {
        // Counts direct entries only, and a symbolic link counts even when its target is missing.
        return std::size_t(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()));
    }

    fs::path Dir;
};

TEST_F(SaveFileTest, FifoIsWrittenThroughToItsReader) {
    const fs::path fifo = Dir / "pipe.vxl";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // The reader needs its own thread: opening a pipe blocks until the other end is opened too,
    // and a writer with more bytes than the pipe holds blocks until some are read.
    std::thread reader([&] { received = Slurp(fifo); });
    const std::string text(100000, 'v'); // more than a pipe holds at once
    const bool saved = Save(fifo, text);
    // The join comes before the checks because the thread fills `received` until it meets the end
    // of the data.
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
        // Takes ten characters, then closes the pipe as the stream goes out of scope.
        in.read(some, sizeof some);
    });
    try {
        // 4 << 20 is 4194304 bytes, far more than the pipe and the reader's stream buffer hold, so
        // writing is still going on when the reader closes.
        Save(fifo, std::string(4 << 20, 'v'));
        ADD_FAILURE() << "the whole model went into a pipe nobody reads";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code(), std::errc::broken_pipe) << e.what();
    }
    reader.join();
}

TEST_F(SaveFileTest, CharacterDeviceIsWrittenThroughAndStaysADevice) {
    {
        TSaveFile file("/dev/null");
        EXPECT_TRUE(file.WritesThrough());
        EXPECT_EQ(file.Write("model", 5), 5u);
        EXPECT_TRUE(file.Commit());
    }
    struct stat st {};
    // Asks the system for the type: a save that had put a new file in place of the name would show
    // a regular file here.
    ASSERT_EQ(stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));

    // A device that is full keeps the system's reason for the short write.
    TSaveFile full("/dev/full");
    // Every write to this device fails for lack of space, so the count is 0 and nothing is thrown;
    // the reason has to be asked for through Error.
    EXPECT_EQ(full.Write("model", 5), 0u);
    EXPECT_EQ(full.Error(), std::errc::no_space_on_device);
    EXPECT_EQ(full.Error().message(), "No space left on device");
}

TEST_F(SaveFileTest, TargetsThatCannotTakeAFileAreRefusedUntouched) {
    struct Case {
        const char* Name;
        std::function<void(const fs::path&)> Make;
        std::string Says; // after the quoted path
        // The errno value expected in the exception's code.
        int Error;
    };
    const Case cases[] = {
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, " is a folder, not a file",
         EISDIR},
        {"dangling", [](const fs::path& p) { fs::create_symlink("gone.vxl", p); },
         " is a symbolic link to a file that does not exist", ENOENT},
        {"loop",
         [](const fs::path& p) {
             // Two links that name each other, loop to loop-2 and back. Both are relative, so they
             // resolve within the scratch folder.
             fs::create_symlink(p.filename().string() + "-2", p);
             fs::create_symlink(p.filename(), p.string() + "-2");
         },
         " is a loop of symbolic links", ELOOP},
        {"read-only",
         [](const fs::path& p) {
             std::ofstream(p) << "old";
             fs::permissions(p, fs::perms::owner_read | fs::perms::group_read |
                                    fs::perms::others_read);
         },
         " is read-only", EACCES},
    };
    for (const Case& c : cases) {
        const fs::path target = Dir / c.Name;
        c.Make(target);
        // Counted after Make, since targets of earlier cases stay and a case may add several: at
        // the loop case the count is 4, for folder, dangling, loop and loop-2.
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
    // The save did not follow the dangling link and create the file it names.
    EXPECT_FALSE(fs::exists(Dir / "gone.vxl"));
    EXPECT_EQ(Slurp(Dir / "read-only"), "old");
}

// A save over the file read replaces it only while it is still that file, as it was read.
TEST_F(SaveFileTest, AFileChangedSinceItWasReadIsLeftAsItWas) {
    struct Case {
        const char* What;
        std::function<void(const fs::path&)> Change;
    };
    const Case cases[] = {
        {"written again, same size",
         [](const fs::path& p) {
             // "theirs" is as long as "itsown", 6 bytes, so the size cannot give the change away.
             // Moving the time on by two seconds makes it differ even where file times are coarse.
             std::ofstream(p, std::ios::binary | std::ios::trunc) << "theirs";
             fs::last_write_time(p, fs::last_write_time(p) + std::chrono::seconds(2));
         }},
        {"replaced by another file",
         [](const fs::path& p) {
             std::ofstream(p.string() + ".new") << "theirs";
             // The rename puts a different file under the same name, again of 6 bytes.
             fs::rename(p.string() + ".new", p);
         }},
        {"grown", [](const fs::path& p) { std::ofstream(p, std::ios::app) << " and theirs"; }},
        {"removed", [](const fs::path& p) { fs::remove(p); }},
    };
    for (const Case& c : cases) {
        const fs::path target = Dir / "model.vxl";
        std::ofstream(target, std::ios::binary | std::ios::trunc) << "itsown";
        // Taken before the change, this stamp stands for the moment the model was read.
        const std::optional<TFileStamp> read = StampOf(target.string());
        ASSERT_TRUE(read);
        c.Change(target);
        const std::string theirs = fs::exists(target) ? Slurp(target) : "";
        try {
            // The refusal is expected from the constructor, before any content is written.
            TSaveFile file(target.string(), {.Unchanged = read});
            ADD_FAILURE() << c.What << ": saved over";
        } catch (const TSaveRefused& e) {
            EXPECT_EQ(e.code().value(), ESTALE) << c.What;
            EXPECT_EQ(std::string(e.what()),
                      "'" + target.string() +
                          "' changed since it was read (another program wrote it); it was left "
                          "as it was")
                << c.What;
        }
        EXPECT_EQ(fs::exists(target) ? Slurp(target) : "", theirs) << c.What;
        // After the "removed" case the count is 0: the refused save does not bring the file back.
        EXPECT_EQ(Entries(), fs::exists(target) ? 1u : 0u) << c.What;
    }
    // Changed between the start of the save and its end: refused at the end all the same.
    const fs::path target = Dir / "model.vxl";
    std::ofstream(target, std::ios::binary | std::ios::trunc) << "itsown";
    // The stamp is fresh, so the constructor accepts the target and only the check in Commit can
    // notice the append below, which takes the file from 6 to 17 bytes.
    TSaveFile file(target.string(), {.Unchanged = StampOf(target.string())});
    ASSERT_EQ(file.Write("mine", 4), 4u);
    std::ofstream(target, std::ios::binary | std::ios::app) << " and theirs";
    EXPECT_THROW(file.Commit(), TSaveRefused);
    EXPECT_EQ(Slurp(target), "itsown and theirs");
    // Unchanged, it saves.
    TSaveFile again(target.string(), {.Unchanged = StampOf(target.string())});
    ASSERT_EQ(again.Write("mine", 4), 4u);
    EXPECT_TRUE(again.Commit());
    EXPECT_EQ(Slurp(target), "mine");
}

// A file that may be written in a folder that may not: nothing can be made beside it, and the
// message says so. Root may write any folder, so the save runs as another user there.
TEST_F(SaveFileTest, AWritableFileInAReadOnlyFolderIsLeftAndTheFolderNamed) {
    const fs::path folder = Dir / "dir", target = folder / "s.vxl";
    fs::create_directories(folder);
    std::ofstream(target) << "old";
    chmod(Dir.c_str(), 0755);
    // The file itself is writable by all, which leaves the folder's mode as the only obstacle.
    chmod(target.c_str(), 0666);
    chmod(folder.c_str(), 0555);
    // Without search permission on each folder above, the other user could not reach the target,
    // and the save would fail for a different reason than the one tested.
    for (fs::path up = Dir; up != up.root_path(); up = up.parent_path()) {
        ASSERT_TRUE((fs::status(up).permissions() & fs::perms::others_exec) != fs::perms::none)
            << up << " must let another user through";
    }
    // The block runs in a child process, so giving up root does not touch the test program. The
    // group is changed first, because after setuid the right to change it is gone. Exit 3 is the
    // expected refusal, 4 a refusal with another code, 2 a failed change of user, and 0 a save
    // that returned.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
                std::_Exit(2);
            }
            try {
                Save(target, "new");
            } catch (const TSaveRefused& e) {
                // The message goes to standard error because that is the text EXPECT_EXIT matches
                // against its pattern.
                std::fprintf(stderr, "%s\n", e.what());
                std::_Exit(e.code() == std::errc::permission_denied ? 3 : 4);
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(3),
        "Cannot save '.*/dir/s.vxl': the folder '.*/dir' is read-only, so no new file can be "
        "made beside it; the file was left as it was");
    EXPECT_EQ(Slurp(target), "old");
    // A new file there: the folder is named as well.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
                std::_Exit(2);
            }
            try {
                Save(folder / "new.vxl", "new");
            } catch (const TSaveRefused& e) {
                std::fprintf(stderr, "%s\n", e.what());
                std::_Exit(3);
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(3),
        "Cannot create the file '.*/dir/new.vxl': the folder '.*/dir' is read-only");
    EXPECT_FALSE(fs::exists(folder / "new.vxl"));
    // Removing the files inside needs write permission on the folder, so it is restored for
    // TearDown.
    chmod(folder.c_str(), 0755);
}

TEST_F(SaveFileTest, LongestFileNameSaves) {
    // 251 letters and the 4 of ".vxl" reach the usual limit for one name, so a new file named by
    // lengthening the target's name could not be created.
    const fs::path target = Dir / (std::string(251, 'n') + ".vxl"); // 255 bytes
    ASSERT_TRUE(Save(target, "first"));
    ASSERT_TRUE(Save(target, "second")); // and replaces itself
    EXPECT_EQ(Slurp(target), "second");
    EXPECT_EQ(Entries(), 1u);
}

} // namespace
} // namespace quolm
