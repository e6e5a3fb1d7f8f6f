/*
 * Builds a flat button that its parent owns and deletes; with a null parent that falls to the
 * caller.
 */
#include "platform/qt/ToolButtons.h"

#include <QToolButton>

namespace quolm {

QToolButton* MakeToolButton(const char* name, const QString& text, const QString& hint,
                            QWidget* parent, const TToolButtonLook& look) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    button->setCheckable(look.Checkable);
    button->setAutoRaise(true);
    // Empty means either side is zero or less, as in a default QSize.
    if (!look.Size.isEmpty()) {
        button->setFixedSize(look.Size);
    }
    return button;
}

} // namespace quolm
