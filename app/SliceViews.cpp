/*
 * Paints the three projections of the active section with the selection, floating block and hover
 * marks over them, and keeps their zoom, centring and scroll boxes. Zoom, position and scroll box
 * visibility live in the section's editor state, so each section keeps its own. Document notices
 * arrive in DocumentChanged, which chooses between a cheap update during a stroke and a full
 * refresh. A refresh recomputes the projections first, then lays the floating block over them,
 * then repaints, since painting reads the results of both.
 */
#include "app/SliceViews.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/NormalsXYZ.h"
#include "app/PaintBox.h"
#include "editing/FloatingBlockView.h"
#include "platform/MessageBox.h"
#include "views/SelectionOutline.h"
#include "views/ViewDirections.h"
#include "views/ViewNavigation.h"

namespace quolm {

namespace {

QLabel* ViewCaption(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Raised);
    label->setContextMenuPolicy(Qt::CustomContextMenu);
    return label;
}

} // namespace

TSliceViews::TSliceViews(TEditorContext& context, QWidget* window)
    : QObject(window), Context(context) {
    const char* captions[3] = {" Editing View : Front to Back", " View : Left to Right",
                               " View : Top to Bottom"};
    for (int v = 0; v < 3; ++v) {
        Labels[v] = ViewCaption(QString("lblView%1").arg(v), captions[v], window);
        Boxes[v] = new TPaintBox(QString("cnvView%1").arg(v), window);
        Boxes[v]->setContextMenuPolicy(Qt::CustomContextMenu);
        Boxes[v]->OnPaint = [this, v](TPaintBox&, TCanvas& canvas) { Paint(v, canvas); };
    }
    // The fourth paint box is hidden; its paint handler draws nothing.
    Boxes[3] = new TPaintBox("cnvView3", window);
    Boxes[3]->hide();
    Labels[3] = new QLabel(" View : 3D", window);
    Labels[3]->setObjectName("lblView3");
    // The callback holds this object's address, so the destructor ends the subscription.
    Subscription = Context.Doc.Subscribe([this](const TDocumentChange& c) { DocumentChanged(c); });
}

TSliceViews::~TSliceViews() {
    Context.Doc.Unsubscribe(Subscription);
}

void TSliceViews::BuildScrollBoxes(QWidget* editingHost, QWidget* sideHost) {
    for (int v = 0; v < 3; ++v) {
        auto* panel = new QFrame(v == 0 ? editingHost : sideHost);
        panel->setObjectName(QString("pnlViewScroll%1").arg(v));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        auto* layout = new QVBoxLayout(panel);
        layout->setContentsMargins(1, 1, 1, 1);
        auto* box = new TPaintBox(QString("cnvViewScroll%1").arg(v), panel);
        layout->addWidget(box);
        // The state is fetched again at each paint, so the box follows whichever section is
        // active; without an editable section it draws nothing.
        box->OnPaint = [this, v](TPaintBox&, TCanvas& canvas) {
            if (const TSectionEditorState* s = Context.EditableState()) {
                PaintScrollBox(canvas, *s->Views[v], s->ViewInfo[v], Boxes[v]->width(),
                               Boxes[v]->height(), Context.Colours);
            }
        };
        box->OnMouseUp = [this, v](TPaintBox&, QMouseEvent& e) {
            ScrollBoxClick(v, e.pos().x(), e.pos().y());
        };
        // Panels start hidden; ShowScrollBox places them over their views and shows them.
        panel->hide();
        ScrollPanels[v] = panel;
        ScrollBoxes[v] = box;
    }
    ScrollPopUp = new QMenu(editingHost);
    ScrollPopUp->setObjectName("cnvView0PopUp");
    ScrollZoomIn = ScrollPopUp->addAction("Zoom In");
    QAction* zoomOut = ScrollPopUp->addAction("Zoom Out");
    connect(ScrollZoomIn, &QAction::triggered, this, [this] {
        QFrame* panel = ScrollPanels[0];
        // The limit is tested before doubling, so the panel stays under half the view's height
        // after a zoom. With a view 400 high, a panel of 90 grows to 180; the next request finds
        // 180 at or above 100, disables the action and changes nothing. Zooming out enables it
        // again.
        if (panel->height() >= Boxes[0]->height() / 4) {
            ScrollZoomIn->setEnabled(false);
            return;
        }
        panel->resize(panel->width() * 2, panel->height() * 2);
    });
    connect(zoomOut, &QAction::triggered, this, [this] {
        QFrame* panel = ScrollPanels[0];
        panel->resize(panel->width() / 2, panel->height() / 2);
        ScrollZoomIn->setEnabled(true);
    });
    ScrollBoxes[0]->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ScrollBoxes[0], &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ScrollPopUp->popup(ScrollBoxes[0]->mapToGlobal(at)); });
}

// Without an active section the view is null and the info is a default one; PaintView is still
// called with them, and the selection is skipped.
void TSliceViews::Paint(int v, TCanvas& canvas) {
    const TSectionEditorState* s = Context.State();
    const TVoxelView* view = s ? s->Views[v].get() : nullptr;
    // A floating block shows as if it were pasted already.
    if (view && Floaters[v] && FloaterBases[v] == view) {
        view = &Floaters[v]->View();
    }
    const TViewInfo info = s ? s->ViewInfo[v] : TViewInfo{};
    TViewPaintOptions options;
    options.Spectrum = Context.Spectrum();
    options.Mode = Context.ViewMode;
    options.MouseIsDown = Context.Tools.MouseIsDown;
    options.Enabled = Boxes[v]->isEnabled();
    options.Loaded = Context.Doc.VoxelFile() && Context.Doc.VoxelFile()->Loaded;
    PaintView(canvas, view, info, Context.Colours, options);
    if (view) {
        PaintSelection(v, canvas);
    }
    // These marks belong to the editing view alone and come after PaintView so that they lie on
    // top of the cells.
    if (v == 0) {
        PaintHoverNormal(canvas);
        PaintRectanglePreview(canvas);
    }
}

// Needs an active section: the state is dereferenced unchecked, and Paint calls this only when it
// has a view. While a block floats, its cells are outlined in place of the selection.
void TSliceViews::PaintSelection(int v, TCanvas& canvas) {
    const TSectionEditorState& s = *Context.State();
    const TSelectionEditor& editor = Context.Selection;
    const TSelection& shown = editor.Floating() ? editor.BlockCells() : editor.Selection();
    // A selection made on a grid that does not match the section's is not drawn, as its cells
    // would not correspond to this section's.
    if (shown.Empty() || !shown.SameGrid(s.Section())) {
        return;
    }
    TSelectionMask mask = shown.ProjectFor(*s.Views[v]);
    PaintMaskOutline(canvas, s.ViewInfo[v],
                     TViewMask{mask.Width, mask.Height, std::move(mask.Cells)});
    // The slice the view's cursor is in, too: holes that the other slices cover.
    const int axis = s.Views[v]->GetAxis();
    TSelectionMask slice = shown.SliceFor(*s.Views[v], s.Cursor(axis));
    PaintMaskOutline(canvas, s.ViewInfo[v],
                     TViewMask{slice.Width, slice.Height, std::move(slice.Cells)});
}

// Brings each view's overlay into line with the selection. With no section or no floating block
// the overlays are dropped; otherwise each one is built or reused, then given the block, its
// position and whether its empty cells count.
void TSliceViews::ShowFloatingBlock(bool rebase) {
    const TSectionEditorState* s = Context.State();
    const TSelectionEditor& editor = Context.Selection;
    for (int v = 0; v < 3; ++v) {
        if (!s || !editor.Floating()) {
            Floaters[v].reset();
            FloaterBases[v] = nullptr;
            continue;
        }
        const TVoxelView* base = s->Views[v].get();
        // An overlay is tied to the view object it was built on, so another object in the slot
        // needs a new overlay. The same object with refreshed contents needs only Rebase, and a
        // block that merely moved needs neither.
        if (!Floaters[v] || FloaterBases[v] != base) {
            Floaters[v] = std::make_unique<TFloatingBlockView>(*base);
            FloaterBases[v] = base;
        } else if (rebase) {
            Floaters[v]->Rebase();
        }
        Floaters[v]->Show(editor.Block(), editor.BlockAt(), editor.EmptyToo());
    }
}

void TSliceViews::RebaseFloatingBlock() {
    if (Context.Selection.Floating()) {
        ShowFloatingBlock(true);
        RepaintViews();
    }
}

// Draws only in the Normals spectrum with the mouse up. The hovered cell is checked against the
// grid because Hover is kept apart from the section and may lie outside the one now active.
void TSliceViews::PaintHoverNormal(TCanvas& canvas) {
    const TSectionEditorState* s = Context.State();
    if (!Hover || !s || Context.Spectrum() != ModeNormals || Context.Tools.MouseIsDown ||
        !s->Section().InGrid(Hover->X, Hover->Y, Hover->Z)) {
        return;
    }
    const TVoxelUnpacked voxel = s->Section().GetVoxel(Hover->X, Hover->Y, Hover->Z);
    const std::span<const float> table = NormalsXYZ(s->Section().Tailer.NormalsMode);
    // The table holds three floats per normal, and the test covers the last of them. Normal 10
    // reads entries 30 to 32, so the table needs at least 33; a normal beyond the table gets no
    // arrow.
    if (voxel.Used && std::size_t(voxel.Normal) * 3 + 2 < table.size()) {
        const float* n = table.data() + std::size_t(voxel.Normal) * 3;
        int column, row;
        CellOf(*s->Views[0], Hover->X, Hover->Y, Hover->Z, column, row);
        PaintCellNormalArrow(canvas, ScreenAxesOf(*s->Views[0]), s->ViewInfo[0], column, row,
                             {n[0], n[1], n[2]});
    }
}

void TSliceViews::PaintRectanglePreview(TCanvas& canvas) {
    const TToolSession& tools = Context.Tools;
    const TSectionEditorState* s = Context.State();
    if (!Hover || tools.RectangleState != 1 || !tools.IsRectangle() || !s) {
        return;
    }
    const TVoxelView& view = *s->Views[0];
    const int axis = view.GetAxis();
    const TCell& start = tools.RectangleStart;
    const int from[3] = {start.X, start.Y, start.Z};
    const int to[3] = {Hover->X, Hover->Y, Hover->Z};
    // The two cells are compared along the axis the editing view looks through.
    if (from[axis] != to[axis]) {
        return; // a rectangle lies in one slice
    }
    int c0, r0, c1, r1;
    CellOf(view, start.X, start.Y, start.Z, c0, r0);
    CellOf(view, Hover->X, Hover->Y, Hover->Z, c1, r1);
    // Normals have their own run of entries in the colour table, starting at ColourNormalsBase;
    // plain colours index it directly.
    const int entry = Context.Spectrum() == ModeNormals ? ColourNormalsBase + tools.ActiveNormal
                                                        : tools.ActiveColour;
    PaintCellRectangle(canvas, s->ViewInfo[0], c0, r0, c1, r1, Context.Colours[entry],
                       tools.Tool == ToolRectangleFilled);
}

void TSliceViews::RepaintView(int v) {
    Boxes[v]->repaint();
    const TSectionEditorState* s = Context.State();
    if (s && s->ScrollBoxVisible[v] && ScrollBoxes[v]) {
        ScrollBoxes[v]->repaint();
    }
}

void TSliceViews::RepaintViews() {
    const TSectionEditorState* s = Context.EditableState();
    for (int v = 0; v < 3; ++v) {
        Boxes[v]->repaint();
        if (s && s->ScrollBoxVisible[v] && ScrollBoxes[v]) {
            ScrollBoxes[v]->repaint();
        }
    }
    Boxes[3]->repaint();
}

// The order matters: the overlays are rebased on projections that have just been recomputed, and
// the repaint then shows both. Without an active section this clears the overlays and still
// repaints.
void TSliceViews::RefreshViews() {
    if (TSectionEditorState* s = Context.State()) {
        for (int v = 0; v < 3; ++v) {
            s->Views[v]->Refresh();
        }
    }
    ShowFloatingBlock(true);
    RepaintViews();
}

void TSliceViews::UpdateViewLabels() {
    if (const TSectionEditorState* s = Context.State()) {
        for (int v = 0; v < 3; ++v) {
            Labels[v]->setText(OrientCaptions[s->Views[v]->GetOrient()]);
        }
    }
}

void TSliceViews::ZoomToFit(int v) {
    if (TSectionEditorState* s = Context.EditableState()) {
        const TVoxelView& view = *s->Views[v];
        // The qualifier is needed to reach the free function, which the member of the same name
        // hides here.
        quolm::ZoomToFit(s->ViewInfo[v], view.Width, view.Height, Boxes[v]->width(),
                         Boxes[v]->height());
    }
}

void TSliceViews::CentreView(int v) {
    if (TSectionEditorState* s = Context.EditableState()) {
        const TVoxelView& view = *s->Views[v];
        quolm::CentreView(s->ViewInfo[v], view.Width, view.Height, Boxes[v]->width(),
                          Boxes[v]->height());
    }
}

void TSliceViews::FitAll() {
    if (TSectionEditorState* s = Context.EditableState()) {
        // At one pixel per cell a side view is as wide as its cells: a section wider than the
        // right bar would hang off it. The bar widens for it, leaving the editing view at
        // least half of the room.
        int needed = 0;
        // The larger shortfall of the two side views counts. A view 120 cells wide in a box of 100
        // needs 20 more; a view that already fits gives a negative number and leaves the result at
        // zero.
        for (int v = 1; v <= 2; ++v) {
            needed = std::max(needed, s->Views[v]->Width - Boxes[v]->width());
        }
        QSplitter* splitter = Splitter ? Splitter() : nullptr;
        const QList<int> sizes = splitter ? splitter->sizes() : QList<int>();
        if (needed > 0 && sizes.size() == 2) {
            const int total = sizes[0] + sizes[1];
            // With sizes 600 and 200 and 50 needed, the bar becomes 250 and the editing side 550.
            // With 300 needed, the bar stops at 400, half of the total.
            const int right = std::min(sizes[1] + needed, total / 2);
            // A bar the user has already drawn wider than half would come out narrower here, so it
            // is left alone.
            if (right > sizes[1]) {
                splitter->setSizes({total - right, right});
            }
        }
        // Fitting follows the widening because it reads the box sizes. Each view is zoomed before
        // it is centred, as both work on the same ViewInfo.
        for (int v = 0; v < 3; ++v) {
            ZoomToFit(v);
            CentreView(v);
        }
    }
    RepaintViews();
}

void TSliceViews::CentreAll() {
    if (Context.EditableSection()) {
        for (int v = 0; v < 3; ++v) {
            CentreView(v);
        }
    }
    RepaintViews();
}

void TSliceViews::SideBarResized(int barHeight) {
    // Each side view gets a third of the bar less its caption's height: a bar of 600 with a
    // caption of 20 gives 180. The floor of 1 keeps a very low bar from giving a zero or negative
    // height.
    const int side = int(std::lround(barHeight / 3.0)) - Labels[1]->height();
    Boxes[1]->setFixedHeight(std::max(side, 1));
    Boxes[2]->setFixedHeight(std::max(side, 1));
    CentreAll();
}

void TSliceViews::ShowScrollBox(int v, bool toggle) {
    TSectionEditorState* s = Context.EditableState();
    if (!s) {
        return;
    }
    // A reference into the section's state, so a toggle is remembered for that section. With
    // `toggle` false the panel is only brought into line with the stored flag.
    bool& visible = s->ScrollBoxVisible[v];
    if (toggle) {
        visible = !visible;
    }
    QFrame* panel = ScrollPanels[v];
    if (visible) {
        panel->hide();
        // The panel takes the paint box's own position, which works as long as both have the same
        // parent; raising it keeps it above the view.
        const QWidget* box = Boxes[v];
        panel->setGeometry(box->x(), box->y(), s->ScrollBoxSize[v].Width,
                           s->ScrollBoxSize[v].Height);
        panel->show();
        panel->raise();
    } else if (panel->isVisible()) {
        panel->hide();
        RepaintView(v);
    }
}

void TSliceViews::ScrollBoxClick(int v, int x, int y) {
    TSectionEditorState* s = Context.State();
    if (!s) {
        return;
    }
    const TPaintBox* box = ScrollBoxes[v];
    // The view is repainted only when ScrollTo reports true.
    if (ScrollTo(s->ViewInfo[v], *s->Views[v], x, y, box->width(), box->height(), Boxes[v]->width(),
                 Boxes[v]->height())) {
        RepaintView(v);
    }
}

// A pixel off the grid leaves MouseCell[v] as it was. A pixel on the grid overwrites it, even if
// the range check below then rejects the cell.
std::optional<TCell> TSliceViews::CellAt(int v, int px, int py) {
    const TSectionEditorState* s = Context.State();
    // Off the grid a click or a drag reaches no cell (the mapping would clamp to the edge).
    if (!s || !PixelOnGrid(*s->Views[v], s->ViewInfo[v], px, py)) {
        return std::nullopt;
    }
    TCell& m = MouseCell[std::size_t(v)];
    quolm::MouseToCell(*s->Views[v], s->ViewInfo[v], px, py, m.X, m.Y, m.Z);
    bool inside = true;
    const int coords[3] = {m.X, m.Y, m.Z};
    const char* messages[3] = {"X range error", "Y range error", "Z range error"};
    // The loop does not stop at the first failure, so each axis out of range gives its own
    // message.
    for (int axis = 0; axis < 3; ++axis) {
        if (coords[axis] < 0 || coords[axis] >= s->Section().Size(axis)) {
            ShowMessage(messages[axis]);
            inside = false;
        }
    }
    return inside ? std::optional<TCell>(m) : std::nullopt;
}

void TSliceViews::ShowActiveSection() {
    TSectionEditorState* s = Context.State();
    if (!s) {
        RepaintViews();
        return;
    }
    for (int v = 0; v < 3; ++v) {
        // Only a section not yet shown is fitted, so returning to one keeps the zoom and position
        // the user left. Nothing is repainted here when there is a section; DocumentChanged goes
        // on to RefreshViews for that.
        if (!s->ViewInfo[v].Initialised) {
            ZoomToFit(v);
            CentreView(v);
            s->ViewInfo[v].Initialised = true;
        }
    }
    UpdateViewLabels();
}

// Handles a notice from the broadest change to the narrowest. Sections are fitted and captioned
// first, so that the refresh at the end paints with the final zoom. A stroke's step returns early,
// before the full refresh.
void TSliceViews::DocumentChanged(const TDocumentChange& c) {
    if (c.Has(ChangeModel)) {
        for (int v = 0; v < 3; ++v) {
            ScrollPanels[v]->hide();
        }
    }
    if (c.Has(ChangeModel | ChangeActive | ChangeSectionList)) {
        ShowActiveSection();
    }
    if (c.Has(ChangeModel | ChangeSectionList)) {
        FitAll(); // another model, or sections came or went: every view fitted afresh
    }
    TSectionEditorState* s = Context.State();
    if (c.Has(ChangeCells) && c.InStroke && s) {
        // A stroke goes on: the editing view follows its rays through the cells written,
        // the side views wait for its end. Its first step clears the cursor lines.
        TVoxelView& editing = *s->Views[0];
        // One written cell needs only the rays through it recomputed; a larger range refreshes the
        // whole editing view, and an empty one recomputes nothing.
        if (c.Cells.IsOneCell()) {
            editing.RefreshRayThrough(c.Cells.Low.X, c.Cells.Low.Y, c.Cells.Low.Z);
        } else if (!c.Cells.Empty()) {
            editing.Refresh();
        }
        // The first step repaints every view, later ones only the editing view. The flag stays set
        // until a cell change arrives that is not part of a stroke.
        if (!StrokeShown) {
            StrokeShown = true;
            RepaintViews();
        } else {
            RepaintView(0);
        }
        return;
    }
    if (c.Has(ChangeCells)) {
        StrokeShown = false; // the stroke is over
    }
    if (c.Has(ChangeCells | ChangeSection | ChangeCursor | ChangeModel | ChangeActive |
              ChangeSectionList | ChangeHeader)) {
        // This recomputes the side views too, which catches them up on all that a stroke wrote.
        RefreshViews();
    } else if (c.Has(ChangeSelection)) {
        // Only the selection or block changed, so the projections still hold and the overlays need
        // no rebase.
        ShowFloatingBlock(false);
        RepaintViews();
    }
}

} // namespace quolm
