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

namespace quolm {

namespace {

QAction* AddItem(QMenu* menu, const char* name, const QString& caption,
                 const QKeySequence& shortcut = {}) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
    }
    return action;
}

// An item whose command comes with a later part of the program: shown, not yet usable.
QAction* AddPending(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = AddItem(menu, name, caption);
    action->setEnabled(false);
    return action;
}

QMenu* AddMenu(QMenu* parent, const char* name, const QString& caption) {
    QMenu* menu = parent->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(QString(name) + "Item");
    return menu;
}

QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(QString(name) + "Item");
    return menu;
}

} // namespace

void TFrmMain::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("mnuMain");

    QMenu* file = AddMenu(bar, "mnuFile", "&File");
    connect(AddItem(file, "mnuNew", "&New"), &QAction::triggered, this, [this] { mnuNewClick(); });
    connect(AddItem(file, "mnuOpen", "&Open", QKeySequence("Ctrl+O")), &QAction::triggered, this,
            [this] { mnuOpenClick(); });
    mnuSave = AddItem(file, "mnuSave", "&Save", QKeySequence("Ctrl+S"));
    mnuSave->setEnabled(false);
    connect(mnuSave, &QAction::triggered, this, [this] { mnuSaveClick(); });
    mnuSaveAs = AddItem(file, "mnuSaveAs", "Save &As", QKeySequence("Ctrl+A"));
    connect(mnuSaveAs, &QAction::triggered, this, [this] { mnuSaveAsClick(); });
    mnuReopen = AddMenu(file, "mnuReopen", "&Reopen");
    file->addSeparator();
    connect(AddItem(file, "mnuExit", "E&xit"), &QAction::triggered, this,
            [this] { mnuExitClick(); });

    QMenu* edit = AddMenu(bar, "mnuEdit", "&Edit");
    mnuUndo = AddItem(edit, "mnuUndo", "&Undo", QKeySequence("Ctrl+Z"));
    connect(mnuUndo, &QAction::triggered, this, [this] { mnuUndoClick(); });
    mnuRedo = AddItem(edit, "mnuRedo", "&Redo", QKeySequence("Ctrl+Alt+Z"));
    connect(mnuRedo, &QAction::triggered, this, [this] { mnuRedoClick(); });
    SelectionCommands->BuildEditItems(edit);

    mnuView = AddMenu(bar, "mnuView", "&View");
    QMenu* viewMode = AddMenu(mnuView, "mnuDrawMode", "&View Mode");
    auto* modes = new QActionGroup(this);
    mnuViewModeFull = AddItem(viewMode, "mnuViewModeFull", "Full");
    mnuViewModeCrossSection = AddItem(viewMode, "mnuViewModeCrossSection", "Cross Section");
    mnuViewModeEmphasiseDepth = AddItem(viewMode, "mnuViewModeEmphasiseDepth", "Emphasise Depth");
    const std::pair<QAction*, TViewMode> modeItems[] = {
        {mnuViewModeFull, ModeFull},
        {mnuViewModeCrossSection, ModeCrossSection},
        {mnuViewModeEmphasiseDepth, ModeEmphasiseDepth}};
    for (const auto& [item, mode] : modeItems) {
        item->setCheckable(true);
        modes->addAction(item);
        connect(item, &QAction::triggered, this, [this, mode = mode] { mnuViewModeClick(mode); });
    }
    // Opening the submenu checks the current mode.
    connect(viewMode, &QMenu::aboutToShow, this, [this] {
        mnuViewModeFull->setChecked(Context.ViewMode == ModeFull);
        mnuViewModeCrossSection->setChecked(Context.ViewMode == ModeCrossSection);
        mnuViewModeEmphasiseDepth->setChecked(Context.ViewMode == ModeEmphasiseDepth);
    });
    QMenu* spectrum = AddMenu(mnuView, "mnuSpectrum", "&Spectrum");
    mnuSpectrumColours = AddItem(spectrum, "mnuSpectrumColours", "Colours");
    mnuSpectrumNormals = AddItem(spectrum, "mnuSpectrumNormals", "Normals");
    mnuSpectrumColours->setCheckable(true);
    mnuSpectrumNormals->setCheckable(true);
    connect(mnuSpectrumColours, &QAction::triggered, this,
            [this] { ColourPanel->SetSpectrum(ModeColours); });
    connect(mnuSpectrumNormals, &QAction::triggered, this,
            [this] { ColourPanel->SetSpectrum(ModeNormals); });
    connect(spectrum, &QMenu::aboutToShow, this, [this] {
        mnuSpectrumColours->setChecked(Context.Spectrum() == ModeColours);
        mnuSpectrumNormals->setChecked(Context.Spectrum() == ModeNormals);
    });
    mnuView->addSeparator();
    connect(AddItem(mnuView, "mnuZoomFitAll", "Zoom to &Fit All", QKeySequence(Qt::Key_F6)),
            &QAction::triggered, this, [this] { mnuZoomFitAllClick(); });
    connect(AddItem(mnuView, "mnuRefreshScreen", "Refresh &All", QKeySequence(Qt::Key_F5)),
            &QAction::triggered, this, [this] { mnuRefreshScreenClick(); });
    connect(AddItem(mnuView, "ShowMenuBar1", "Show Menu Bar"), &QAction::triggered, this,
            [this] { ToolBar1->show(); });

    mnuSection = AddMenu(bar, "mnuSection", "&Section");
    SectionCommands->BuildSectionMenu(mnuSection);

    mnuModel = AddMenu(bar, "mnuModel", "&Model");
    mnuModelHVA = AddItem(mnuModel, "mnuModelHVA", "HVA");
    mnuModelHVA->setEnabled(false);
    connect(mnuModelHVA, &QAction::triggered, this, [this] { mnuModelHVAClick(); });
    connect(AddItem(mnuModel, "mnuModelCheck", "&Check..."), &QAction::triggered, this,
            [this] { mnuModelCheckClick(); });
    QMenu* options = AddMenu(bar, "mnuOptions", "Options");
    AddPending(options, "mnuMainOptions", "Main Options");
    BuildSitesMenu(AddMenu(bar, "mnuSites", "&Sites"));
    QMenu* help = AddMenu(bar, "mnuHelp", "&Help");
    AboutHVAPlugin = AddItem(help, "AboutHVAPlugin", "About &HVA Plugin");
    AboutHVAPlugin->setVisible(false);
    connect(AboutHVAPlugin, &QAction::triggered, this, [this] { AboutHVAPluginClick(); });
    connect(AddItem(help, "mnuAbout", "&About Quolm"), &QAction::triggered, this,
            [this] { mnuAboutClick(); });
}

void TFrmMain::BuildToolBar() {
    ToolBar1 = addToolBar("Tools");
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setMovable(false);
    ToolBar1->setContextMenuPolicy(Qt::CustomContextMenu);
    auto item = [this](const char* name, const QString& caption, QStyle::StandardPixmap icon) {
        QAction* action = ToolBar1->addAction(caption);
        action->setObjectName(name);
        if (icon != QStyle::SP_CustomBase) {
            action->setIcon(style()->standardIcon(icon));
        }
        action->setToolTip(QString(caption).remove('&'));
        return action;
    };
    ToolBar1->addSeparator();
    connect(item("BarNew", "New", QStyle::SP_FileIcon), &QAction::triggered, this,
            [this] { mnuNewClick(); });
    connect(item("BarOpen", "Open", QStyle::SP_DialogOpenButton), &QAction::triggered, this,
            [this] { mnuOpenClick(); });
    BarSaveAs = item("BarSaveAs", "&Save", QStyle::SP_DialogSaveButton);
    BarSaveAs->setEnabled(false);
    connect(BarSaveAs, &QAction::triggered, this, [this] { mnuSaveClick(); });
    BarReopen = new QToolButton(ToolBar1);
    BarReopen->setObjectName("BarReopen");
    BarReopen->setText("Reopen");
    BarReopen->setToolTip("Reopen");
    BarReopen->setMenu(mnuReopen);
    BarReopen->setPopupMode(QToolButton::MenuButtonPopup);
    ToolBar1->addWidget(BarReopen);
    ToolBar1->addSeparator();
    mnuBarUndo = item("mnuBarUndo", "Undo", QStyle::SP_ArrowBack);
    connect(mnuBarUndo, &QAction::triggered, this, [this] { mnuUndoClick(); });
    mnuBarRedo = item("mnuBarRedo", "Redo", QStyle::SP_ArrowForward);
    connect(mnuBarRedo, &QAction::triggered, this, [this] { mnuRedoClick(); });
    ToolBar1->addSeparator();
    connect(item("ToolButton7", "Resize", QStyle::SP_CustomBase), &QAction::triggered, this,
            [this] { SectionCommands->mnuSectionResizeClick(); });
    connect(item("ToolButton3", "Clear", QStyle::SP_CustomBase), &QAction::triggered, this,
            [this] { SectionCommands->mnuSectionClearClick(); });
    ToolBar1->addSeparator();
    ToolButton5 = item("ToolButton5", "HVA", QStyle::SP_CustomBase);
    ToolButton5->setEnabled(false);
    connect(ToolButton5, &QAction::triggered, this, [this] { mnuModelHVAClick(); });
    ToolBar1->addSeparator();
    item("ToolButton9", "Main Options", QStyle::SP_CustomBase)->setEnabled(false);

    // The tool bar's pop-up hides it; View > Show Menu Bar brings it back.
    auto* barClose = new QMenu(this);
    barClose->setObjectName("BarClose");
    QAction* hide = barClose->addAction("Hide Bar");
    hide->setObjectName("mnuBarReopen");
    connect(hide, &QAction::triggered, ToolBar1, &QToolBar::hide);
    connect(ToolBar1, &QToolBar::customContextMenuRequested, this,
            [this, barClose](const QPoint& at) { barClose->popup(ToolBar1->mapToGlobal(at)); });
}

void TFrmMain::mnuModelCheckClick() {
    if (!CheckWindow) {
        CheckWindow = new TFrmCheck(Doc, Context.States, this);
    }
    CheckWindow->show();
    CheckWindow->raise();
    CheckWindow->CheckAgain();
}

void TFrmMain::mnuAboutClick() {
    TLoadFrm::ShowAbout(this);
}

} // namespace quolm
