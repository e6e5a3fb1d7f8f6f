// What the window tells the user when a load or a save of the model fails, in the boxes the
// program always showed: the reader's and the writer's own ("Debug:" and the text, or the
// header's notice), then the window's naming the file.

#include "app/FrmMain.h"
#include "platform/MessageBox.h"

namespace quolm {

namespace {

// The error box of the reader and the writer: "Debug:", a line feed and the text.
void ShowDebugMessage(const std::string& text) {
    MessageDlg("Debug:\n" + text, TMsgDlgType::mtError, TMsgDlgButtons::mbOKCancel);
}

} // namespace

void TFrmMain::ShowFailure(const TDocumentResult& result) {
    // What was done to the file first (an unfinished rewrite finished) is told in any case.
    for (const std::string& notice : result.Notices) {
        MessageDlg(notice, TMsgDlgType::mtInformation, TMsgDlgButtons::mbOK);
    }
    for (const std::string& warning : result.Warnings) {
        ShowDebugMessage(warning);
    }
    switch (result.Kind) {
    case TResultKind::Ok:
        return;
    case TResultKind::CannotOpen:
        MessageDlg(result.Message, TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
        return;
    case TResultKind::NotAModel:
        if (result.Notice) {
            MessageDlg(result.Message, TMsgDlgType::mtNotice, TMsgDlgButtons::mbOK);
        } else {
            ShowDebugMessage(result.Message);
        }
        // Then with which file, and whether it is a voxel file of these games at all.
        MessageDlg(
            "Could not open '" + result.File + "'" +
                (result.ForeignFile ? ": it is not a Tiberian Sun or Red Alert 2 voxel file." : ""),
            TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
        return;
    case TResultKind::CannotWrite:
        ShowMessage(result.Message);
        return;
    case TResultKind::WriteFailed:
        ShowDebugMessage(result.Message);
        [[fallthrough]];
    case TResultKind::NothingToSave:
        ShowMessage("Could not save '" + result.File + "'" +
                    (result.Reason.empty() ? "" : ": " + result.Reason));
        return;
    }
}

} // namespace quolm
