// Start-up, the document lifecycle (New, Open, Save, Save As, closing) and the editing switch.

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <system_error>

#include "app/Configuration.h"
#include "app/FrmMain.h"
#include "app/PaintBox.h"
#include "app/forms/FormFullResize.h"
#include "app/forms/FormNewSectionSizeUnit.h"
#include "app/forms/FormNewVxlUnit.h"
#include "app/forms/FormReplaceColour.h"
#include "app/forms/LoadForm.h"
#include "app/forms/WaitWithMessages.h"
#include "editing/UndoSystem.h"
#include "platform/FileNames.h"
#include "platform/MessageBox.h"
#include "platform/SaveFile.h"
#include "platform/TempFile.h"
#include "resources/Resources.h"
#include "views/PalettePanel.h"

namespace quolm {

namespace {

const QString VoxelFilter = "Voxel Files (*.vxl);;All Files (*)";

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

TFrmMain::TFrmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName("FrmMain");
    setWindowTitle("Quolm");
    resize(684, 535);
    ChooseOpenFile = [this](const QString& title, const QString& folder) {
        return QFileDialog::getOpenFileName(this, title, folder, VoxelFilter).toStdString();
    };
    ChooseSaveFile = [this](const QString& title, const QString& suggested) {
        QFileDialog dialog(this, title, suggested, VoxelFilter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix("vxl");
        dialog.setFileMode(QFileDialog::AnyFile);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().front().toStdString()
                   : std::string();
    };
    RunSizeDialog = [](TFrmNew& dialog) { dialog.exec(); };
    RunInsertSectionDialog = [](TFrmNewSectionSize& dialog) { dialog.exec(); };
    RunFullResizeDialog = [](TFrmFullResize& dialog) { dialog.exec(); };
    RunReplaceColourDialog = [](TFrmReplaceColour& dialog) {
        return dialog.exec() == QDialog::Accepted;
    };
    FormCreate();
}

TFrmMain::~TFrmMain() {
    // No event may reach a window that is being taken apart.
    qApp->removeEventFilter(this);
}

void TFrmMain::FormCreate() {
    MouseIsDown = false;
    ColourTable.LoadPalette();
    SetChanged(false);
    ActiveColour = 16;
    BuildLayout();
    BuildScrollBoxes();
    BuildViewPopups();
    ConnectViewMouse();
    for (int v = 0; v < 3; ++v) {
        ViewPaintBoxes[v]->OnPaint = [this, v](TPaintBox&, TCanvas& canvas) {
            PaintViewBox(v, canvas);
        };
    }
    cnvPalette->OnPaint = [this](TPaintBox&, TCanvas& canvas) {
        PaintPalette(canvas, ColourTable, SpectrumMode, ActiveColour);
    };
    cnvPalette->installEventFilter(this);
    pnlRightBar->installEventFilter(this);
    qApp->installEventFilter(this);
    SpectrumMode = ModeColours;
    ViewMode = ModeEmphasiseDepth;
    SetIsEditable(false);
    CreateConfiguration();
    Preview3D = std::make_unique<TVoxel3DView>();
    UpdateUndoRedoButtons();
    Doc.Observers.ActiveSectionChanged = [this] { ShowActiveSection(); };
    Doc.Observers.FileNameChanged = [this] { ShowTitle(); };
    Doc.Observers.SectionsChanged = [this] { FillSectionList(); };
    ScanNormalsSchemesAtStart();
    BuildComfort();
    StartRecovery();
    SetUpColoursAndMagica();
}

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
    if (SplashEnabled) {
        TLoadFrm splash(this);
        splash.show();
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
            WaitWithMessages(30);
        }
        splash.close();
    }
    mnuZoomFitAllClick();
    update();
    OfferRecovery();
}

void TFrmMain::LoadPrmFileClick(const QStringList& arguments) {
    if (arguments.size() > 1 && FileExists(arguments[1].toStdString())) {
        OpenVoxel(arguments[1].toStdString());
    }
}

bool TFrmMain::AskToSaveChanges() {
    if (!Changed()) {
        return true;
    }
    const TModalResult answer =
        MessageDlg("Last changes not saved. Save changes in " + ShownFileName() + " ?",
                   TMsgDlgType::mtWarning, TMsgDlgButtons::mbYesNoCancel);
    if (answer == TModalResult::mrCancel) {
        return false;
    }
    // Changes the user wants kept are never dropped: without the save, nothing goes on.
    if (answer == TModalResult::mrYes && !mnuSaveClick()) {
        return false;
    }
    if (answer == TModalResult::mrYes) {
        SetChanged(false);
    } else {
        DropRecoveryCopy(); // the user let the changes go
    }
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
    SetCurrentFile(file);
    const QFileInfo info(QString::fromStdString(file));
    OpenDialogFileName = info.fileName();
    OpenDialogFolder = info.absolutePath();
    mnuSave->setEnabled(true);
    BarSaveAs->setEnabled(true);
    SetChanged(false);
}

void TFrmMain::mnuOpenClick() {
    if (!AskToSaveChanges()) {
        return;
    }
    const std::string file = ChooseOpenFile("Open Voxel File", OpenDialogFolder);
    if (FileExists(file)) {
        OpenFile(file);
    }
}

bool TFrmMain::LoadVoxel(const std::string& file) {
    if (!MayTakeMemory(file, VxlFileGridBytes(file))) {
        return false;
    }
    const TDocumentResult result = Doc.Load(file);
    if (!result.Ok()) {
        ShowFailure(result);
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
    SetIsEditable(false);
    pnlOpenFile->setText(QString::fromStdString(filePanel));
    Doc.SectionsListChanged();
    cboSections->setCurrentIndex(0);
    cboSectionsClick();
    UpdateViewLabels();
    for (int v = 0; v < 3; ++v) {
        ShowScrollBox(v, false);
    }
    SetIsEditable(true);
    mnuZoomFitAllClick();
    VoxelFile()->SetSpectrum(SpectrumMode);
    ForgetPreview3D();
    ApplyDisplayPalette(); // a model's own palette and remap range come with it
    RefreshViews();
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
    RunSizeDialog(dialog);
    if (dialog.result() != QDialog::Accepted) {
        return false; // Cancel keeps what was open
    }
    if (dialog.SizeChanged) {
        section.Resize(dialog.X, dialog.Y, dialog.Z);
    }
    Doc.ReplaceModel(std::move(model));
    // With a project file, the full path: Save writes where the file was made.
    SetCurrentFile(file.empty() ? std::string(UnnamedFile) : file);
    if (file.empty()) {
        NameUnsavedModel(UnnamedFile, OpenDialogFolder);
    }
    ShowNewModel(file.empty() ? " -- Unnamed.vxl --" : " " + file + " ");
    mnuSave->setEnabled(true);
    BarSaveAs->setEnabled(true);
    // Nothing is lost by dropping a new model nobody has touched yet; a project's model is
    // in its file as it is shown.
    SetChanged(false);
    if (!file.empty() && !SaveModelTo(file, "Saving...")) {
        SetChanged(true);
    }
    UndoSystem()->Clear();
    UpdateUndoRedoButtons();
    return true;
}

bool TFrmMain::mnuSaveClick() {
    // A model never saved, or whose file has gone, is saved under a name the user chooses.
    if (CurrentFile() == UnnamedFile || !FileExists(CurrentFile())) {
        return mnuSaveAsClick();
    }
    return SaveModelTo(CurrentFile(), "Saving...");
}

bool TFrmMain::mnuSaveAsClick() {
    const QString suggested = OpenDialogFolder.isEmpty()
                                  ? OpenDialogFileName
                                  : OpenDialogFolder + "/" + OpenDialogFileName;
    const std::string file = ChooseSaveFile("Save As", suggested);
    if (file.empty()) {
        return false;
    }
    // A file that was not written becomes neither the document's file nor the title.
    if (!SaveModelTo(file, "Saving ...")) {
        return false;
    }
    SetCurrentFile(file);
    RememberFile(file);
    const QFileInfo info(QString::fromStdString(file));
    OpenDialogFileName = info.fileName();
    OpenDialogFolder = info.absolutePath();
    pnlOpenFile->setText(QString::fromStdString(file));
    return true;
}

bool TFrmMain::SaveModelTo(const std::string& file, const QString& busyText) {
    ShowBusyMessage(busyText);
    const TDocumentResult result = Doc.SaveTo(file);
    HideBusyMessage();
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
    SaveConfiguration();
    UndoSystem()->Clear();
    event->accept();
}

void TFrmMain::SetIsEditable(bool value) {
    IsEditable = value;
    for (int v = 0; v < 4; ++v) {
        ViewPaintBoxes[v]->setEnabled(value);
        ViewLabels[v]->setEnabled(value);
    }
    mnuView->menuAction()->setEnabled(value);
    mnuSection->menuAction()->setEnabled(value);
    mnuModel->menuAction()->setEnabled(value);
    mnuSaveAs->setEnabled(value);
    cboSections->setEnabled(value);
    butSectionEditHeader->setEnabled(value);
    SetPreview3DEditable(value);
    RepaintViews();
}

void TFrmMain::ShowBusyMessage(const QString& text) {
    const QWidget* box = ViewPaintBoxes[0];
    pnlBusyMsg->move(box->x() + (box->width() - pnlBusyMsg->width()) / 2,
                     box->y() + (box->height() - pnlBusyMsg->height()) / 2);
    lblBusyMsg->setText(text);
    pnlBusyMsg->show();
    pnlBusyMsg->raise();
    pnlBusyMsg->repaint();
}

void TFrmMain::HideBusyMessage() {
    pnlBusyMsg->hide();
}

std::string TFrmMain::ShownFileName() const {
    return CurrentFile() == UnnamedFile ? UnsavedName : ExtractFileName(CurrentFile());
}

void TFrmMain::NameUnsavedModel(const std::string& name, const QString& folder) {
    UnsavedName = name;
    OpenDialogFileName = QString::fromStdString(name);
    OpenDialogFolder = folder;
    ShowTitle();
}

void TFrmMain::ShowTitle() {
    // Exactly "Quolm - " and the file name: no application name is appended.
    setWindowTitle(CurrentFile().empty() ? QString("Quolm")
                                         : QString::fromStdString("Quolm - " + ShownFileName()));
}

void TFrmMain::mnuAboutClick() {
    TLoadFrm::ShowAbout(this);
}

} // namespace quolm
