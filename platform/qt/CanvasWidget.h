#pragma once
// A widget that paints every pixel itself into a canvas of its size, shown with one image
// copy; opaque, so Qt does not erase it first. The editors' paint boxes and views are these.

#include <QWidget>

#include "platform/Canvas.h"

namespace quolm {

class TCanvasWidget : public QWidget {
    Q_OBJECT
public:
    explicit TCanvasWidget(QWidget* parent = nullptr);

    // Paints the canvas now, as a paint event would, and returns it (tests read its pixels).
    const TCanvas& Render();
    const TCanvas& Canvas() const { return Surface; }

protected:
    // Fills the canvas, already sized to the widget.
    virtual void PaintCanvas(TCanvas& canvas) = 0;
    void paintEvent(QPaintEvent* event) override;

private:
    TCanvas Surface;
};

} // namespace quolm
