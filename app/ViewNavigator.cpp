/*
 * Turns context menus, the wheel, keys and the pointer's position into zooming, panning, turning
 * and swapping the three views, and into cursor steps. A popup stores its view in PopupView for
 * the action picked later. ShowReadout stores the pointer's view and pixel and the hovered cell;
 * the leave handler drops the view and the cell, and DocumentChanged redoes the text without a
 * mouse event. Readout and PositionPanel are used without a null check, so they must be set before
 * events arrive.
 */
#include "app/ViewNavigator.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>

#include "app/NormalsXYZ.h"
#include "app/PaintBox.h"
#include "app/SliceViews.h"
#include "views/ViewNavigation.h"

namespace quolm {

namespace {

constexpr int WheelNotch = 120;
constexpr int ScrollPixelsPerNotch = 40;

} // namespace

TViewNavigator::TViewNavigator(TEditorContext& context, TSliceViews& views, QWidget* window)
    : QObject(window), Panning(context, views), Context(context), Views(views), Window(window) {
    BuildPopups(window);
    ConnectPointer();
    // The callback holds this, so the destructor has to unsubscribe before the object is gone.
    Subscription = Context.Doc.Subscribe([this](const TDocumentChange& c) { DocumentChanged(c); });
}

TViewNavigator::~TViewNavigator() {
    Context.Doc.Unsubscribe(Subscription);
}

void TViewNavigator::BuildPopups(QWidget* window) {
    mnuZoomPopup = new QMenu(window);
    mnuZoomPopup->setObjectName("mnuZoomPopup");
    mnuSelectColour = mnuZoomPopup->addAction("&Select Colour at this point");
    mnuSelectColour->setObjectName("mnuSelectColour");
    mnuZoomPopup->addSeparator();
    mnuZoomInfo = mnuZoomPopup->addAction("Zoom is 1:");
    mnuZoomInfo->setObjectName("mnuZoomInfo");
    mnuZoomInfo->setEnabled(false);
    mnuZoomIn = mnuZoomPopup->addAction("Zoom &in closer");
    mnuZoomIn->setObjectName("mnuZoomIn");
    mnuZoomOut = mnuZoomPopup->addAction("Zoom &out further");
    mnuZoomOut->setObjectName("mnuZoomOut");
    QAction* fit = mnuZoomPopup->addAction("Zoom to &fit window");
    fit->setObjectName("mnuZoomFit");
    QAction* refresh = mnuZoomPopup->addAction("Refresh View");
    refresh->setObjectName("mnuRefreshView");
    QAction* debug = mnuZoomPopup->addAction("Show position (debug)");
    debug->setObjectName("Showpositiondebug1");
    mnuShowScroll = mnuZoomPopup->addAction("Show Scroll Box");
    mnuShowScroll->setObjectName("mnuShowScroll");
    mnuShowScroll->setCheckable(true);
    mnuZoomPopup->addAction("Cancel")->setObjectName("mnuCancel2");

    connect(mnuSelectColour, &QAction::triggered, this, [this] {
        if (SelectColourAt) {
            SelectColourAt(PopupView);
        }
    });
    connect(mnuZoomIn, &QAction::triggered, this, [this] { ZoomIn(PopupView); });
    connect(mnuZoomOut, &QAction::triggered, this, [this] { ZoomOut(PopupView); });
    connect(fit, &QAction::triggered, this, [this] {
        Views.ZoomToFit(PopupView);
        Views.CentreView(PopupView);
        Views.RepaintView(PopupView);
    });
    connect(refresh, &QAction::triggered, this, [this] {
        if (TSectionEditorState* s = Context.State()) {
            s->Views[PopupView]->Refresh();
            Views.RepaintView(PopupView);
        }
    });
    connect(debug, &QAction::triggered, this, [this] {
        const QWidget* box = Views.Box(0);
        // Placed anew on each use, because the editing view may have moved or been resized: 65
        // pixels in from its right edge, whichever view the menu was opened on.
        PositionPanel->move(box->x() + box->width() - 65, box->y());
        PositionPanel->setVisible(!PositionPanel->isVisible());
        PositionPanel->raise();
    });
    connect(mnuShowScroll, &QAction::triggered, this, [this] {
        Views.ShowScrollBox(PopupView, true);
        if (Context.Section() && !Context.State()->ScrollBoxVisible[PopupView]) {
            Views.RepaintView(PopupView);
        }
    });

    mnuDirectionPopup = new QMenu(window);
    mnuDirectionPopup->setObjectName("mnuDirectionPopup");
    mnuEdit = mnuDirectionPopup->addAction("&Edit");
    mnuEdit->setObjectName("mnuEdit");
    mnuDirTowards = mnuDirectionPopup->addAction("dirTowards");
    mnuDirTowards->setObjectName("mnuDirTowards");
    mnuDirAway = mnuDirectionPopup->addAction("dirAway");
    mnuDirAway->setObjectName("mnuDirAway");
    mnuDirectionPopup->addAction("Cancel")->setObjectName("mnuCancel1");
    // ShowDirectionPopup hides this entry for view 0, so PopupView is 1 or 2 here.
    connect(mnuEdit, &QAction::triggered, this, [this] { SwapView(PopupView == 1 ? 1 : 2); });
    connect(mnuDirTowards, &QAction::triggered, this,
            [this] { SetViewDirection(PopupView, dirTowards); });
    connect(mnuDirAway, &QAction::triggered, this,
            [this] { SetViewDirection(PopupView, dirAway); });

    for (int v = 0; v < 3; ++v) {
        // Qt emits this signal only for widgets whose policy is Qt::CustomContextMenu; the boxes
        // and the labels need it for these menus to open.
        connect(Views.Box(v), &QWidget::customContextMenuRequested, this,
                [this, v](const QPoint& at) { ShowZoomPopup(v, at); });
        connect(Views.Label(v), &QWidget::customContextMenuRequested, this,
                [this, v](const QPoint& at) { ShowDirectionPopup(v, at); });
    }
}

void TViewNavigator::ShowZoomPopup(int v, const QPoint& at) {
    // The call to popup() returns before an entry is picked, so the actions find their view here.
    PopupView = v;
    // Without a model the menu still opens, with what needs a section switched off.
    const TSectionEditorState* s = Context.EditableState();
    bool onVoxel = false;
    int cell = 0;
    if (s) {
        // Called for its effect on MouseCell, which both the test below and
        // TToolPanel::SelectColourAt read.
        Views.CellAt(v, at.x(), at.y()); // the right button's release maps the cell first
        const TCell& m = Views.MouseCell[std::size_t(v)];
        const TVoxelView& view = *s->Views[v];
        int column, row;
        CellOf(view, m.X, m.Y, m.Z, column, row);
        // The bounds are tested before Cell is read, since the last mapped cell may lie outside
        // the view.
        onVoxel = column >= 0 && row >= 0 && column < view.Width && row < view.Height &&
                  view.Cell(column, row).Colour != EmptyCell;
        cell = s->ViewInfo[v].CellSize;
        mnuShowScroll->setChecked(s->ScrollBoxVisible[v]);
    }
    mnuSelectColour->setText(Context.Spectrum() == ModeNormals ? "Select normal at this point"
                                                               : "Select colour at this point");
    mnuSelectColour->setEnabled(onVoxel);
    mnuZoomInfo->setText(QString("Zoom: %1 px per cell").arg(cell));
    mnuZoomIn->setEnabled(s && ZoomedIn(cell) > cell);
    mnuZoomOut->setEnabled(s && cell > 1);
    // These actions are looked up by object name because two of them are not kept as members.
    for (const char* name : {"mnuZoomFit", "mnuRefreshView", "mnuShowScroll"}) {
        if (QAction* item = mnuZoomPopup->findChild<QAction*>(name)) {
            item->setEnabled(s != nullptr);
        }
    }
    mnuZoomPopup->popup(Views.Box(v)->mapToGlobal(at));
}

void TViewNavigator::ShowDirectionPopup(int v, const QPoint& at) {
    PopupView = v;
    const TSectionEditorState* s = Context.EditableState();
    mnuEdit->setVisible(v != 0);
    mnuEdit->setEnabled(s != nullptr);
    if (s) {
        const TVoxelView& view = *s->Views[v];
        // Orientations come in pairs, one pair to an axis, with the towards caption first:
        // orientation 5 gives axis 2 and captions 4 and 5.
        const int axis = view.GetOrient() / 2;
        mnuDirTowards->setText(OrientCaptions[axis * 2]);
        mnuDirAway->setText(OrientCaptions[axis * 2 + 1]);
        mnuDirTowards->setEnabled(view.GetDirection() != dirTowards);
        mnuDirAway->setEnabled(view.GetDirection() != dirAway);
    } else {
        mnuDirTowards->setEnabled(false);
        mnuDirAway->setEnabled(false);
    }
    mnuDirectionPopup->popup(Views.Label(v)->mapToGlobal(at));
}

void TViewNavigator::ZoomIn(int v) {
    if (TSectionEditorState* s = Context.State()) {
        TViewInfo& info = s->ViewInfo[v];
        info.CellSize = ZoomedIn(info.CellSize);
        Views.CentreView(v);
        Views.RepaintView(v);
    }
}

void TViewNavigator::ZoomOut(int v) {
    if (TSectionEditorState* s = Context.State()) {
        TViewInfo& info = s->ViewInfo[v];
        info.CellSize = ZoomedOut(info.CellSize);
        Views.CentreView(v);
        Views.RepaintView(v);
    }
}

// Exchanges side view v with the editing view. Only the view and its scroll box size trade places;
// ViewInfo stays with the position, so both positions are fitted and centred again. SwapView(2)
// leaves view 1 as it was. A v other than 1 or 2 is ignored.
void TViewNavigator::SwapView(int v) {
    TSectionEditorState* s = Context.State();
    if (!s || (v != 1 && v != 2)) {
        return;
    }
    std::swap(s->Views[0], s->Views[v]);
    std::swap(s->ScrollBoxSize[0], s->ScrollBoxSize[v]);
    Views.UpdateViewLabels();
    for (int position : {0, v}) {
        Views.ZoomToFit(position);
        Views.CentreView(position);
        Views.ShowScrollBox(position, false);
        Views.RepaintView(position);
    }
    Views.RebaseFloatingBlock();
    if (OnViewTurned) {
        OnViewTurned();
    }
}

void TViewNavigator::SetViewDirection(int v, TVoxelViewDir direction) {
    if (TSectionEditorState* s = Context.State()) {
        TVoxelView& view = *s->Views[v];
        view.SetDirection(direction);
        Views.Label(v)->setText(OrientCaptions[view.GetOrient()]);
        Views.Box(v)->repaint();
        Views.RebaseFloatingBlock();
        if (OnViewTurned) {
            OnViewTurned();
        }
    }
}

// Steps the cursor one slice along the axis of the key: capitals forward, small letters back. With
// X at 3, 'X' gives 4 and 'x' gives 2. The result says whether the key was used; without an
// editable section it is false, and the key is left to the focused control.
bool TViewNavigator::FormKeyPress(char key) {
    if (key != 'X' && key != 'Y' && key != 'Z' && key != 'x' && key != 'y' && key != 'z') {
        return false;
    }
    const TSectionEditorState* s = Context.EditableState();
    if (!s) {
        return false;
    }
    // The cursor clamps itself at the section's edges.
    TCell cell{s->X, s->Y, s->Z};
    const int axis = key == 'X' || key == 'x' ? 0 : key == 'Y' || key == 'y' ? 1 : 2;
    int* coordinate = axis == 0 ? &cell.X : axis == 1 ? &cell.Y : &cell.Z;
    const int from = *coordinate;
    *coordinate += key >= 'a' ? -1 : 1;
    Context.States.MoveCursor(cell);
    // With the Select tool, the keys across the editing view set the slices a box reaches.
    const int to = s->Cursor(axis);
    // The new position is read back from the state after the move: at an edge the clamp leaves it
    // equal to the old one, and the range is not extended.
    if (Context.Tools.Tool == ToolSelect && axis == s->Views[0]->GetAxis() && to != from) {
        Context.Selection.ExtendSliceRange(axis, from, to);
    }
    return true;
}

void TViewNavigator::ConnectPointer() {
    for (int v = 0; v < 3; ++v) {
        TPaintBox* box = Views.Box(v);
        // Without tracking, Qt sends moves only while a button is held, and the read-out would
        // stand still.
        box->setMouseTracking(true);
        box->OnWheel = [this, v](TPaintBox&, QWheelEvent& e) { ViewWheel(v, e); };
        box->OnLeave = [this](TPaintBox&) {
            Readout->clear();
            // Worked out before Hover is reset, as it tells whether an arrow is on screen to be
            // erased.
            const bool arrow = Views.Hover && Context.Spectrum() == ModeNormals;
            Views.Hover.reset();
            PointerView = -1;
            if (arrow) {
                Views.RepaintView(0); // the arrow goes with the mouse
            }
        };
    }
}

void TViewNavigator::ViewWheel(int v, QWheelEvent& e) {
    TSectionEditorState* s = Context.EditableState();
    if (!s) {
        return;
    }
    // A wheel tilted sideways reports its angle in x, so that is used when y is 0.
    const int notches = e.angleDelta().y() != 0 ? e.angleDelta().y() : e.angleDelta().x();
    // Whole notches count, and a smaller turn still makes one step: 240 gives 2, 30 gives 1 and
    // -30 gives -1. At 0 the formula gives -1, but the return below comes before its use.
    const int steps = notches / WheelNotch != 0 ? notches / WheelNotch : (notches > 0 ? 1 : -1);
    if (notches == 0) {
        return;
    }
    const QPoint at = e.position().toPoint();
    if (e.modifiers() & Qt::ControlModifier) {
        TViewInfo& info = s->ViewInfo[v];
        int cell = info.CellSize;
        for (int i = 0; i < std::abs(steps); ++i) {
            cell = steps > 0 ? ZoomedIn(cell) : ZoomedOut(cell);
        }
        ZoomAbout(info, cell, at.x(), at.y());
        Views.RepaintView(v);
    } else if (e.modifiers() & Qt::ShiftModifier) {
        Panning.PanBy(v, QPoint(steps * ScrollPixelsPerNotch, 0));
    } else {
        Panning.PanBy(v, QPoint(0, steps * ScrollPixelsPerNotch));
    }
    // Zooming or panning can put another cell under a pointer that has not moved.
    ShowReadout(v, at.x(), at.y());
    e.accept();
}

// Rewrites the text for the stored pointer and leaves Hover alone, so it neither maps the cell
// again nor repaints a view.
void TViewNavigator::RefreshReadout() {
    if (const TSectionEditorState* s = Context.EditableState(); s && PointerView >= 0) {
        Readout->setText(
            QString::fromLatin1(CellReadout(*s, PointerView, PointerAt.x(), PointerAt.y(),
                                            NormalsXYZ(s->Section().Tailer.NormalsMode))
                                    .c_str()));
    }
}

// Records the pointer, writes the read-out and sets Hover, which only the editing view fills.
// Hover is cleared first, so a side view, a pixel off the grid or a missing section leaves it
// empty.
void TViewNavigator::ShowReadout(int v, int px, int py) {
    PointerView = v;
    PointerAt = QPoint(px, py);
    const std::optional<TCell> before = Views.Hover;
    Views.Hover.reset();
    const TSectionEditorState* s = Context.EditableState();
    if (!s) {
        Readout->clear();
        return;
    }
    Readout->setText(QString::fromLatin1(
        CellReadout(*s, v, px, py, NormalsXYZ(s->Section().Tailer.NormalsMode)).c_str()));
    if (v == 0 && PixelOnGrid(*s->Views[0], s->ViewInfo[0], px, py)) {
        TCell hover;
        quolm::MouseToCell(*s->Views[0], s->ViewInfo[0], px, py, hover.X, hover.Y, hover.Z);
        Views.Hover = hover;
        // Between the two clicks of a rectangle, it follows the mouse.
        if (Context.Tools.RectangleState == 1 && Context.Tools.IsRectangle()) {
            Views.RepaintView(0);
            // That repaint already covers the arrow, so the one below is skipped.
            return;
        }
    }
    // In the Normals spectrum the arrow of the normal under the mouse follows it.
    if (Context.Spectrum() == ModeNormals && Views.Hover != before) {
        // Moves within one cell leave Hover equal and cost no repaint; leaving the grid does
        // repaint, which takes the old arrow away.
        Views.RepaintView(0);
    }
}

void TViewNavigator::SpaceKeyEvent(QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
        return;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // Auto-repeat sends press and release pairs while the key is held; skipping them keeps one
    // hold as one press and one release.
    if (key->key() != Qt::Key_Space || key->isAutoRepeat()) {
        return;
    }
    Panning.SpaceKey(event->type() == QEvent::KeyPress);
}

bool TViewNavigator::FilterEvent(QObject* watched, QEvent* event) {
    const auto* widget = qobject_cast<const QWidget*>(watched);
    // Events of other windows, such as dialogs, pass untouched.
    if (!widget || widget->window() != Window) {
        return false;
    }
    SpaceKeyEvent(event); // Space still reaches the focused control
    if (event->type() == QEvent::KeyPress && !QApplication::activeModalWidget()) {
        // The window sees every key first, wherever the focus is; a key held with Ctrl, Alt
        // or Meta is a shortcut, never a slice key.
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        const bool chord =
            key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        // Keys without a single character of text are passed over; a character outside Latin-1
        // becomes 0 and matches no slice key.
        if (!chord && text.size() == 1 && FormKeyPress(text[0].toLatin1())) {
            return true;
        }
    }
    // A click on a side view's caption swaps it in: on the release, as a click is.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        (watched == Views.Label(1) || watched == Views.Label(2))) {
        SwapView(watched == Views.Label(1) ? 1 : 2);
        return true;
    }
    return false;
}

void TViewNavigator::DocumentChanged(const TDocumentChange& c) {
    // An undo, a slice key or a stroke changes what lies under the mouse.
    if (c.Has(ChangeCells | ChangeSection | ChangeCursor | ChangeActive | ChangeModel) &&
        !c.InStroke) {
        // Has no effect while the pointer is outside the views, where PointerView is -1.
        RefreshReadout();
    }
}

} // namespace quolm
