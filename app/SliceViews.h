#pragma once
// The three views of the active section: the editing view and the two side views, their
// captions and scroll boxes. They repaint from the document's notices, and only what changed:
// a stroke's cells refresh the editing view's rays through them, the side views follow when
// the stroke ends.

#include <QObject>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "app/EditorContext.h"

class QFrame;
class QLabel;
class QMenu;
class QAction;
class QSplitter;
class QWidget;

namespace quolm {

class TFloatingBlockView;
class TPaintBox;

class TSliceViews : public QObject {
    Q_OBJECT
public:
    // The boxes are made here; the window's layout places them (view 3 stays hidden).
    TSliceViews(TEditorContext& context, QWidget* window);
    ~TSliceViews() override;

    TPaintBox* Box(int v) const { return Boxes[std::size_t(v)]; }
    QLabel* Label(int v) const { return Labels[std::size_t(v)]; }
    QFrame* ScrollPanel(int v) const { return ScrollPanels[std::size_t(v)]; }
    // The scroll boxes go over their views: made once the views have their parents.
    void BuildScrollBoxes(QWidget* editingHost, QWidget* sideHost);

    // Recompute all three projections of the active section, then repaint.
    void RefreshViews();
    // A view was swapped or turned round: the floating block is shown over it afresh.
    void RebaseFloatingBlock();
    void RepaintViews();
    void RepaintView(int v);
    void UpdateViewLabels();
    void ZoomToFit(int v);
    void CentreView(int v);
    // Zoom to Fit All: every view fitted and centred; the right bar widens where a side view
    // of the section cannot fit it at one pixel a cell.
    void FitAll();
    // The boxes changed size: the views are centred in them again.
    void CentreAll();
    // The right bar changed size: each side view takes a third of its height.
    void SideBarResized(int barHeight);
    void ShowScrollBox(int v, bool toggle);
    void ScrollBoxClick(int v, int x, int y);
    // The cell under pixel (px, py) of view v, kept in MouseCell[v]; none when it lies off the
    // grid, or (after the range messages) outside the section.
    std::optional<TCell> CellAt(int v, int px, int py);
    std::array<TCell, 3> MouseCell{};

    // The cell under the mouse in the editing view, for the rectangle between its clicks.
    std::optional<TCell> Hover;
    // Gives the splitter that holds the right bar, so that FitAll can widen it.
    std::function<QSplitter*()> Splitter;

private:
    void Paint(int v, TCanvas& canvas);
    void PaintRectanglePreview(TCanvas& canvas);
    // In the Normals spectrum, the direction of the normal of the cell under the mouse.
    void PaintHoverNormal(TCanvas& canvas);
    // The selection's outline, or the floating block's, over view v.
    void PaintSelection(int v, TCanvas& canvas);
    // The floating block over each view: shown again where it moved, or over views refreshed
    // since (`rebase`); none when no block floats.
    void ShowFloatingBlock(bool rebase);
    void DocumentChanged(const TDocumentChange& change);
    // A new section or model: fitted where not yet, captions, repainted.
    void ShowActiveSection();

    TEditorContext& Context;
    std::array<TPaintBox*, 4> Boxes{};
    std::array<QLabel*, 4> Labels{};
    std::array<QFrame*, 3> ScrollPanels{};
    std::array<TPaintBox*, 3> ScrollBoxes{};
    QMenu* ScrollPopUp = nullptr;
    QAction* ScrollZoomIn = nullptr;
    int Subscription = 0;
    bool StrokeShown = false; // the first step of the stroke in progress repainted every view
    std::array<std::unique_ptr<TFloatingBlockView>, 3> Floaters;
    std::array<const TVoxelView*, 3> FloaterBases{};
};

} // namespace quolm
