#include "animeditor/UndoKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace quolm {

TUndoKeysFilter::TUndoKeysFilter(QWidget* window, QList<QAction*> actions)
    : QObject(window), Window(window), Actions(std::move(actions)) {
    qApp->installEventFilter(this);
}

bool TUndoKeysFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) {
        return false;
    }
    // Any widget of the window that would keep the keys: a text field, a spin box (which hands
    // them to its field itself), those of a floating dock among them.
    if (!watched->isWidgetType()) {
        return false;
    }
    const QObject* owner = watched;
    while (owner && owner != Window) {
        owner = owner->parent();
    }
    if (!owner) {
        return false;
    }
    const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
    for (const QAction* action : Actions) {
        if (action->isEnabled() && action->shortcuts().contains(pressed)) {
            // Not the field's: the shortcut goes to the window's action.
            event->ignore();
            return true;
        }
    }
    return false;
}

} // namespace quolm
