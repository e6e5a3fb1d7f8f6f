// What the window tells the user when a load or a save of the model fails.

#include "app/FrmMain.h"
#include "platform/MessageBox.h"

namespace quolm {

void TFrmMain::ShowFailure(const TDocumentResult& result) {
    switch (result.Kind) {
    case TResultKind::Ok:
        return;
    case TResultKind::CannotOpen:
        MessageDlg(result.Message, TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
        return;
    case TResultKind::NotAModel:
        // The reader has said what is wrong in its own box; this says with which file, and
        // whether it is a voxel file of these games at all.
        MessageDlg(
            "Could not open '" + result.File + "'" +
                (result.ForeignFile ? ": it is not a Tiberian Sun or Red Alert 2 voxel file." : ""),
            TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
        return;
    case TResultKind::CannotWrite:
        ShowMessage(result.Message);
        return;
    case TResultKind::WriteFailed:
    case TResultKind::NothingToSave:
        ShowMessage("Could not save '" + result.File + "'" +
                    (result.Reason.empty() ? "" : ": " + result.Reason));
        return;
    }
}

} // namespace quolm
