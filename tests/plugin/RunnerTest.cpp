// The program runner's two ways of starting a program, and the blob lookup.

#include <iterator>
#include <stdexcept>

#include "PluginTestSupport.h"
#include "plugin/EmbeddedBlob.h"
#include "plugin/ProgramRunner.h"

namespace quolm::test {
namespace {

using plugin::RunProgramImage;
using plugin::TStartFrom;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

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
        fs::remove(folders.Record);
        RunImage(program, "one argument.hva", work, from);
        const TRecord record = ReadRecord(folders.Record);
        ASSERT_EQ(record.count("arg"), 1u);
        EXPECT_EQ(record.at("arg"), std::vector<std::string>{"one argument.hva"});
        EXPECT_EQ(record.at("cwd"), std::vector<std::string>{work});
        EXPECT_EQ(record.at("inherited"), std::vector<std::string>{"0"});
        EXPECT_EQ(record.at("show"), std::vector<std::string>{"maximized"});
        // From memory, no file of the program exists anywhere.
        const bool fromMemory = record.at("exe").front().find("/memfd:") == 0;
        EXPECT_EQ(fromMemory, from == TStartFrom::Memory) << record.at("exe").front();
        EXPECT_TRUE(EntriesIn(folders.Temp).empty());
    }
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

TEST(Runner, BlobsAreFoundWithoutRegardToCase) {
    const unsigned char data[] = {1, 2};
    const plugin::TEmbeddedBlob blobs[] = {{"PROG", data, 1}, {"PROGLITE", data, 2}};
    const std::pair<const char*, int> cases[] = {{"Prog", 0},       {"PROG", 0},     {"prog", 0},
                                                 {"proglite", 1},   {"ProgLite", 1}, {"PRO", -1},
                                                 {"PROGLITEX", -1}, {"", -1}};
    for (const auto& [name, index] : cases) {
        const plugin::TEmbeddedBlob* found = plugin::FindEmbeddedBlob(blobs, 2, name);
        EXPECT_EQ(found, index < 0 ? nullptr : &blobs[index]) << name;
    }
}

} // namespace
} // namespace quolm::test
