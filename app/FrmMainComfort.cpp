// What users of every editor expect besides the program's own commands: the desktop's standard
// keys as second shortcuts, the slice keys named, Edit > Replace Colour, and the read-out.

#include <QAction>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include "app/FrmMain.h"
#include "app/ModelViewPanel.h"
#include "app/PaintBox.h"
#include "app/SectionCommands.h"
#include "app/SelectionCommands.h"
#include "app/SliceViews.h"
#include "app/ViewNavigator.h"

namespace quolm {

namespace {

// Keeps the command's own shortcut first and adds the second ones. They are fixed key
// sequences: the platform's standard keys differ from one desktop to the next.
void AddShortcuts(QAction* action, const QStringList& extra) {
    if (!action) {
        return;
    }
    QList<QKeySequence> keys = action->shortcuts();
    for (const QString& text : extra) {
        const QKeySequence key(text);
        if (!keys.contains(key)) {
            keys.append(key);
        }
    }
    action->setShortcuts(keys);
}

// A menu shows an item's first key only: an item of several shows them all.
void ShowEveryKey(QAction* action) {
    const QList<QKeySequence> keys = action->shortcuts();
    if (keys.size() < 2 || action->text().contains('\t')) {
        return;
    }
    QStringList names;
    for (const QKeySequence& key : keys) {
        names << key.toString(QKeySequence::NativeText);
    }
    const QString text = action->text();
    action->setIconText(QString(text).remove('&'));
    action->setText(text + '\t' + names.join(", "));
}

} // namespace

void TFrmMain::BuildComfort() {
    // A key list per command; the arrays outlive the loop, unlike nested initializer lists.
    static const QStringList second[][2] = {
        {{"mnuNew"}, {"Ctrl+N"}},  {{"mnuOpen"}, {"Ctrl+O"}},
        {{"mnuSave"}, {"Ctrl+S"}}, {{"mnuSaveAs"}, {"Ctrl+Shift+S"}},
        {{"mnuUndo"}, {"Ctrl+Z"}}, {{"mnuRedo"}, {"Ctrl+Y", "Ctrl+Shift+Z"}},
        {{"mnuExit"}, {"Ctrl+Q"}}};
    for (const auto& [name, keys] : second) {
        QAction* action = findChild<QAction*>(name.front());
        AddShortcuts(action, keys);
        if (action) {
            ShowEveryKey(action);
        }
    }

    // + and - zoom the editing view, as do Ctrl and the same keys.
    auto* zoomIn = new QAction("Zoom In", this);
    zoomIn->setObjectName("actZoomInEditing");
    AddShortcuts(zoomIn, {"+", "=", "Ctrl++", "Ctrl+="});
    connect(zoomIn, &QAction::triggered, this, [this] { ViewNavigator->ZoomIn(0); });
    auto* zoomOut = new QAction("Zoom Out", this);
    zoomOut->setObjectName("actZoomOutEditing");
    AddShortcuts(zoomOut, {"-", "Ctrl+-"});
    connect(zoomOut, &QAction::triggered, this, [this] { ViewNavigator->ZoomOut(0); });
    addAction(zoomIn);
    addAction(zoomOut);

    if (QMenu* edit = menuBar()->findChild<QMenu*>("mnuEdit")) {
        edit->addSeparator();
        QAction* replace = edit->addAction("Replace Colour...");
        replace->setObjectName("mnuReplaceColour");
        connect(replace, &QAction::triggered, this,
                [this] { SectionCommands->mnuReplaceColourClick(); });
    }

    // The slice keys work anywhere in the window; the menu names them.
    QMenu* slices = mnuView->addMenu("&Slices");
    slices->setObjectName("mnuSlices");
    const std::pair<char, const char*> keys[] = {
        {'X', "Next slice along X"}, {'x', "Previous slice along X"},
        {'Y', "Next slice along Y"}, {'y', "Previous slice along Y"},
        {'Z', "Next slice along Z"}, {'z', "Previous slice along Z"}};
    for (const auto& [key, caption] : keys) {
        QAction* item = slices->addAction(QString("%1\t%2").arg(caption).arg(QChar(key)));
        item->setObjectName(QString("mnuSlice%1").arg(QChar(key)));
        connect(item, &QAction::triggered, this,
                [this, key = key] { ViewNavigator->FormKeyPress(key); });
    }
    SliceViews->Box(0)->setToolTip(
        "Slices: x / X, y / Y, z / Z (lower case back, upper case on)\n"
        "Zoom: Ctrl + wheel, + and -; pan: middle button, or Space and drag");

    auto* readout = new QLabel(this);
    readout->setObjectName("pnlReadout");
    if (QWidget* bar = findChild<QWidget*>("pnlStatusbar")) {
        if (auto* layout = qobject_cast<QHBoxLayout*>(bar->layout())) {
            layout->insertWidget(2, readout);
            layout->insertWidget(3, SelectionCommands->Status());
            layout->insertWidget(4, ModelViewPanel->Status());
        }
    }
    ViewNavigator->Readout = readout;
}

} // namespace quolm
