// The document's commands as the main window runs them: the questions, and one undo step for
// every change of the animation.

#include "animeditor/AnimationUndo.h"
#include "animeditor/HVAViews.h"
#include "animeditor/MainFrame.h"
#include "animeditor/TimelinePane.h"
#include "platform/MessageBox.h"

namespace quolm {
namespace {

QString UndoText(TFrameCommand command) {
    switch (command) {
    case TFrameCommand::InsertBefore:
        return "Insert before position";
    case TFrameCommand::InsertAfter:
        return "Insert after position";
    case TFrameCommand::Delete:
        return "Delete position";
    case TFrameCommand::CopyPrevious:
        return "Copy previous";
    case TFrameCommand::CopyNext:
        return "Copy next";
    case TFrameCommand::Inbetween:
        return "Inbetween";
    case TFrameCommand::SameInAllFrames:
        break;
    }
    return "Same in all frames";
}

} // namespace

bool CMainFrame::RecordChange(const QString& text, const std::function<bool()>& change) {
    VoxelAnimation before = Doc.Animation;
    TAnimationKeys keysBefore = Doc.Keys;
    const std::uint32_t frameBefore = Doc.CurrentFrame;
    const TFrameRange selectionBefore = Doc.FrameSelection;
    if (!change()) {
        return false;
    }
    Undo.push(new TAnimationChange(Doc, text, std::move(before), std::move(keysBefore), frameBefore,
                                   selectionBefore));
    UpdateTitle();
    return true;
}

void CMainFrame::OnFrameCommand(TFrameCommand command) {
    if (!FrameCommandEnabled(Doc, command)) {
        return;
    }
    if (const char* question = FrameCommandQuestion(command);
        question && MessageDlg(question, TMsgDlgType::mtConfirmation, TMsgDlgButtons::mbOKCancel) !=
                        TModalResult::mrOk) {
        return;
    }
    RecordChange(UndoText(command), [this, command] { return RunFrameCommand(Doc, command); });
}

bool CMainFrame::OnRenameSection(std::size_t section, const std::string& name) {
    bool accepted = false;
    RecordChange("Rename section", [&] {
        const std::string old =
            section < Doc.SectionCount() ? Doc.Animation.SectionName(section) : std::string();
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
