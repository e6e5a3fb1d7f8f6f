// The Section menu through the real window, its questions and dialogs answered by the test.

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <cstring>
#include <set>

#include "WindowFixture.h"
#include "app/forms/FormFullResize.h"
#include "app/forms/FormNewSectionSizeUnit.h"
#include "editing/SectionTransforms.h"

namespace quolm::test {
namespace {

class SectionCommands : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Window->OpenVoxel(CopyOfSample().string()); // Hull 28x18x8, Turret, Barrel
        ASSERT_TRUE(Window->Editor().IsEditable);
        Window->StandIns.RunInsertSectionDialog = [this](TFrmNewSectionSize& dialog) {
            dialog.FormActivate();
            if (InsertName.empty()) {
                dialog.btnCancelClick();
                return;
            }
            dialog.txtName->setText(QString::fromStdString(InsertName));
            dialog.txtX->setText("4");
            dialog.txtY->setText("5");
            dialog.txtZ->setText("6");
            (InsertBefore ? dialog.chkBefore : dialog.chkAfter)->setChecked(true);
            dialog.btnOKClick();
        };
        Window->StandIns.RunFullResizeDialog = [this](TFrmFullResize& dialog) {
            dialog.FormShow();
            dialog.UD->setValue(Factor);
            dialog.UDClick();
            dialog.btnOKClick();
        };
    }
    TVoxelSection& Active() { return *Window->Document().ActiveSection(); }
    // Ctrl+Z and Ctrl+Y, as the user types them (Edit > Undo and Redo by id: CommandsRunById).
    void Undo() {
        QApplication::setActiveWindow(Window.get());
        QTest::keyClick(Window.get(), Qt::Key_Z, Qt::ControlModifier);
    }
    void Redo() {
        QApplication::setActiveWindow(Window.get());
        QTest::keyClick(Window.get(), Qt::Key_Y, Qt::ControlModifier);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& s : Window->Document().VoxelFile()->Sections) {
            names.push_back(s->GetName() + "#" + std::to_string(s->Header.Number));
        }
        return names;
    }

    std::string InsertName;
    bool InsertBefore = false;
    int Factor = 2;
};

TEST_F(SectionCommands, InsertAfterAndBefore) {
    InsertName = "wing";
    Boxes.Answer(TModalResult::mrYes);
    Window->Sections().mnuSectionNewSectionClick();
    EXPECT_EQ(Boxes.Shown.back().Text, "Are you sure you want to create a section: \nName: "
                                       "WING\nSize: 4x5x6\nafter this section");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Hull#0", "WING#1", "Turret#2", "Barrel#3"}));
    EXPECT_EQ(Child<QComboBox>("cboSections")->count(), 4);
    EXPECT_EQ(Child<QComboBox>("cboSections")->currentIndex(), 1);
    EXPECT_EQ(Active().GetName(), "WING");
    EXPECT_EQ(Window->Document().VoxelFile()->Header.NumSections, 4u);
    EXPECT_TRUE(Window->Document().Changed());
    // One step: undone to the three sections (and nothing to save), redone to four.
    Undo();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Hull#0", "Turret#1", "Barrel#2"}));
    EXPECT_EQ(Child<QComboBox>("cboSections")->count(), 3);
    EXPECT_EQ(Window->Document().VoxelFile()->Header.NumSections, 3u);
    EXPECT_FALSE(Window->Document().Changed());
    Redo();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Hull#0", "WING#1", "Turret#2", "Barrel#3"}));
    EXPECT_EQ(Active().GetName(), "WING");

    Child<QComboBox>("cboSections")->setCurrentIndex(0);
    Window->cboSectionsClick();
    InsertName = "NOSE";
    InsertBefore = true;
    Window->Sections().mnuSectionNewSectionClick(); // the script has run out: Yes
    EXPECT_EQ(Names().front(), "NOSE#0");
    EXPECT_EQ(Names()[1], "Hull#1");

    Boxes.Answer(TModalResult::mrNo);
    Window->Sections().mnuSectionNewSectionClick();
    EXPECT_EQ(Names().size(), 5u);
    InsertName.clear(); // the dialog cancelled
    Window->Sections().mnuSectionNewSectionClick();
    EXPECT_EQ(Names().size(), 5u);
}

TEST_F(SectionCommands, AnInsertedSectionShowsTheSpectrumInUse) {
    Window->Colours().SetSpectrum(ModeNormals);
    InsertName = "wing";
    Window->Sections().mnuSectionNewSectionClick();
    ASSERT_EQ(Active().GetName(), "WING");
    EXPECT_EQ(Shown().Spectrum, ModeNormals);
}

TEST_F(SectionCommands, DeleteAsksAndKeepsOneSection) {
    Child<QComboBox>("cboSections")->setCurrentIndex(2);
    Window->cboSectionsClick();
    Boxes.Answer(TModalResult::mrNo);
    Window->Sections().mnuSectionDeleteClick();
    EXPECT_EQ(Names().size(), 3u);
    // The question no longer says the deletion cannot be undone: it can.
    EXPECT_EQ(Boxes.Shown.back().Text, "Are you sure you want to *delete* this section?");
    Window->Sections().mnuSectionDeleteClick();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Hull#0", "Turret#1"}));
    EXPECT_EQ(Window->Document().ActiveSection(),
              Window->Document().VoxelFile()->Sections[0].get());
    EXPECT_EQ(Child<QComboBox>("cboSections")->count(), 2);
    // Ctrl+Z brings the barrel back, with its cells, active again; Ctrl+Y deletes it again.
    const std::size_t used = Window->Document().VoxelFile()->Sections.size();
    Undo();
    ASSERT_EQ(Names(), (std::vector<std::string>{"Hull#0", "Turret#1", "Barrel#2"}));
    EXPECT_EQ(Window->Document().ActiveIndex(), 2);
    EXPECT_EQ(Child<QComboBox>("cboSections")->currentIndex(), 2);
    EXPECT_EQ(Active().XSize(), 16);
    EXPECT_FALSE(Window->Document().Changed());
    Redo();
    EXPECT_EQ(Window->Document().VoxelFile()->Sections.size(), used);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Hull#0", "Turret#1"}));
    Window->Sections().mnuSectionDeleteClick();
    Window->Sections().mnuSectionDeleteClick();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Turret#0"}));
    Window->Sections().mnuSectionDeleteClick();
    EXPECT_EQ(Boxes.Texts().back(), "Can't delete if there's only 1 section!");
    EXPECT_EQ(Names().size(), 1u);
}

TEST_F(SectionCommands, ClearAndResize) {
    Boxes.Answer(TModalResult::mrNo);
    Window->Sections().mnuSectionClearClick();
    EXPECT_EQ(Boxes.Shown.back().Text, "This will remove all voxels from the section \"" +
                                           Active().GetName() + "\" - are you sure?");
    EXPECT_TRUE(Active().GetVoxel(10, 9, 0).Used);
    Window->Sections().mnuSectionClearClick();
    EXPECT_FALSE(Active().GetVoxel(10, 9, 0).Used);
    EXPECT_TRUE(Window->Document().History().CanUndo()); // Clear is recorded
    Window->mnuUndoClick();
    EXPECT_TRUE(Active().GetVoxel(10, 9, 0).Used);

    SizeAnswer = {12, 8, 10};
    const auto cells = Active().Cells();
    Window->Sections().mnuSectionResizeClick();
    EXPECT_EQ(Active().XSize(), 12);
    EXPECT_EQ(Active().YSize(), 8);
    EXPECT_TRUE(Active().GetVoxel(10, 7, 0).Used);
    EXPECT_EQ(Shown().Views[0]->Width, 8);
    // Ctrl+Z gives the section its size and every cell back, Ctrl+Y the new size.
    Undo();
    EXPECT_EQ(Active().XSize(), 28);
    EXPECT_EQ(Active().ZSize(), 8);
    EXPECT_EQ(Active().Cells(), cells);
    EXPECT_EQ(Shown().Views[0]->Width, 18);
    Redo();
    EXPECT_EQ(Active().XSize(), 12);
    EXPECT_EQ(Active().ZSize(), 10);
    EXPECT_TRUE(Active().GetVoxel(10, 7, 0).Used);
    EXPECT_EQ(Shown().Views[0]->Width, 8);

    TFrmMain empty;
    empty.Sections().mnuSectionClearClick();
    empty.Sections().mnuSectionResizeClick();
    EXPECT_EQ(Boxes.Texts().back(), "Open a file first");
}

TEST_F(SectionCommands, FlipMirrorAndNudgeAreRecorded) {
    // The hull's lower front edge: its normal looks forward (-x) and down.
    const TVoxelUnpacked corner = Active().GetVoxel(0, 3, 0);
    ASSERT_TRUE(corner.Used);
    ASSERT_EQ(Active().Tailer.NormalsMode, 4);
    ASSERT_EQ(corner.Normal, 38);
    // The voxel's normal turns with it: Red Alert 2's normal 38 (-0.670, -0.120, -0.733)
    // mirrored along x is nearest to normal 44 (0.682, -0.195, -0.705), dot 0.9967.
    TVoxelUnpacked flipped = corner;
    flipped.Normal = 44;
    Window->Sections().FlipSection(0);
    EXPECT_EQ(Active().GetVoxel(28 - 1 - 0, 3, 0), flipped);
    EXPECT_TRUE(Window->Document().Changed());
    Window->Sections().FlipSection(0);
    EXPECT_EQ(Active().GetVoxel(0, 3, 0), corner);
    Window->mnuUndoClick();
    EXPECT_EQ(Active().GetVoxel(27, 3, 0), flipped);

    // The editing view looks along X: "Vertical (replace left)" mirrors Y.
    const auto before = Active().Cells();
    Window->Sections().MirrorCommand(false, true);
    EXPECT_TRUE(Window->Document().History().CanUndo());
    Window->mnuUndoClick();
    EXPECT_EQ(Active().Cells(), before);

    // "Nudge 1 up" in a Back to Front view moves the content one cell up Z.
    const TVoxelUnpacked bottom = Active().GetVoxel(10, 9, 0);
    Window->Sections().NudgeCommand(NudgeUp);
    EXPECT_EQ(Active().GetVoxel(10, 9, 1), bottom);
    EXPECT_FALSE(Active().GetVoxel(10, 9, 0).Used);
}

TEST_F(SectionCommands, FullResizeScalesAndIsOneStep) {
    Child<QComboBox>("cboSections")->setCurrentIndex(2); // the barrel, 16 x 3 x 3
    Window->cboSectionsClick();
    const auto cells = Active().Cells();
    Factor = 3;
    Window->Sections().mnuSectionResizeContentClick();
    EXPECT_EQ(Active().XSize(), 48);
    EXPECT_EQ(Active().ZSize(), 9);
    EXPECT_EQ(Active().GetVoxel(5, 5, 0), Active().GetVoxel(3, 3, 2));
    ASSERT_TRUE(Action("mnuUndo")->isEnabled());
    Undo();
    EXPECT_EQ(Active().XSize(), 16);
    EXPECT_EQ(Active().Cells(), cells);
    Redo();
    EXPECT_EQ(Active().XSize(), 48);
    EXPECT_EQ(Active().GetVoxel(5, 5, 0), Active().GetVoxel(3, 3, 2));

    Child<QComboBox>("cboSections")->setCurrentIndex(0);
    Window->cboSectionsClick();
    SizeAnswer = {60, 40, 20};
    Window->Sections().mnuSectionResizeClick();
    Factor = 5; // 60 x 5 = 300: "Err"
    Boxes.Shown.clear();
    Window->StandIns.RunFullResizeDialog = [this](TFrmFullResize& dialog) {
        dialog.FormShow();
        dialog.UD->setValue(Factor);
        dialog.UDClick();
        dialog.btnOKClick(); // refused: the dialog stays
        dialog.btnCancelClick();
    };
    Window->Sections().mnuSectionResizeContentClick();
    EXPECT_EQ(Active().XSize(), 60);
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].Text, "All sizes must be an integer number between 1 and 255");
}

// Westwood's files use scale 1/12 and boxes that are not centred; the commands keep them.
TEST_F(SectionCommands, ResizeAndFullResizeKeepARealModelsPlaceInTheGame) {
    TVoxelSectionTailer& tailer = Active().Tailer; // the hull, 28 x 18 x 8
    tailer.Scale = 1.0f / 12.0f;
    tailer.Transform[0][3] = 4.5f;
    // The box measures 28 x 18 x 16 for a grid of 28 x 18 x 8, so a cell is one unit long in X and
    // Y but two in Z. The uneven Z shows whether a resize keeps the cell's size on each axis.
    const float min[3] = {-20, -9, 0}, max[3] = {8, 9, 16};
    std::memcpy(tailer.MinBounds, min, sizeof min);
    std::memcpy(tailer.MaxBounds, max, sizeof max);

    // Resize keeps the minimum corner and the size of a cell, and moves the maximum: -20 + 14 x 1
    // = -6, -9 + 36 x 1 = 27 and 0 + 4 x 2 = 8.
    SizeAnswer = {14, 36, 4};
    Window->Sections().mnuSectionResizeClick();
    ASSERT_EQ(Active().XSize(), 14);
    EXPECT_EQ(Active().Tailer.Scale, 1.0f / 12.0f);
    EXPECT_EQ(Active().Tailer.Transform[0][3], 4.5f);
    EXPECT_EQ(Active().Tailer.Transform[1][1], 1.0f);
    // The bounds are plain arrays, so they are copied into vectors to be compared by value.
    EXPECT_EQ(std::vector<float>(Active().Tailer.MinBounds, Active().Tailer.MinBounds + 3),
              std::vector<float>(min, min + 3));
    EXPECT_EQ(std::vector<float>(Active().Tailer.MaxBounds, Active().Tailer.MaxBounds + 3),
              (std::vector<float>{-6, 27, 8}));

    // Full Resize doubles the cells but keeps the box, so the model fills the same space with
    // finer cells: in X, 14 units are now shared by 28 cells, half a unit each.
    Factor = 2;
    Window->Sections().mnuSectionResizeContentClick();
    ASSERT_EQ(Active().XSize(), 28);
    EXPECT_EQ(Active().Tailer.Scale, 1.0f / 12.0f);
    EXPECT_EQ(Active().Tailer.Transform[0][3], 4.5f);
    EXPECT_EQ(std::vector<float>(Active().Tailer.MaxBounds, Active().Tailer.MaxBounds + 3),
              (std::vector<float>{-6, 27, 8}));
}

} // namespace
} // namespace quolm::test

namespace quolm::test {
namespace {

// The menus and the tool bar are built from the window's table of commands: a command runs by
// its id as its menu item does, not while it is disabled, and its checked state follows what
// it shows.
TEST_F(SectionCommands, CommandsRunByIdAsTheirMenuItemsDo) {
    TCommandTable& commands = Window->Commands();
    EXPECT_FALSE(commands.Run("mnuUndo")); // nothing to undo: disabled
    EXPECT_FALSE(commands.Run("no such command"));
    EXPECT_EQ(commands.Action("no such command"), nullptr);
    Boxes.Answer(TModalResult::mrYes);
    ASSERT_TRUE(commands.Run("mnuSectionDelete")); // a part's command, by the same table
    EXPECT_EQ(Names().size(), 2u);
    ASSERT_TRUE(commands.Run("mnuUndo"));
    EXPECT_EQ(Names().size(), 3u);
    ASSERT_TRUE(commands.Run("mnuBarRedo")); // the tool bar's Redo is the same command
    EXPECT_EQ(Names().size(), 2u);
    // The items in the menus are the table's actions.
    EXPECT_TRUE(Child<QMenu>("mnuEdit")->actions().contains(commands.Action("mnuUndo")));
    EXPECT_TRUE(Child<QMenu>("mnuFile")->actions().contains(commands.Action("mnuSaveAs")));
    EXPECT_TRUE(Window->findChild<QToolBar*>("ToolBar1")
                    ->actions()
                    .contains(commands.Action("mnuBarUndo")));
    // Checked as the state says, once the states are taken.
    ASSERT_TRUE(commands.Run("mnuViewModeFull"));
    commands.UpdateStates();
    EXPECT_TRUE(commands.Action("mnuViewModeFull")->isChecked());
    EXPECT_FALSE(commands.Action("mnuViewModeEmphasiseDepth")->isChecked());
    ASSERT_TRUE(commands.Run("mnuSpectrumNormals"));
    commands.UpdateStates();
    EXPECT_EQ(Window->Editor().Spectrum(), ModeNormals);
    EXPECT_TRUE(commands.Action("mnuSpectrumNormals")->isChecked());
}

// The Section and Edit menus, their submenus too, hold the table's own commands, each under its
// id; the selection's are enabled as the selection allows, and run by id.
TEST_F(SectionCommands, TheSectionAndEditMenusAreBuiltFromTheTable) {
    TCommandTable& commands = Window->Commands();
    std::set<std::string> items;
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        for (QAction* item : menu->actions()) {
            if (item->isSeparator()) {
                continue;
            }
            if (item->menu()) {
                walk(item->menu());
                continue;
            }
            const std::string id = item->objectName().toStdString();
            EXPECT_TRUE(commands.Declares(id)) << menu->objectName().toStdString() << ": " << id;
            EXPECT_EQ(commands.Action(id), item) << id;
            items.insert(id);
        }
    };
    walk(Child<QMenu>("mnuSection"));
    walk(Child<QMenu>("mnuEdit"));
    // Among them the schemes found beside the program, the block's and the header's.
    for (const char* id : {"mnuSectionNewSection", "mnuNudge4", "mnuNormalsScheme0", "mnuNormalsTS",
                           "mnuSectionEditHeader", "mnuUndo", "mnuCut", "mnuBlockFlipZ",
                           "mnuPasteEmptyToo", "mnuReplaceColour"}) {
        EXPECT_TRUE(items.count(id)) << id;
    }

    // No selection: the selection's commands wait; Select All by id makes one.
    EXPECT_FALSE(commands.Run("mnuCut"));
    EXPECT_FALSE(commands.Run("mnuBlockDrop"));
    ASSERT_TRUE(commands.Run("mnuSelectAll"));
    EXPECT_TRUE(commands.Action("mnuCopy")->isEnabled());
    EXPECT_TRUE(commands.Action("mnuDeselect")->isEnabled());
    // A block afloat: the block's commands, and none of the selection's.
    TVoxelBlock block(1, 1, 1);
    block.SetMember(0, 0, 0, UsedMask | 40u);
    Window->Editor().Selection.Float(std::move(block), {0, 0, 0});
    EXPECT_FALSE(commands.Action("mnuCopy")->isEnabled());
    EXPECT_TRUE(commands.Action("mnuBlockTurnX")->isEnabled());
    ASSERT_TRUE(commands.Run("mnuBlockDrop"));
    EXPECT_FALSE(Window->Editor().Selection.Floating());
    EXPECT_FALSE(commands.Action("mnuBlockPlace")->isEnabled());
    // A checked command: its state is the selection editor's.
    ASSERT_TRUE(commands.Run("mnuPasteEmptyToo"));
    EXPECT_TRUE(Window->Editor().Selection.EmptyToo());
    EXPECT_TRUE(commands.Action("mnuPasteEmptyToo")->isChecked());
    ASSERT_TRUE(commands.Run("mnuPasteEmptyToo"));
    EXPECT_FALSE(Window->Editor().Selection.EmptyToo());
    // A section command by id: Flip X is one undo step.
    const std::size_t steps = Window->Document().History().Position();
    ASSERT_TRUE(commands.Run("mnuFlipX"));
    EXPECT_EQ(Window->Document().History().Position(), steps + 1);
}

} // namespace
} // namespace quolm::test
