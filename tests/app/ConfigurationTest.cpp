// The settings file and the history of recent files.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/Configuration.h"
#include "tests/app/ScratchXdg.h"

namespace quolm::test {
namespace {

using Names = std::vector<std::string>;

// Checks the settings against real files in a scratch folder: names and values are set on one
// TConfiguration, saved, and read by another one built afterwards. Settings are read at
// construction, so a prepared file must be written first. ScratchXdg is declared before the
// configurations and is therefore destroyed after them, which keeps the save in their destructors
// inside the scratch folder. This helper lists the history newest first and leaves out empty
// slots, so that a short history can be compared as a plain list.
Names HistoryOf(const TConfiguration& config) {
    Names names;
    for (int i = 0; i < TConfiguration::HistorySize; ++i) {
        if (!config.GetHistory(i).empty()) {
            names.push_back(config.GetHistory(i));
        }
    }
    return names;
}

// Both ends are included: Numbered(1, 3) gives f1, f2, f3. Added in this order, the highest number
// ends on top of the history.
Names Numbered(int from, int to) {
    Names names;
    for (int i = from; i <= to; ++i) {
        names.push_back("/m/f" + std::to_string(i) + ".vxl");
    }
    return names;
}

TEST(Configuration, EmptyFolderGivesDefaults) {
    ScratchXdg xdg;
    TConfiguration config;
    EXPECT_TRUE(HistoryOf(config).empty());
    EXPECT_EQ(config.IconIndex, 0);
    EXPECT_FALSE(config.Associate);
    // One below the first slot and one past the tenth: an index out of range gives an empty name.
    EXPECT_EQ(config.GetHistory(-1), "");
    EXPECT_EQ(config.GetHistory(10), "");
}

// Start and Expected run in opposite directions: names added as c, b, a are listed as a, b, c.
// What is printed when a case fails.
struct HistoryCase {
    const char* What;
    Names Start; // added oldest first
    std::string Add;
    Names Expected;
};

TEST(Configuration, AddHistoryTable) {
    Names ten = Numbered(1, 10); // f10 ends on top, f1 is the tenth
    // f2 to f10 reversed is f10 down to f2, nine names; the new one in front makes ten and leaves
    // no room for f1.
    Names tenAfterNew = Numbered(2, 10);
    std::reverse(tenAfterNew.begin(), tenAfterNew.end());
    tenAfterNew.insert(tenAfterNew.begin(), "/m/new.vxl");
    // The same nine names, but with f1 in front: it was in the list already, so moving it up
    // pushes nothing out.
    Names tenAfterOldest = Numbered(2, 10);
    std::reverse(tenAfterOldest.begin(), tenAfterOldest.end());
    tenAfterOldest.insert(tenAfterOldest.begin(), "/m/f1.vxl");
    const HistoryCase cases[] = {
        {"first name", {}, "/m/a.vxl", {"/m/a.vxl"}},
        {"move to top", {"c", "b", "a"}, "b", {"b", "a", "c"}},
        {"top again stays once", {"a"}, "a", {"a"}},
        // Paths on a case-sensitive file system: two files.
        {"another case is another file",
         {"/m/Tank.vxl"},
         "/m/tank.vxl",
         {"/m/tank.vxl", "/m/Tank.vxl"}},
        {"new name drops the tenth", ten, "/m/new.vxl", tenAfterNew},
        {"tenth name moves up, all ten kept", ten, "/m/f1.vxl", tenAfterOldest},
    };
    for (const HistoryCase& c : cases) {
        // A fresh folder for each case, as the history saved by one case would otherwise be read
        // by the next.
        ScratchXdg xdg;
        TConfiguration config;
        for (const std::string& name : c.Start) {
            config.AddHistory(name);
        }
        config.AddHistory(c.Add);
        EXPECT_EQ(HistoryOf(config), c.Expected) << c.What;
    }
}

TEST(Configuration, TwoPathsOfOneExistingFileAreOneEntry) {
    ScratchXdg xdg;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quolm-history-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "tank.vxl", link = folder / "Tank.vxl";
    std::ofstream(file) << "x";
    // Now both names lead to one file, although their texts differ in the case of a letter.
    std::filesystem::create_symlink(file, link);
    TConfiguration config;
    config.AddHistory(file.string());
    config.AddHistory(link.string());
    // The later path replaces the earlier one, so the entry shows the name used last.
    EXPECT_EQ(HistoryOf(config), Names({link.string()}));
    std::filesystem::remove_all(folder);
}

TEST(Configuration, SavedValuesComeBack) {
    ScratchXdg xdg;
    {
        // Lives in an inner scope, so that its destructor has run before the file is looked at.
        TConfiguration config;
        // A comma also separates the items of a list in this file. The name has to be written so
        // that it comes back whole, since a list in its place is dropped.
        config.AddHistory("/m/with, comma.vxl");
        config.AddHistory("/m/b.vxl");
        config.IconIndex = 2;
        config.Associate = true;
        config.Save();
    }
    const std::string text = ScratchXdg::Slurp(xdg.SettingsFile());
    // Looks for the keys in the text itself: reading back alone would not notice if writer and
    // reader both changed their key names. History0 is the newest name.
    EXPECT_NE(text.find("History0=/m/b.vxl"), std::string::npos) << text;
    EXPECT_NE(text.find("Icon=2"), std::string::npos) << text;
    EXPECT_NE(text.find("Assoc=1"), std::string::npos) << text;
    TConfiguration again;
    EXPECT_EQ(HistoryOf(again), (Names{"/m/b.vxl", "/m/with, comma.vxl"}));
    EXPECT_EQ(again.IconIndex, 2);
    EXPECT_TRUE(again.Associate);
}

TEST(Configuration, WrongTypesAndDamageGiveDefaults) {
    // Each bad value falls back on its own, and good ones beside it survive. "yes" is not a number
    // and gives false, while 3 is not zero and gives true. Icons 7 and -1 are out of range and
    // give 0. The list in History0 is dropped, yet History1 is kept.
    const struct {
        const char* What;
        const char* Text;
        Names History;
        int Icon;
        bool Assoc;
    } cases[] = {
        {"words for numbers",
         "[General]\nIcon=two\nAssoc=yes\nHistory0=/m/a.vxl\n",
         {"/m/a.vxl"},
         0,
         false},
        {"icon out of range", "[General]\nIcon=7\nAssoc=3\n", {}, 0, true},
        {"negative icon", "[General]\nIcon=-1\nAssoc=0\n", {}, 0, false},
        {"a list where a name belongs",
         "[General]\nHistory0=a, b\nHistory1=/m/c.vxl\n",
         {"/m/c.vxl"},
         0,
         false},
        {"binary rubbish", "\x01\xff[[[\x02=\n==\xfe\n[\n", {}, 0, false},
    };
    for (const auto& c : cases) {
        ScratchXdg xdg;
        // Must come before the configuration is built, which is when the file is read.
        xdg.WriteSettings(c.Text);
        TConfiguration config;
        EXPECT_EQ(HistoryOf(config), c.History) << c.What;
        EXPECT_EQ(config.IconIndex, c.Icon) << c.What;
        EXPECT_EQ(config.Associate, c.Assoc) << c.What;
        // Saving over whatever was there works and reads back.
        config.AddHistory("/m/z.vxl");
        EXPECT_NO_THROW(config.Save()) << c.What;
        TConfiguration again;
        EXPECT_EQ(again.GetHistory(0), "/m/z.vxl") << c.What;
    }
}

TEST(Configuration, SaveMergesWhatAnotherQuolmSaved) {
    ScratchXdg xdg;
    {
        TConfiguration start;
        start.AddHistory("/m/old.vxl");
        start.Save();
    }
    // Two objects in one process play two running programs. Both are built after the first save,
    // so both start with old.vxl.
    TConfiguration mine;  // running since before the other one saved
    TConfiguration other; // another running Quolm
    other.AddHistory("/m/theirs.vxl");
    other.AddHistory("/m/both.vxl");
    other.Save();
    mine.AddHistory("/m/both.vxl");
    mine.AddHistory("/m/mine.vxl");
    mine.Save();
    // The file holds both, theirs, old when mine is saved. The names added here go on top of those
    // in their own order, and both.vxl is not listed twice: mine, both, theirs, old. The object
    // takes over the merged list as well.
    EXPECT_EQ(HistoryOf(mine),
              (Names{"/m/mine.vxl", "/m/both.vxl", "/m/theirs.vxl", "/m/old.vxl"}));
    TConfiguration after;
    EXPECT_EQ(HistoryOf(after), HistoryOf(mine));
    // Saving again (as the destructor does) changes nothing.
    mine.Save();
    TConfiguration twice;
    EXPECT_EQ(HistoryOf(twice), HistoryOf(mine));
}

TEST(Configuration, MergeKeepsTen) {
    ScratchXdg xdg;
    TConfiguration mine;
    TConfiguration other;
    for (const std::string& name : Numbered(1, 10)) {
        other.AddHistory(name);
    }
    // The file now lists f10 down to f1, all ten slots taken.
    other.Save();
    mine.AddHistory("/m/mine1.vxl");
    mine.AddHistory("/m/f3.vxl");
    mine.Save();
    // mine1 goes on top and then f3, which leaves its old place between f4 and f2. That makes
    // eleven different names, so the last one, f1, drops out.
    Names expected = {"/m/f3.vxl", "/m/mine1.vxl", "/m/f10.vxl", "/m/f9.vxl", "/m/f8.vxl",
                      "/m/f7.vxl", "/m/f6.vxl",    "/m/f5.vxl",  "/m/f4.vxl", "/m/f2.vxl"};
    EXPECT_EQ(HistoryOf(mine), expected);
}

TEST(Configuration, UnwritableFolderThrows) {
    ScratchXdg xdg;
    // A file where the Quolm folder belongs.
    std::ofstream(xdg.Config() / "Quolm") << "x";
    TConfiguration config;
    config.AddHistory("/m/a.vxl");
    // The settings file cannot be created below something that is not a folder. The destructor
    // meets the same obstacle at the end of the test and must keep the exception to itself, as one
    // leaving a destructor ends the program.
    EXPECT_THROW(config.Save(), std::runtime_error);
}

} // namespace
} // namespace quolm::test
