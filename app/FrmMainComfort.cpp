// What users of every editor expect besides the program's own commands: the desktop's standard
// keys as second shortcuts, the slice keys named, and the read-out.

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
#include "platform/qt/CommandTable.h"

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

    // + and - zoom the editing view, as do Ctrl and the same keys; no menu holds them.
    TCommandTable& c = *Table;
    const auto keyList = [](const QStringList& texts) {
        QList<QKeySequence> list;
        for (const QString& text : texts) {
            list.append(QKeySequence(text));
        }
        return list;
    };
    c.Add({"actZoomInEditing",
           "Zoom In",
           keyList({"+", "=", "Ctrl++", "Ctrl+="}),
           [this] { ViewNavigator->ZoomIn(0); },
           {},
           {}});
    c.Add({"actZoomOutEditing",
           "Zoom Out",
           keyList({"-", "Ctrl+-"}),
           [this] { ViewNavigator->ZoomOut(0); },
           {},
           {}});
    c.KeysOnly(this, {"actZoomInEditing", "actZoomOutEditing"});

    // The slice keys work anywhere in the window; the menu names them.
    const std::pair<char, const char*> keys[] = {
        {'X', "Next slice along X"}, {'x', "Previous slice along X"},
        {'Y', "Next slice along Y"}, {'y', "Previous slice along Y"},
        {'Z', "Next slice along Z"}, {'z', "Previous slice along Z"}};
    std::vector<std::string> sliceIds;
    for (const auto& [key, caption] : keys) {
        sliceIds.push_back(std::string("mnuSlice") + key);
        c.Add({sliceIds.back(),
               QString("%1\t%2").arg(caption).arg(QChar(key)),
               {},
               [this, key = key] { ViewNavigator->FormKeyPress(key); },
               {},
               {}});
    }
    QMenu* slices = mnuView->addMenu("&Slices");
    slices->setObjectName("mnuSlices");
    c.Fill(slices, sliceIds);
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
