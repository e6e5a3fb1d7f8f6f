#pragma once
// One animation view: a widget over THvaViewState that forwards its mouse, wheel, focus and
// context-menu events there and blits the window canvas the state paints. The four panes are
// this class with different starting orientations.

#include <memory>

#include "animation/HvaViewState.h"
#include "platform/qt/CanvasWidget.h"

class QMenu;

namespace quolm {

class CHVAViews;

class CHVAViewBase : public TCanvasWidget {
    Q_OBJECT
public:
    CHVAViewBase(CHVAViews& views, THvaPane pane, const QString& name, QWidget* parent = nullptr);

    THvaViewState& State() { return View; }
    const THvaViewState& State() const { return View; }

    // The view commands: each redraws the Picture and repaints when it changed the view.
    void SetDirection(THvaDirection direction);
    void Turn(THvaTurn turn);
    void SetZoom(int zoom);
    void ZoomIn();
    void ZoomOut();
    void ToggleGrid();
    // Zoom and pan that show the whole animation (View > Zoom > Fit, View > Fit All); the view
    // stays fitted when it is resized until the user zooms, pans or turns it.
    void Fit();
    bool Fitted() const { return KeepFitted; }
    // Draws the Picture anew from the document and repaints.
    void Redraw();
    // The cross over the view in the edit modes, the usual cursor in selection mode.
    void SyncCursor(int editMode);

    // "View from", "Zoom", "Frame" and "Rotate view", as the right button shows them.
    std::unique_ptr<QMenu> CreateContextMenu();

protected:
    // The window as the next paint shows it.
    void PaintCanvas(TCanvas& canvas) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ChangedZoom(bool changed);
    // The Picture as large as the window; drawn again when it grew or shrank.
    void FitPicture();

    CHVAViews& Views;
    THvaViewState View;
    bool KeepFitted = false;
    int DragMode = 0;     // the edit mode the running drag started in
    bool Panning = false; // the middle button pans
    QPoint PanFrom;
};

// The panes, named as the document-view framework names them.
class CHVAView : public CHVAViewBase {
public:
    CHVAView(CHVAViews& views, QWidget* parent)
        : CHVAViewBase(views, THvaPane::Oblique, "hvaView", parent) {}
};
class CHVAYZView : public CHVAViewBase {
public:
    CHVAYZView(CHVAViews& views, QWidget* parent)
        : CHVAViewBase(views, THvaPane::YZ, "hvaYZView", parent) {}
};
class CHVAXZView : public CHVAViewBase {
public:
    CHVAXZView(CHVAViews& views, QWidget* parent)
        : CHVAViewBase(views, THvaPane::XZ, "hvaXZView", parent) {}
};
class CHVAXYView : public CHVAViewBase {
public:
    CHVAXYView(CHVAViews& views, QWidget* parent)
        : CHVAViewBase(views, THvaPane::XY, "hvaXYView", parent) {}
};

} // namespace quolm
