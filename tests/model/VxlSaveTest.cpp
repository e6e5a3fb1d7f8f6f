// Saving to disk: the file is replaced only by a complete new one.

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

#include "ModelTestUtil.h"
#include "platform/MessageBox.h"
#include "tests/support/ScratchFolder.h"

namespace quolm {
namespace {

namespace fs = std::filesystem;
using test::MakeModel;
using test::Voxel;

// Each test works in a scratch folder made before it and removed after it, so FilesInDir sees what
// that test and its saves left behind.
class VxlSave : public ::testing::Test {
protected:
    void SetUp() override { Dir = MakeScratchFolder("save"); }
    void TearDown() override { fs::remove_all(Dir); }

    // Reads raw bytes through the stream buffer, which skips no white space. A file that cannot be
    // opened gives an empty vector, so a comparison with expected bytes then fails by itself.
    static std::vector<std::uint8_t> ReadAll(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    // Truncates an existing file and follows a link to its target. The stream is closed on return,
    // before the save under test begins.
    static void WriteAll(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Counts the entries of the folder itself, links included, without going into subfolders. One
    // saved file plus a leftover partial file would give 2.
    std::size_t FilesInDir() const {
        return std::size_t(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()));
    }

    fs::path Dir;
};

// Unequal section sizes make swapped axes or sections show up in the bytes; the fixed seed gives
// the same voxels on each run.
std::unique_ptr<TVoxel> ThreeSections() {
    auto model = MakeModel({{4, 4, 4}, {3, 5, 2}, {2, 2, 9}});
    for (auto& s : model->Sections) {
        test::FillRandom(*s, 9, 50);
    }
    return model;
}

TEST_F(VxlSave, WritesExactlyTheWritersBytes) {
    auto model = ThreeSections();
    const fs::path file = Dir / "model.vxl";
    model->SaveToFile(file);
    EXPECT_EQ(model->ErrorCode, 0);
    EXPECT_EQ(model->Filename, file.string());
    EXPECT_EQ(ReadAll(file), model->SaveToBytes());
    EXPECT_EQ(FilesInDir(), 1u);

    // The way back: what was loaded from the file must serialize to the very bytes that the file
    // holds.
    TVoxel back;
    back.LoadFromFile(file);
    EXPECT_TRUE(back.Loaded);
    EXPECT_EQ(back.SaveToBytes(), ReadAll(file));
}

TEST_F(VxlSave, ModelNeverLoadedIsNotWritten) {
    TVoxel model;
    // The 5 is a marker. A save of an unloaded model has to return before it resets the error
    // code, which a good save sets to 0.
    model.ErrorCode = 5;
    model.SaveToFile(Dir / "never.vxl");
    EXPECT_EQ(model.ErrorCode, 5);
    EXPECT_FALSE(fs::exists(Dir / "never.vxl"));
}

TEST_F(VxlSave, MissingFolderAndMissingFileAreTheSystemsRefusal) {
    auto model = ThreeSections();
    const TFileResult save = model->SaveToFile(Dir / "no-such-folder" / "x.vxl");
    EXPECT_EQ(save.Kind, TResultKind::CannotWrite);
    EXPECT_EQ(save.Reason, "No such file or directory");
    TVoxel other;
    const TFileResult absent = other.LoadFromFile(Dir / "absent.vxl");
    EXPECT_EQ(absent.Kind, TResultKind::CannotOpen);
    EXPECT_EQ(absent.Reason, "No such file or directory");
    EXPECT_NE(absent.Message.find("absent.vxl"), std::string::npos) << absent.Message;
    // The folder itself exists, yet loading it as a file must be refused as well and leave the
    // model unloaded.
    EXPECT_EQ(other.LoadFromFile(Dir).Kind, TResultKind::CannotOpen);
    EXPECT_FALSE(other.Loaded);
}

TEST_F(VxlSave, SavingThroughALinkKeepsTheLink) {
    auto model = ThreeSections();
    const fs::path target = Dir / "real.vxl", link = Dir / "link.vxl";
    WriteAll(target, {1, 2, 3});
    // Renaming a new file over the link's path would turn the link into a plain file and leave the
    // target at 1, 2, 3, so the save has to reach the target.
    fs::create_symlink(target, link);
    model->SaveToFile(link);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadAll(target), model->SaveToBytes());
}

// Saves in a child process whose file size limit cuts the write at `limit` bytes; gives the
// error code and message the save reported, and checks its box and its reason.
std::pair<int, std::string> SaveWithSizeLimit(TVoxel& model, const fs::path& file, rlim_t limit) {
    int fds[2];
    if (pipe(fds) != 0) {
        return {-1, "pipe"};
    }
    // The size limit holds for a whole process, so a child takes it and the tests after this one
    // can still write. The child saves a copy of the model; the parent's fields stay as they were,
    // which is why the outcome comes back through the pipe.
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        // By default SIGXFSZ ends the process at the limit. Ignored, it lets the write fail with
        // EFBIG, which the save can report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit r{limit, limit};
        setrlimit(RLIMIT_FSIZE, &r);
        ScriptedResponder boxes;
        const TFileResult saved = model.SaveToFile(file);
        // The size limit cuts the writes with EFBIG, which the save keeps as its reason; the
        // writer shows nothing and its result says the same as its fields.
        const bool same = saved.Kind == TResultKind::WriteFailed &&
                          saved.Message == model.ErrorMessage && saved.Code == model.ErrorCode;
        const char* reason = model.ErrorReason == std::errc::file_too_large && same &&
                                     saved.Reason == "File too large"
                                 ? "EFBIG"
                                 : "other";
        // Four fields split by bars, for example "2|Could not write Voxel Header (pass
        // 2)|none|EFBIG". The file size limit does not apply to the pipe.
        std::string report = std::to_string(model.ErrorCode) + "|" + model.ErrorMessage + "|" +
                             (boxes.Shown.empty() ? "none" : boxes.Shown.back().Text) + "|" +
                             reason;
        (void)!write(fds[1], report.data(), report.size());
        // Leaves at once, without the exit handlers and buffered output the child inherited from
        // the test program.
        _exit(0);
    }
    // While the parent holds a write end, read cannot return 0 and the loop below would wait
    // forever.
    close(fds[1]);
    std::string report;
    char buffer[512];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) {
        report.append(buffer, std::size_t(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const std::size_t bar = report.find('|');
    // No bar means the child ended before it reported; the code -1 then fails the caller's check.
    if (bar == std::string::npos) {
        return {-1, report};
    }
    const std::string rest = report.substr(bar + 1);
    const std::size_t bar2 = rest.find('|');
    const std::string message = rest.substr(0, bar2);
    EXPECT_EQ(rest.substr(bar2 + 1), "none|EFBIG");
    return {std::stoi(report.substr(0, bar)), message};
}

// A full disk (here a device that always is) is named by the system's own reason.
TEST_F(VxlSave, ShortWriteKeepsTheSystemsReason) {
    auto model = ThreeSections();
    ScriptedResponder boxes;
    // The device opens like a file but refuses the bytes with ENOSPC, so the failure comes from
    // writing and not from opening.
    model->SaveToFile("/dev/full");
    EXPECT_EQ(model->ErrorCode, 2);
    EXPECT_EQ(model->ErrorMessage, "Could not write Voxel Header (pass 2)");
    EXPECT_EQ(model->ErrorReason, std::errc::no_space_on_device);
    EXPECT_EQ(model->ErrorReason.message(), "No space left on device");

    model->SaveToFile(Dir / "fine.vxl");
    EXPECT_EQ(model->ErrorCode, 0);
    EXPECT_FALSE(model->ErrorReason) << "a good save forgets the last reason";
}

TEST_F(VxlSave, ShortWriteReportsItsStepAndKeepsTheOldFile) {
    auto model = ThreeSections();
    const auto bytes = model->SaveToBytes();
    // The file ends with three tailers of 92 bytes; the section bodies start after the 802-byte
    // header and three section headers of 28 bytes, at 886.
    const std::size_t tailers = bytes.size() - 3 * 92;
    const std::size_t bodies = 802 + 3 * 28;
    struct Case {
        rlim_t Limit;
        const char* Message;
    };
    // Each limit falls inside one part of the file. The second is 802 + 56 + 5 = 863: two section
    // headers end at 858, so the third is cut after 5 bytes. In the last case two tailers fit and
    // the third is cut; its message counts from 0, while the section header message counts from 1.
    const Case cases[] = {
        {100, "Could not write Voxel Header (pass 2)"},
        {802 + 2 * 28 + 5, "Could not write Voxel Section Header #3(pass 2)"},
        {bodies + std::size_t(model->Sections[1]->Tailer.SpanStartOfs) + 10,
         "Could not write Voxel Section Body #2 (pass 1)"},
        {tailers + 2 * 92 + 50, "Could not write Voxel Section Tailer #2(pass 2)"},
    };
    const fs::path file = Dir / "model.vxl";
    const std::vector<std::uint8_t> old = {'o', 'l', 'd'};
    for (const Case& c : cases) {
        // Put back for each case, so that the check below speaks of this save alone.
        WriteAll(file, old);
        const auto [code, message] = SaveWithSizeLimit(*model, file, c.Limit);
        EXPECT_EQ(code, 2) << c.Message;
        EXPECT_EQ(message, c.Message);
        EXPECT_EQ(ReadAll(file), old) << c.Message;
        EXPECT_EQ(FilesInDir(), 1u) << "the partial file is removed";
    }
}

} // namespace
} // namespace quolm
