// Save and Save As over what is not a plain writable file, through the real window.

#include <sys/stat.h>
#include <thread>

#include "WindowFixture.h"

namespace quolm::test {
namespace {

// Both refusals must leave the disk as it was and the document still marked as changed, so that
// unsaved edits never pass for saved ones.
TEST_F(WindowTest, SaveOverAReadOnlyFileOrADanglingLinkIsRefused) {
    const fs::path file = CopyOfSample();
    Window->OpenVoxel(file.string());
    const std::string before = Slurp(file);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Nothing has been edited here, so the flag is raised by hand; the later Changed() checks
    // would prove nothing about a flag that was never up.
    Window->Document().SetChanged(true);
    EXPECT_FALSE(Window->mnuSaveClick());
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].Text, "'" + file.string() + "' is read-only");
    EXPECT_TRUE(Window->Document().Changed());
    EXPECT_EQ(Slurp(file), before);

    const fs::path link = Dir / "link.vxl";
    // create_symlink does not need its target to exist, which is how the link comes to dangle.
    fs::create_symlink(Dir / "gone.vxl", link);
    SaveAnswer = link.string();
    EXPECT_FALSE(Window->mnuSaveAsClick());
    // The list of boxes still holds the one from the read-only save, so this refusal is the
    // second, at index 1.
    ASSERT_EQ(Boxes.Shown.size(), 2u);
    EXPECT_EQ(Boxes.Shown[1].Text,
              "'" + link.string() + "' is a symbolic link to a file that does not exist");
    // is_symlink looks at the link itself, while exists would follow it. The two checks together
    // show that Save As neither put a plain file in the link's place nor created gone.vxl through
    // it.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_FALSE(fs::exists(Dir / "gone.vxl"));
    EXPECT_TRUE(Window->Document().Changed());
}

TEST_F(WindowTest, SaveAsIntoAFifoWritesTheModelToItsReader) {
    Window->OpenVoxel(CopyOfSample().string());
    const fs::path fifo = Dir / "pipe.vxl";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // Opening a FIFO for reading blocks until a writer opens it, and Slurp then reads until the
    // writer closes, so the reader needs a thread of its own. It must be running before Save As,
    // which works on the test's thread.
    std::thread reader([&] { received = Slurp(fifo); });
    SaveAnswer = fifo.string();
    const bool saved = Window->mnuSaveAsClick();
    // The join comes before received is read, since until then the other thread may still be
    // filling it.
    reader.join();
    EXPECT_TRUE(saved);
    EXPECT_TRUE(Boxes.Shown.empty());
    const auto bytes = Window->Document().VoxelFile()->SaveToBytes();
    EXPECT_EQ(received, std::string(bytes.begin(), bytes.end()));
    // The path must still be a pipe: the save writes into it and does not replace it with a
    // regular file.
    EXPECT_TRUE(fs::is_fifo(fifo));
}

} // namespace
} // namespace quolm::test

namespace quolm::test {
namespace {

TEST_F(WindowTest, AFullDiskIsNamedOnceWithTheFileAndTheReason) {
    Window->OpenVoxel(CopyOfSample().string());
    Window->Document().SetChanged(true);
    // Linux lets this device be opened, but a write to it fails with ENOSPC, so the error comes up
    // during writing without a disk having to be filled.
    SaveAnswer = "/dev/full";
    EXPECT_FALSE(Window->mnuSaveAsClick());
    const std::vector<std::string> texts = Boxes.Texts();
    ASSERT_EQ(texts.size(), 2u);
    // rfind with position 0 can match just at the start, which makes this a prefix test.
    EXPECT_EQ(texts[0].rfind("Debug:\n", 0), 0u); // the writer's own box
    EXPECT_EQ(texts[1], "Could not save '/dev/full': No space left on device");
    EXPECT_TRUE(Window->Document().Changed());
}

} // namespace
} // namespace quolm::test

namespace quolm::test {
namespace {

TEST_F(WindowTest, SaveAsIntoAFifoNobodyReadsIsRefusedInsteadOfWaiting) {
    Window->OpenVoxel(CopyOfSample().string());
    Window->Document().SetChanged(true);
    const fs::path fifo = Dir / "unread.vxl";
    // No thread opens the reading end. A plain blocking open for writing would wait here for good,
    // so a regression may show as a hang and not as a failed check.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    SaveAnswer = fifo.string();
    EXPECT_FALSE(Window->mnuSaveAsClick());
    EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{"'" + fifo.string() +
                                                      "' is a named pipe that no program "
                                                      "reads"});
    EXPECT_TRUE(Window->Document().Changed());
    // A refused target must not become the document's own file, or the next plain Save would go to
    // the pipe.
    EXPECT_NE(Window->Document().CurrentFile(), fifo.string());
}

} // namespace
} // namespace quolm::test
