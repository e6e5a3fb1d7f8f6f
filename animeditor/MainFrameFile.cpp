// The File menu of the main window: New, Open, Save, Save As, the recent files and closing.

#include <QDir>
#include <QFileInfo>

#include "animeditor/MainFrame.h"
#include "animeditor/NewAnimationWizard.h"
#include "platform/MessageBox.h"

namespace quolm {
namespace {
// Qt separates the filters at the double semicolon and takes the patterns from the parentheses.
const QString AnimationFilter = "Voxel Animation Files (*.hva);;All Files (*)";
const QString VoxelFilter = "Voxel Files (*.vxl);;All Files (*.*)";
const std::string KeysNotReadText =
    "The animation was opened without its key frames: they could not be read.\n";
} // namespace

// Makes the callback Doc.Open gets for asking the user where the model is. The folder is copied
// into it, so it does not depend on the path argument.
CHVADoc::LocateModel CMainFrame::ModelLocator(const QString& animation) {
    // The search starts in the animation's folder, where the model belongs.
    const QString folder = QFileInfo(animation).absolutePath();
    return [this, folder](const std::vector<TMessage>& messages) -> std::optional<std::string> {
        // Shown before the file dialog, so the user has read the messages when asked for a file. A
        // cancelled dialog gives nullopt.
        ShowMessages(messages);
        const QString file = ChooseOpenFile("Locate Voxel File", VoxelFilter, folder);
        if (file.isEmpty()) {
            return std::nullopt;
        }
        return file.toStdString();
    };
}

void CMainFrame::ShowMessages(const std::vector<TMessage>& messages) {
    for (const TMessage& message : messages) {
        MessageDlg(message.Text, message.Type, message.Buttons);
    }
}

// The messages are shown whether or not the file opened, but only an opened one enters the recent
// files and has the views fitted. Callers must ask about unsaved changes beforehand.
bool CMainFrame::OpenDocumentFile(const QString& path) {
    const THvaDocResult result = Doc.Open(path.toStdString(), ModelLocator(path));
    ShowMessages(result.Messages);
    const bool opened = result.Ok;
    if (opened) {
        RecentFiles.Add(path);
        RebuildRecentMenu();
        FitViews();
        // Unreadable key frames are a warning only: the animation is open and the result stays
        // true.
        if (!Doc.KeysProblem().empty()) {
            MessageDlg(KeysNotReadText + Doc.KeysProblem(), TMsgDlgType::mtWarning,
                       TMsgDlgButtons::mbOK);
        }
    }
    UpdateTitle();
    return opened;
}

void CMainFrame::OnFileNew() {
    if (!SaveModified()) {
        return;
    }
    CNewAnimationWizard wizard(this);
    if (!RunWizard(wizard)) {
        return;
    }
    std::unique_ptr<TVoxel> model = wizard.TakeModel();
    // An accepted wizard may still hold no model; the current document is then kept. Otherwise
    // ownership passes from the wizard to the document.
    if (!model) {
        return;
    }
    Doc.NewFromModel(std::move(model));
    FitViews();
    UpdateTitle();
}

void CMainFrame::OnFileOpen() {
    if (!SaveModified()) {
        return;
    }
    // The dialog starts beside the current document; for an untitled one the empty folder leaves
    // the choice to the dialog.
    const QString folder = Doc.PathName().empty()
                               ? QString()
                               : QFileInfo(QString::fromStdString(Doc.PathName())).absolutePath();
    const QString file = ChooseOpenFile("Open", AnimationFilter, folder);
    if (!file.isEmpty()) {
        OpenDocumentFile(file);
    }
}

void CMainFrame::OnOpenRecentFile(const QString& path) {
    if (!SaveModified()) {
        return;
    }
    // An entry is dropped only when opening failed and the file is gone. A file that exists but
    // could not be opened stays in the list.
    if (!OpenDocumentFile(path) && !QFileInfo::exists(path)) {
        RecentFiles.Remove(path);
        RebuildRecentMenu();
    }
}

void CMainFrame::FitViews() {
    // Every view shows the model whole, and keeps it so while the window takes its size.
    if (ViewPanes) {
        ViewPanes->FitAll();
    }
}

bool CMainFrame::OnFileSave() {
    if (Doc.PathName().empty()) {
        return OnFileSaveAs();
    }
    return SaveTo(QString::fromStdString(Doc.PathName()));
}

bool CMainFrame::OnFileSaveAs() {
    const QString suggested = Doc.PathName().empty() ? QDir::current().filePath("Untitled.hva")
                                                     : QString::fromStdString(Doc.PathName());
    QString file = ChooseSaveFile("Save As", AnimationFilter, suggested);
    if (file.isEmpty()) {
        return false;
    }
    // Only a name without a suffix gets one: "walk" becomes "walk.hva", while "walk.v2" counts as
    // having the suffix "v2" and stays.
    if (QFileInfo(file).suffix().isEmpty()) {
        file += ".hva";
    }
    // A failed save returns here, so the recent files list only names that were written.
    if (!SaveTo(file)) {
        return false;
    }
    RecentFiles.Add(file);
    RebuildRecentMenu();
    return true;
}

bool CMainFrame::SaveTo(const QString& path) {
    // Without a model nothing is written, and the false result also stops a caller that wanted to
    // save before going on.
    if (!Doc.Model()) {
        return false;
    }
    const THvaDocResult result = Doc.Save(path.toStdString());
    ShowMessages(result.Messages);
    UpdateTitle();
    return result.Ok;
}

bool CMainFrame::SaveModified() {
    if (!Doc.Modified()) {
        return true;
    }
    const std::string name =
        Doc.PathName().empty()
            ? std::string("Untitled")
            : QFileInfo(QString::fromStdString(Doc.PathName())).fileName().toStdString();
    switch (MessageDlg("Save changes to " + name + "?", TMsgDlgType::mtConfirmation,
                       TMsgDlgButtons::mbYesNoCancel)) {
    // Yes goes on only if the save succeeds, so a cancelled Save As dialog counts as a cancel here
    // too. No goes on and gives up the changes, and any other answer stops the caller.
    case TModalResult::mrYes:
        return OnFileSave();
    case TModalResult::mrNo:
        return true;
    default:
        return false;
    }
}

} // namespace quolm
