// Recovery copies: while the model has unsaved changes, a copy is written once a minute from the
// event loop (never during a stroke); a clean save or close removes it, and at start-up a copy
// newer than its file is offered.

#include <QFileInfo>
#include <QLabel>
#include <QTimer>

#include "app/FrmMain.h"
#include "platform/MessageBox.h"

namespace quolm {

namespace {

constexpr int RecoveryIntervalMs = 60 * 1000;

} // namespace

void TFrmMain::StartRecovery() {
    Recovery = std::make_unique<TRecoveryStore>(TRecoveryStore::DefaultFolder());
    RecoveryTimer = new QTimer(this);
    RecoveryTimer->setObjectName("RecoveryTimer");
    RecoveryTimer->setInterval(RecoveryIntervalMs);
    connect(RecoveryTimer, &QTimer::timeout, this, [this] { WriteRecoveryCopy(); });
    RecoveryTimer->start();
}

bool TFrmMain::WriteRecoveryCopy() {
    if (!Doc.Changed() || Context.Tools.MouseIsDown || !Doc.VoxelFile()->Loaded ||
        Doc.CurrentFile().empty()) {
        return false;
    }
    try {
        Recovery->Write(Doc.CurrentFile(), Doc.VoxelFile()->SaveToBytes());
        RecoveryFile = Doc.CurrentFile();
        return true;
    } catch (const std::exception&) {
        return false; // a copy that cannot be written costs nothing the user has
    }
}

TKeptWork TFrmMain::KeepWorkAfterFailure() {
    Context.Tools.AbandonStroke();
    Doc.RecoverFromFailedEdit();
    if (!Doc.Changed()) {
        return TKeptWork::NothingUnsaved;
    }
    return WriteRecoveryCopy() ? TKeptWork::Kept : TKeptWork::NotKept;
}

void TFrmMain::DropRecoveryCopy() {
    if (!RecoveryFile.empty()) {
        Recovery->Remove(RecoveryFile);
        RecoveryFile.clear();
    }
}

void TFrmMain::OfferRecovery() {
    std::vector<std::string> refused;
    const std::vector<TRecoveryCopy> offers = Recovery->Offers(&refused);
    for (const std::string& text : refused) {
        MessageDlg(text, TMsgDlgType::mtWarning, TMsgDlgButtons::mbOK);
    }
    for (const TRecoveryCopy& offer : offers) {
        // The full path: copies of files of one name in several folders must be told apart.
        const std::string question =
            "Quolm was closed before " + offer.Original + " was saved. Open the recovered copy?";
        if (MessageDlg(question, TMsgDlgType::mtConfirmation, TMsgDlgButtons::mbYesNo) !=
            TModalResult::mrYes) {
            Recovery->Remove(offer.Original);
            continue;
        }
        if (!MayTakeMemory(offer.Copy, VxlFileGridBytes(offer.Copy))) {
            continue;
        }
        std::unique_ptr<TVoxel> model;
        const TDocumentResult read = TVoxelDocument::Read(offer.Copy, model);
        ShowFailure(read);
        if (!read.Ok()) {
            continue;
        }
        // The recovered work belongs to its own file, and is not saved there yet; the window
        // names that file, never the copy. A model that never had a file stays unnamed.
        const QFileInfo original(QString::fromStdString(offer.Original));
        const bool unnamed = original.fileName() == UnnamedFile && !original.exists();
        Doc.ReplaceModel(std::move(model), unnamed ? std::string(UnnamedFile) : offer.Original,
                         true);
        NameUnsavedModel(UnnamedFile, original.absolutePath());
        OpenDialogFileName = original.fileName();
        ShowNewModel(unnamed ? std::string(" -- Unnamed.vxl --") : " " + offer.Original + " ");
        RecoveryFile = offer.Original;
        mnuSave->setEnabled(true);
        BarSaveAs->setEnabled(true);
        return;
    }
}

} // namespace quolm
