// The main window's commands as a table (id, text, keys, when enabled and checked, what runs),
// and the menus and tool bars built from it.

#include <QActionGroup>
#include <QApplication>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <algorithm>

#include "animeditor/MainFrame.h"
#include "animeditor/UndoKeys.h"

namespace quolm {
namespace {

// Registers the window's commands in Table under string ids, then builds the menus and tool bars
// by naming those ids. An entry's closures read Doc when they are called, so UpdateCommandStates
// can bring enabled states, check marks and the undo and redo texts up to date after a change. A
// command has to be added before Fill or Action names it, so CreateMenus must run before
// CreateToolBars. The item arrays feed both the registration and the filling, and their order is
// the order shown.
struct TCommandItem {
    const char* Name;
    const char* Text;
    TFrameCommand Command;
};

// An item added here is registered, put in Edit > Frame and given a tool-bar button by the code
// below; OnFrameCommand and FrameCommandEnabled must then handle its Command too.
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

// The ids of a table's items, in order.
template <class TItem, std::size_t N> std::vector<std::string> Names(const TItem (&items)[N]) {
    std::vector<std::string> names;
    for (const TItem& item : items) {
        names.push_back(item.Name);
    }
    return names;
}

// Plain string arrays need their own overloads because the template reads item.Name, which a const
// char* lacks. For lengths 4 and 3 the compiler prefers these to the template; a mode array of
// another length would pick the template and fail to compile until it gets an overload.
std::vector<std::string> Names(const char* const (&names)[4]) {
    return {std::begin(names), std::end(names)};
}
std::vector<std::string> Names(const char* const (&names)[3]) {
    return {std::begin(names), std::end(names)};
}

// The checkable items of `menu` as one exclusive group.
QActionGroup* Group(QObject* owner, QMenu* menu) {
    // The group takes whatever the menu holds at this moment, so Fill must come first and the menu
    // may hold nothing but the alternatives. A QActionGroup is exclusive by default: checking one
    // item unchecks the others. The owner deletes the group.
    auto* group = new QActionGroup(owner);
    for (QAction* item : menu->actions()) {
        group->addAction(item);
    }
    return group;
}

struct TStepItem {
    const char* Name;
    const char* Text;
    TFrameStep Step;
    QKeySequence Shortcut;
};

// The ids serve both View > Frame and the navigation tool bar. The keys are unmodified here;
// CreateViewMenu uses Shift with Home and End for extending the selection.
const TStepItem StepItems[] = {
    {"firstFrame", "&First", TFrameStep::First, QKeySequence(Qt::Key_Home)},
    {"previousFrame", "&Previous", TFrameStep::Previous, QKeySequence(Qt::Key_PageUp)},
    {"nextFrame", "&Next", TFrameStep::Next, QKeySequence(Qt::Key_PageDown)},
    {"lastFrame", "&Last", TFrameStep::Last, QKeySequence(Qt::Key_End)},
};

// The position in this array is the numeric value of the TEditMode it stands for, since
// CreateEditMenu casts the index. Names and texts must keep that order and the same length, and
// the loop there counts to 4.
const char* const EditModeNames[] = {"modeSelection", "modeTranslation", "modeRotation",
                                     "modeCenterRotation"};
const char* const EditModeTexts[] = {"&Selection", "&Translation", "&Rotation", "&Center Rotation"};
// Indexed by the value of TApplyMode in the same way, with a loop that counts to 3.
const char* const ApplyModeNames[] = {"applyCurrent", "applyAll", "applyFollowing"};
const char* const ApplyModeTexts[] = {"&Current frame", "&All frames", "&Following frames"};

} // namespace

// The order of these calls is the order of the menus in the menu bar.
void CMainFrame::CreateMenus() {
    CreateFileMenu();
    CreateEditMenu();
    CreateViewMenu();
}

void CMainFrame::CreateFileMenu() {
    const bool full = Build == TBuild::Full;
    // Shared by Save and Save As: both are enabled while the document has a model. It is asked
    // again at each state update, so nothing has to be passed on when a model is loaded.
    const auto open = [this] { return Doc.Model() != nullptr; };
    Table.Add(
        {"fileNew", "&New...", {QKeySequence(QKeySequence::New)}, [this] { OnFileNew(); }, {}, {}});
    Table.Add({"fileOpen",
               "&Open...",
               {QKeySequence(QKeySequence::Open)},
               [this] { OnFileOpen(); },
               {},
               {}});
    Table.Add({"fileSave",
               "&Save",
               {QKeySequence(QKeySequence::Save)},
               [this] { OnFileSave(); },
               open,
               {}});
    Table.Add(
        {"fileExit", "E&xit", {QKeySequence(QKeySequence::Quit)}, [this] { close(); }, {}, {}});
    mnuFile = menuBar()->addMenu("&File");
    if (full) {
        // Registered in the full build alone, so the lite build has no action with this id to look
        // up.
        Table.Add({"fileSaveAs",
                   "Save &As...",
                   {QKeySequence(QKeySequence::SaveAs)},
                   [this] { OnFileSaveAs(); },
                   open,
                   {}});
        // The menu is filled in steps because the Recent Files submenu is not a command of the
        // table. The full build ends up with New, Open, Save, Save As, a separator, Recent Files,
        // a separator and Exit; the lite build with Save, a separator and Exit.
        Table.Fill(mnuFile, {"fileNew", "fileOpen", "fileSave", "fileSaveAs", "-"});
        mnuRecent = mnuFile->addMenu("Recent &Files");
        RebuildRecentMenu();
    } else {
        // The lite build's File menu holds only Save and Exit; the others keep their keys.
        Table.KeysOnly(this, {"fileNew", "fileOpen"});
        Table.Fill(mnuFile, {"fileSave"});
    }
    Table.Fill(mnuFile, {"-", "fileExit"});
}

// Must run again whenever the list of recent files changes. The lite build has no such submenu,
// and the call then does nothing.
void CMainFrame::RebuildRecentMenu() {
    if (!mnuRecent) {
        return;
    }
    mnuRecent->clear();
    const QStringList& files = RecentFiles.Files();
    for (int i = 0; i < files.size(); ++i) {
        // A copy, captured by value: the action outlives this loop, and the list may have changed
        // by the time it is triggered.
        const QString path = files[i];
        // The first file gets "&1 " and its path, so the digit is its mnemonic. The path is put in
        // last, so that a "%1" within it is not taken for a place to fill.
        QAction* item = mnuRecent->addAction(QString("&%1 %2").arg(i + 1).arg(path));
        connect(item, &QAction::triggered, this, [this, path] { OnOpenRecentFile(path); });
    }
    mnuRecent->setEnabled(!files.isEmpty());
}

void CMainFrame::CreateEditMenu() {
    // Ctrl+Y and the desktop's own redo keys, each once: a key given twice is ambiguous and
    // does nothing.
    QList<QKeySequence> redoKeys = {QKeySequence(Qt::CTRL | Qt::Key_Y)};
    // Where the desktop lists Ctrl+Y among its own redo keys, the check leaves the one already in
    // the list.
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Redo)) {
        if (!redoKeys.contains(key)) {
            redoKeys.append(key);
        }
    }
    QAction* undo = Table.Add({"editUndo",
                               "&Undo",
                               {QKeySequence(QKeySequence::Undo)},
                               [this] { OnUndo(); },
                               [this] { return Doc.CanUndo(); },
                               {}});
    QAction* redo = Table.Add({"editRedo",
                               "&Redo",
                               redoKeys,
                               [this] { OnRedo(); },
                               [this] { return Doc.CanRedo(); },
                               {}});
    // The keys undo the document from a text field too (a floating dock keeps the window's
    // shortcuts).
    new TUndoKeysFilter(this, {undo, redo});
    // Copy and Paste carry the selected sections' poses in the selected frames.
    Table.Add({"editCopy",
               "&Copy",
               {QKeySequence(QKeySequence::Copy)},
               [this] { OnCopyPoses(); },
               [this] { return Doc.SelectedCount() != 0 && Doc.FrameCount() != 0; },
               {}});
    // Whether this is enabled depends on the clipboard as well as on the document, so a clipboard
    // change has to update the command states too; CreateTimelineCommands connects that.
    Table.Add({"editPaste",
               "&Paste",
               {QKeySequence(QKeySequence::Paste)},
               [this] { OnPastePoses(); },
               [this] { return PosesToPaste(); },
               {}});
    // Registers one item of either array. Both go to the same handler and the same enabled test,
    // told apart by the TFrameCommand copied into the closures.
    const auto addFrameCommand = [this](const TCommandItem& item) {
        const TFrameCommand command = item.Command;
        Table.Add({item.Name,
                   item.Text,
                   {},
                   [this, command] { OnFrameCommand(command); },
                   [this, command] { return FrameCommandEnabled(Doc, command); },
                   {}});
    };
    std::for_each(std::begin(FrameItems), std::end(FrameItems), addFrameCommand);
    std::for_each(std::begin(SelectionItems), std::end(SelectionItems), addFrameCommand);
    const auto sections = [this] { return Doc.HasSections(); };
    // With m = 1 this adds "modeTranslation", which runs OnEditMode(TEditMode(1)) and shows as
    // checked while Doc.EditMode() equals 1. The check mark thus follows the document, not the
    // last click.
    for (int m = 0; m < 4; ++m) {
        Table.Add({EditModeNames[m],
                   EditModeTexts[m],
                   {},
                   [this, m] { OnEditMode(TEditMode(m)); },
                   sections,
                   [this, m] { return Doc.EditMode() == m; }});
    }
    for (int m = 0; m < 3; ++m) {
        Table.Add({ApplyModeNames[m],
                   ApplyModeTexts[m],
                   {},
                   [this, m] { OnApplyMode(TApplyMode(m)); },
                   sections,
                   [this, m] { return Doc.ApplyMode() == m; }});
    }

    // From here on the order of calls is the order of entries. CreateTimelineCommands appends to
    // the Frame submenu, and CreateKeyCommands adds its Key Frames submenu between Frame and
    // Selection, so moving either call moves its entries.
    QMenu* edit = menuBar()->addMenu("&Edit");
    Table.Fill(edit, {"editUndo", "editRedo", "-", "editCopy", "editPaste", "-"});
    QMenu* frame = edit->addMenu("&Frame");
    Table.Fill(frame, Names(FrameItems));
    CreateTimelineCommands(frame);
    CreateKeyCommands(edit);
    Table.Fill(edit->addMenu("&Selection"), Names(SelectionItems));
    QMenu* mode = edit->addMenu("&Mode");
    Table.Fill(mode, Names(EditModeNames));
    EditModeGroup = Group(this, mode);
    QMenu* apply = edit->addMenu("&Apply to frame");
    Table.Fill(apply, Names(ApplyModeNames));
    ApplyModeGroup = Group(this, apply);
}

void CMainFrame::CreateViewMenu() {
    for (const TStepItem& item : StepItems) {
        const TFrameStep step = item.Step;
        Table.Add({item.Name,
                   item.Text,
                   {item.Shortcut},
                   [this, step] { OnFrameStep(step); },
                   [this, step] { return FrameStepEnabled(Doc, step); },
                   {}});
    }
    // The range from the frame shown (or the range's start) to either end.
    const auto frames = [this] { return Doc.FrameCount() > 1; };
    Table.Add({"selectToFirst",
               "Select to F&irst",
               {QKeySequence(Qt::SHIFT | Qt::Key_Home)},
               [this] { Doc.ExtendFrameSelection(0); },
               frames,
               {}});
    Table.Add({"selectToLast",
               "Select to L&ast",
               {QKeySequence(Qt::SHIFT | Qt::Key_End)},
               [this] {
                   // With no frames there is no last index to extend to.
                   if (Doc.FrameCount() != 0) {
                       Doc.ExtendFrameSelection(Doc.FrameCount() - 1);
                   }
               },
               frames,
               {}});
    std::vector<std::string> colours;
    for (int k = 0; k < HouseColourCount; ++k) {
        // The ids "colour0", "colour1" and so on are collected as they are registered, so the
        // Colours submenu below lists exactly these.
        colours.push_back("colour" + std::to_string(k));
        Table.Add({colours.back(),
                   HouseColourName(k),
                   {},
                   [this, k] { OnHouseColour(k); },
                   [this] { return Doc.HasSections(); },
                   {}});
    }

    QMenu* view = mnuView = menuBar()->addMenu("&View");
    std::vector<std::string> steps = Names(StepItems);
    // Added to this copy of the names only; the navigation tool bar takes the step items without
    // the range commands.
    steps.insert(steps.end(), {"-", "selectToFirst", "selectToLast"});
    Table.Fill(view->addMenu("&Frame"), steps);
    Table.Fill(view->addMenu("&Colours"), colours);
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
    // The icon belongs to the action, so a button made from it later shows it. The actions on the
    // Frame and Mode bars get none here and appear as text.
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
    // QMainWindow's saveState and restoreState recognise a tool bar by its object name, so
    // changing one loses that bar's saved place.
    file->setObjectName("fileToolBar");
    if (Build == TBuild::Full) {
        Table.Fill(file, {"fileNew", "fileOpen"});
    }
    Table.Fill(file, {"fileSave", "editUndo", "editRedo"});
    QToolBar* steps = addToolBar("Frame navigation");
    steps->setObjectName("frameNavigationToolBar");
    Table.Fill(steps, Names(StepItems));
    CreateViewToolBar();
    // Puts the Frame and Mode bars on a new row.
    addToolBarBreak();
    QToolBar* frames = addToolBar("Frame");
    frames->setObjectName("frameToolBar");
    Table.Fill(frames, Names(FrameItems));
    Table.Fill(frames, Names(SelectionItems));
    QToolBar* modes = addToolBar("Mode");
    modes->setObjectName("modeToolBar");
    Table.Fill(modes, Names(EditModeNames));
}

void CMainFrame::UpdateCommandStates() {
    // Call this after any change that a command's enabled or checked state depends on. The texts
    // set below include the name of the step: one named "Tween" gives "&Undo Tween". ShowPlayState
    // looks up "playPause", so the View menu must exist before the first call.
    Table.UpdateStates();
    // The step names, as the history's own actions showed them.
    Action("editUndo")
        ->setText(Doc.CanUndo() ? "&Undo " + QString::fromStdString(Doc.UndoName()) : "&Undo");
    Action("editRedo")
        ->setText(Doc.CanRedo() ? "&Redo " + QString::fromStdString(Doc.RedoName()) : "&Redo");
    ShowPlayState();
}

} // namespace quolm
