// Running the carried programs: the voxel editor's link and the host's edit call, with a
// recording program in place of the animation editor.

#include <stdexcept>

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

    // The recording program ran once from a private folder of the temporary folder, which is
    // empty again.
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
        library.Find<decltype(QUOLM_Link_HVA)>("QUOLM_Link_HVA")((folder / name).c_str());
        const TRecord record = RecordedRun();
        EXPECT_EQ(record.at("build"), std::vector<std::string>{"full"});
        EXPECT_EQ(record.at("arg"), std::vector<std::string>{name});
        EXPECT_EQ(record.at("cwd"), std::vector<std::string>{folder.string()});
        // It ran from a file "TIH….exe" only its owner can use, in a folder only its owner
        // can enter, inside the temporary folder; and it inherited no open files.
        const fs::path program = record.at("exe").front();
        EXPECT_EQ(program.parent_path().parent_path(), Folders.Temp);
        EXPECT_EQ(program.filename().string().substr(0, 3), "TIH");
        EXPECT_EQ(program.extension(), ".exe");
        EXPECT_EQ(record.at("exe-mode"), std::vector<std::string>{"700"});
        EXPECT_EQ(record.at("folder-mode"), std::vector<std::string>{"700"});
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
        try {
            c.Library.Find<decltype(QUOLM_Link_HVA)>("QUOLM_Link_HVA")(c.File.c_str());
            ADD_FAILURE() << "no error for " << c.File;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.Message);
        }
        auto* edit = c.Library.Find<decltype(MurEdit)>("MurEdit");
        EXPECT_EQ(edit(0, c.File.c_str(), "tank.hva", 0, 0, 0, 0, 0), -1);
        EXPECT_TRUE(EntriesIn(Folders.Temp).empty()) << c.File;
    }
    EXPECT_FALSE(fs::exists(Folders.Record));
}

TEST_F(Link, UnwritableTemporaryFolderIsReportedBeforeAnyStart) {
    TestLibrary library(OSTRAND_TEST_LIBRARY);
    setenv("TMPDIR", "/proc/self", 1); // a folder nobody can create anything in
    try {
        library.Find<decltype(QUOLM_Link_HVA)>("QUOLM_Link_HVA")(
            (ModelFolder() / "tank.hva").c_str());
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("temporary folder"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(Folders.Record));
}

} // namespace
} // namespace quolm::test
