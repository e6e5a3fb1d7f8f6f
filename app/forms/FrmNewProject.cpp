// The New Project dialog: the choice, the project's name and folder, and creating it.

#include "app/forms/FrmNewProject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <system_error>

#include "hva/HVA.h"
#include "platform/MessageBox.h"

namespace quolm {

namespace {

// Turns a Qt string into the bytes the system uses for file names, for the functions here that
// take std::string.
std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

void TFrmNewProject::SetHVAAvailable(bool available) {
    tip->clear();
    PDirGroupBox->setVisible(available);
    if (!available) {
        resize(270, height());
        // takeItem hands the item over to the caller, hence the delete. With row 1 gone only the
        // empty model can be chosen, and a later call with true does not bring the row back.
        delete ListView1->takeItem(1);
    }
    ListView1->setCurrentRow(0);
    ListView1Change(); // also when row 0 was current already
}

void TFrmNewProject::ListView1Change() {
    const int row = ListView1->currentRow();
    // No current row: OK and the project controls keep their state.
    if (row < 0) {
        return;
    }
    BtnOK->setEnabled(true);
    if (row == 0) {
        tip->setText("Empty Voxel (no project, since only 1 file)");
    } else {
        tip->setText("Empty Voxel with single-section HVA");
    }
    SetProjectControlsEnabled(row == 1);
}

void TFrmNewProject::SetProjectControlsEnabled(bool enabled) {
    DirList->setEnabled(enabled);
    PName->setEnabled(enabled);
    PName->setReadOnly(!enabled);
}

std::string TFrmNewProject::NameProblem(const QString& name) {
    if (name.isEmpty()) {
        return "Please enter a name for the voxel.";
    }
    // absoluteFilePath follows a slash out of the folder: "/tmp/x" would replace the folder
    // altogether, and ".." would name its parent.
    if (name.contains('/') || name == "." || name == "..") {
        return "The voxel name must be a file name: it may not contain '/' or be '.' or '..'.";
    }
    return {};
}

void TFrmNewProject::BtnOKClick() {
    const int row = ListView1->currentRow();
    if (row == 0) {
        // Hidden while NewVoxel runs, because this window stays on top of others. The project
        // branch keeps it visible, so a cancelled model returns the user to the entries.
        hide();
        if (!NewVoxel({})) {
            reject(); // the user cancelled the new model
            return;
        }
        ShowOpenFile("Open File:", {});
        accept();
        return;
    }
    if (row != 1) {
        return;
    }
    const QString name = PName->text();
    if (const std::string problem = NameProblem(name); !problem.empty()) {
        MessageDlg(problem, TMsgDlgType::mtWarning, TMsgDlgButtons::mbOK);
        return;
    }
    // The folder may have been removed since it was chosen.
    if (!QFileInfo(ProjectFolder).isDir()) {
        MessageDlg("The folder '" + LocalPath(ProjectFolder) + "' does not exist.",
                   TMsgDlgType::mtWarning, TMsgDlgButtons::mbOK);
        return;
    }
    // The absolute path of the chosen folder: the working directory plays no part.
    const QString base = QDir(ProjectFolder).absoluteFilePath(name);
    // The endings are appended, not exchanged: "tank" gives tank.vxl and tank.hva, and "a.b" gives
    // a.b.vxl.
    const QString model = base + ".vxl", animation = base + ".hva";
    // One existing file of the two is enough to ask, and any answer but Yes leaves the dialog open
    // with nothing written.
    if ((QFileInfo::exists(model) || QFileInfo::exists(animation)) &&
        MessageDlg("A project named " + LocalPath(name) +
                       " exists already in this folder. "
                       "Replace its files?",
                   TMsgDlgType::mtConfirmation, TMsgDlgButtons::mbYesNo) != TModalResult::mrYes) {
        return;
    }
    // The model first: a New the user cancels leaves the project's files as they were.
    if (!NewVoxel(LocalPath(model))) {
        return;
    }
    // A failed write is reported and the dialog stays open; ShowOpenFile and accept are reached
    // only when both steps succeeded.
    try {
        WriteSingleSectionHVA(LocalPath(animation), "Dummy01", "HVAAnimFromQuolm");
    } catch (const std::system_error& e) {
        MessageDlg(e.what(), TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
        return;
    }
    ShowOpenFile("Open Project:", model);
    accept();
}

void TFrmNewProject::BtnCancelClick() {
    reject();
}

void TFrmNewProject::NewDirClick() {
    const QString name = AskNewDirName();
    if (name.isEmpty()) {
        return;
    }
    if (const std::string problem = NameProblem(name); !problem.empty()) {
        MessageDlg(problem, TMsgDlgType::mtWarning, TMsgDlgButtons::mbOK);
        return;
    }
    const QString folder = QDir(ProjectFolder).absoluteFilePath(name);
    // mkdir creates one level only and also fails when the folder exists already; the chosen
    // folder then stays the same.
    if (!QDir().mkdir(folder)) {
        MessageDlg("Cannot create the folder '" + LocalPath(folder) + "'", TMsgDlgType::mtError,
                   TMsgDlgButtons::mbOK);
        return;
    }
    SetFolder(folder);
}

} // namespace quolm
