#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "document/VoxelDocument.h"
#include "platform/MessageBox.h"
#include "resources/Resources.h"
#include "tests/support/ScratchFolder.h"

namespace quolm {
namespace {

namespace fs = std::filesystem;

class Document : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = MakeScratchFolder("document");
        const auto& bytes = BuiltinModel();
        std::ofstream(Dir / "model.vxl", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        std::ofstream(Dir / "short.vxl", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), 500);
        Doc.Observers.ModelReplaced = [this] { Events += "model "; };
        Doc.Observers.ActiveSectionChanged = [this] { Events += "section "; };
        Doc.Observers.ChangedFlagChanged = [this] { Events += "changed "; };
        Doc.Observers.FileNameChanged = [this] { Events += "file "; };
    }
    void TearDown() override { fs::remove_all(Dir); }

    std::string File(const char* name) const { return (Dir / name).string(); }

    fs::path Dir;
    TVoxelDocument Doc;
    std::string Events;
    ScriptedResponder Boxes;
};

TEST_F(Document, LoadReplacesTheModelOnlyWhenItLoads) {
    ASSERT_TRUE(Doc.Load(File("model.vxl")).Ok());
    ASSERT_TRUE(Doc.SelectSection(0));
    TVoxel* opened = Doc.VoxelFile();
    EXPECT_EQ(Events, "model section ");

    const TDocumentResult absent = Doc.Load(File("absent.vxl"));
    EXPECT_EQ(absent.Kind, TResultKind::CannotOpen);
    EXPECT_EQ(absent.File, File("absent.vxl"));
    EXPECT_EQ(absent.Reason, "No such file or directory");

    const TDocumentResult damaged = Doc.Load(File("short.vxl"));
    EXPECT_EQ(damaged.Kind, TResultKind::NotAModel);
    EXPECT_EQ(damaged.Code, VxlShortRead);
    EXPECT_EQ(damaged.Message, "Error: Could not read Voxel Header");

    // Neither failure touched what was open.
    EXPECT_EQ(Doc.VoxelFile(), opened);
    EXPECT_EQ(Doc.ActiveSection(), opened->Sections[0].get());
    EXPECT_EQ(Events, "model section ");
}

TEST_F(Document, SaveClearsChangedOnlyWhenTheFileIsWritten) {
    const TDocumentResult nothing = Doc.SaveTo(File("never.vxl"));
    EXPECT_EQ(nothing.Kind, TResultKind::NothingToSave);
    EXPECT_FALSE(fs::exists(Dir / "never.vxl"));

    ASSERT_TRUE(Doc.Load(File("model.vxl")).Ok());
    Doc.SetChanged(true);
    const TDocumentResult refused = Doc.SaveTo(File("no-such-folder/out.vxl"));
    EXPECT_EQ(refused.Kind, TResultKind::CannotWrite);
    EXPECT_FALSE(refused.Reason.empty());
    EXPECT_TRUE(Doc.Changed());

    EXPECT_TRUE(Doc.SaveTo(File("out.vxl")).Ok());
    EXPECT_FALSE(Doc.Changed());
    EXPECT_EQ(Events, "model changed changed ");
}

TEST_F(Document, SelectingASectionStartsItsHistory) {
    ASSERT_TRUE(Doc.Load(File("model.vxl")).Ok());
    EXPECT_FALSE(Doc.SelectSection(1));
    EXPECT_EQ(Doc.ActiveSection(), nullptr);
    ASSERT_TRUE(Doc.SelectSection(0));
    EXPECT_EQ(Doc.UndoSystem()->Position(), 1);
    Doc.ActiveSection()->SetVoxel(0, 0, 0, TVoxelUnpacked{5, 0, 0, 1});
    Doc.RecordStep();
    EXPECT_TRUE(Doc.UndoSystem()->CanUndo());
    Doc.SetCurrentFile("x.vxl");
    EXPECT_EQ(Doc.CurrentFile(), "x.vxl");
    EXPECT_EQ(Events, "model section file ");
}

} // namespace
} // namespace quolm
