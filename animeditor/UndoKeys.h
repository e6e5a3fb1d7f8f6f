#pragma once
// Undo and redo from every field of the window: a text field (a typed number, a section's new
// name, the playback speed) would keep Ctrl+Z and Ctrl+Y for its own text. This filter hands
// those keys to the window's Undo and Redo instead, so that they undo the document's changes
// wherever the focus is.

#include <QList>
#include <QObject>

class QAction;
class QWidget;

namespace quolm {

class TUndoKeysFilter : public QObject {
public:
    // Watches the widgets of `window` and its docks, floating ones too, for the shortcuts of
    // `actions` while those are enabled.
    TUndoKeysFilter(QWidget* window, QList<QAction*> actions);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* Window;
    QList<QAction*> Actions;
};

} // namespace quolm
