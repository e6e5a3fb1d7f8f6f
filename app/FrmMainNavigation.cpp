// Moving around a section: the zoom pop-up, scroll boxes, swapping a side view into the
// editing view, view directions, the cursor keys and the layout of the right bar.

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "app/FrmMain.h"
#include "app/PaintBox.h"
#include "platform/MessageBox.h"
#include "views/ViewNavigation.h"

namespace quolm {

// Turns clicks, pop-up choices and keys into changes of the active section's cursor, zoom,
// scrolling and view order, then repaints what changed. Position 0 is the large view, and 1 and 2
// are the side views in the right bar. The three share one zoom pop-up and one direction pop-up:
// the method that opens a pop-up stores the position in PopupView, and the chosen item acts on it.
// Zoom and scroll box settings live in the section, so handlers test ActiveSection() before they
// touch them. The paint boxes and labels must exist before the builders run.
void TFrmMain::BuildViewPopups() {
    mnuZoomPopup = new QMenu(this);
    mnuZoomPopup->setObjectName("mnuZoomPopup");
    mnuSelectColour = mnuZoomPopup->addAction("&Select Colour at this point");
    mnuSelectColour->setObjectName("mnuSelectColour");
    mnuZoomPopup->addSeparator();
    mnuZoomInfo = mnuZoomPopup->addAction("Zoom is 1:");
    mnuZoomInfo->setObjectName("mnuZoomInfo");
    // A read-out that cannot be chosen; ShowZoomPopup replaces its text each time the menu opens.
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
    // Has no handler: choosing it just closes the menu.
    mnuZoomPopup->addAction("Cancel")->setObjectName("mnuCancel2");

    connect(mnuSelectColour, &QAction::triggered, this, [this] { SelectColourAt(PopupView); });
    connect(mnuZoomIn, &QAction::triggered, this, [this] { ZoomIn(PopupView); });
    connect(mnuZoomOut, &QAction::triggered, this, [this] { ZoomOut(PopupView); });
    // The same order as in ZoomIn: first the cell size, then the centring, then the repaint, so
    // the view is drawn once with both in place.
    connect(fit, &QAction::triggered, this, [this] {
        ZoomToFit(PopupView);
        CentreView(PopupView);
        RepaintView(PopupView);
    });
    connect(refresh, &QAction::triggered, this, [this] {
        if (ActiveSection()) {
            ActiveSection()->Views[PopupView]->Refresh();
            RepaintView(PopupView);
        }
    });
    connect(debug, &QAction::triggered, this, [this] {
        // Puts the panel's left edge 65 pixels in from the right edge of view 0: a box at x 10
        // that is 500 wide gives 445. The place is worked out again on each use, so it follows a
        // resized view.
        ZZPanel->move(ViewPaintBoxes[0]->x() + ViewPaintBoxes[0]->width() - 65,
                      ViewPaintBoxes[0]->y());
        ZZPanel->setVisible(!ZZPanel->isVisible());
        ZZPanel->raise();
    });
    connect(mnuShowScroll, &QAction::triggered, this, [this] {
        ShowScrollBox(PopupView, true);
        // Read after the call, so this is the flag as just flipped: the repaint is for a box that
        // was switched off.
        if (ActiveSection() && !ActiveSection()->ScrollBoxVisible[PopupView]) {
            RepaintView(PopupView);
        }
    });

    mnuDirectionPopup = new QMenu(this);
    mnuDirectionPopup->setObjectName("mnuDirectionPopup");
    mnuEdit = mnuDirectionPopup->addAction("&Edit");
    mnuEdit->setObjectName("mnuEdit");
    mnuDirTowards = mnuDirectionPopup->addAction("dirTowards");
    mnuDirTowards->setObjectName("mnuDirTowards");
    mnuDirAway = mnuDirectionPopup->addAction("dirAway");
    mnuDirAway->setObjectName("mnuDirAway");
    mnuDirectionPopup->addAction("Cancel")->setObjectName("mnuCancel1");
    // ShowDirectionPopup hides this item for position 0, so PopupView is 1 or 2 here.
    connect(mnuEdit, &QAction::triggered, this, [this] { SwapView(PopupView == 1 ? 1 : 2); });
    connect(mnuDirTowards, &QAction::triggered, this,
            [this] { SetViewDirection(PopupView, dirTowards); });
    connect(mnuDirAway, &QAction::triggered, this,
            [this] { SetViewDirection(PopupView, dirAway); });

    // The position is captured by value, so each connection keeps its own. The context menu
    // signals are sent only under the CustomContextMenu policy, which the boxes and labels need
    // for these pop-ups to open.
    for (int v = 0; v < 3; ++v) {
        connect(ViewPaintBoxes[v], &QWidget::customContextMenuRequested, this,
                [this, v](const QPoint& at) { ShowZoomPopup(v, at); });
        connect(ViewLabels[v], &QWidget::customContextMenuRequested, this,
                [this, v](const QPoint& at) { ShowDirectionPopup(v, at); });
        // Lets eventFilter see the left-button release on a caption, which swaps that side view
        // in.
        ViewLabels[v]->installEventFilter(this);
    }
}

void TFrmMain::ShowZoomPopup(int v, const QPoint& at) {
    // popup() returns at once and the item is triggered later, so the position has to outlive this
    // call in a member.
    PopupView = v;
    // Without a model the menu still opens, with what needs a section switched off.
    const bool model = ActiveSection() && IsEditable;
    bool onVoxel = false;
    int cell = 0;
    if (model) {
        // The cell found here stays in MouseVoxel, where SelectColourAt reads it if the user picks
        // the item.
        MouseToCell(v, at.x(), at.y()); // the right button's release maps the cell first
        const TMouseVoxel& m = MouseVoxel[std::size_t(v)];
        const TVoxelView& view = *ActiveSection()->Views[v];
        int column, row;
        CellOf(view, m.X, m.Y, m.Z, column, row);
        // The range tests come first so that Cell is never asked for a cell outside the view: with
        // a Width of 20, columns 0 to 19 pass. An empty cell counts as no voxel, which leaves the
        // select item disabled.
        onVoxel = column >= 0 && row >= 0 && column < view.Width && row < view.Height &&
                  view.Cell(column, row).Colour != EmptyCell;
        cell = ActiveSection()->ViewInfo[v].CellSize;
        mnuShowScroll->setChecked(ActiveSection()->ScrollBoxVisible[v]);
    }
    mnuSelectColour->setText(SpectrumMode == ModeNormals ? "Select normal at this point"
                                                         : "Select colour at this point");
    mnuSelectColour->setEnabled(onVoxel);
    mnuZoomInfo->setText(QString("Zoom: %1 px per cell").arg(cell));
    // Zooming in is offered only while ZoomedIn still gives a larger size, and zooming out only
    // above one pixel per cell. Without a model cell stays 0, so the read-out shows 0 and both
    // items are off.
    mnuZoomIn->setEnabled(model && ZoomedIn(cell) > cell);
    mnuZoomOut->setEnabled(model && cell > 1);
    for (const char* name : {"mnuZoomFit", "mnuRefreshView", "mnuShowScroll"}) {
        // Found by object name because fit and refresh are not kept in members; addAction made the
        // actions children of the menu, so findChild reaches them.
        if (QAction* item = mnuZoomPopup->findChild<QAction*>(name)) {
            item->setEnabled(model);
        }
    }
    mnuZoomPopup->popup(ViewPaintBoxes[v]->mapToGlobal(at));
}

void TFrmMain::ShowDirectionPopup(int v, const QPoint& at) {
    PopupView = v;
    const bool model = ActiveSection() && IsEditable;
    // View 0 is already the one being edited, so Edit is left out of its menu.
    mnuEdit->setVisible(v != 0);
    mnuEdit->setEnabled(model);
    if (model) {
        const TVoxelView& view = *ActiveSection()->Views[v];
        // Orientations come in pairs, two to an axis, so halving gives the axis and doubling it
        // gives the pair's captions: orientation 5 gives axis 2 and captions 4 and 5.
        const int axis = view.GetOrient() / 2;
        mnuDirTowards->setText(OrientCaptions[axis * 2]);
        mnuDirAway->setText(OrientCaptions[axis * 2 + 1]);
        // The direction already in use is greyed, which also shows the user which one it is.
        mnuDirTowards->setEnabled(view.GetDirection() != dirTowards);
        mnuDirAway->setEnabled(view.GetDirection() != dirAway);
    } else {
        mnuDirTowards->setEnabled(false);
        mnuDirAway->setEnabled(false);
    }
    mnuDirectionPopup->popup(ViewLabels[v]->mapToGlobal(at));
}

void TFrmMain::SelectColourAt(int v) {
    const TMouseVoxel& m = MouseVoxel[std::size_t(v)];
    // The stored cell may lie outside the grid, or the section may have none active, so both are
    // tested before GetVoxel is called.
    if (!ActiveSection() || !ActiveSection()->InGrid(m.X, m.Y, m.Z)) {
        return;
    }
    PickFrom(ActiveSection()->GetVoxel(m.X, m.Y, m.Z));
}

void TFrmMain::PickFrom(const TVoxelUnpacked& voxel) {
    // An unused voxel has nothing to pick, so the active colour and normal stay as they are.
    // Otherwise SpectrumMode decides which of the two is taken, in step with the caption
    // ShowZoomPopup gives the item.
    if (!voxel.Used) {
        MessageDlg("Select Colour triggered despite no colour under the cursor!",
                   TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
    } else if (SpectrumMode == ModeNormals) {
        SetActiveNormal(voxel.Normal);
    } else {
        SetActiveColour(voxel.Colour);
    }
}

void TFrmMain::ZoomIn(int v) {
    if (!ActiveSection()) {
        return;
    }
    // A reference, so the new size is written into the section itself, where the view keeps it for
    // the next paint.
    TViewInfo& info = ActiveSection()->ViewInfo[v];
    info.CellSize = ZoomedIn(info.CellSize);
    CentreView(v);
    RepaintView(v);
}

void TFrmMain::ZoomOut(int v) {
    if (!ActiveSection()) {
        return;
    }
    TViewInfo& info = ActiveSection()->ViewInfo[v];
    info.CellSize = ZoomedOut(info.CellSize);
    CentreView(v);
    RepaintView(v);
}

void TFrmMain::BuildScrollBoxes() {
    for (int v = 0; v < 3; ++v) {
        // The panel has to share a parent with its view's paint box, because ShowScrollBox places
        // it at that box's x and y.
        QWidget* host = v == 0 ? pnlMainWindow : pnlRightBar;
        auto* panel = new QFrame(host);
        panel->setObjectName(QString("pnlViewScroll%1").arg(v));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        auto* layout = new QVBoxLayout(panel);
        layout->setContentsMargins(1, 1, 1, 1);
        auto* box = new TPaintBox(QString("cnvViewScroll%1").arg(v), panel);
        layout->addWidget(box);
        box->OnPaint = [this, v](TPaintBox&, TCanvas& canvas) {
            // The section is looked up at each paint, so the box follows a change of section, and
            // without an editable one it draws nothing.
            if (IsEditable && ActiveSection()) {
                PaintScrollBox(canvas, *ActiveSection()->Views[v], ActiveSection()->ViewInfo[v],
                               ViewPaintBoxes[v]->width(), ViewPaintBoxes[v]->height(),
                               ColourTable);
            }
        };
        box->OnMouseUp = [this, v](TPaintBox&, QMouseEvent& e) {
            ScrollBoxClick(v, e.pos().x(), e.pos().y());
        };
        panel->hide();
        ScrollPanels[v] = panel;
        ScrollPaintBoxes[v] = box;
    }
    cnvView0PopUp = new QMenu(this);
    cnvView0PopUp->setObjectName("cnvView0PopUp");
    mnuScrollZoomIn = cnvView0PopUp->addAction("Zoom In");
    QAction* zoomOut = cnvView0PopUp->addAction("Zoom Out");
    connect(mnuScrollZoomIn, &QAction::triggered, this, [this] {
        QFrame* panel = ScrollPanels[0];
        // Doubles only while the panel is shorter than a quarter of the view. In a view 400 high
        // the limit is 100, so a panel of 30 grows to 60 and then 120, and the next try only
        // disables the item. The new size is not stored in ScrollBoxSize, so the next
        // ShowScrollBox goes back to the stored one.
        if (panel->height() >= ViewPaintBoxes[0]->height() / 4) {
            mnuScrollZoomIn->setEnabled(false);
            return;
        }
        panel->resize(panel->width() * 2, panel->height() * 2);
    });
    connect(zoomOut, &QAction::triggered, this, [this] {
        QFrame* panel = ScrollPanels[0];
        panel->resize(panel->width() / 2, panel->height() / 2);
        // After shrinking there may be room to grow again, so the item that the limit switched off
        // comes back.
        mnuScrollZoomIn->setEnabled(true);
    });
    ScrollPaintBoxes[0]->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(
        ScrollPaintBoxes[0], &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { cnvView0PopUp->popup(ScrollPaintBoxes[0]->mapToGlobal(at)); });
}

void TFrmMain::ShowScrollBox(int v, bool toggle) {
    if (!IsEditable || !ActiveSection()) {
        return;
    }
    // A reference, so a toggle is remembered in the section. With toggle false the stored flag is
    // only applied again, which SwapView uses to put the box in place after a swap.
    bool& visible = ActiveSection()->ScrollBoxVisible[v];
    if (toggle) {
        visible = !visible;
    }
    QFrame* panel = ScrollPanels[v];
    if (visible) {
        panel->hide();
        const QWidget* box = ViewPaintBoxes[v];
        panel->setGeometry(box->x(), box->y(), ActiveSection()->ScrollBoxSize[v].Width,
                           ActiveSection()->ScrollBoxSize[v].Height);
        panel->show();
        // The panel lies over the paint box at the same corner, so it must be raised to be seen.
        panel->raise();
    } else if (panel->isVisible()) {
        panel->hide();
        RepaintView(v);
    }
}

void TFrmMain::ScrollBoxClick(int v, int x, int y) {
    if (!ActiveSection()) {
        return;
    }
    const TPaintBox* box = ScrollPaintBoxes[v];
    // The click is in the small box's coordinates, so the sizes of both the box and the view are
    // passed for the conversion. The view is repainted only when ScrollTo returns true.
    if (ScrollTo(ActiveSection()->ViewInfo[v], *ActiveSection()->Views[v], x, y, box->width(),
                 box->height(), ViewPaintBoxes[v]->width(), ViewPaintBoxes[v]->height())) {
        RepaintView(v);
    }
}

void TFrmMain::SwapView(int v) {
    if (!ActiveSection() || (v != 1 && v != 2)) {
        return;
    }
    // The view and its scroll box size move together, while ScrollBoxVisible and ViewInfo stay
    // with the position. The cell size there was chosen for the other view, so both positions are
    // fitted and centred again below.
    std::swap(ActiveSection()->Views[0], ActiveSection()->Views[v]);
    std::swap(ActiveSection()->ScrollBoxSize[0], ActiveSection()->ScrollBoxSize[v]);
    UpdateViewLabels();
    for (int position : {0, v}) {
        ZoomToFit(position);
        CentreView(position);
        ShowScrollBox(position, false);
        RepaintView(position);
    }
}

void TFrmMain::SetViewDirection(int v, TVoxelViewDir direction) {
    if (!ActiveSection()) {
        return;
    }
    TVoxelView& view = *ActiveSection()->Views[v];
    view.SetDirection(direction);
    // Read after SetDirection, because the orientation, and with it the caption, follows from the
    // new direction.
    ViewLabels[v]->setText(OrientCaptions[view.GetOrient()]);
    ViewPaintBoxes[v]->repaint();
}

bool TFrmMain::FormKeyPress(char key) {
    if (key != 'X' && key != 'Y' && key != 'Z' && key != 'x' && key != 'y' && key != 'z') {
        // False tells eventFilter to let the key go on to the focused widget; true means it was
        // used up.
        return false;
    }
    if (!ActiveSection() || !IsEditable) {
        return false;
    }
    TVoxelSection& s = *ActiveSection();
    // A capital steps up and a small letter steps down: with X at 5, "X" asks for 6 and "x" for 4.
    // The test at the top lets only six keys through, so the default case is "z".
    switch (key) {
    case 'X':
        s.SetX(s.X + 1);
        break;
    case 'x':
        s.SetX(s.X - 1);
        break;
    case 'Y':
        s.SetY(s.Y + 1);
        break;
    case 'y':
        s.SetY(s.Y - 1);
        break;
    case 'Z':
        s.SetZ(s.Z + 1);
        break;
    default:
        s.SetZ(s.Z - 1);
        break;
    }
    RefreshViews();
    ShowStatusCursor();
    return true;
}

void TFrmMain::pnlRightBarResize() {
    // Each side view gets a third of the bar less one caption: a bar 900 high with captions of 20
    // gives 280.
    const int side = int(std::lround(pnlRightBar->height() / 3.0)) - ViewLabels[1]->height();
    // A very low bar would give a negative height: 45 with captions of 20 gives -5, which is
    // raised to 1.
    ViewPaintBoxes[1]->setFixedHeight(std::max(side, 1));
    ViewPaintBoxes[2]->setFixedHeight(std::max(side, 1));
    FormResize();
}

bool TFrmMain::eventFilter(QObject* watched, QEvent* event) {
    // The cast gives null for a watched object that is not a widget. Comparing window() with this
    // keeps keys typed in other top-level windows away from the slice commands.
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (widget && widget->window() == this) {
        SpaceKeyEvent(event);
    }
    if (event->type() == QEvent::KeyPress && widget && widget->window() == this &&
        !QApplication::activeModalWidget()) {
        // The window sees every key first, wherever the focus is; a key held with Ctrl, Alt
        // or Meta is a shortcut, never a slice key.
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        const bool chord =
            key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        // Shift is not counted as a chord, since the capitals need it. A character outside Latin-1
        // becomes 0, which FormKeyPress turns down. When it takes the key, returning true stops
        // the focused widget from getting it.
        if (!chord && text.size() == 1 && FormKeyPress(text[0].toLatin1())) {
            return true;
        }
    }
    // A click on a side view's caption swaps it in: on the release, as a click is.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == ViewLabels[1] || watched == ViewLabels[2]) {
            SwapView(watched == ViewLabels[1] ? 1 : 2);
            return true;
        }
    }
    if (event->type() == QEvent::Resize && watched == pnlRightBar) {
        // Neither this event nor the palette click below is used up; both go on to the base class
        // and then to the widget itself.
        pnlRightBarResize();
    }
    if (event->type() == QEvent::MouseButtonRelease && watched == cnvPalette) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        cnvPaletteMouseUp(mouse->pos().x(), mouse->pos().y());
        HideToolOptions();
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace quolm
