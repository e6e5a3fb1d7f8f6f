// The main window's commands on ranges of frames and on poses: the timeline's range commands,
// Tween Range..., the transform panel's numbers and the poses on the clipboard. Each change is
// one undo step.

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QStatusBar>

#include "animation/PoseCommands.h"
#include "animeditor/MainFrame.h"
#include "animeditor/TweenDialog.h"

namespace quolm {
namespace {

// Runs the commands that change ranges of frames and poses. A handler collects what it needs from
// Doc, a dialog or the clipboard, returns early if that is missing, and gives RecordChange an undo
// text with a closure that makes the change and reports whether anything changed.
// CreateTimelineCommands must run before OnTweenRange, because it also sets the function that
// shows the dialog.
struct TRangeItem {
    const char* Name;
    const char* Text;
    const char* Undo;
    TRangeCommand Command;
    QKeySequence Shortcut;
};

const TRangeItem RangeItems[] = {
    {"moveFramesLeft", "Move Frames &Left", "Move frames left", TRangeCommand::MoveLeft,
     QKeySequence(Qt::ALT | Qt::Key_Left)},
    {"moveFramesRight", "Move Frames &Right", "Move frames right", TRangeCommand::MoveRight,
     QKeySequence(Qt::ALT | Qt::Key_Right)},
    {"duplicateFrames", "D&uplicate Frames", "Duplicate frames", TRangeCommand::Duplicate,
     QKeySequence(Qt::CTRL | Qt::Key_D)},
    {"deleteFrames", "Delete &Frames", "Delete frames", TRangeCommand::Delete,
     QKeySequence(Qt::CTRL | Qt::Key_Delete)},
};

// Indexed by the value of TTransformNumber in OnSetTransformNumber, so the order must match that
// enum. Too few texts would still compile and leave null pointers at the end.
const char* const NumberUndoTexts[TransformNumberCount] = {
    "Set translation x",    "Set translation y",    "Set translation z", "Set rotation about x",
    "Set rotation about y", "Set rotation about z", "Set scale"};

const QString PoseMime = QString::fromLatin1(PoseMimeType);

} // namespace

void CMainFrame::CreateTimelineCommands(QMenu* frame) {
    Table.Add({"tweenRange",
               "&Tween Range...",
               {QKeySequence(Qt::CTRL | Qt::Key_T)},
               [this] { OnTweenRange(); },
               [this] { return TweenEnabled(Doc); },
               {}});
    // Starts with a separator because CreateEditMenu has already put the insert and delete items
    // in this submenu.
    std::vector<std::string> ids = {"-", "tweenRange", "-"};
    for (const TRangeItem& item : RangeItems) {
        const TRangeCommand command = item.Command;
        ids.push_back(item.Name);
        Table.Add({item.Name,
                   item.Text,
                   {item.Shortcut},
                   [this, command] { OnRangeCommand(command); },
                   [this, command] { return RangeCommandAvailable(Doc, command); },
                   {}});
    }
    Table.Fill(frame, ids);
    // OnTweenRange shows its dialog through this member, so another function can answer the dialog
    // without opening it.
    RunTweenDialog = [](CTweenDialog& dialog) { return dialog.exec() == QDialog::Accepted; };
    // Paste is enabled by what the clipboard holds, which other programs can change while the
    // document stays the same.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { UpdateCommandStates(); });
}

void CMainFrame::OnRangeCommand(TRangeCommand command) {
    // The search finds the undo text that goes with the command; one that is not in RangeItems
    // does nothing.
    for (const TRangeItem& item : RangeItems) {
        if (item.Command == command) {
            RecordChange(item.Undo, [this, command] { return RunRangeCommand(Doc, command); });
        }
    }
}

void CMainFrame::OnTweenRange() {
    if (!TweenEnabled(Doc)) {
        return;
    }
    // The selected frames' ends are the key frames; with a single frame, it and the last.
    const TFrameRange selected = Doc.SelectedFrames();
    std::uint32_t from = selected.Count() > 1 ? selected.First : Doc.CurrentFrame();
    std::uint32_t to = selected.Count() > 1 ? selected.Last : Doc.FrameCount() - 1;
    // In a 10-frame animation with only frame 9 selected and shown, from and to are both 9 and
    // become 7 and 9. Selected frames 4 to 5 become 3 to 5. Frames 0 to 1 cannot move back, so
    // they become 0 to 2.
    if (to < from + 2) { // at least one frame between (there are three frames or more)
        from = to >= 2 ? to - 2 : 0;
        to = from + 2;
    }
    CTweenDialog dialog(Doc.FrameCount(), from, to, Doc.SelectedCount(), this);
    // The ease's value is used as the index, so the box must list the eases in the order of TEase.
    dialog.cboEase->setCurrentIndex(int(ViewSettings.TweenEase)); // the ease chosen last
    if (!RunTweenDialog(dialog)) {
        return;
    }
    // Stored only once the dialog is accepted; cancelling keeps the earlier choice.
    ViewSettings.TweenEase = dialog.Ease();
    ViewSettings.Store();
    std::vector<std::size_t> sections = TweenSections(Doc);
    if (!dialog.SelectedOnly()) {
        sections.clear();
        for (std::size_t s = 0; s < Doc.SectionCount(); ++s) {
            sections.push_back(s);
        }
    }
    // Read back from the dialog, since from and to were only its starting values.
    const std::uint32_t a = dialog.From(), b = dialog.To();
    const TEase ease = dialog.Ease();
    RecordChange("Tween", [&] { return TweenRange(Doc, a, b, sections, ease); });
}

void CMainFrame::OnSetTransformNumber(TTransformNumber number, double value) {
    RecordChange(NumberUndoTexts[int(number)],
                 [&] { return SetTransformNumber(Doc, number, value); });
}

void CMainFrame::OnCopyPoses() {
    const std::optional<TPoses> poses = CopySelectedPoses(Doc);
    if (!poses) {
        return;
    }
    const std::vector<std::uint8_t> bytes = SerialisePoses(*poses);
    // Carries the poses twice: as bytes under PoseMime, the one format OnPastePoses reads, and as
    // text for other programs. The clipboard takes ownership in setMimeData, so the object must
    // not be deleted here.
    auto* data = new QMimeData;
    data->setData(PoseMime,
                  QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    data->setText(QString::fromLatin1(PosesAsText(*poses, Doc.Animation(), Doc.SelectedFrames())));
    QApplication::clipboard()->setMimeData(data);
    statusBar()->showMessage(QString("Copied %1 section(s) in %2 frame(s)")
                                 .arg(poses->Sections.size())
                                 .arg(poses->Frames),
                             4000);
}

void CMainFrame::OnPastePoses() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // Checked again here because the clipboard may have changed since the command was last
    // enabled.
    if (!data || !data->hasFormat(PoseMime) || !Doc.HasSections()) {
        return;
    }
    const QByteArray bytes = data->data(PoseMime);
    const std::optional<TPoses> poses = ParsePoses(
        reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
    // The right format name does not mean the bytes can be parsed. This returns before
    // RecordChange, so the document and its history stay as they are.
    if (!poses) {
        statusBar()->showMessage("The clipboard does not hold poses this program can read.", 5000);
        return;
    }
    // Declared outside the closure, which can return only Changed, so that the error text is still
    // there to show afterwards.
    TPasteResult result;
    RecordChange("Paste pose", [&] {
        result = PasteIntoSelectedFrames(Doc, *poses);
        return result.Changed;
    });
    if (!result.Error.empty()) {
        statusBar()->showMessage(QString::fromStdString(result.Error), 6000);
    }
}

// Looks at the format alone, as this runs at each state update; the bytes are parsed when Paste is
// chosen.
bool CMainFrame::PosesToPaste() const {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return Doc.HasSections() && Doc.FrameCount() != 0 && data && data->hasFormat(PoseMime);
}

} // namespace quolm
