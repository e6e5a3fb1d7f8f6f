// The menus and tool bars of the main window, and the rules that enable their items.

#include <QApplication>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

#include "animeditor/MainFrame.h"
#include "animeditor/UndoKeys.h"

namespace quolm {
namespace {

struct TCommandItem {
    const char* Name;
    const char* Text;
    TFrameCommand Command;
};

constexpr TCommandItem FrameItems[] = {
    {"insertBefore", "Insert &before position", TFrameCommand::InsertBefore},
    {"insertAfter", "Insert &after position", TFrameCommand::InsertAfter},
    {"deletePosition", "&Delete position", TFrameCommand::Delete},
};
constexpr TCommandItem SelectionItems[] = {
    {"copyPrevious", "Copy &previous", TFrameCommand::CopyPrevious},
    {"copyNext", "Copy &next", TFrameCommand::CopyNext},
    {"inbetween", "&Inbetween", TFrameCommand::Inbetween},
    {"sameInAllFrames", "&Same in all frames", TFrameCommand::SameInAllFrames},
};

struct TStepItem {
    const char* Name;
    const char* Text;
    TFrameStep Step;
    QKeySequence Shortcut;
};

const TStepItem StepItems[] = {
    {"firstFrame", "&First", TFrameStep::First, QKeySequence(Qt::Key_Home)},
    {"previousFrame", "&Previous", TFrameStep::Previous, QKeySequence(Qt::Key_PageUp)},
    {"nextFrame", "&Next", TFrameStep::Next, QKeySequence(Qt::Key_PageDown)},
    {"lastFrame", "&Last", TFrameStep::Last, QKeySequence(Qt::Key_End)},
};

const char* const EditModeNames[] = {"modeSelection", "modeTranslation", "modeRotation",
                                     "modeCenterRotation"};
const char* const EditModeTexts[] = {"&Selection", "&Translation", "&Rotation", "&Center Rotation"};
const char* const ApplyModeNames[] = {"applyCurrent", "applyAll", "applyFollowing"};
const char* const ApplyModeTexts[] = {"&Current frame", "&All frames", "&Following frames"};

} // namespace

QAction* CMainFrame::AddAction(QMenu* menu, const std::string& name, const QString& text,
                               const QKeySequence& shortcut, std::function<void()> handler) {
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromStdString(name));
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    if (menu) {
        menu->addAction(action);
    } else {
        addAction(action); // reachable by its shortcut only
    }
    Actions[name] = action;
    return action;
}

QAction* CMainFrame::Action(const std::string& name) const {
    const auto found = Actions.find(name);
    return found == Actions.end() ? nullptr : found->second;
}

void CMainFrame::CreateMenus() {
    CreateFileMenu();
    CreateEditMenu();
    CreateViewMenu();
}

void CMainFrame::CreateFileMenu() {
    mnuFile = menuBar()->addMenu("&File");
    const bool full = Build == TBuild::Full;
    AddAction(full ? mnuFile : nullptr, "fileNew", "&New...", QKeySequence::New,
              [this] { OnFileNew(); });
    AddAction(full ? mnuFile : nullptr, "fileOpen", "&Open...", QKeySequence::Open,
              [this] { OnFileOpen(); });
    AddAction(mnuFile, "fileSave", "&Save", QKeySequence::Save, [this] { OnFileSave(); });
    if (full) {
        AddAction(mnuFile, "fileSaveAs", "Save &As...", QKeySequence::SaveAs,
                  [this] { OnFileSaveAs(); });
        mnuFile->addSeparator();
        mnuRecent = mnuFile->addMenu("Recent &Files");
        RebuildRecentMenu();
    }
    mnuFile->addSeparator();
    AddAction(mnuFile, "fileExit", "E&xit", QKeySequence::Quit, [this] { close(); });
}

void CMainFrame::RebuildRecentMenu() {
    if (!mnuRecent) {
        return;
    }
    mnuRecent->clear();
    const QStringList& files = RecentFiles.Files();
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        QAction* item = mnuRecent->addAction(QString("&%1 %2").arg(i + 1).arg(path));
        connect(item, &QAction::triggered, this, [this, path] { OnOpenRecentFile(path); });
    }
    mnuRecent->setEnabled(!files.isEmpty());
}

void CMainFrame::CreateEditMenu() {
    QMenu* edit = menuBar()->addMenu("&Edit");
    QAction* undo =
        AddAction(nullptr, "editUndo", "&Undo", QKeySequence::Undo, [this] { OnUndo(); });
    QAction* redo = AddAction(nullptr, "editRedo", "&Redo", QKeySequence(), [this] { OnRedo(); });
    removeAction(undo); // the menu holds them
    removeAction(redo);
    // Ctrl+Y and the desktop's own redo keys, each once: a key given twice is ambiguous and
    // does nothing.
    QList<QKeySequence> redoKeys = {QKeySequence(Qt::CTRL | Qt::Key_Y)};
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Redo)) {
        if (!redoKeys.contains(key)) {
            redoKeys.append(key);
        }
    }
    redo->setShortcuts(redoKeys);
    // The keys undo the document from a text field too (a floating dock keeps the window's
    // shortcuts).
    new TUndoKeysFilter(this, {undo, redo});
    edit->addAction(undo);
    edit->addAction(redo);
    Actions["editUndo"] = undo;
    Actions["editRedo"] = redo;
    edit->addSeparator();
    // Copy and Paste carry the selected sections' poses in the selected frames.
    AddAction(edit, "editCopy", "&Copy", QKeySequence::Copy, [this] { OnCopyPoses(); });
    AddAction(edit, "editPaste", "&Paste", QKeySequence::Paste, [this] { OnPastePoses(); });
    edit->addSeparator();

    QMenu* frame = edit->addMenu("&Frame");
    for (const TCommandItem& item : FrameItems) {
        const TFrameCommand command = item.Command;
        AddAction(frame, item.Name, item.Text, QKeySequence(),
                  [this, command] { OnFrameCommand(command); });
    }
    CreateTimelineCommands(frame);
    CreateKeyCommands(edit);
    QMenu* selection = edit->addMenu("&Selection");
    for (const TCommandItem& item : SelectionItems) {
        const TFrameCommand command = item.Command;
        AddAction(selection, item.Name, item.Text, QKeySequence(),
                  [this, command] { OnFrameCommand(command); });
    }

    QMenu* mode = edit->addMenu("&Mode");
    EditModeGroup = new QActionGroup(this);
    for (int m = 0; m < 4; ++m) {
        QAction* a = AddAction(mode, EditModeNames[m], EditModeTexts[m], QKeySequence(),
                               [this, m] { OnEditMode(TEditMode(m)); });
        a->setCheckable(true);
        EditModeGroup->addAction(a);
    }
    QMenu* apply = edit->addMenu("&Apply to frame");
    ApplyModeGroup = new QActionGroup(this);
    for (int m = 0; m < 3; ++m) {
        QAction* a = AddAction(apply, ApplyModeNames[m], ApplyModeTexts[m], QKeySequence(),
                               [this, m] { OnApplyMode(TApplyMode(m)); });
        a->setCheckable(true);
        ApplyModeGroup->addAction(a);
    }
}

void CMainFrame::CreateViewMenu() {
    QMenu* view = mnuView = menuBar()->addMenu("&View");
    QMenu* frame = view->addMenu("&Frame");
    for (const TStepItem& item : StepItems) {
        const TFrameStep step = item.Step;
        AddAction(frame, item.Name, item.Text, item.Shortcut, [this, step] { OnFrameStep(step); });
    }
    // The range from the frame shown (or the range's start) to either end.
    frame->addSeparator();
    AddAction(frame, "selectToFirst", "Select to F&irst", QKeySequence(Qt::SHIFT | Qt::Key_Home),
              [this] { Doc.ExtendFrameSelection(0); });
    AddAction(frame, "selectToLast", "Select to L&ast", QKeySequence(Qt::SHIFT | Qt::Key_End),
              [this] {
                  if (Doc.FrameCount() != 0) {
                      Doc.ExtendFrameSelection(Doc.FrameCount() - 1);
                  }
              });
    QMenu* colours = view->addMenu("&Colours");
    for (int k = 0; k < HouseColourCount; ++k) {
        AddAction(colours, "colour" + std::to_string(k), HouseColourName(k), QKeySequence(),
                  [this, k] { OnHouseColour(k); });
    }
    CreateViewCommands(view);
    CreatePlaybackCommands(view);
}

namespace {
// Tool-bar buttons show the standard icons where there is one, the text elsewhere.
void SetIcon(QAction* action, QStyle::StandardPixmap pixmap) {
    action->setIcon(QApplication::style()->standardIcon(pixmap));
}
} // namespace

void CMainFrame::CreateToolBars() {
    SetIcon(Action("fileNew"), QStyle::SP_FileIcon);
    SetIcon(Action("fileOpen"), QStyle::SP_DialogOpenButton);
    SetIcon(Action("fileSave"), QStyle::SP_DialogSaveButton);
    SetIcon(Action("editUndo"), QStyle::SP_ArrowBack);
    SetIcon(Action("editRedo"), QStyle::SP_ArrowForward);
    SetIcon(Action("firstFrame"), QStyle::SP_MediaSkipBackward);
    SetIcon(Action("previousFrame"), QStyle::SP_MediaSeekBackward);
    SetIcon(Action("nextFrame"), QStyle::SP_MediaSeekForward);
    SetIcon(Action("lastFrame"), QStyle::SP_MediaSkipForward);
    QToolBar* file = addToolBar("File");
    file->setObjectName("fileToolBar");
    for (const char* name : {"fileNew", "fileOpen", "fileSave"}) {
        if (Build == TBuild::Full || std::string(name) == "fileSave") {
            file->addAction(Action(name));
        }
    }
    file->addAction(Action("editUndo"));
    file->addAction(Action("editRedo"));
    QToolBar* steps = addToolBar("Frame navigation");
    steps->setObjectName("frameNavigationToolBar");
    for (const TStepItem& item : StepItems) {
        steps->addAction(Action(item.Name));
    }
    CreateViewToolBar();
    addToolBarBreak();
    QToolBar* frames = addToolBar("Frame");
    frames->setObjectName("frameToolBar");
    for (const TCommandItem& item : FrameItems) {
        frames->addAction(Action(item.Name));
    }
    for (const TCommandItem& item : SelectionItems) {
        frames->addAction(Action(item.Name));
    }
    QToolBar* modes = addToolBar("Mode");
    modes->setObjectName("modeToolBar");
    for (const char* name : EditModeNames) {
        modes->addAction(Action(name));
    }
}

void CMainFrame::UpdateCommandStates() {
    for (const TCommandItem& item : FrameItems) {
        Action(item.Name)->setEnabled(FrameCommandEnabled(Doc, item.Command));
    }
    for (const TCommandItem& item : SelectionItems) {
        Action(item.Name)->setEnabled(FrameCommandEnabled(Doc, item.Command));
    }
    for (const TStepItem& item : StepItems) {
        Action(item.Name)->setEnabled(FrameStepEnabled(Doc, item.Step));
    }
    Action("selectToFirst")->setEnabled(Doc.FrameCount() > 1);
    Action("selectToLast")->setEnabled(Doc.FrameCount() > 1);
    const bool sections = Doc.HasSections();
    for (int m = 0; m < 4; ++m) {
        Action(EditModeNames[m])->setEnabled(sections);
        Action(EditModeNames[m])->setChecked(Doc.EditMode() == m);
    }
    for (int m = 0; m < 3; ++m) {
        Action(ApplyModeNames[m])->setEnabled(sections);
        Action(ApplyModeNames[m])->setChecked(Doc.ApplyMode() == m);
    }
    for (int k = 0; k < HouseColourCount; ++k) {
        Action("colour" + std::to_string(k))->setEnabled(sections);
    }
    UpdateViewCommandStates();
    UpdatePlaybackStates();
    UpdateTimelineStates();
    UpdateKeyStates();
    // The step names, as the history's own actions showed them.
    QAction* undo = Action("editUndo");
    undo->setEnabled(Doc.CanUndo());
    undo->setText(Doc.CanUndo() ? "&Undo " + QString::fromStdString(Doc.UndoName()) : "&Undo");
    QAction* redo = Action("editRedo");
    redo->setEnabled(Doc.CanRedo());
    redo->setText(Doc.CanRedo() ? "&Redo " + QString::fromStdString(Doc.RedoName()) : "&Redo");
    const bool open = Doc.Model() != nullptr;
    Action("fileSave")->setEnabled(open);
    if (QAction* saveAs = Action("fileSaveAs")) {
        saveAs->setEnabled(open);
    }
}

} // namespace quolm
