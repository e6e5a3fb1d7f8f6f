// A file with other hard links is rewritten in place through a journal: a save killed or failed
// at any write of the copy leaves a file that the next open or save finishes, so that the file is
// old or new, never torn; a file changed after such a stop is left as it is.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "platform/FileStamp.h"
#include "platform/ReadOnlyFile.h"
#include "platform/RewriteJournal.h"
#include "platform/SaveFile.h"
#include "platform/WriteFaults.h"
#include "tests/support/ScratchFolder.h"

namespace quolm {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Megabytes, so that the copy takes many writes of 64 KiB; each byte tells its content.
std::string Content(char letter, std::size_t size = 2200000) {
    std::string text(size, letter);
    for (std::size_t i = 0; i < size; i += 997) {
        text[i] = char('0' + i % 10);
    }
    return text;
}

void Save(const fs::path& target, const std::string& text) {
    SaveWholeFile(target.string(), text.data(), text.size());
}

class RewriteJournal : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = MakeScratchFolder("journal");
        File = Dir / "tank.vxl";
        Link = Dir / "backup" / "tank.vxl";
        fs::create_directories(Link.parent_path());
        std::ofstream(File, std::ios::binary) << Old;
        fs::create_hard_link(File, Link);
        Journal = RewriteJournalPath(File.string(), StampOf(File.string()).value().Inode);
    }
    void TearDown() override {
        SetWriteFault(std::nullopt);
        fs::remove_all(Dir);
    }
    // The names in the model's folder besides the model and the backup folder.
    std::vector<std::string> Others() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Dir)) {
            const std::string name = entry.path().filename().string();
            if (name != "tank.vxl" && name != "backup") {
                names.push_back(name);
            }
        }
        return names;
    }
    // A save of New killed at write `at` of the phase, in a child process.
    void KilledSave(TWritePhase phase, int at) {
        EXPECT_EXIT(
            {
                SetWriteFault(TWriteFault{phase, at, TWriteFault::Stop});
                Save(File, New);
            },
            ::testing::ExitedWithCode(137), "");
    }

    const std::string Old = Content('o'), New = Content('n', 2100000);
    fs::path Dir, File, Link;
    std::string Journal;
};

TEST_F(RewriteJournal, ARewriteKilledAtAnyWriteIsFinishedByTheNextOpen) {
    for (int at : {1, 2, 17, 33}) { // the last of the 33 writes of the new content
        KilledSave(TWritePhase::RewriteInPlace, at);
        ASSERT_TRUE(fs::exists(Journal)) << at << ": the new content waits beside the file";
        const std::string left = Slurp(File);
        if (at > 1) {
            EXPECT_NE(left, Old) << at;
            EXPECT_NE(left, New) << at << ": torn, half new and half old";
        }
        const TReadOnlyFile opened(File.string());
        ASSERT_TRUE(opened.Notice()) << at;
        EXPECT_EQ(*opened.Notice(), "A rewrite of '" + File.string() +
                                        "' had stopped half-way; it was finished from the "
                                        "complete new content kept beside it");
        EXPECT_EQ(opened.Size(), New.size());
        EXPECT_EQ(Slurp(File), New) << at;
        EXPECT_EQ(Slurp(Link), New) << at << ": every link sees it";
        EXPECT_TRUE(Others().empty()) << at << ": " << Others().front();
        EXPECT_FALSE(TReadOnlyFile(File.string()).Notice()) << "finished once";
        std::ofstream(File, std::ios::binary) << Old; // the same inode, for the next case
    }
}

TEST_F(RewriteJournal, AFailedCopyKeepsTheJournalAndTheNextSaveFinishesItFirst) {
    SetWriteFault(TWriteFault{TWritePhase::RewriteInPlace, 3, TWriteFault::Fail, EIO});
    try {
        Save(File, New);
        ADD_FAILURE() << "a failed write was reported as success";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code(), std::errc::io_error);
        EXPECT_NE(std::string(e.what()).find("its new content is kept in '" + Journal +
                                             "' and goes into it when it is next opened or saved"),
                  std::string::npos)
            << e.what();
    }
    SetWriteFault(std::nullopt);
    ASSERT_TRUE(fs::exists(Journal));
    // The next save finishes the rewrite (and says so), then writes its own content.
    const std::string third = Content('t', 1000);
    TSaveFile file(File.string());
    ASSERT_EQ(file.Notices().size(), 1u);
    EXPECT_NE(file.Notices()[0].find("had stopped half-way"), std::string::npos);
    EXPECT_EQ(Slurp(File), New);
    ASSERT_EQ(file.Write(third.data(), third.size()), third.size());
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(Slurp(Link), third);
    EXPECT_TRUE(Others().empty());
}

TEST_F(RewriteJournal, ASaveKilledBeforeItsContentWasCompleteLeavesTheFileAsItWas) {
    KilledSave(TWritePhase::NewContent, 1);
    EXPECT_FALSE(fs::exists(Journal));
    EXPECT_EQ(Slurp(File), Old);
    EXPECT_FALSE(TReadOnlyFile(File.string()).Notice());
    ASSERT_EQ(Others().size(), 1u) << "the killed save's new file";
    EXPECT_EQ(Others()[0].rfind(".quolm-", 0), 0u);
}

TEST_F(RewriteJournal, AFileChangedAfterTheRewriteStoppedIsLeftAsItIs) {
    KilledSave(TWritePhase::RewriteInPlace, 10);
    ASSERT_TRUE(fs::exists(Journal));
    // Another program puts a backup back into the file itself.
    const std::string restored = Content('r', 5000);
    std::ofstream(File, std::ios::binary | std::ios::trunc) << restored;
    const TReadOnlyFile opened(File.string());
    ASSERT_TRUE(opened.Notice());
    std::string says = "'";
    says += File.string();
    says += "' changed after a rewrite of it stopped half-way; the new content of that rewrite "
            "is kept in '";
    says += Journal;
    says += "', and the file was left as it is";
    EXPECT_EQ(*opened.Notice(), says);
    EXPECT_EQ(Slurp(File), restored);
    EXPECT_EQ(Slurp(Journal).substr(0, New.size()), New);

    // A journal whose content is damaged is no rewrite to finish.
    KilledSave(TWritePhase::RewriteInPlace, 10);
    {
        std::fstream journal(Journal, std::ios::binary | std::ios::in | std::ios::out);
        journal.seekp(100);
        journal.put('X');
    }
    const std::string torn = Slurp(File);
    const TReadOnlyFile damaged(File.string());
    ASSERT_TRUE(damaged.Notice());
    EXPECT_NE(damaged.Notice()->find("is no complete rewrite of it"), std::string::npos);
    EXPECT_EQ(Slurp(File), torn);
}

TEST(JudgeUnfinishedRewrite, OldOrTornFilesAreFinishedOthersLeft) {
    TJournalTrailer trailer;
    trailer.ContentSize = 100000;
    trailer.Before = {1, 42, 90000, 1000, 2};
    const std::int64_t journalWritten = 2000;
    auto stamp = [](std::uint64_t inode, std::uint64_t size, std::int64_t time) {
        return TFileStamp{1, inode, size, time, 2};
    };
    struct Case {
        const char* What;
        TFileStamp Now;
        bool HoldsNew;
        std::uint64_t Prefix;
        TUnfinishedRewrite Judged;
    };
    const Case cases[] = {
        {"untouched: the copy had not begun", stamp(42, 90000, 1000), false, 0,
         TUnfinishedRewrite::Finish},
        {"torn by the copy", stamp(42, 90000, 2500), false, 65536, TUnfinishedRewrite::Finish},
        {"the copy done, not cut to length", stamp(42, 100500, 2500), false, 100000,
         TUnfinishedRewrite::Finish},
        {"the copy done", stamp(42, 100000, 2600), true, 100000, TUnfinishedRewrite::AlreadyDone},
        {"another file now", stamp(43, 90000, 1000), false, 0, TUnfinishedRewrite::ChangedSince},
        {"written since by another", stamp(42, 5000, 3000), false, 16,
         TUnfinishedRewrite::ChangedSince},
        {"an older file put back", stamp(42, 90000, 500), false, 65536,
         TUnfinishedRewrite::ChangedSince},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JudgeUnfinishedRewrite(trailer, c.Now, journalWritten, c.HoldsNew, c.Prefix),
                  c.Judged)
            << c.What;
    }
}

} // namespace
} // namespace quolm
