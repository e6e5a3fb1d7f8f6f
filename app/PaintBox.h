#pragma once
// A paint box: a canvas widget whose painting and mouse are callbacks the window sets; each runs
// guarded, so a failed edit is reported and the window goes on.

#include <functional>

#include "platform/qt/CanvasWidget.h"

namespace quolm {

class TPaintBox : public TCanvasWidget {
    Q_OBJECT
public:
    explicit TPaintBox(const QString& name, QWidget* parent = nullptr);

    // Called to paint the canvas, sized to the widget, before it is shown.
    std::function<void(TPaintBox&, TCanvas&)> OnPaint;
    std::function<void(TPaintBox&, QMouseEvent&)> OnMouseDown;
    std::function<void(TPaintBox&, QMouseEvent&)> OnMouseMove;
    std::function<void(TPaintBox&, QMouseEvent&)> OnMouseUp;
    std::function<void(TPaintBox&, QWheelEvent&)> OnWheel;
    std::function<void(TPaintBox&)> OnLeave;

protected:
    void PaintCanvas(TCanvas& canvas) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

} // namespace quolm
