#pragma once
// A paint box: the widget paints every pixel itself into its canvas, which is shown with one
// image copy. Opaque, so Qt does not erase it first.

#include <QWidget>
#include <functional>

#include "platform/Canvas.h"

namespace quolm {

class TPaintBox : public QWidget {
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

    // Paints the canvas now, as a paint event would, and returns it (tests read its pixels).
    const TCanvas& Render();
    const TCanvas& Canvas() const { return Surface; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    TCanvas Surface;
};

} // namespace quolm
