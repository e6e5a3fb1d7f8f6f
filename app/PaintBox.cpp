#include "app/PaintBox.h"

#include "app/EventGuard.h"

#include <QMouseEvent>
#include <QWheelEvent>

namespace quolm {

TPaintBox::TPaintBox(const QString& name, QWidget* parent) : TCanvasWidget(parent) {
    setObjectName(name);
    setMinimumSize(1, 1);
    // A click in a view takes the keyboard from a field that had it, so that the editing keys
    // (Ctrl+Z, Delete, the slice keys) act on the views again.
    setFocusPolicy(Qt::ClickFocus);
}

void TPaintBox::PaintCanvas(TCanvas& canvas) {
    if (OnPaint) {
        RunGuarded([&] { OnPaint(*this, canvas); });
    }
}

void TPaintBox::mousePressEvent(QMouseEvent* event) {
    if (OnMouseDown) {
        RunGuarded([&] { OnMouseDown(*this, *event); });
    }
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event) {
    if (OnMouseMove) {
        RunGuarded([&] { OnMouseMove(*this, *event); });
    }
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* event) {
    if (OnMouseUp) {
        RunGuarded([&] { OnMouseUp(*this, *event); });
    }
}

void TPaintBox::wheelEvent(QWheelEvent* event) {
    if (OnWheel) {
        RunGuarded([&] { OnWheel(*this, *event); });
    } else {
        QWidget::wheelEvent(event);
    }
}

void TPaintBox::leaveEvent(QEvent* event) {
    if (OnLeave) {
        RunGuarded([&] { OnLeave(*this); });
    }
    QWidget::leaveEvent(event);
}

} // namespace quolm
