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
    RunHeaderDialog = [](TFrmHeader& dialog) { dialog.exec(); };
    RunNewProjectDialog = [](TFrmNewProject& dialog) { dialog.exec(); };
    connect(butSectionEditHeader, &QPushButton::clicked, this,
            [this] { butSectionEditHeaderClick(); });
    mnuSection->addSeparator();
    QAction* item = mnuSection->addAction("Edit header");
    item->setObjectName("mnuSectionEditHeader");
    connect(item, &QAction::triggered, this, [this] { butSectionEditHeaderClick(); });
}

void TFrmMain::butSectionEditHeaderClick() {
    if (!ActiveSection()) {
        return;
    }
    TFrmHeader dialog(this);
    dialog.AttachModel(VoxelFile(), ActiveIndex());
    RunHeaderDialog(dialog);
    if (!dialog.Wrote) {
        return;
    }
    // The edits are unsaved changes. The section list and the views show the new values, and
    // the undo history starts again from them, so that no undo step brings the old ones back.
    SetChanged(true);
    const int active = ActiveIndex();
    Doc.SectionsListChanged();
    cboSections->setCurrentIndex(active);
    cboSectionsClick();
    RefreshViews();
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
    RunNewProjectDialog(dialog);
}

} // namespace quolm
