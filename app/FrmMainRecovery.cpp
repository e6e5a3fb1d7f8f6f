// Recovery copies: while the model has unsaved changes, a change goes into a copy a minute
// after it was made (TRecoverySchedule), from the event loop; a clean save or close removes
// it, and at start-up a copy newer than its file is offered.

#include <QFileInfo>
#include <QLabel>
#include <QTimer>

#include "app/FrmMain.h"
#include "platform/MessageBox.h"

namespace quolm {

namespace {

// What a notice changes that a recovery copy holds.
constexpr unsigned ContentChanges = ChangeCells | ChangeSection | ChangeSectionList | ChangeHeader |
                                    ChangePalette | ChangeNames | ChangeModel | ChangeModified;

} // namespace

void TFrmMain::StartRecovery() {
    Recovery = std::make_unique<TRecoveryStore>(TRecoveryStore::DefaultFolder());
    RecoveryTimer = new QTimer(this);
    RecoveryTimer->setObjectName("RecoveryTimer");
    connect(RecoveryTimer, &QTimer::timeout, this, [this] { RecoveryTick(); });
    SetRecoveryInterval(
        std::chrono::duration_cast<std::chrono::milliseconds>(TRecoverySchedule::DefaultInterval));
    RecoverySubscription = Doc.Subscribe([this](const TDocumentChange& c) {
        // A stroke's cells change before its click marks the model changed: they count too.
        if (c.Has(ContentChanges) && (Doc.Changed() || c.InStroke)) {
            RecoveryDue.Changed(RecoveryClock());
        }
        if (c.Has(ChangeCells) && !c.InStroke) {
            RecoveryTick(); // a copy that waited for the stroke is written at its end
        }
    });
}

void TFrmMain::SetRecoveryInterval(std::chrono::milliseconds interval) {
    RecoveryDue.Interval = interval;
    RecoveryTimer->start(int(
        std::chrono::duration_cast<std::chrono::milliseconds>(RecoveryDue.TickInterval()).count()));
}

void TFrmMain::RecoveryTick() {
    const auto now = RecoveryClock();
    if (!RecoveryDue.Due(now, Context.Tools.MouseIsDown)) {
        return;
    }
    if (!Doc.Changed()) {
        if (!Context.Tools.MouseIsDown) {
            RecoveryDue.Written(); // nothing unsaved: nothing to keep
        }
    } else if (!WriteRecoveryCopy()) {
        RecoveryDue.Failed(now);
    }
}

bool TFrmMain::WriteRecoveryCopy() {
    if (!Doc.Changed() || !Doc.VoxelFile()->Loaded || Doc.CurrentFile().empty()) {
        return false;
    }
    try {
        Recovery->Write(Doc.CurrentFile(), Doc.VoxelFile()->SaveToBytes());
        RecoveryFile = Doc.CurrentFile();
        RecoveryDue.Written();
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
    RecoveryDue.Written(); // nothing unsaved is left to keep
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
    // Every copy offered is this window's until it is taken, discarded or let go again.
    bool taken = false;
    for (const TRecoveryCopy& offer : offers) {
        if (taken) {
            Recovery->Release(offer); // for a later start
            continue;
        }
        // The full path: copies of files of one name in several folders must be told apart.
        const std::string question =
            "Quolm was closed before " + offer.Original + " was saved. Open the recovered copy?";
        if (MessageDlg(question, TMsgDlgType::mtConfirmation, TMsgDlgButtons::mbYesNo) !=
            TModalResult::mrYes) {
            Recovery->Discard(offer);
            continue;
        }
        if (!MayTakeMemory(offer.Copy, VxlFileGridBytes(offer.Copy))) {
            Recovery->Release(offer);
            continue;
        }
        std::unique_ptr<TVoxel> model;
        const TDocumentResult read = TVoxelDocument::Read(offer.Copy, model);
        ShowFailure(read);
        if (!read.Ok()) {
            Recovery->Release(offer);
            continue;
        }
        Recovery->Adopt(offer);
        taken = true;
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
    }
}

} // namespace quolm
