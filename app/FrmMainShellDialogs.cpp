// The shell's dialogs from the main window: the header dialog ("Edit header" and its Section menu
// item) and the New Project dialog (File > New).

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "app/FrmMain.h"
#include "app/forms/FrmHeader.h"
#include "app/forms/FrmNewProject.h"

namespace quolm {

void TFrmMain::ConnectShellDialogs() {
    StandIns.RunHeaderDialog = [](TFrmHeader& dialog) { dialog.exec(); };
    StandIns.RunNewProjectDialog = [](TFrmNewProject& dialog) { dialog.exec(); };
    connect(butSectionEditHeader, &QPushButton::clicked, this,
            [this] { butSectionEditHeaderClick(); });
}

void TFrmMain::butSectionEditHeaderClick() {
    if (!Doc.ActiveSection()) {
        return;
    }
    TFrmHeader dialog(this);
    dialog.AttachModel(Doc.VoxelFile(), Doc.ActiveIndex());
    StandIns.RunHeaderDialog(dialog);
    if (!dialog.Wrote) {
        return;
    }
    // What the user typed goes into the model as one step of its history.
    Doc.EditRecords(dialog.Records());
}

void TFrmMain::ShowNewProjectDialog() {
    TFrmNewProject dialog(this);
    // The size dialog is modal to the dialog in front, so that it shows above it.
    dialog.NewVoxel = [this, &dialog](const std::string& file) {
        return NewVoxel(file, dialog.isHidden() ? static_cast<QWidget*>(this) : &dialog);
    };
    dialog.ShowOpenFile = [this](const QString& caption, const QString& file) {
        findChild<QLabel*>("lblOpenFile")->setText(caption);
        if (!file.isEmpty()) {
            pnlOpenFile->setText(file);
        }
    };
    // The project needs the HVA plug-in, which is there exactly when its tool button works.
    dialog.SetHVAAvailable(ToolButton5->isEnabled());
    StandIns.RunNewProjectDialog(dialog);
}

} // namespace quolm
