// Running the carried programs: the voxel editor's link and the host's edit call, with a
// recording program in place of the animation editor.

#include <cstdlib>
#include <iterator>
#include <stdexcept>
#include <sys/wait.h>

#include "PluginTestSupport.h"
#include "plugin/OstrandExports.h"

namespace quolm::test {
namespace {

class Link : public ::testing::Test {
protected:
    // The model's folder, with blanks in its name.
    fs::path ModelFolder() {
        const fs::path folder = Folders.Root / "my models" / "tank one";
        fs::create_directories(folder);
        return folder;
    }

    // The recording program ran once, and the temporary folder is empty.
    TRecord RecordedRun() {
        const TRecord record = ReadRecord(Folders.Record);
        EXPECT_EQ(record.count("argc") ? record.at("argc") : std::vector<std::string>{},
                  std::vector<std::string>{"2"});
        EXPECT_TRUE(EntriesIn(Folders.Temp).empty());
        return record;
    }

    PluginFolders Folders;
};

TEST_F(Link, EditorStartsInTheModelsFolderOnTheFileNameAlone) {
    TestLibrary library(OSTRAND_TEST_LIBRARY);
    const fs::path folder = ModelFolder();
    // Blanks, quotes and shell characters reach the program as they are, as one argument.
    for (const std::string name : {"tank.hva", "tank one \"x\" 'y' $(z) ;.hva"}) {
        fs::remove(Folders.Record);
        EXPECT_EQ(library.Find<decltype(QUOLM_Link_HVA)>("QUOLM_Link_HVA")((folder / name).c_str()),
                  0);
        const TRecord record = RecordedRun();
        EXPECT_EQ(record.at("build"), std::vector<std::string>{"full"});
        EXPECT_EQ(record.at("arg"), std::vector<std::string>{name});
        EXPECT_EQ(record.at("cwd"), std::vector<std::string>{folder.string()});
        // It ran from memory: no file of the program exists anywhere (the file start, where
        // memory cannot run it, is the runner's test); and it inherited no open files.
        EXPECT_EQ(record.at("exe").front().rfind("/memfd:", 0), 0u) << record.at("exe").front();
        EXPECT_EQ(record.at("exe-mode"), std::vector<std::string>{"none"});
        EXPECT_EQ(record.at("inherited"), std::vector<std::string>{"0"});
    }
}

TEST_F(Link, HostEditRunsTheLiteBuildWithItsArgumentUnchanged) {
    TestLibrary library(OSTRAND_TEST_LIBRARY);
    const fs::path folder = ModelFolder();
    const std::string path = (folder / "whatever.hva").string();
    const std::string argument = "\"quoted\" argument with blanks";
    auto* edit = library.Find<decltype(MurEdit)>("MurEdit");
    EXPECT_EQ(edit(7, path.c_str(), argument.c_str(), 0, 0, 0, 0, 0), 0);
    const TRecord record = RecordedRun();
    EXPECT_EQ(record.at("build"), std::vector<std::string>{"lite"});
    EXPECT_EQ(record.at("arg"), std::vector<std::string>{argument});
    EXPECT_EQ(record.at("cwd"), std::vector<std::string>{folder.string()});
}

TEST_F(Link, FailedStartsReportTheErrorCodeAndLeaveNothingBehind) {
    TestLibrary working(OSTRAND_TEST_LIBRARY);
    TestLibrary broken(OSTRAND_BROKEN_LIBRARY); // carries a text file in place of each program
    const struct {
        TestLibrary& Library;
        std::string File;
        std::string Message;
    } cases[] = {
        {broken, (ModelFolder() / "tank.hva").string(), "CreateProcess error:8"}, // ENOEXEC
        {working, (Folders.Root / "absent folder" / "tank.hva").string(),
         "CreateProcess error:2"}, // ENOENT: no such working folder
    };
    for (const auto& c : cases) {
        // Returned, with the message on standard error: no exception leaves the library.
        ::testing::internal::CaptureStderr();
        const int result =
            c.Library.Find<decltype(QUOLM_Link_HVA)>("QUOLM_Link_HVA")(c.File.c_str());
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Ostrand: " + c.Message + "\n");
        EXPECT_EQ("CreateProcess error:" + std::to_string(result), c.Message);
        auto* edit = c.Library.Find<decltype(MurEdit)>("MurEdit");
        EXPECT_EQ(edit(0, c.File.c_str(), "tank.hva", 0, 0, 0, 0, 0), -1);
        EXPECT_TRUE(EntriesIn(Folders.Temp).empty()) << c.File;
    }
    EXPECT_FALSE(fs::exists(Folders.Record));
}

// A host in C gets a return value, never an abort, and nothing is left in the temporary folder.
TEST_F(Link, AHostInCSeesTheResultAsAValue) {
    const fs::path out = Folders.Root / "host-out.txt", err = Folders.Root / "host-err.txt";
    const struct {
        const char* Library;
        std::string Out;
        std::string Err;
    } cases[] = {
        {OSTRAND_TEST_LIBRARY, "result=0\n", ""},
        {OSTRAND_BROKEN_LIBRARY, "result=8\n", "Ostrand: CreateProcess error:8\n"},
    };
    for (const auto& c : cases) {
        const std::string command = std::string("'") + C_HOST_PROGRAM + "' '" + c.Library + "' '" +
                                    (ModelFolder() / "tank.hva").string() + "' >'" + out.string() +
                                    "' 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << "the host died of a signal: " << status;
        EXPECT_EQ(WEXITSTATUS(status), 0);
        std::ifstream outText(out), errText(err);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(outText), {}), c.Out) << c.Library;
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(errText), {}), c.Err) << c.Library;
        EXPECT_TRUE(EntriesIn(Folders.Temp).empty()) << c.Library;
    }
}

TEST_F(Link, AnUnwritableTemporaryFolderDoesNotStopTheStart) {
    TestLibrary library(OSTRAND_TEST_LIBRARY);
    setenv("TMPDIR", "/proc/self", 1); // a folder nobody can create anything in
    EXPECT_EQ(library.Find<decltype(QUOLM_Link_HVA)>("QUOLM_Link_HVA")(
                  (ModelFolder() / "tank.hva").c_str()),
              0);
    EXPECT_EQ(ReadRecord(Folders.Record).at("argc"), std::vector<std::string>{"2"});
}

} // namespace
} // namespace quolm::test
