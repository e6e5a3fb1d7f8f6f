/*
 * Each paint event sizes the canvas to the widget, has the subclass fill it and then draws it;
 * Render does all but the drawing.
 */
#include "platform/qt/CanvasWidget.h"

#include <QPainter>

#include "platform/qt/CanvasImage.h"

namespace quolm {

TCanvasWidget::TCanvasWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

const TCanvas& TCanvasWidget::Render() {
    Surface.SetSize(width(), height());
    PaintCanvas(Surface);
    return Surface;
}

void TCanvasWidget::paintEvent(QPaintEvent*) {
    Render();
    QPainter painter(this);
    painter.drawImage(0, 0, CanvasImage(Surface));
}

} // namespace quolm
