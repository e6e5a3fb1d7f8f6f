// The header dialog from the main window ("Edit header" and Section > Edit header).

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>

#include "app/FrmMain.h"
#include "app/forms/FrmHeader.h"

namespace quolm {

void TFrmMain::ConnectHeaderDialog() {
    RunHeaderDialog = [](TFrmHeader& dialog) { dialog.exec(); };
    connect(butSectionEditHeader, &QPushButton::clicked, this,
            [this] { butSectionEditHeaderClick(); });
    mnuSection->addSeparator();
    QAction* item = mnuSection->addAction("Edit header");
    item->setObjectName("mnuSectionEditHeader");
    connect(item, &QAction::triggered, this, [this] { butSectionEditHeaderClick(); });
}

void TFrmMain::butSectionEditHeaderClick() {
    if (!ActiveSection) {
        return;
    }
    TFrmHeader dialog(this);
    dialog.AttachModel(VoxelFile);
    RunHeaderDialog(dialog);
    if (!dialog.Wrote) {
        return;
    }
    // The edits are unsaved changes. The section list and the views show the new values, and
    // the undo history starts again from them, so that no undo step brings the old ones back.
    Changed = true;
    const int active = ActiveIndex();
    cboSections->clear();
    for (const auto& section : VoxelFile->Sections) {
        cboSections->addItem(QString::fromLatin1(section->GetName().c_str()));
    }
    cboSections->setCurrentIndex(active);
    cboSectionsClick();
    RefreshViews();
}

} // namespace quolm
