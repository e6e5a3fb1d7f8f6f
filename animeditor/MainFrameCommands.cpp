// The document's commands as the main window runs them: the questions, and one undo step for
// every change of the animation.

#include "animeditor/HVAViews.h"
#include "animeditor/MainFrame.h"
#include "animeditor/TimelinePane.h"
#include "platform/MessageBox.h"

namespace quolm {
bool CMainFrame::RecordChange(const QString& text, const std::function<bool()>& change) {
    return Doc.Record(text.toStdString(), change);
}

void CMainFrame::OnUndo() {
    Doc.Undo();
}

void CMainFrame::OnRedo() {
    Doc.Redo();
}

void CMainFrame::OnFrameCommand(TFrameCommand command) {
    // Tested before the question, so that a command that cannot run does not ask for confirmation.
    if (!FrameCommandEnabled(Doc, command)) {
        return;
    }
    // A null question means the command runs at once; otherwise any answer but OK leaves the
    // document untouched.
    if (const char* question = FrameCommandQuestion(command);
        question && MessageDlg(question, TMsgDlgType::mtConfirmation, TMsgDlgButtons::mbOKCancel) !=
                        TModalResult::mrOk) {
        return;
    }
    RunFrameCommand(Doc, command);
}

// Keeps two results apart: the caller learns whether the name was accepted, while the recorded
// change reports whether it differs. Renaming "body" to "body" can thus return true although the
// change reports false.
bool CMainFrame::OnRenameSection(std::size_t section, const std::string& name) {
    bool accepted = false;
    RecordChange("Rename section", [&] {
        // Read before the rename, which overwrites it. An index past the last section gives an
        // empty name instead of a read out of range.
        const std::string old =
            section < Doc.SectionCount() ? Doc.Animation().SectionName(section) : std::string();
        accepted = Doc.RenameSection(section, name);
        return accepted && old != name;
    });
    return accepted;
}

void CMainFrame::OnFrameStep(TFrameStep step) {
    StepFrame(Doc, step);
}

void CMainFrame::OnEditMode(TEditMode mode) {
    if (Doc.HasSections()) {
        Doc.SetEditMode(mode);
    }
    // The cursors and command states are refreshed even when there are no sections and the mode
    // was not set, so they follow what the document holds.
    if (ViewPanes) {
        ViewPanes->SyncCursors();
    }
    UpdateCommandStates();
}

void CMainFrame::OnApplyMode(TApplyMode mode) {
    if (Doc.HasSections()) {
        Doc.SetApplyMode(mode);
    }
    TimelinePane->OnUpdate(HintSelection); // it shows the frames the mode changes
    UpdateCommandStates();
}

void CMainFrame::OnHouseColour(int k) {
    Doc.SetHouseColour(k);
}

} // namespace quolm
