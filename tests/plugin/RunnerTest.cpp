// The program runner's two ways of starting a program, and the blob lookup.

#include <chrono>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "PluginTestSupport.h"
#include "plugin/EmbeddedBlob.h"
#include "plugin/PrivateProgramFile.h"
#include "plugin/ProgramRunner.h"

namespace quolm::test {
namespace {

using plugin::RunProgramImage;
using plugin::TStartFrom;

// Reads the file byte for byte, zero bytes included; a file that cannot be opened gives an empty
// string.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Passes the string's bytes as the program image. The call lasts until the program has ended, so a
// test can read the record straight after it; a failed start throws std::runtime_error.
void RunImage(const std::string& image, const std::string& argument, const std::string& folder,
              TStartFrom from) {
    RunProgramImage(reinterpret_cast<const unsigned char*>(image.data()), image.size(), argument,
                    folder, from);
}

TEST(Runner, BothWaysGiveTheSameStartAndLeaveNothingBehind) {
    PluginFolders folders;
    const std::string program = Bytes(RECORDER_PROGRAM);
    const std::string work = (folders.Root / "a folder").string();
    fs::create_directories(work);
    // The starter asks for a maximised window, whatever the caller's own environment says.
    setenv("QUOLM_SHOW_WINDOW", "normal", 1);
    for (TStartFrom from : {TStartFrom::TemporaryFolder, TStartFrom::Memory}) {
        // The recorder appends, so without this the second round would find the values of both
        // runs under each key.
        fs::remove(folders.Record);
        RunImage(program, "one argument.hva", work, from);
        const TRecord record = ReadRecord(folders.Record);
        // Stops the test here if nothing was recorded, since at() would throw on a missing key.
        ASSERT_EQ(record.count("arg"), 1u);
        EXPECT_EQ(record.at("arg"), std::vector<std::string>{"one argument.hva"});
        EXPECT_EQ(record.at("cwd"), std::vector<std::string>{work});
        EXPECT_EQ(record.at("inherited"), std::vector<std::string>{"0"});
        EXPECT_EQ(record.at("show"), std::vector<std::string>{"maximized"});
        // From memory, no file of the program exists anywhere.
        const bool fromMemory = record.at("exe").front().find("/memfd:") == 0;
        // For a program started from a memory file, /proc/self/exe reads as "/memfd:" and a name;
        // the other way gives an ordinary path.
        EXPECT_EQ(fromMemory, from == TStartFrom::Memory) << record.at("exe").front();
        EXPECT_TRUE(EntriesIn(folders.Temp).empty());
    }
    // PluginFolders restores only the variables it sets itself, so this one is removed by hand.
    unsetenv("QUOLM_SHOW_WINDOW");
}

TEST(Runner, MemoryStartFailuresCarryTheErrorCode) {
    PluginFolders folders;
    const struct {
        std::string Image;
        std::string Folder;
        std::string Message;
    } cases[] = {
        {"not a program", "", "CreateProcess error:8"},
        {Bytes(RECORDER_PROGRAM), (folders.Root / "absent").string(), "CreateProcess error:2"},
    };
    // Text without a known program format gives ENOEXEC, 8. The second image is a working program,
    // but its working folder is absent, which gives ENOENT, 2.
    for (const auto& c : cases) {
        try {
            RunImage(c.Image, "x.hva", c.Folder, TStartFrom::Memory);
            ADD_FAILURE() << c.Message;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.Message);
        }
    }
    EXPECT_FALSE(fs::exists(folders.Record));
}

// While the program runs, and so after a kill of the caller, no file of it is left.
TEST(Runner, NeitherWayLeavesAFileWhileTheProgramRuns) {
    PluginFolders folders;
    const std::string program = Bytes(RECORDER_PROGRAM);
    const fs::path release = folders.Root / "release";
    // The recorder stays open until this file exists, for at most 30 seconds, which holds the
    // program running while the temporary folder is examined.
    setenv("QUOLM_RECORDER_WAIT", release.c_str(), 1);
    for (TStartFrom from : {TStartFrom::TemporaryFolder, TStartFrom::Memory}) {
        fs::remove(folders.Record);
        fs::remove(release);
        // RunImage blocks until the program ends, so it runs beside the test. The join at the end
        // of each round keeps the captured references valid.
        std::thread run([&] { RunImage(program, "x.hva", "", from); });
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The record appears once the program itself is running. It may still be half written, so
        // only its existence is checked.
        while (!fs::exists(folders.Record) && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(fs::exists(folders.Record));
        EXPECT_TRUE(EntriesIn(folders.Temp).empty()) << int(from);
        // Creating the file lets the recorder finish; it has to come before the join, which would
        // otherwise wait out the recorder's time limit.
        std::ofstream(release).put('\n');
        run.join();
    }
    unsetenv("QUOLM_RECORDER_WAIT");
}

TEST(Runner, TheProgramFileIsPrivateAndCannotBeSwappedBeforeItsStart) {
    PluginFolders folders;
    const std::string image = Bytes(RECORDER_PROGRAM);
    // The constructor writes the program file but does not start it, which leaves time for the
    // swap below.
    plugin::TPrivateProgramFile file(reinterpret_cast<const unsigned char*>(image.data()),
                                     image.size());
    const fs::path program = file.Path();
    EXPECT_EQ(fs::path(file.Folder()).parent_path(), folders.Temp);
    EXPECT_EQ(program.parent_path(), fs::path(file.Folder()));
    EXPECT_EQ(program.filename().string().substr(0, 3), "TIH");
    EXPECT_EQ(program.extension(), ".exe");
    EXPECT_EQ(fs::status(program).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(file.Folder()).permissions(), fs::perms::owner_all);

    // Another user renames the folder away and puts one of theirs in its place.
    const fs::path moved = folders.Temp / "moved";
    // From here on Path() and Folder() name the replacement. Start has to reach the file it wrote
    // by some other means than its path, or the script below would run and leave its mark.
    fs::rename(file.Folder(), moved);
    fs::create_directory(file.Folder());
    const fs::path impostor = folders.Root / "impostor-ran";
    std::ofstream(program) << "#!/bin/sh\necho yes > '" << impostor.string() << "'\n";
    fs::permissions(program, fs::perms::owner_all);
    const plugin::TStarted started = file.Start("x.hva", "");
    ASSERT_EQ(started.Error, 0);
    // The record and the emptied folder can be relied on only after the program has ended.
    plugin::WaitForProcess(started.Process);
    EXPECT_FALSE(fs::exists(impostor));
    EXPECT_EQ(ReadRecord(folders.Record).at("build"), std::vector<std::string>{"full"});
    EXPECT_TRUE(EntriesIn(moved).empty()) << "the program file went once it ran";
    EXPECT_TRUE(fs::exists(program)) << "theirs is not ours to remove";
}

TEST(Runner, AFileStartNeedsATemporaryFolderItCanWrite) {
    PluginFolders folders;
    // The destructor of PluginFolders puts TMPDIR back, also when a check fails.
    setenv("TMPDIR", "/proc/self", 1); // a folder nobody can create anything in
    try {
        RunImage(Bytes(RECORDER_PROGRAM), "x.hva", "", TStartFrom::TemporaryFolder);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("temporary folder"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(folders.Record));
}

TEST(Runner, BlobsAreFoundWithoutRegardToCase) {
    const unsigned char data[] = {1, 2};
    const plugin::TEmbeddedBlob blobs[] = {{"PROG", data, 1}, {"PROGLITE", data, 2}};
    const std::pair<const char*, int> cases[] = {{"Prog", 0},       {"PROG", 0},     {"prog", 0},
                                                 {"proglite", 1},   {"ProgLite", 1}, {"PRO", -1},
                                                 {"PROGLITEX", -1}, {"", -1}};
    for (const auto& [name, index] : cases) {
        const plugin::TEmbeddedBlob* found = plugin::FindEmbeddedBlob(blobs, 2, name);
        // Comparing addresses shows that the result is the array's own entry. "proglite" must give
        // entry 1 although entry 0 is a prefix of it, and "PRO" and "PROGLITEX" show that only
        // whole names match.
        EXPECT_EQ(found, index < 0 ? nullptr : &blobs[index]) << name;
    }
}

} // namespace
} // namespace quolm::test
