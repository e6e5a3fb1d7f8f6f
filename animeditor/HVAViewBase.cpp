/*
 * Turns the Qt events of one pane into calls on its view state and repaints what the state draws.
 * Drawing has two stages: Redraw has the state draw its Picture from the owner's scene, and
 * PaintCanvas later paints the window from that state. A left drag runs from press through move to
 * release, and only the release hands a matrix to the owner, which records it on the document.
 * KeepFitted ties resizing to Fit until a zoom, pan or turn clears it.
 */
#include "animeditor/HVAViewBase.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>

#include "animeditor/HVAViews.h"

namespace quolm {

CHVAViewBase::CHVAViewBase(CHVAViews& views, THvaPane pane, const QString& name, QWidget* parent)
    : TCanvasWidget(parent), Views(views), View(pane) {
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(64, 64);
}

void CHVAViewBase::Redraw() {
    View.DrawPicture(Views.Scene());
    update();
}

void CHVAViewBase::SetDirection(THvaDirection direction) {
    KeepFitted = false;
    View.SetDirection(direction);
    Redraw();
}

void CHVAViewBase::Turn(THvaTurn turn) {
    KeepFitted = false;
    View.Turn(turn);
    Redraw();
}

// The zoom commands and the wheel all end here. A zoom call that reports no change, say at the end
// of its range, neither redraws nor ends the fitted state.
void CHVAViewBase::ChangedZoom(bool changed) {
    if (changed) {
        KeepFitted = false;
        Redraw();
        Views.ViewChanged(this);
    }
}

void CHVAViewBase::SetZoom(int zoom) {
    ChangedZoom(View.SetZoom(zoom));
}

void CHVAViewBase::ZoomIn() {
    ChangedZoom(View.ZoomIn());
}

void CHVAViewBase::ZoomOut() {
    ChangedZoom(View.ZoomOut());
}

void CHVAViewBase::ToggleGrid() {
    View.ToggleGrid();
    Redraw();
    Views.ViewChanged(this);
}

void CHVAViewBase::Fit() {
    // Set even if the fit below changes nothing, so that later resizes still fit the view.
    // ChangedZoom is not used here because it would clear the flag again.
    KeepFitted = true;
    FitPicture();
    if (View.Fit(Views.Scene(), width(), height())) {
        Redraw();
        Views.ViewChanged(this);
    }
}

void CHVAViewBase::FitPicture() {
    if (View.FitPictureTo(width(), height())) {
        Redraw();
    }
}

void CHVAViewBase::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (KeepFitted) {
        Fit();
    } else {
        FitPicture();
    }
}

void CHVAViewBase::SyncCursor(int editMode) {
    if (editMode != EditSelection) {
        setCursor(Qt::CrossCursor);
    } else {
        unsetCursor();
    }
}

void CHVAViewBase::PaintCanvas(TCanvas& canvas) {
    // The size may differ from the one the Picture was last drawn for, so it is matched before the
    // state paints.
    FitPicture();
    View.Paint(canvas, Views.Scene());
}

void CHVAViewBase::mousePressEvent(QMouseEvent* event) {
    Views.SetActive(this);
    Views.ViewPressed();
    // Panning and dragging exclude each other: a middle press is no pan while a drag runs, and a
    // left press starts nothing while panning. A move event therefore belongs to one of them.
    if (event->button() == Qt::MiddleButton && !View.Dragging) {
        Panning = true;
        PanFrom = event->position().toPoint();
        setCursor(Qt::ClosedHandCursor);
        return;
    }
    if (event->button() != Qt::LeftButton || View.Dragging || Panning) {
        return;
    }
    CHVADoc& doc = Views.Document();
    const QPoint p = event->position().toPoint();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const THvaScene scene = Views.Scene();
    if (doc.ClickSelects(ctrl)) {
        const int hit = View.SectionUnderMouse(scene, p.x(), p.y(), width(), height());
        // A negative hit means that no section lies under the mouse. It goes on as nullopt, since
        // a cast to size_t would turn it into a huge index.
        doc.ClickSelect(hit < 0 ? std::nullopt : std::optional<std::size_t>(hit), ctrl);
    } else {
        // The mode is held for the whole drag, so DragTo and EndDrag get the one BeginDrag got
        // even if the document's edit mode changes meanwhile.
        DragMode = doc.EditMode();
        View.BeginDrag(scene, DragMode, p.x(), p.y(), width(), height());
        update();
    }
    Views.ShowPosition(QString::fromStdString(View.PositionText(p.x(), p.y(), width(), height())));
}

void CHVAViewBase::mouseMoveEvent(QMouseEvent* event) {
    if (Panning) {
        const QPoint p = event->position().toPoint();
        View.Pan(p.x() - PanFrom.x(), p.y() - PanFrom.y());
        // Each move pans by the distance since the previous one: a press at x 100 followed by
        // moves to 110 and 125 pans by 10 and then 15.
        PanFrom = p;
        KeepFitted = false;
        Redraw();
        return;
    }
    if (!View.Dragging) {
        return;
    }
    const QPoint p = event->position().toPoint();
    Views.ShowPosition(
        QString::fromStdString(View.DragTo(DragMode, p.x(), p.y(), width(), height())));
    update();
}

void CHVAViewBase::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && Panning) {
        Panning = false;
        // Puts the edit mode's cursor back in place of the closed hand.
        SyncCursor(Views.Document().EditMode());
        return;
    }
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // Cleared before the drag test, because a press that only selected a section has shown a
    // position too.
    Views.ShowPosition({});
    if (!View.Dragging) {
        return;
    }
    const QPoint p = event->position().toPoint();
    // The drag is ended before the document is changed, as that change can redraw this very view
    // through the observer.
    const TMatrix t = View.EndDrag(DragMode, p.x(), p.y(), width(), height());
    update();
    Views.ApplyDrag(DragMode, t);
}

void CHVAViewBase::wheelEvent(QWheelEvent* event) {
    event->accept();
    ChangedZoom(View.Wheel(event->angleDelta().y()));
}

void CHVAViewBase::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    Views.SetActive(this);
    View.SetFocused(true);
    Redraw();
}

void CHVAViewBase::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    View.SetFocused(false);
    Redraw();
}

void CHVAViewBase::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    if (View.Dragging) {
        return;
    }
    Views.SetActive(this);
    const std::unique_ptr<QMenu> menu = CreateContextMenu();
    // exec returns once the menu has closed, so the local pointer keeps the menu alive long
    // enough.
    menu->exec(QCursor::pos());
}

} // namespace quolm
