// The normals commands of the Section menu through the real window, with their questions
// answered by the test.

#include <QMenu>

#include "WindowFixture.h"

namespace quolm::test {
namespace {

// A solid 5 x 5 x 5 block in the middle of a 7 x 7 x 7 section, in Red Alert 2 mode.
class NormalsCommands : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        OpenOneSection("Block", 7, 7, 7, [](TVoxelSection& s) {
            for (int x = 1; x < 6; ++x) {
                for (int y = 1; y < 6; ++y) {
                    for (int z = 1; z < 6; ++z) {
                        s.SetVoxel(x, y, z, {50, 200, 0, 1});
                    }
                }
            }
        });
        // A recorded step (saved), so that the history shows what each command adds to it.
        Window->Document().EditSection(ChangeHeader, [](TVoxelSection& s) {
            s.Header.Unknown1 = 5;
            return true;
        });
        Window->Document().SetChanged(false);
        ASSERT_EQ(Window->Document().History().Position(), 1u);
    }
    // The command was one step, and Undo takes it back to the section as it was.
    void ExpectUndoneTo(const TSectionCells& cells, int normalsMode) {
        EXPECT_EQ(Window->Document().History().Position(), 2u);
        ASSERT_TRUE(Window->Document().UndoStep());
        EXPECT_EQ(Window->Document().ActiveSection()->Cells(), cells);
        EXPECT_EQ(Window->Document().ActiveSection()->Tailer.NormalsMode, normalsMode);
        EXPECT_FALSE(Window->Document().Changed()); // back at the saved step
        ASSERT_TRUE(Window->Document().RedoStep());
    }
    int Used() const {
        int n = 0;
        for (TVoxelPacked w : Window->Document().ActiveSection()->Cells()) {
            n += IsUsed(w) ? 1 : 0;
        }
        return n;
    }
};

TEST_F(NormalsCommands, StartUpFindsTheShippedSchemesAndTable) {
    const QList<QAction*> items = Child<QMenu>("mnuSectionAutonormals")->actions();
    // Fatal, because the next lines index the list. The two schemes come first and the table's
    // command last.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), "RedAlert2.normals");
    EXPECT_EQ(items[1]->text(), "TiberianSun.normals");
    EXPECT_EQ(items[2]->text(), "Tiberian Sun-type (onormals.ini)");
    EXPECT_TRUE(items[2]->isEnabled());
    EXPECT_TRUE(Child<QMenu>("mnuSectionAutonormals")->isEnabled());
}

TEST_F(NormalsCommands, RemoveRedundantVoxels) {
    Boxes.Answer(TModalResult::mrCancel);
    Window->Sections().mnuSectionRemoveRedundantVoxelsClick();
    EXPECT_EQ(Used(), 125);
    EXPECT_TRUE(Window->Document().History().CanUndo());
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].Type, TMsgDlgType::mtWarning);
    EXPECT_EQ(Boxes.Shown[0].Buttons, TMsgDlgButtons::mbOKCancel);
    // Every command is one step of the history now: the question says so, not that it cannot
    // be undone.
    EXPECT_EQ(Boxes.Shown[0].Text, "This process will alter your model!\nIt will remove voxels "
                                   "that are inside the model, and are therefore hidden.\nEdit > "
                                   "Undo takes it back as one step.");

    const TSectionCells before = Window->Document().ActiveSection()->Cells();
    Window->Sections().mnuSectionRemoveRedundantVoxelsClick();
    EXPECT_EQ(Used(), 125 - 27);
    EXPECT_EQ(Boxes.Texts().back(), "27 redundant voxels removed");
    EXPECT_TRUE(Window->Document().Changed());
    ExpectUndoneTo(before, 4);
    EXPECT_EQ(Used(), 125 - 27);
    EXPECT_TRUE(Child<QFrame>("pnlBusyMsg")->isHidden());

    Window->Document().SetChanged(false);
    Window->Sections().mnuSectionRemoveRedundantVoxelsClick();
    EXPECT_EQ(Boxes.Texts().back(), "There are no redundant voxels to remove in this section");
    EXPECT_FALSE(Window->Document().Changed());
}

TEST_F(NormalsCommands, ApplyingASchemeAsksAndReports) {
    const TSectionCells before = Window->Document().ActiveSection()->Cells();
    ASSERT_EQ(Window->Sections().Schemes().size(), 2u);
    const int tiberianSun = Window->Sections().Schemes()[1].SchemeType == 2 ? 1 : 0;
    Boxes.Answer(TModalResult::mrNo);
    Window->Sections().NormalsSchemeItemClick(tiberianSun);
    EXPECT_EQ(Window->Document().ActiveSection()->Tailer.NormalsMode, 4);
    EXPECT_FALSE(Window->Document().Changed());
    const std::string& question = Boxes.Shown[0].Text;
    EXPECT_EQ(question.rfind("Apply this normals scheme?\nFilename: ", 0), 0u);
    EXPECT_EQ(question.substr(question.find("\nScheme: ")),
              "\nScheme: TIBERIAN_SUN\nIt changes the normals of the whole section;\nEdit > "
              "Undo takes it back as one step.");
    EXPECT_EQ(Boxes.Shown[0].Type, TMsgDlgType::mtConfirmation);

    Window->Sections().NormalsSchemeItemClick(tiberianSun);
    EXPECT_EQ(Window->Document().ActiveSection()->Tailer.NormalsMode, 2);
    EXPECT_TRUE(Window->Document().Changed());
    ExpectUndoneTo(before, 4);
    // The outer layer's 98 voxels are exposed; the 27 inside are enclosed.
    const std::string report = Boxes.Texts().back();
    EXPECT_EQ(report.rfind("Scheme applied!\n", 0), 0u) << report;
    EXPECT_NE(report.find("27 voxels are redundant (ignored) and\n"), std::string::npos) << report;
    EXPECT_EQ(Window->Document().ActiveSection()->GetVoxel(3, 3, 3).Normal,
              200); // enclosed: unchanged
    EXPECT_NE(Window->Document().ActiveSection()->GetVoxel(3, 3, 5).Normal, 200); // the top face
}

TEST_F(NormalsCommands, TiberianSunTypeNormals) {
    const TSectionCells before = Window->Document().ActiveSection()->Cells();
    Boxes.Answer(TModalResult::mrNo);
    Window->Sections().mnuNormalsTSClick();
    EXPECT_EQ(Window->Document().ActiveSection()->Tailer.NormalsMode, 4);
    EXPECT_EQ(Boxes.Shown.back().Text,
              "Apply Ostmer-normals algorithm with onormals.ini scheme?\nIt changes the normals of "
              "the whole section;\nEdit > Undo takes it back as one step.");
    Window->Sections().mnuNormalsTSClick();
    EXPECT_EQ(Boxes.Shown.back().Text.rfind("Apply Ostmer-normals algorithm", 0), 0u);
    EXPECT_EQ(Window->Document().ActiveSection()->Tailer.NormalsMode, 2);
    EXPECT_TRUE(Window->Document().Changed());
    ExpectUndoneTo(before, 4);
    EXPECT_LE(Window->Document().ActiveSection()->GetVoxel(1, 1, 1).Normal, 35);
    EXPECT_EQ(Window->Document().ActiveSection()->GetVoxel(3, 3, 3).Normal,
              200); // seen from no side
}

// A table that cannot be had would give every visible voxel normal 0: the command refuses it
// and keeps the section, its mode, the history and the unchanged state.
TEST_F(NormalsCommands, TiberianSunTypeNormalsRefuseATableTheyCannotUse) {
    Window->StandIns.DataFolder = Dir.string();
    const std::string table = (Dir / "onormals.ini").string();
    const std::string cases[][2] = {
        {"", "does not exist"},
        {"\n", "is empty"},
        {"; nothing but comments\n[normals]\n", "holds no valid entry (lines such as 12 = 7, with "
                                                "keys 0 to 63)"},
    };
    const TSectionCells before = Window->Document().ActiveSection()->Cells();
    for (const auto& [text, says] : cases) {
        if (!text.empty()) {
            std::ofstream(table, std::ios::binary) << text;
        }
        Boxes.Shown.clear();
        Window->Sections().mnuNormalsTSClick(); // "Yes" to the question
        ASSERT_EQ(Boxes.Shown.size(), 2u) << says;
        EXPECT_EQ(Boxes.Shown[1].Text,
                  "The normals table '" + table + "' " + says + "; the section is unchanged.");
        EXPECT_EQ(Boxes.Shown[1].Type, TMsgDlgType::mtError);
        EXPECT_EQ(Window->Document().ActiveSection()->Cells(), before);
        EXPECT_EQ(Window->Document().ActiveSection()->Tailer.NormalsMode, 4);
        EXPECT_TRUE(Window->Document().History().CanUndo());
        EXPECT_FALSE(Window->Document().Changed());
    }
    // The same table under a name copied from Windows, once it holds an entry, is used.
    fs::rename(table, Dir / "ONORMALS.INI");
    std::ofstream(Dir / "ONORMALS.INI", std::ios::binary) << "7 = 9\n";
    Window->Sections().mnuNormalsTSClick();
    EXPECT_EQ(Window->Document().ActiveSection()->GetVoxel(1, 1, 1).Normal,
              9); // the corner: mask 7
    EXPECT_EQ(Window->Document().ActiveSection()->Tailer.NormalsMode, 2);
    EXPECT_TRUE(Window->Document().Changed());
}

} // namespace
} // namespace quolm::test
