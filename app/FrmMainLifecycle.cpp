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
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/FrmMain.h"
#include "app/PaintBox.h"
#include "app/forms/LoadForm.h"
#include "app/forms/WaitWithMessages.h"
#include "editing/UndoSystem.h"
#include "editing/forms/FormFullResize.h"
#include "editing/forms/FormNewSectionSizeUnit.h"
#include "editing/forms/FormNewVxlUnit.h"
#include "platform/MessageBox.h"
#include "platform/TempFile.h"
#include "resources/Resources.h"
#include "views/PalettePanel.h"

namespace quolm {

namespace {

const char* const UnnamedFile = "unnamed.vxl";
const QString VoxelFilter = "Voxel Files (*.vxl);;All Files (*)";

bool FileExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

void WriteBuiltinModel(const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::vector<std::uint8_t>& bytes = BuiltinModel();
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out) {
        throw std::system_error(errno ? errno : EIO, std::generic_category(),
                                "Cannot write the file '" + path + "'");
    }
}

} // namespace

std::string FileNamePart(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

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
    FormCreate();
}

TFrmMain::~TFrmMain() {
    // No event may reach a window that is being taken apart.
    qApp->removeEventFilter(this);
}

void TFrmMain::FormCreate() {
    MouseIsDown = false;
    ColourTable.LoadPalette();
    Changed = false;
    ActiveColour = 16;
    VoxelFile = std::make_unique<TVoxel>();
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
    UndoSystem = std::make_unique<TUndoSystem>();
    UpdateUndoRedoButtons();
    ScanNormalsSchemesAtStart();
    SetUpColoursAndMagica();
}

void TFrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!Shown) {
        Shown = true;
        FormShow();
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
}

void TFrmMain::LoadPrmFileClick(const QStringList& arguments) {
    if (arguments.size() > 1 && FileExists(arguments[1].toStdString())) {
        OpenVoxel(arguments[1].toStdString());
    }
}

bool TFrmMain::OpenVoxel(const std::string& file) {
    if (Changed) {
        const TModalResult answer = MessageDlg("Last changes not saved. Save changes in " +
                                                   FileNamePart(CurrentFile) + " ?",
                                               TMsgDlgType::mtWarning, TMsgDlgButtons::mbYesNo);
        // Changes the user wants kept are never dropped: without the save, nothing goes on.
        if (answer == TModalResult::mrYes && !mnuSaveClick()) {
            return false;
        }
        if (answer == TModalResult::mrYes) {
            Changed = false;
        }
    }
    if (file.empty()) {
        return true;
    }
    if (!FileExists(file)) {
        MessageDlg("File does not exists!", TMsgDlgType::mtWarning, TMsgDlgButtons::mbOK);
        return true;
    }
    SetTitleFor(file);
    CurrentFile = file;
    LoadVoxel(file);
    // The history joins with the configuration.
    mnuSave->setEnabled(true);
    BarSaveAs->setEnabled(true);
    Changed = false;
    return true;
}

void TFrmMain::mnuOpenClick() {
    if (!OpenVoxel({})) {
        return;
    }
    const std::string file = ChooseOpenFile("Open Voxel File", OpenDialogFolder);
    if (FileExists(file)) {
        OpenDialogFolder = QFileInfo(QString::fromStdString(file)).absolutePath();
        Changed = false;
        OpenVoxel(file);
    }
}

void TFrmMain::LoadVoxel(const std::string& file) {
    SetIsEditable(false);
    cboSections->clear();
    ActiveSection = nullptr;
    VoxelFile = std::make_unique<TVoxel>();
    try {
        VoxelFile->LoadFromFile(file);
    } catch (const std::system_error& e) {
        MessageDlg(e.what(), TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
    }
    if (!VoxelFile->Loaded) {
        pnlOpenFile->setText(" -none- ");
        RepaintViews();
        return;
    }
    pnlOpenFile->setText(QString::fromStdString(" " + file + " "));
    SetTitleFor(file);
    for (const auto& section : VoxelFile->Sections) {
        cboSections->addItem(QString::fromLatin1(section->GetName().c_str()));
    }
    cboSections->setCurrentIndex(0);
    cboSectionsClick();
    UpdateViewLabels();
    for (int v = 0; v < 3; ++v) {
        ShowScrollBox(v, false);
    }
    SetIsEditable(true);
    mnuZoomFitAllClick();
    VoxelFile->SetSpectrum(SpectrumMode);
    ApplyDisplayPalette(); // a model's own palette and remap range come with it
    RefreshViews();
}

void TFrmMain::mnuNewClick() {
    NewVoxel({});
}

void TFrmMain::NewVoxel(const std::string& file) {
    if (!OpenVoxel({})) {
        return;
    }
    try {
        if (file.empty()) {
            const std::string temp = MakeTempFileName();
            if (temp.empty()) {
                MessageDlg("Could not create a temporary file for the new model.",
                           TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
                return;
            }
            std::error_code ignored;
            try {
                WriteBuiltinModel(temp);
                LoadVoxel(temp);
            } catch (...) {
                std::filesystem::remove(temp, ignored); // temporary files never stay behind
                throw;
            }
            std::filesystem::remove(temp, ignored);
            CurrentFile = UnnamedFile;
            pnlOpenFile->setText(" -- Unnamed.vxl --");
        } else {
            WriteBuiltinModel(file);
            CurrentFile = FileNamePart(file);
            LoadVoxel(file);
        }
    } catch (const std::system_error& e) {
        MessageDlg(e.what(), TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
        return;
    }
    if (!ActiveSection) {
        return;
    }
    ViewPaintBoxes[0]->setEnabled(false);
    ActiveSection->Clear();
    RefreshViews();
    ViewPaintBoxes[0]->setEnabled(true);

    TFrmNew dialog(this);
    dialog.LayoutForNewFile();
    dialog.X = ActiveSection->XSize();
    dialog.Y = ActiveSection->YSize();
    dialog.Z = ActiveSection->ZSize();
    RunSizeDialog(dialog);
    if (dialog.SizeChanged) {
        SetIsEditable(false);
        ActiveSection->Resize(dialog.X, dialog.Y, dialog.Z);
        SetIsEditable(true);
    }
    cboSectionsClick();
    setWindowTitle(QString::fromStdString("Quolm - " + CurrentFile));
    mnuSave->setEnabled(true);
    BarSaveAs->setEnabled(true);
    Changed = true;
    UndoSystem->Clear();
    UpdateUndoRedoButtons();
}

bool TFrmMain::mnuSaveClick() {
    // A model never saved, or whose file has gone, is saved under a name the user chooses.
    if (CurrentFile == UnnamedFile || !FileExists(CurrentFile)) {
        return mnuSaveAsClick();
    }
    return SaveModelTo(CurrentFile, "Saving...");
}

bool TFrmMain::mnuSaveAsClick() {
    const QString suggested = OpenDialogFolder.isEmpty()
                                  ? OpenDialogFileName
                                  : OpenDialogFolder + "/" + OpenDialogFileName;
    const std::string file = ChooseSaveFile("Save As", suggested);
    if (file.empty()) {
        return false;
    }
    SetTitleFor(file);
    const bool saved = SaveModelTo(file, "Saving ...");
    CurrentFile = file;
    const QFileInfo info(QString::fromStdString(file));
    OpenDialogFileName = info.fileName();
    OpenDialogFolder = info.absolutePath();
    pnlOpenFile->setText(QString::fromStdString(file));
    return saved;
}

bool TFrmMain::SaveModelTo(const std::string& file, const QString& busyText) {
    ShowBusyMessage(busyText);
    std::string failure;
    try {
        VoxelFile->SaveToFile(file);
        if (VoxelFile->ErrorCode != 0) {
            failure = "Could not save '" + file + "'";
        }
    } catch (const std::system_error& e) {
        failure = e.what();
    }
    HideBusyMessage();
    if (!failure.empty()) {
        // The model stays open and editable, and its changes stay marked as unsaved.
        ShowMessage(failure);
        return false;
    }
    Changed = false;
    return true;
}

void TFrmMain::mnuExitClick() {
    close();
}

void TFrmMain::closeEvent(QCloseEvent* event) {
    if (!OpenVoxel({})) {
        event->ignore(); // the changes could not be saved: the window stays
        return;
    }
    UndoSystem->Clear();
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

void TFrmMain::SetTitleFor(const std::string& file) {
    setWindowTitle(QString::fromStdString("Quolm - " + FileNamePart(file)));
}

void TFrmMain::mnuAboutClick() {
    TLoadFrm::ShowAbout(this);
}

} // namespace quolm
