// What a save keeps of the file it replaces on Windows, where a file's attributes and security
// stand for a POSIX file's owner and mode.

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <thread>
#include <windows.h>

#include "platform/FileKind.h"
#include "platform/FileNames.h"
#include "platform/PathText.h"
#include "platform/SaveFile.h"
#include "tests/support/ScratchFolder.h"

namespace quolm {
namespace {

std::wstring Wide(const std::string& path) {
    return PathOf(path).native();
}

TEST(WindowsSave, AReplacedFileKeepsItsAttributesAndIsMarkedChanged) {
    const std::filesystem::path scratch = MakeScratchFolder("windows-save");
    const std::string target = JoinPath(PathText(scratch), "tank.vxl");
    SaveWholeFile(target, "old", 3);
    ASSERT_TRUE(SetFileAttributesW(Wide(target).c_str(), FILE_ATTRIBUTE_HIDDEN));
    SaveWholeFile(target, "new content", 11);
    const DWORD attributes = GetFileAttributesW(Wide(target).c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_ARCHIVE) << "changed since the last backup";
    SetFileAttributesW(Wide(target).c_str(), FILE_ATTRIBUTE_NORMAL);
    std::filesystem::remove_all(scratch);
}

// A file with a second name is rewritten in place, so that both names keep showing one file.
TEST(WindowsSave, AFileWithTwoNamesKeepsBoth) {
    const std::filesystem::path scratch = MakeScratchFolder("windows-save");
    const std::string target = JoinPath(PathText(scratch), "tank.vxl");
    const std::string other = JoinPath(PathText(scratch), "copy.vxl");
    SaveWholeFile(target, "old", 3);
    ASSERT_TRUE(CreateHardLinkW(Wide(other).c_str(), Wide(target).c_str(), nullptr));
    SaveWholeFile(target, "new content", 11);
    std::ifstream in(PathOf(other), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new content");
    in.close();
    std::filesystem::remove_all(scratch);
}

// A named pipe is written through to the program that serves it: it is no file to replace.
TEST(WindowsSave, ANamedPipeIsWrittenThroughToItsServer) {
    const std::string name = "\\\\.\\pipe\\quolm-save-" + std::to_string(GetCurrentProcessId());
    EXPECT_EQ(FileKindOf(name), TFileKind::Missing) << "no server yet";
    const HANDLE server = CreateNamedPipeW(Wide(name).c_str(), PIPE_ACCESS_INBOUND,
                                           PIPE_TYPE_BYTE | PIPE_WAIT, 1, 0, 1 << 16, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    EXPECT_EQ(FileKindOf(name), TFileKind::Fifo);
    std::string received;
    std::thread reader([&] {
        ConnectNamedPipe(server, nullptr); // or connected already
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(server, buffer, sizeof buffer, &got, nullptr) && got > 0) {
            received.append(buffer, got);
        }
    });
    const std::string text(100000, 'v'); // more than the pipe holds at once
    TSaveFile file(name);
    EXPECT_TRUE(file.WritesThrough());
    EXPECT_EQ(file.Write(text.data(), text.size()), text.size());
    EXPECT_TRUE(file.Commit());
    reader.join();
    CloseHandle(server);
    EXPECT_EQ(received, text);
}

} // namespace
} // namespace quolm
