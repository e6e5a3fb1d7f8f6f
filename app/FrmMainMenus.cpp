// The main menu, the tool bar and its pop-up.

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "app/CheckWindow.h"
#include "app/ColourPanel.h"
#include "app/FrmMain.h"
#include "app/SectionCommands.h"
#include "app/SelectionCommands.h"
#include "app/Sites.h"
#include "app/forms/LoadForm.h"
#include "platform/qt/CommandTable.h"

namespace quolm {

namespace {

// Declares the window's commands in one table, then places them by name in the menus and on the
// tool bar. BuildMenus calls DeclareCommands before anything else, because Fill finds items by the
// ids given there; BuildToolBar runs afterwards on the same table and shares the Reopen menu.
// Actions that other methods enable, disable or hide are kept in members. The marks on the view
// mode and spectrum items are worked out from Context whenever UpdateStates runs, so Context stays
// the one place that holds the choice.
QMenu* AddMenu(QMenu* parent, const char* name, const QString& caption) {
    QMenu* menu = parent->addMenu(caption);
    menu->setObjectName(name);
    // The menu and the action that opens it need different names, since Commands registers actions
    // by name: the menu mnuFile has the action mnuFileItem.
    menu->menuAction()->setObjectName(QString(name) + "Item");
    return menu;
}

QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(QString(name) + "Item");
    return menu;
}

// Wraps one shortcut, written as text, in the list a command entry expects; an entry without a
// shortcut passes {} instead.
QList<QKeySequence> Keys(const char* keys) {
    return {QKeySequence(keys)};
}

} // namespace

// An entry holds the id, caption, shortcuts and handler, then two optional fields. The last, where
// given, answers whether the item is the one in use. The handlers read members through this only
// when they run, so they may name objects that do not exist yet: ToolBar1, for one, is made later
// by BuildToolBar.
void TFrmMain::DeclareCommands() {
    TCommandTable& c = *Table;
    c.Add({"mnuNew", "&New", {}, [this] { mnuNewClick(); }, {}, {}});
    c.Add({"mnuOpen", "&Open", Keys("Ctrl+O"), [this] { mnuOpenClick(); }, {}, {}});
    mnuSave = c.Add({"mnuSave", "&Save", Keys("Ctrl+S"), [this] { mnuSaveClick(); }, {}, {}});
    mnuSaveAs =
        c.Add({"mnuSaveAs", "Save &As", Keys("Ctrl+A"), [this] { mnuSaveAsClick(); }, {}, {}});
    c.Add({"mnuExit", "E&xit", {}, [this] { mnuExitClick(); }, {}, {}});
    mnuUndo = c.Add({"mnuUndo", "&Undo", Keys("Ctrl+Z"), [this] { mnuUndoClick(); }, {}, {}});
    mnuRedo = c.Add({"mnuRedo", "&Redo", Keys("Ctrl+Alt+Z"), [this] { mnuRedoClick(); }, {}, {}});
    // The arrays modes, modeTexts and modeItems run in parallel, so a new mode must go at the same
    // index in each. Index 1, for example, joins mnuViewModeCrossSection, ModeCrossSection and the
    // caption "Cross Section".
    const std::pair<const char*, TViewMode> modes[] = {
        {"mnuViewModeFull", ModeFull},
        {"mnuViewModeCrossSection", ModeCrossSection},
        {"mnuViewModeEmphasiseDepth", ModeEmphasiseDepth}};
    const QString modeTexts[] = {"Full", "Cross Section", "Emphasise Depth"};
    QAction* modeItems[3];
    for (int i = 0; i < 3; ++i) {
        // The handlers outlive this method and its local array, so each captures its own copy of
        // the mode.
        const TViewMode mode = modes[i].second;
        modeItems[i] = c.Add({modes[i].first,
                              modeTexts[i],
                              {},
                              [this, mode] { mnuViewModeClick(mode); },
                              {},
                              [this, mode] { return Context.ViewMode == mode; }});
    }
    mnuViewModeFull = modeItems[0];
    mnuViewModeCrossSection = modeItems[1];
    mnuViewModeEmphasiseDepth = modeItems[2];
    mnuSpectrumColours = c.Add({"mnuSpectrumColours",
                                "Colours",
                                {},
                                [this] { ColourPanel->SetSpectrum(ModeColours); },
                                {},
                                [this] { return Context.Spectrum() == ModeColours; }});
    mnuSpectrumNormals = c.Add({"mnuSpectrumNormals",
                                "Normals",
                                {},
                                [this] { ColourPanel->SetSpectrum(ModeNormals); },
                                {},
                                [this] { return Context.Spectrum() == ModeNormals; }});
    c.Add({"mnuZoomFitAll",
           "Zoom to &Fit All",
           {QKeySequence(Qt::Key_F6)},
           [this] { mnuZoomFitAllClick(); },
           {},
           {}});
    c.Add({"mnuRefreshScreen",
           "Refresh &All",
           {QKeySequence(Qt::Key_F5)},
           [this] { mnuRefreshScreenClick(); },
           {},
           {}});
    c.Add({"ShowMenuBar1", "Show Menu Bar", {}, [this] { ToolBar1->show(); }, {}, {}});
    mnuModelHVA = c.Add({"mnuModelHVA", "HVA", {}, [this] { mnuModelHVAClick(); }, {}, {}});
    c.Add({"mnuModelCheck", "&Check...", {}, [this] { mnuModelCheckClick(); }, {}, {}});
    // Usable once the settings are there (FormCreate).
    c.Add({"mnuMainOptions", "Main Options", {}, [this] { mnuOptionsClick(); }, {}, {}});
    AboutHVAPlugin = c.Add(
        {"AboutHVAPlugin", "About &HVA Plugin", {}, [this] { AboutHVAPluginClick(); }, {}, {}});
    c.Add({"mnuAbout", "&About Quolm", {}, [this] { mnuAboutClick(); }, {}, {}});
    c.Add({"mnuSectionEditHeader",
           "Edit header",
           {},
           [this] { butSectionEditHeaderClick(); },
           {},
           {}});
    // The parts' commands: the selection's, the Section menu's.
    SelectionCommands->DeclareCommands(c);
    // Both parts must exist by now, and their commands must be in the table before BuildMenus lets
    // them add their menu items.
    SectionCommands->DeclareCommands(c);

    // The tool bar's own items: the same commands, with icons.
    auto bar = [&](const char* id, const QString& caption, QStyle::StandardPixmap icon,
                   std::function<void()> run) {
        QAction* action = c.Add({id, caption, {}, std::move(run), {}, {}});
        // SP_CustomBase serves here as "no icon": Resize, Clear, HVA and Main Options pass it and
        // show their caption.
        if (icon != QStyle::SP_CustomBase) {
            action->setIcon(style()->standardIcon(icon));
        }
        // A tool tip shows its text as it stands, so the shortcut mark is taken out: "&Save"
        // becomes "Save".
        action->setToolTip(QString(caption).remove('&'));
        return action;
    };
    bar("BarNew", "New", QStyle::SP_FileIcon, [this] { mnuNewClick(); });
    bar("BarOpen", "Open", QStyle::SP_DialogOpenButton, [this] { mnuOpenClick(); });
    // Despite its id this button runs the plain Save. mnuSaveClick turns to Save As by itself when
    // the model has no file yet or its file has gone.
    BarSaveAs = bar("BarSaveAs", "&Save", QStyle::SP_DialogSaveButton, [this] { mnuSaveClick(); });
    // Undo and Redo on the bar are actions of their own, not the menu's, so UpdateUndoRedoButtons
    // has to set both pairs.
    mnuBarUndo = bar("mnuBarUndo", "Undo", QStyle::SP_ArrowBack, [this] { mnuUndoClick(); });
    mnuBarRedo = bar("mnuBarRedo", "Redo", QStyle::SP_ArrowForward, [this] { mnuRedoClick(); });
    bar("ToolButton7", "Resize", QStyle::SP_CustomBase,
        [this] { SectionCommands->mnuSectionResizeClick(); });
    bar("ToolButton3", "Clear", QStyle::SP_CustomBase,
        [this] { SectionCommands->mnuSectionClearClick(); });
    ToolButton5 = bar("ToolButton5", "HVA", QStyle::SP_CustomBase, [this] { mnuModelHVAClick(); });
    bar("ToolButton9", "Main Options", QStyle::SP_CustomBase, [this] { mnuOptionsClick(); });
    // What waits for a model, the plug-in or the settings starts disabled.
    for (QAction* waiting : {mnuSave, BarSaveAs, mnuModelHVA, ToolButton5,
                             c.Action("mnuMainOptions"), c.Action("ToolButton9")}) {
        // This loop has to follow all the declarations above, because it uses the stored pointers
        // and looks two actions up by id. OpenFile and NewVoxel enable mnuSave and BarSaveAs
        // together once there is a model.
        waiting->setEnabled(false);
    }
    // Brings the marks in line with Context at the start, before a submenu has been opened.
    Table->UpdateStates();
}

TCommandTable& TFrmMain::Commands() {
    // The parts' own items join the table under their names.
    for (QAction* action : findChildren<QAction*>()) {
        // The search covers all descendants, so actions inside pop-up menus, such as Close1 and
        // mnuBarReopen, are found too. It is repeated on each call and so picks up actions created
        // since the last one.
        Table->Adopt(action);
    }
    return *Table;
}

void TFrmMain::BuildMenus() {
    DeclareCommands();
    const TCommandTable& c = *Table;
    QMenuBar* bar = menuBar();
    bar->setObjectName("mnuMain");

    QMenu* file = AddMenu(bar, "mnuFile", "&File");
    c.Fill(file, {"mnuNew", "mnuOpen", "mnuSave", "mnuSaveAs"});
    // Items are appended in call order, which is why the Fill list is split: Reopen lands between
    // Save As and the separator before Exit.
    mnuReopen = AddMenu(file, "mnuReopen", "&Reopen");
    c.Fill(file, {"-", "mnuExit"});

    QMenu* edit = AddMenu(bar, "mnuEdit", "&Edit");
    c.Fill(edit, {"mnuUndo", "mnuRedo"});
    SelectionCommands->BuildEditItems(edit);
    c.Fill(edit, {"-", "mnuReplaceColour"});

    // The View, Section and Model menus are kept in members because SetIsEditable switches each of
    // them off as a whole; File and Edit stay usable without a model.
    mnuView = AddMenu(bar, "mnuView", "&View");
    QMenu* viewMode = AddMenu(mnuView, "mnuDrawMode", "&View Mode");
    c.Fill(viewMode, {"mnuViewModeFull", "mnuViewModeCrossSection", "mnuViewModeEmphasiseDepth"});
    // The group is exclusive by default, so marking one view mode clears the other two. It takes
    // whatever the submenu holds at this point, so an unrelated item should be added only after
    // the loop.
    auto* modes = new QActionGroup(this);
    for (QAction* item : viewMode->actions()) {
        modes->addAction(item);
    }
    QMenu* spectrum = AddMenu(mnuView, "mnuSpectrum", "&Spectrum");
    c.Fill(spectrum, {"mnuSpectrumColours", "mnuSpectrumNormals"});
    // Opening a submenu checks what is in use.
    for (QMenu* menu : {viewMode, spectrum}) {
        // The signal comes just before the submenu appears, so a mode changed by some other route
        // is still marked correctly when the user sees it.
        connect(menu, &QMenu::aboutToShow, this, [this] { Table->UpdateStates(); });
    }
    c.Fill(mnuView, {"-", "mnuZoomFitAll", "mnuRefreshScreen", "ShowMenuBar1"});

    mnuSection = AddMenu(bar, "mnuSection", "&Section");
    SectionCommands->BuildSectionMenu(mnuSection);
    c.Fill(mnuSection, {"-", "mnuSectionEditHeader"});

    mnuModel = AddMenu(bar, "mnuModel", "&Model");
    c.Fill(mnuModel, {"mnuModelHVA", "mnuModelCheck"});
    c.Fill(AddMenu(bar, "mnuOptions", "Options"), {"mnuMainOptions"});
    BuildSitesMenu(AddMenu(bar, "mnuSites", "&Sites"));
    QMenu* help = AddMenu(bar, "mnuHelp", "&Help");
    c.Fill(help, {"AboutHVAPlugin", "mnuAbout"});
    // The item keeps its place above About Quolm and only needs to be made visible again.
    AboutHVAPlugin->setVisible(false);
}

void TFrmMain::BuildToolBar() {
    ToolBar1 = addToolBar("Tools");
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setMovable(false);
    // With this policy a right click raises the signal connected below, instead of reaching the
    // main window's own menu of tool bars.
    ToolBar1->setContextMenuPolicy(Qt::CustomContextMenu);
    const TCommandTable& c = *Table;
    c.Fill(ToolBar1, {"-", "BarNew", "BarOpen", "BarSaveAs"});
    BarReopen = new QToolButton(ToolBar1);
    BarReopen->setObjectName("BarReopen");
    BarReopen->setText("Reopen");
    BarReopen->setToolTip("Reopen");
    // The button and File > Reopen share one menu object, so filling it once serves both.
    // BuildMenus must have created it by now.
    BarReopen->setMenu(mnuReopen);
    BarReopen->setPopupMode(QToolButton::MenuButtonPopup);
    ToolBar1->addWidget(BarReopen);
    c.Fill(ToolBar1, {"-", "mnuBarUndo", "mnuBarRedo", "-", "ToolButton7", "ToolButton3", "-",
                      "ToolButton5", "-", "ToolButton9"});

    // The tool bar's pop-up hides it; View > Show Menu Bar brings it back.
    auto* barClose = new QMenu(this);
    barClose->setObjectName("BarClose");
    QAction* hide = barClose->addAction("Hide Bar");
    hide->setObjectName("mnuBarReopen");
    // Hiding keeps the tool bar and its items alive, which lets ShowMenuBar1 bring it back with a
    // plain show. The action hides the bar although its id is mnuBarReopen.
    connect(hide, &QAction::triggered, ToolBar1, &QToolBar::hide);
    connect(ToolBar1, &QToolBar::customContextMenuRequested, this,
            [this, barClose](const QPoint& at) { barClose->popup(ToolBar1->mapToGlobal(at)); });
}

void TFrmMain::mnuModelCheckClick() {
    // The window is created at the first use and then kept. Its parent is the main window, which
    // deletes it on closing.
    if (!CheckWindow) {
        CheckWindow = new TFrmCheck(Doc, Context.States, this);
    }
    CheckWindow->show();
    // An open check window may lie behind others, where show alone changes nothing.
    CheckWindow->raise();
    // The check is repeated at every click, so a reused window does not go on showing the results
    // of an earlier state of the model.
    CheckWindow->CheckAgain();
}

void TFrmMain::mnuAboutClick() {
    // The About box comes from TLoadFrm, the same form that FormShow uses as the splash.
    TLoadFrm::ShowAbout(this);
}

} // namespace quolm
