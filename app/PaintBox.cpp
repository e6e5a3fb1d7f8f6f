#include "app/PaintBox.h"

#include "platform/qt/CanvasImage.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace quolm {

TPaintBox::TPaintBox(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(1, 1);
}

const TCanvas& TPaintBox::Render() {
    Surface.SetSize(width(), height());
    if (OnPaint) {
        OnPaint(*this, Surface);
    }
    return Surface;
}

void TPaintBox::paintEvent(QPaintEvent*) {
    Render();
    QPainter painter(this);
    painter.drawImage(0, 0, CanvasImage(Surface));
}

void TPaintBox::mousePressEvent(QMouseEvent* event) {
    if (OnMouseDown) {
        OnMouseDown(*this, *event);
    }
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event) {
    if (OnMouseMove) {
        OnMouseMove(*this, *event);
    }
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* event) {
    if (OnMouseUp) {
        OnMouseUp(*this, *event);
    }
}

void TPaintBox::wheelEvent(QWheelEvent* event) {
    if (OnWheel) {
        OnWheel(*this, *event);
    } else {
        QWidget::wheelEvent(event);
    }
}

void TPaintBox::leaveEvent(QEvent* event) {
    if (OnLeave) {
        OnLeave(*this);
    }
    QWidget::leaveEvent(event);
}

} // namespace quolm
