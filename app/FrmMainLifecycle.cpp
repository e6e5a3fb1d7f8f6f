// Start-up, the document lifecycle (New, Open, Save, Save As, closing) and the editing switch.

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "app/BusyPanel.h"
#include "app/FrmMain.h"
#include "app/PaintBox.h"
#include "app/Preview3DPanel.h"
#include "app/SliceViews.h"
#include "app/forms/FormNewVxlUnit.h"
#include "app/forms/LoadForm.h"
#include "app/forms/WaitWithMessages.h"
#include "document/ReadAhead.h"
#include "model/ModelMemory.h"
#include "platform/FileKind.h"
#include "platform/FileNames.h"
#include "platform/MessageBox.h"
#include "platform/SaveFile.h"
#include "platform/TempFile.h"
#include "resources/Resources.h"

namespace quolm {

namespace {

bool FileExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

void WriteBuiltinModel(const std::string& path) {
    // Through the save file: a link, a device or a read-only file is never written blindly.
    const std::vector<std::uint8_t>& bytes = BuiltinModel();
    SaveWholeFile(path, bytes.data(), bytes.size());
}

} // namespace

void TFrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!Shown) {
        Shown = true;
        // The splash runs once the window is on the screen at its own size, from the event
        // loop, so the window is mapped (maximised) before it and the views fit that size.
        QTimer::singleShot(0, this, [this] { FormShow(); });
    }
}

void TFrmMain::FormShow() {
    if (StandIns.SplashEnabled) {
        TLoadFrm splash(this);
        splash.show();
        // The steps keep to the splash's own clock: the work done between two of them takes
        // from the next one's wait instead of coming on top of the splash's time.
        const std::chrono::steady_clock::time_point shownAt = std::chrono::steady_clock::now();
        for (int i = 0; i <= 44; ++i) {
            if (i == 0) {
                splash.SetStatus("Please wait. Loading");
            } else if (i == 10) {
                splash.SetStatus("Please wait. Loading.");
            } else if (i == 20) {
                splash.SetStatus("Please wait. Loading..");
            } else if (i == 30) {
                splash.SetStatus("Please wait. Loading...");
            } else if (i == 43) {
                splash.MoveStatusTo(120);
                splash.SetStatus("Everythink OK");
            }
            WaitWithMessagesUntil(shownAt + std::chrono::milliseconds(30 * (i + 1)));
            if (i == 0) {
                // The splash is on the screen: what the start ends with is made ready meanwhile.
                PreviewPanel->PrepareStartRefresh();
            }
        }
        splash.close();
    }
    mnuZoomFitAllClick();
    // The fitted views settle the layout now, so that the 3-D preview is built once, at the
    // size the window starts with.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // A recovered copy is the model the window starts with: its preview is the one built.
    OfferRecovery();
    PreviewPanel->StartEnded();
    update();
}

std::string TFrmMain::FileToReadAhead(const QStringList& arguments) {
    if (arguments.size() < 2) {
        return {};
    }
    const std::string file = arguments[1].toStdString();
    // Only a file the window opens without asking first: memory is taken when the user agrees.
    return NotAFileText(file).empty() && FileExists(file) &&
                   VxlFileGridBytes(file) <= MemoryAllowance()
               ? file
               : std::string();
}

void TFrmMain::LoadPrmFileClick(const QStringList& arguments, TReadAhead* ahead) {
    if (arguments.size() < 2) {
        return;
    }
    StartRead = ahead;
    const struct TForget {
        TReadAhead*& Read;
        ~TForget() { Read = nullptr; }
    } forget{StartRead};
    // A file the user named that cannot be opened is said so, not passed over in silence.
    const std::string file = arguments[1].toStdString();
    if (const std::string why = NotAFileText(file); !why.empty()) {
        MessageDlg("Could not open the file named on the command line: " + why + ".",
                   TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
        return;
    }
    OpenVoxel(file); // a file that does not load says so as any other
}

bool TFrmMain::AskToSaveChanges() {
    if (!Doc.Changed()) {
        return true;
    }
    const TModalResult answer =
        MessageDlg("Last changes not saved. Save changes in " + ShownFileName() + " ?",
                   TMsgDlgType::mtWarning, TMsgDlgButtons::mbYesNoCancel);
    if (answer == TModalResult::mrCancel) {
        return false;
    }
    // Changes the user wants kept are never dropped: without the save, nothing goes on.
    if (answer == TModalResult::mrYes) {
        return mnuSaveClick();
    }
    DropRecoveryCopy(); // the user let the changes go
    return true;
}

bool TFrmMain::OpenVoxel(const std::string& file) {
    if (!AskToSaveChanges()) {
        return false;
    }
    if (!file.empty()) {
        OpenFile(file);
    }
    return true;
}

void TFrmMain::OpenFile(const std::string& file) {
    if (!FileExists(file)) {
        MessageDlg("File does not exists!", TMsgDlgType::mtWarning, TMsgDlgButtons::mbOK);
        return;
    }
    // A file that does not load leaves the open model, its file and its changes as they were;
    // it still goes into the history, which then offers it again.
    const bool loaded = LoadVoxel(file);
    RememberFile(file);
    if (!loaded) {
        return;
    }
    const QFileInfo info(QString::fromStdString(file));
    OpenDialogFileName = info.fileName();
    OpenDialogFolder = info.absolutePath();
    mnuSave->setEnabled(true);
    BarSaveAs->setEnabled(true);
}

void TFrmMain::mnuOpenClick() {
    if (!AskToSaveChanges()) {
        return;
    }
    const std::string file = StandIns.ChooseOpenFile("Open Voxel File", OpenDialogFolder);
    if (FileExists(file)) {
        OpenFile(file);
    }
}

bool TFrmMain::LoadVoxel(const std::string& file) {
    if (!MayTakeMemory(file, VxlFileGridBytes(file))) {
        return false;
    }
    std::unique_ptr<TVoxel> model;
    TDocumentResult read;
    const TDocumentResult result = StartRead && StartRead->Take(file, model, read)
                                       ? Doc.Adopt(file, std::move(model), std::move(read))
                                       : Doc.Load(file);
    ShowFailure(result); // a model read all the same may still have warnings
    if (!result.Ok()) {
        return false;
    }
    ShowNewModel(" " + file + " ");
    return true;
}

bool TFrmMain::MayTakeMemory(const std::string& file, std::uint64_t needed) {
    if (needed <= ModelMemoryAllowance) {
        return true;
    }
    const std::string name = QFileInfo(QString::fromStdString(file)).fileName().toStdString();
    return MessageDlg(name + " needs " + MemorySizeText(needed) + " of memory. Open it?",
                      TMsgDlgType::mtConfirmation, TMsgDlgButtons::mbYesNo) == TModalResult::mrYes;
}

void TFrmMain::ShowNewModel(const std::string& filePanel) {
    // The parts have shown the model from the document's notice; the file panel says whose.
    pnlOpenFile->setText(QString::fromStdString(filePanel));
}

void TFrmMain::mnuNewClick() {
    ShowNewProjectDialog();
}

std::unique_ptr<TVoxel> TFrmMain::ReadBuiltinModel() {
    std::unique_ptr<TVoxel> model;
    TDocumentResult result;
    try {
        const std::string temp = MakeTempFileName();
        if (temp.empty()) {
            MessageDlg("Could not create a temporary file for the new model.", TMsgDlgType::mtError,
                       TMsgDlgButtons::mbOK);
            return nullptr;
        }
        std::error_code ignored;
        try {
            WriteBuiltinModel(temp);
            result = TVoxelDocument::Read(temp, model);
        } catch (...) {
            std::filesystem::remove(temp, ignored); // temporary files never stay behind
            throw;
        }
        std::filesystem::remove(temp, ignored);
    } catch (const std::system_error& e) {
        MessageDlg(e.what(), TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
        return nullptr;
    }
    ShowFailure(result);
    return result.Ok() ? std::move(model) : nullptr;
}

bool TFrmMain::NewVoxel(const std::string& file, QWidget* front) {
    if (!AskToSaveChanges()) {
        return false;
    }
    // The new model is made beside the open one, which stays until the size is confirmed; a
    // project's file is written only then, so a cancelled New leaves it as it was.
    std::unique_ptr<TVoxel> model = ReadBuiltinModel();
    if (!model || model->Sections.empty()) {
        return false;
    }
    TVoxelSection& section = *model->Sections.front();
    section.Clear();
    TFrmNew dialog(front ? front : this);
    dialog.LayoutForNewFile();
    dialog.X = section.XSize();
    dialog.Y = section.YSize();
    dialog.Z = section.ZSize();
    StandIns.RunSizeDialog(dialog);
    if (dialog.result() != QDialog::Accepted) {
        return false; // Cancel keeps what was open
    }
    if (dialog.SizeChanged) {
        section.Resize(dialog.X, dialog.Y, dialog.Z);
    }
    // Nothing is lost by dropping a new model nobody has touched yet. With a project file,
    // the full path: Save writes where the file was made, and it is unsaved until then.
    Doc.ReplaceModel(std::move(model), file.empty() ? std::string(UnnamedFile) : file,
                     !file.empty());
    if (file.empty()) {
        NameUnsavedModel(UnnamedFile, OpenDialogFolder);
    }
    ShowNewModel(file.empty() ? " -- Unnamed.vxl --" : " " + file + " ");
    mnuSave->setEnabled(true);
    BarSaveAs->setEnabled(true);
    if (!file.empty()) {
        SaveModelTo(file, "Saving...");
    }
    return true;
}

bool TFrmMain::mnuSaveClick() {
    // A model never saved, or whose file has gone, is saved under a name the user chooses.
    if (Doc.CurrentFile() == UnnamedFile || !FileExists(Doc.CurrentFile())) {
        return mnuSaveAsClick();
    }
    return SaveModelTo(Doc.CurrentFile(), "Saving...");
}

bool TFrmMain::mnuSaveAsClick() {
    const QString suggested = OpenDialogFolder.isEmpty()
                                  ? OpenDialogFileName
                                  : OpenDialogFolder + "/" + OpenDialogFileName;
    const std::string file = StandIns.ChooseSaveFile("Save As", suggested);
    if (file.empty()) {
        return false;
    }
    // A file that was not written becomes neither the document's file nor the title.
    if (!SaveModelTo(file, "Saving ...")) {
        return false;
    }
    Doc.SetCurrentFile(file);
    RememberFile(file);
    const QFileInfo info(QString::fromStdString(file));
    OpenDialogFileName = info.fileName();
    OpenDialogFolder = info.absolutePath();
    pnlOpenFile->setText(QString::fromStdString(file));
    return true;
}

bool TFrmMain::SaveModelTo(const std::string& file, const QString& busyText) {
    Busy->ShowBusyMessage(busyText);
    const TDocumentResult result = Doc.SaveTo(file);
    Busy->HideBusyMessage();
    if (result.Ok()) {
        DropRecoveryCopy();
    }
    // On failure the model stays open and editable, and its changes stay marked as unsaved.
    ShowFailure(result);
    return result.Ok();
}

void TFrmMain::mnuExitClick() {
    close();
}

void TFrmMain::closeEvent(QCloseEvent* event) {
    if (!AskToSaveChanges()) {
        event->ignore(); // cancelled, or the changes could not be saved: the window stays
        return;
    }
    DropRecoveryCopy();
    SaveWindowState();
    SaveConfiguration();
    event->accept();
}

void TFrmMain::SetIsEditable(bool value) {
    Context.IsEditable = value;
    for (int v = 0; v < 4; ++v) {
        SliceViews->Box(v)->setEnabled(value);
        SliceViews->Label(v)->setEnabled(value);
    }
    mnuView->menuAction()->setEnabled(value);
    mnuSection->menuAction()->setEnabled(value);
    mnuModel->menuAction()->setEnabled(value);
    mnuSaveAs->setEnabled(value);
    cboSections->setEnabled(value);
    butSectionEditHeader->setEnabled(value);
    PreviewPanel->SetEditable(value);
    SliceViews->RepaintViews();
}

std::string TFrmMain::ShownFileName() const {
    return Doc.CurrentFile() == UnnamedFile ? UnsavedName : ExtractFileName(Doc.CurrentFile());
}

void TFrmMain::NameUnsavedModel(const std::string& name, const QString& folder) {
    UnsavedName = name;
    OpenDialogFileName = QString::fromStdString(name);
    OpenDialogFolder = folder;
    ShowTitle();
}

void TFrmMain::ShowTitle() {
    // Exactly "Quolm - " and the file name, marked "*" while it has unsaved changes: no
    // application name is appended.
    setWindowTitle(Doc.CurrentFile().empty() ? QString("Quolm")
                                             : QString::fromStdString("Quolm - " + ShownFileName() +
                                                                      (Doc.Changed() ? "*" : "")));
}

} // namespace quolm
