/*
 * Makes a styled label owned by its parent; the object name lets findChild and style sheets reach
 * it.
 */
#include "app/Captions.h"

#include <QLabel>

namespace quolm {

QLabel* CaptionBar(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAutoFillBackground(true);
    label->setStyleSheet("background-color: navy; color: yellow;");
    return label;
}

} // namespace quolm
