// The file services as every system has them: the same tests run on Linux and, under wine, on
// Windows. A save never loses the old file, reads take regular files of a bounded size only, and
// names in any script go to the system and back whole.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

#include "platform/FileKind.h"
#include "platform/FileNames.h"
#include "platform/PathText.h"
#include "platform/ReadOnlyFile.h"
#include "platform/SaveFile.h"
#include "platform/SmallTextFile.h"
#include "platform/TempFile.h"
#include "tests/support/ScratchFolder.h"

namespace quolm {
namespace {

namespace fs = std::filesystem;

class PortableFiles : public ::testing::Test {
protected:
    void SetUp() override { Dir = PathText(MakeScratchFolder("portable")); }
    void TearDown() override { fs::remove_all(PathOf(Dir)); }

    std::string In(const std::string& name) const { return JoinPath(Dir, name); }
    static std::string Slurp(const std::string& path) {
        std::ifstream in(PathOf(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::vector<std::string> Names(const std::string& folder) {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(PathOf(folder))) {
            names.push_back(PathText(entry.path().filename()));
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    static void Save(const std::string& path, const std::string& text) {
        SaveWholeFile(path, text.data(), text.size());
    }

    std::string Dir;
};

TEST_F(PortableFiles, AReplaceIsWholeAndLeavesNothingBeside) {
    const std::string target = In("tank.vxl");
    Save(target, std::string(100000, 'a'));
    Save(target, "short");
    EXPECT_EQ(Slurp(target), "short") << "no tail of the longer old content";
    EXPECT_EQ(Names(Dir), std::vector<std::string>{"tank.vxl"});
}

// A save that ends before its commit (an exception on the way, a full disk) keeps the old file
// as it was, and takes its new file beside it away.
TEST_F(PortableFiles, ASaveThatFailsKeepsTheOldFile) {
    const std::string target = In("tank.vxl");
    Save(target, "old");
    {
        TSaveFile file(target);
        ASSERT_FALSE(file.WritesThrough());
        EXPECT_EQ(file.Write("new content", 11), 11u);
    }
    EXPECT_EQ(Slurp(target), "old");
    EXPECT_EQ(Names(Dir), std::vector<std::string>{"tank.vxl"});

    EXPECT_THROW(Save(In("missing/tank.vxl"), "new"), std::system_error);
    EXPECT_EQ(Names(Dir), std::vector<std::string>{"tank.vxl"});
}

TEST_F(PortableFiles, WhatCannotTakeTheFileIsRefusedUntouched) {
    const std::string locked = In("locked.vxl");
    Save(locked, "old");
    fs::permissions(PathOf(locked),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_directory(PathOf(In("folder.vxl")));
    struct Case {
        std::string Target;
        std::string Text;
    };
    const Case cases[] = {
        {locked, "'" + locked + "' is read-only"},
        {In("folder.vxl"), "'" + In("folder.vxl") + "' is a folder, not a file"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveRefusal(c.Target), c.Text);
        try {
            Save(c.Target, "new");
            ADD_FAILURE() << c.Target << " was written";
        } catch (const TSaveRefused& e) {
            EXPECT_EQ(std::string(e.what()), c.Text);
        }
    }
    EXPECT_EQ(Slurp(locked), "old");
    EXPECT_TRUE(fs::is_directory(PathOf(In("folder.vxl"))));
    EXPECT_EQ(Names(Dir), (std::vector<std::string>{"folder.vxl", "locked.vxl"}));
    fs::permissions(PathOf(locked), fs::perms::owner_write, fs::perm_options::add);
}

// A new file may be saved where its folder, or the nearest folder on the way that is there,
// takes files: the folders missing are made by the save.
TEST_F(PortableFiles, ANewFileMayGoWhereAFolderTakesIt) {
    EXPECT_EQ(SaveRefusal(In("tank.vxl")), "");
    EXPECT_EQ(SaveRefusal(In("new/deeper/tank.vxl")), "");
    EXPECT_EQ(Names(Dir), std::vector<std::string>{}) << "looking leaves nothing behind";
}

TEST_F(PortableFiles, TemporaryFilesAreNewAndEmptyInTheTemporaryFolder) {
    const std::string folder = TempFolder();
    EXPECT_EQ(FileKindOf(folder), TFileKind::Folder) << folder;
    const std::string first = MakeTempFileName(), second = MakeTempFileName();
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    for (const std::string& temp : {first, second}) {
        EXPECT_EQ(PathText(PathOf(temp).parent_path()), PathText(PathOf(folder))) << temp;
        EXPECT_EQ(ExtractFileName(temp).substr(0, 3), "TIH");
        EXPECT_EQ(ExtractFileExt(temp), ".tmp");
        EXPECT_EQ(Slurp(temp), "");
        fs::remove(PathOf(temp));
    }
}

TEST_F(PortableFiles, TheNullDeviceIsWrittenThroughAndStaysADevice) {
    TSaveFile file(NullDevicePath());
    EXPECT_TRUE(file.WritesThrough());
    EXPECT_EQ(file.Write("model", 5), 5u);
    EXPECT_TRUE(file.Commit());
    EXPECT_EQ(FileKindOf(NullDevicePath()), TFileKind::CharDevice);
}

// Reads take regular files only, and small reads only files up to their bound: a device, a
// folder or a file beyond the bound is refused at once.
TEST_F(PortableFiles, BoundedReadsRefuseDevicesFoldersAndLargeFiles) {
    Save(In("small.ini"), "[normals]\n");
    Save(In("large.ini"), std::string(1000, 'x'));
    fs::create_directory(PathOf(In("folder")));
    struct Case {
        std::string Path;
        TFileKind Kind;
        std::string SmallReadError; // after "Cannot read the file '<path>': "; empty: read
    };
    const Case cases[] = {
        {In("small.ini"), TFileKind::Regular, ""},
        {In("large.ini"), TFileKind::Regular, "it is larger than 100 bytes"},
        {NullDevicePath(), TFileKind::CharDevice, "it is a character device, not a file"},
        {In("folder"), TFileKind::Folder, "it is a folder, not a file"},
        {In("missing.ini"), TFileKind::Missing, "No such file or directory"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileKindOf(c.Path), c.Kind) << c.Path;
        const TSmallText text = ReadSmallTextFile(c.Path, 100);
        EXPECT_EQ(text.Ok, c.SmallReadError.empty()) << c.Path;
        if (!c.SmallReadError.empty()) {
            EXPECT_EQ(text.Error, "Cannot read the file '" + c.Path + "': " + c.SmallReadError);
        }
        const bool regular = c.Kind == TFileKind::Regular;
        if (regular) {
            EXPECT_NO_THROW(TReadOnlyFile{c.Path}) << c.Path;
        } else {
            EXPECT_THROW(TReadOnlyFile{c.Path}, std::system_error) << c.Path;
        }
    }
    EXPECT_EQ(ReadSmallTextFile(In("small.ini"), 100).Text, "[normals]\n");
}

// A model in a folder named in Cyrillic with an accented letter: made, listed, read, replaced
// and read again by name, every name as the system has it.
TEST_F(PortableFiles, NamesInAnyScriptGoToTheSystemAndBack) {
    const std::string folder = In("\xd1\x82\xd0\xb5\xd1\x81\xd1\x82 \xc3\xbc"); // "тест ü"
    const std::string name = "\xd0\xbc\xd0\xbe\xd0\xb4\xd0\xb5\xd0\xbb\xd1\x8c.vxl"; // "модель"
    ASSERT_TRUE(fs::create_directory(PathOf(folder)));
    EXPECT_EQ(FileKindOf(folder), TFileKind::Folder);
    const std::string model = JoinPath(folder, name);
    EXPECT_EQ(ExtractFileName(model), name);
    EXPECT_EQ(ExtractFileExt(model), ".vxl");

    Save(model, "first");
    EXPECT_EQ(Names(folder), std::vector<std::string>{name});
    EXPECT_EQ(FileKindOf(model), TFileKind::Regular);
    EXPECT_EQ(ReadSmallTextFile(model, 100).Text, "first");
    Save(model, "second, longer");
    const TReadOnlyFile file(model);
    std::string read(file.Size(), '\0');
    ASSERT_TRUE(file.ReadAt(0, read.data(), read.size()));
    EXPECT_EQ(read, "second, longer");
    EXPECT_EQ(Names(folder), std::vector<std::string>{name});

    const std::string temp = MakeTempFileNameIn(folder);
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(ExtractFileName(temp).substr(0, 3), "TIH");
    EXPECT_EQ(ExtractFileExt(temp), ".tmp");
    EXPECT_EQ(FileKindOf(temp), TFileKind::Regular);
    EXPECT_EQ(PathText(PathOf(temp).parent_path()), PathText(PathOf(folder)));
}

TEST_F(PortableFiles, BoundedReadsStopAtTheEndOfTheFile) {
    Save(In("tank.vxl"), "0123456789");
    const TReadOnlyFile file(In("tank.vxl"));
    EXPECT_EQ(file.Size(), 10u);
    char buffer[8] = {};
    EXPECT_EQ(file.ReadSome(6, buffer, sizeof buffer), 4);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_FALSE(file.ReadAt(6, buffer, sizeof buffer));
    EXPECT_EQ(file.ReadSome(1u << 20, buffer, sizeof buffer), 0);
}

// A file far beyond the bound (here one without data, of 5 GiB) is refused by its size, without
// reading; a read past 4 GiB reaches its place.
TEST_F(PortableFiles, AHugeFileIsRefusedByItsSizeAndReadAnywhere) {
    const std::string huge = In("huge.vxl");
    Save(huge, "start");
    const std::uint64_t size = std::uint64_t(5) << 30;
    fs::resize_file(PathOf(huge), size);
    const TSmallText text = ReadSmallTextFile(huge, 1 << 20);
    EXPECT_FALSE(text.Ok);
    EXPECT_EQ(text.Error, "Cannot read the file '" + huge + "': it is larger than 1048576 bytes");
    const TReadOnlyFile file(huge);
    EXPECT_EQ(file.Size(), size);
    char end[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(file.ReadSome(size - 3, end, sizeof end), 3);
    EXPECT_EQ(std::string(end, 3), std::string(3, '\0'));
    char start[5];
    ASSERT_TRUE(file.ReadAt(0, start, sizeof start));
    EXPECT_EQ(std::string(start, 5), "start");
}

} // namespace
} // namespace quolm
