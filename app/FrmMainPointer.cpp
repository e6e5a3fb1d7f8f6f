// The mouse on the views beyond the tools: the wheel zooms (with Ctrl) or scrolls, the middle
// button or Space and a drag pans, and the read-out names the cell under the mouse.

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWheelEvent>

#include "app/FrmMain.h"
#include "app/PaintBox.h"
#include "views/ViewNavigation.h"

namespace quolm {

namespace {

// Qt reports a usual mouse wheel notch as an angle of 120.
constexpr int WheelNotch = 120;
constexpr int ScrollPixelsPerNotch = 40;

} // namespace

// Puts panning and the read-out around the mouse handlers the three views already have. Those must
// be set before this call: the old handler is copied and called from the new one, so one assigned
// later would replace the wrapper and lose panning in that view. A second call would wrap the
// wrappers.
void TFrmMain::ConnectViewPointer() {
    for (int v = 0; v < 3; ++v) {
        TPaintBox* box = ViewPaintBoxes[v];
        // Without tracking, Qt sends moves only while a button is down, and the read-out would
        // stand still.
        box->setMouseTracking(true);
        box->OnWheel = [this, v](TPaintBox&, QWheelEvent& e) { ViewWheel(v, e); };
        box->OnLeave = [this](TPaintBox&) {
            pnlReadout->clear();
            HoverValid = false;
            // No view is under the mouse now, so RefreshReadout leaves the cleared text alone.
            PointerView = -1;
        };
        auto down = box->OnMouseDown;
        box->OnMouseDown = [this, v, down](TPaintBox& b, QMouseEvent& e) {
            const bool pan =
                e.button() == Qt::MiddleButton || (e.button() == Qt::LeftButton && SpaceHeld);
            // A press that starts a pan is kept from the tool, so it does not draw.
            if (pan && ActiveSection() && IsEditable) {
                PanningView = v;
                PanFrom = e.pos();
                return;
            }
            if (down) {
                down(b, e);
            }
            ShowReadout(v, e.pos().x(), e.pos().y()); // the cell as the step left it
        };
        auto move = box->OnMouseMove;
        box->OnMouseMove = [this, v, move](TPaintBox& b, QMouseEvent& e) {
            if (PanningView == v) {
                PanView(v, e.pos() - PanFrom);
                // Each move pans by the distance since the last one. Going from x 100 to 104 to
                // 110 shifts the view by 4 and then by 6, not by 4 and then 10.
                PanFrom = e.pos();
                ShowReadout(v, e.pos().x(), e.pos().y()); // another cell is under the mouse
                return;
            }
            ShowReadout(v, e.pos().x(), e.pos().y());
            if (move) {
                move(b, e);
            }
        };
        auto up = box->OnMouseUp;
        box->OnMouseUp = [this, v, up](TPaintBox& b, QMouseEvent& e) {
            if (PanningView == v) {
                PanningView = -1;
                return;
            }
            if (up) {
                up(b, e);
            }
            ShowReadout(v, e.pos().x(), e.pos().y());
        };
    }
}

void TFrmMain::PanView(int v, const QPoint& by) {
    if (!ActiveSection() || !IsEditable) {
        return;
    }
    TViewInfo& info = ActiveSection()->ViewInfo[v];
    info.OffsetX += by.x();
    info.OffsetY += by.y();
    RepaintView(v);
}

// Ctrl zooms, Shift scrolls sideways and a plain turn scrolls up or down. Ctrl is tested first, so
// it wins when both keys are held.
void TFrmMain::ViewWheel(int v, QWheelEvent& e) {
    if (!ActiveSection() || !IsEditable) {
        return;
    }
    // The horizontal angle is used when there is no vertical one, as a wheel event may carry only
    // that.
    const int notches = e.angleDelta().y() != 0 ? e.angleDelta().y() : e.angleDelta().x();
    // Whole notches are counted, and a smaller turn still gives one step: 240 is 2 steps, 60 is 1
    // and -30 is -1.
    const int steps = notches / WheelNotch != 0 ? notches / WheelNotch : (notches > 0 ? 1 : -1);
    // An angle of 0 would have come out as -1 step above, so it must leave before steps is used.
    if (notches == 0) {
        return;
    }
    const QPoint at = e.position().toPoint();
    if (e.modifiers() & Qt::ControlModifier) {
        TViewInfo& info = ActiveSection()->ViewInfo[v];
        int cell = info.CellSize;
        // The cell size goes through ZoomedIn or ZoomedOut once per step, and the view is changed
        // once with the final size, about the mouse position.
        for (int i = 0; i < std::abs(steps); ++i) {
            cell = steps > 0 ? ZoomedIn(cell) : ZoomedOut(cell);
        }
        ZoomAbout(info, cell, at.x(), at.y());
        RepaintView(v);
    } else if (e.modifiers() & Qt::ShiftModifier) {
        PanView(v, QPoint(steps * ScrollPixelsPerNotch, 0));
    } else {
        PanView(v, QPoint(0, steps * ScrollPixelsPerNotch));
    }
    // The view has moved under a mouse that stands still, so another cell may now be there.
    ShowReadout(v, at.x(), at.y());
    e.accept();
}

// Reads the cell at the last known mouse position again, for when the section changes but the
// mouse does not move. The hover cell is left as it is.
void TFrmMain::RefreshReadout() {
    if (PointerView >= 0 && ActiveSection() && IsEditable) {
        pnlReadout->setText(QString::fromLatin1(
            CellReadout(*ActiveSection(), PointerView, PointerAt.x(), PointerAt.y()).c_str()));
    }
}

void TFrmMain::ShowReadout(int v, int px, int py) {
    PointerView = v;
    PointerAt = QPoint(px, py);
    // The hover cell counts only if this very position gives one, so it is dropped before any
    // return. Only view 0 sets it, and only on the grid.
    HoverValid = false;
    if (!ActiveSection() || !IsEditable) {
        pnlReadout->clear();
        return;
    }
    pnlReadout->setText(QString::fromLatin1(CellReadout(*ActiveSection(), v, px, py).c_str()));
    if (v == 0 && PixelOnGrid(*ActiveSection()->Views[0], ActiveSection()->ViewInfo[0], px, py)) {
        quolm::MouseToCell(*ActiveSection()->Views[0], ActiveSection()->ViewInfo[0], px, py,
                           Hover.X, Hover.Y, Hover.Z);
        HoverValid = true;
        // Between the two clicks of a rectangle, it follows the mouse.
        if (RectangleState == 1 && (ToolMode == ToolRectangle || ToolMode == ToolRectangleFilled)) {
            RepaintView(0);
        }
    }
}

bool TFrmMain::SpaceKeyEvent(QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // A held key sends repeated events, which may include releases; counting those would end a pan
    // while Space is still down.
    if (key->key() != Qt::Key_Space || key->isAutoRepeat()) {
        return false;
    }
    SpaceHeld = event->type() == QEvent::KeyPress;
    if (!SpaceHeld) {
        PanningView = -1;
    }
    return false; // Space still reaches the focused control
}

// Draws the rectangle that a second click would complete, on the canvas only; the section is not
// changed. It needs a first click, a valid hover cell and a rectangle tool.
void TFrmMain::PaintRectanglePreview(TCanvas& canvas) {
    if (!HoverValid || RectangleState != 1 ||
        (ToolMode != ToolRectangle && ToolMode != ToolRectangleFilled) || !ActiveSection()) {
        return;
    }
    const TVoxelView& view = *ActiveSection()->Views[0];
    const int axis = view.GetAxis();
    const int start[3] = {RectangleStart.X, RectangleStart.Y, RectangleStart.Z};
    const int hover[3] = {Hover.X, Hover.Y, Hover.Z};
    // GetAxis picks the coordinate that is constant in a slice. With axis 2, a start of (1, 2, 5)
    // and a hover of (4, 6, 5) share slice 5 and are drawn; a hover of (4, 6, 6) is not.
    if (start[axis] != hover[axis]) {
        return; // a rectangle lies in one slice
    }
    int c0, r0, c1, r1;
    CellOf(view, RectangleStart.X, RectangleStart.Y, RectangleStart.Z, c0, r0);
    CellOf(view, Hover.X, Hover.Y, Hover.Z, c1, r1);
    // The preview takes the colour of the active normal or the active colour, whichever the
    // spectrum is set to.
    const int entry = SpectrumMode == ModeNormals ? ColourNormalsBase + ActiveNormal : ActiveColour;
    PaintCellRectangle(canvas, ActiveSection()->ViewInfo[0], c0, r0, c1, r1, ColourTable[entry],
                       ToolMode == ToolRectangleFilled);
}

} // namespace quolm
