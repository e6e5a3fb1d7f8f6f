// File > Import MagicaVoxel... and File > Export MagicaVoxel...: models to and from .vox files,
// mapped through the palette in use. An import opens as a new, unsaved model.

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <new>
#include <system_error>

#include "app/BusyPanel.h"
#include "app/ColourPanel.h"
#include "app/FrmMain.h"
#include "normals/ShippedNormals.h"
#include "platform/MessageBox.h"
#include "vox/VoxExport.h"
#include "vox/VoxImport.h"

namespace quolm {

namespace {

// Moves models between the open document and .vox files, behind two items added to the File menu.
// An import asks about unsaved changes, the file and the game before it reads anything, fills a
// model of its own beside the open one, and hands it to the document only after a good read. An
// export reads the document's model and changes nothing in it. Both commands ask through the
// StandIns hooks set in BuildMagicaMenu, which itself needs the File menu and mnuReopen from
// BuildMenus.
const QString VoxFilter = "MagicaVoxel Files (*.vox);;All Files (*)";

// Tiberian Sun (2), Red Alert 2 (4) or 0 when the box is closed.
int AskGame(QWidget* parent) {
    QMessageBox box(QMessageBox::Question, "Import MagicaVoxel",
                    "Which game is the model for? Its normals follow that game's table.",
                    QMessageBox::Cancel, parent);
    QPushButton* ts = box.addButton("Tiberian Sun", QMessageBox::AcceptRole);
    QPushButton* ra2 = box.addButton("Red Alert 2", QMessageBox::AcceptRole);
    box.exec();
    // Both game buttons have the accept role, so the clicked pointer tells them apart. Cancel,
    // Escape and closing the box match neither and give 0, on which the import stops.
    return box.clickedButton() == ts ? 2 : box.clickedButton() == ra2 ? 4 : 0;
}

} // namespace

void TFrmMain::BuildMagicaMenu() {
    StandIns.ChooseVoxFile = [this](const QString& title, bool save) {
        // The folder is read on each call, so the dialog starts where Open, Save As or an import
        // last left it. A dialog that is not accepted gives an empty string, which both commands
        // take as a cancel.
        QFileDialog dialog(this, title, OpenDialogFolder, VoxFilter);
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        // Completes a name typed without an extension: "tank" is returned as "tank.vox".
        dialog.setDefaultSuffix("vox");
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().front().toStdString()
                   : std::string();
    };
    StandIns.ChooseGame = [this] { return AskGame(this); };
    QMenu* file = findChild<QMenu*>("mnuFile");
    QAction* before = mnuReopen->menuAction();
    QAction* import = new QAction("&Import MagicaVoxel...", file);
    import->setObjectName("mnuImportMagicaVoxel");
    QAction* exportVox = new QAction("&Export MagicaVoxel...", file);
    exportVox->setObjectName("mnuExportMagicaVoxel");
    // Each insertion lands directly above Reopen, so the order of these calls is the order in the
    // menu: separator, Import, Export, separator, Reopen.
    file->insertSeparator(before);
    file->insertAction(before, import);
    file->insertAction(before, exportVox);
    file->insertSeparator(before);
    connect(import, &QAction::triggered, this, [this] { mnuImportMagicaVoxelClick(); });
    connect(exportVox, &QAction::triggered, this, [this] { mnuExportMagicaVoxelClick(); });
    connect(file, &QMenu::aboutToShow, this,
            [this, exportVox] { exportVox->setEnabled(Doc.VoxelFile()->Loaded); });
}

void TFrmMain::mnuImportMagicaVoxelClick() {
    // With an empty path OpenVoxel opens nothing and only asks about unsaved changes; false means
    // the user cancelled or the save failed.
    if (!OpenVoxel({})) {
        return;
    }
    const std::string file = StandIns.ChooseVoxFile("Import MagicaVoxel", false);
    if (file.empty()) {
        return;
    }
    TVoxImportOptions options;
    options.NormalsMode = StandIns.ChooseGame();
    if (options.NormalsMode == 0) {
        return;
    }
    options.Palette = ColourPanel->PaletteInUse();
    Busy->ShowBusyMessage("Importing...");
    auto imported = std::make_unique<TVoxel>();
    TVoxImportReport report;
    std::string normals;
    try {
        // The first try is held to the memory that needs no question. Only if it reports TooLarge
        // and the user agrees does a second try run with the higher limit.
        options.GridByteLimit = std::min(options.GridByteLimit, ModelMemoryAllowance);
        report = ImportVoxFile(file, options, *imported);
        if (report.TooLarge && MayTakeMemory(file, report.NeededBytes)) {
            options.GridByteLimit = MaxModelGridBytes; // still no more than a model may take
            report = ImportVoxFile(file, options, *imported);
        } else if (report.TooLarge) {
            // This return skips the shared clean-up below, so the busy panel has to be hidden here
            // too.
            Busy->HideBusyMessage();
            return;
        }
        if (report.Ok()) {
            const TSchemeApplyCounts counts =
                ApplyShippedNormals(*imported, options.NormalsMode, ProgramFolder(StandIns));
            normals = std::string(options.NormalsMode == 2 ? "Tiberian Sun" : "Red Alert 2") +
                      " normals: " + std::to_string(counts.Applied) + " voxels applied.";
        }
    } catch (const std::bad_alloc&) {
        // Both handlers overwrite Kind and Message, because an exception from the normals step can
        // follow a report that was already good.
        report.Kind = TResultKind::NotAModel;
        report.Message = "There is not enough memory to import '" + file + "'.";
    } catch (const std::system_error& e) {
        report.Kind = TResultKind::CannotOpen;
        report.Message = e.what();
    }
    Busy->HideBusyMessage();
    if (!report.Ok()) {
        MessageDlg(report.Message, TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
        return;
    }
    // The document takes the imported model as it is, as a new model that has no file yet:
    // Save asks where to put it. It is named after its .vox file everywhere: the title, the
    // save question and Save As.
    Doc.ReplaceModel(std::move(imported), UnnamedFile, true);
    const QFileInfo source(QString::fromStdString(file));
    // Only the last extension goes: "tank.v2.vox" becomes "tank.v2.vxl".
    const std::string name = source.completeBaseName().toStdString() + ".vxl";
    // Comes after ReplaceModel, since the title shows this name only while the document's current
    // file is UnnamedFile.
    NameUnsavedModel(name, source.absolutePath());
    ShowNewModel(" -- " + name + ", imported from " + source.fileName().toStdString() + " --");
    mnuSave->setEnabled(true);
    BarSaveAs->setEnabled(true);
    MessageDlg(report.Message + "\n" + normals, TMsgDlgType::mtInformation, TMsgDlgButtons::mbOK);
}

void TFrmMain::mnuExportMagicaVoxelClick() {
    if (!Doc.VoxelFile()->Loaded) {
        return;
    }
    const std::string file = StandIns.ChooseVoxFile("Export MagicaVoxel", true);
    if (file.empty()) {
        return;
    }
    Busy->ShowBusyMessage("Exporting...");
    TFileResult written;
    try {
        written = ExportVoxFile(*Doc.VoxelFile(), ColourPanel->PaletteInUse(), file);
    } catch (const std::bad_alloc&) {
        // Running out of memory becomes an ordinary failed result, so the panel is hidden and one
        // message reports either outcome.
        written = FileFailure(TResultKind::CannotWrite, file,
                              "There is not enough memory to export the model.");
    }
    Busy->HideBusyMessage();
    MessageDlg(written.Message, written ? TMsgDlgType::mtInformation : TMsgDlgType::mtError,
               TMsgDlgButtons::mbOK);
}

} // namespace quolm
