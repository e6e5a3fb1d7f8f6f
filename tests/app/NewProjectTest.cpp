// File > New: the New Project dialog, an empty model or a model with its HVA file.

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>

#include "app/forms/FrmNewProject.h"
#include "hva/HVA.h"
#include "tests/app/WindowFixture.h"

namespace quolm::test {
namespace {

// Runs File > New through the window while a callback plays the user in the dialog. The tests set
// the inherited answers (SizeAnswer for the size dialog, Boxes for the message boxes) before
// RunNew, then check Accepted, the window and the files in Dir. With SizeAnswer unset, the size
// dialog counts as cancelled.
class NewProjectTest : public WindowTest {
protected:
    // File > New with the plug-in present or not; `fill` answers the dialog.
    void RunNew(bool plugin, const std::function<void(TFrmNewProject&)>& fill) {
        // The enabled state of this button is what tells the command whether the plug-in is there,
        // so it has to be set before the click.
        Action("ToolButton5")->setEnabled(plugin);
        Window->StandIns.RunNewProjectDialog = [this, fill](TFrmNewProject& dialog) {
            fill(dialog);
            // Read after fill has run. When OK is refused the dialog is never accepted, so its
            // result stays at Rejected and this gives false.
            Accepted = dialog.result() == QDialog::Accepted;
        };
        Window->mnuNewClick();
    }
    void ChooseProject(TFrmNewProject& dialog, const QString& name) {
        // Row 1, the project, exists only when RunNew was given true; without the plug-in the list
        // has one row.
        dialog.ListView1->setCurrentRow(1);
        dialog.SetFolder(QString::fromStdString(Dir.string()));
        dialog.PName->setText(name);
    }
    QString OpenFileCaption() const { return Window->findChild<QLabel*>("lblOpenFile")->text(); }
    std::vector<std::string> FilesInDir() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Dir)) {
            names.push_back(entry.path().filename().string());
        }
        // directory_iterator promises no order, so the names are sorted to compare with a fixed
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }
    bool Accepted = false;
};

TEST_F(NewProjectTest, WithoutThePluginOnlyTheEmptyModel) {
    SizeAnswer = {10, 10, 10};
    RunNew(false, [](TFrmNewProject& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "New Project");
        EXPECT_EQ(dialog.width(), 270);
        EXPECT_EQ(dialog.ListView1->count(), 1);
        EXPECT_EQ(dialog.ListView1->currentRow(), 0);
        EXPECT_EQ(dialog.tip->text(), "Empty Voxel (no project, since only 1 file)");
        EXPECT_TRUE(dialog.PDirGroupBox->isHidden());
        EXPECT_TRUE(dialog.BtnOK->isEnabled());
        dialog.BtnOKClick();
    });
    EXPECT_TRUE(Accepted);
    EXPECT_TRUE(Window->Editor().IsEditable);
    // An empty model has only a placeholder name; no file is written for it.
    EXPECT_EQ(Window->Document().CurrentFile(), "unnamed.vxl");
    EXPECT_EQ(OpenFileCaption(), "Open File:");
}

TEST_F(NewProjectTest, ProjectWritesBothFilesIntoTheChosenFolder) {
    // Kept to check that choosing a folder and writing there leaves the working directory of the
    // process alone.
    const fs::path before = fs::current_path();
    SizeAnswer = {10, 10, 10};
    RunNew(true, [this](TFrmNewProject& dialog) {
        EXPECT_EQ(dialog.ListView1->count(), 2);
        EXPECT_FALSE(dialog.PName->isEnabled());
        ChooseProject(dialog, "tank");
        EXPECT_EQ(dialog.tip->text(), "Empty Voxel with single-section HVA");
        EXPECT_TRUE(dialog.PName->isEnabled());
        EXPECT_TRUE(dialog.DirList->isEnabled());
        dialog.BtnOKClick();
    });
    EXPECT_TRUE(Accepted);
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"tank.hva", "tank.vxl"}));
    const auto hva = SingleSectionHVABytes("Dummy01", "HVAAnimFromQuolm");
    // The string is built from both ends of the byte array, so zero bytes inside the file are
    // compared too instead of ending the text.
    EXPECT_EQ(Slurp(Dir / "tank.hva"), std::string(hva.begin(), hva.end()));
    EXPECT_EQ(Window->Document().CurrentFile(), (Dir / "tank.vxl").string());
    EXPECT_EQ(OpenFileCaption(), "Open Project:");
    EXPECT_EQ(Window->windowTitle(), "Quolm - tank.vxl");
    EXPECT_FALSE(Window->Document().Changed()); // nothing to lose yet: the file holds the new model

    // Save writes the project's model where it was made.
    const std::string builtin = Slurp(Dir / "tank.vxl");
    // One changed voxel makes the saved bytes differ from those first written, which proves that
    // Save reached this file. No save dialog may appear, as the project already has its path.
    Window->Document().ActiveSection()->SetVoxel(2, 2, 2, TVoxelUnpacked{5, 0, 0, true});
    ASSERT_TRUE(Window->mnuSaveClick());
    EXPECT_TRUE(SaveDialogTitles.empty());
    EXPECT_NE(Slurp(Dir / "tank.vxl"), builtin);
}

TEST_F(NewProjectTest, TheSizeDialogOpensOverTheDialogInFront) {
    // Both pointers are only compared, never followed, since the dialogs they point to may be gone
    // by the time of the checks.
    QWidget* sizeParent = nullptr;
    const QWidget* project = nullptr;
    // Notes the parent and cancels, so neither run makes a model or a file.
    Window->StandIns.RunSizeDialog = [&sizeParent](TFrmNew& dialog) {
        sizeParent = dialog.parentWidget();
        dialog.btnCancelClick();
    };
    RunNew(true, [&](TFrmNewProject& dialog) {
        project = &dialog;
        dialog.show(); // in front of the window, as exec shows it
        ChooseProject(dialog, "tank");
        dialog.BtnOKClick();
    });
    EXPECT_EQ(sizeParent, project);
    // The empty model hides the dialog first: its size dialog belongs to the window.
    RunNew(true, [&](TFrmNewProject& dialog) {
        dialog.show();
        dialog.BtnOKClick();
    });
    EXPECT_EQ(sizeParent, Window.get());
}

TEST_F(NewProjectTest, NamesThatAreEmptyOrLeaveTheFolderAreRefused) {
    for (const QString name : {"", "../tank", "sub/tank", "..", "."}) {
        // Cleared on each pass, so that the count of one below belongs to this name alone.
        Boxes.Shown.clear();
        RunNew(true, [this, name](TFrmNewProject& dialog) {
            ChooseProject(dialog, name);
            dialog.BtnOKClick();
        });
        EXPECT_FALSE(Accepted) << name.toStdString();
        ASSERT_EQ(Boxes.Shown.size(), 1u) << name.toStdString();
        EXPECT_EQ(Boxes.Shown[0].Type, TMsgDlgType::mtWarning);
        EXPECT_TRUE(FilesInDir().empty()) << name.toStdString();
        // Where "../tank" would end up if it were joined to the folder unchecked: next to Dir,
        // outside what FilesInDir sees.
        EXPECT_FALSE(fs::exists(Dir.parent_path() / "tank.hva"));
    }
    EXPECT_FALSE(Window->Editor().IsEditable);
}

TEST_F(NewProjectTest, ExistingFilesAreReplacedOnlyWhenTheUserAgrees) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // dialog looks for the file.
    std::ofstream(Dir / "tank.hva") << "keep me";
    Boxes.Answer(TModalResult::mrNo);
    RunNew(true, [this](TFrmNewProject& dialog) {
        ChooseProject(dialog, "tank");
        dialog.BtnOKClick();
    });
    EXPECT_FALSE(Accepted);
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].Buttons, TMsgDlgButtons::mbYesNo);
    EXPECT_EQ(Slurp(Dir / "tank.hva"), "keep me");
    EXPECT_FALSE(fs::exists(Dir / "tank.vxl"));

    // Yes, then Cancel in the size dialog: nothing is made, so nothing is replaced.
    Boxes.Answer(TModalResult::mrYes);
    // SizeAnswer is still unset, which is what cancels the size dialog. The old file must survive
    // this, so replacing has to wait until the model exists.
    RunNew(true, [this](TFrmNewProject& dialog) {
        ChooseProject(dialog, "tank");
        dialog.BtnOKClick();
    });
    EXPECT_FALSE(Accepted);
    EXPECT_EQ(Slurp(Dir / "tank.hva"), "keep me");
    EXPECT_FALSE(fs::exists(Dir / "tank.vxl"));

    // With a size given, the same steps now run to the end.
    SizeAnswer = {10, 10, 10};
    Boxes.Answer(TModalResult::mrYes);
    RunNew(true, [this](TFrmNewProject& dialog) {
        ChooseProject(dialog, "tank");
        dialog.BtnOKClick();
    });
    EXPECT_TRUE(Accepted);
    // The old text was 7 bytes long; 88 shows that the file was replaced and not appended to,
    // which would give 95.
    EXPECT_EQ(fs::file_size(Dir / "tank.hva"), 88u);
    EXPECT_TRUE(fs::exists(Dir / "tank.vxl"));
}

TEST_F(NewProjectTest, BackToTheEmptyModelAndCancel) {
    RunNew(true, [this](TFrmNewProject& dialog) {
        ChooseProject(dialog, "tank");
        // Going back must lock the project fields again even though they have just been filled in.
        dialog.ListView1->setCurrentRow(0);
        EXPECT_FALSE(dialog.PName->isEnabled());
        EXPECT_TRUE(dialog.PName->isReadOnly());
        EXPECT_FALSE(dialog.DirList->isEnabled());
        dialog.BtnCancelClick();
    });
    EXPECT_FALSE(Accepted);
    EXPECT_TRUE(FilesInDir().empty());
    EXPECT_FALSE(Window->Editor().IsEditable);
}

TEST_F(NewProjectTest, NewDirectoryIsMadeInsideTheChosenFolder) {
    TFrmNewProject dialog;
    dialog.SetHVAAvailable(true);
    dialog.SetFolder(QString::fromStdString(Dir.string()));
    QString answer = "models";
    // Captured by reference, so assigning to answer changes what the next click is told.
    dialog.AskNewDirName = [&answer] { return answer; };
    dialog.NewDirClick();
    EXPECT_TRUE(fs::is_directory(Dir / "models"));
    EXPECT_EQ(dialog.Folder().toStdString(), (Dir / "models").string());
    // The dialog's folder is now Dir/models, so this name would resolve to Dir/escape, the path
    // checked below.
    answer = "../escape";
    dialog.NewDirClick();
    EXPECT_FALSE(fs::exists(Dir / "escape"));
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].Type, TMsgDlgType::mtWarning);
}

} // namespace
} // namespace quolm::test
