// The three views: painting, refreshing, captions, fitting, and switching the active section.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QResizeEvent>
#include <QSplitter>
#include <algorithm>

#include "app/FrmMain.h"
#include "app/PaintBox.h"
#include "editing/UndoSystem.h"
#include "views/PaintView.h"
#include "views/ViewNavigation.h"

namespace quolm {

// Draws the active section in three views and keeps their zoom, position and captions in step with
// it. Zoom and position live in each section's ViewInfo, so a section is fitted the first time it
// is shown and keeps its own framing after that. Methods that change cells or framing finish with
// a repaint, and PaintViewBox then reads the current section and options afresh.
// ShowActiveSection, ShowStatusCursor and WidenSideViewsToFit use the active section unchecked, so
// their callers must make sure there is one.
void TFrmMain::PaintViewBox(int v, TCanvas& canvas) {
    const TVoxelView* view = ActiveSection() ? ActiveSection()->Views[v].get() : nullptr;
    const TViewInfo info = ActiveSection() ? ActiveSection()->ViewInfo[v] : TViewInfo{};
    TViewPaintOptions options;
    options.Spectrum = SpectrumMode;
    options.Mode = ViewMode;
    options.MouseIsDown = MouseIsDown;
    options.Enabled = ViewPaintBoxes[v]->isEnabled();
    options.Loaded = VoxelFile() && VoxelFile()->Loaded;
    PaintView(canvas, view, info, ColourTable, options);
    if (v == 0) {
        PaintRectanglePreview(canvas);
    }
}

void TFrmMain::RepaintView(int v) {
    ViewPaintBoxes[v]->repaint();
    if (ActiveSection() && ActiveSection()->ScrollBoxVisible[v] && ScrollPaintBoxes[v]) {
        ScrollPaintBoxes[v]->repaint();
    }
}

void TFrmMain::RepaintViews() {
    for (int v = 0; v < 3; ++v) {
        ViewPaintBoxes[v]->repaint();
        if (IsEditable && ActiveSection() && ActiveSection()->ScrollBoxVisible[v] &&
            ScrollPaintBoxes[v]) {
            ScrollPaintBoxes[v]->repaint();
        }
    }
    // The fourth box has no section view or scroll box behind it, so it is repainted outside the
    // loop.
    ViewPaintBoxes[3]->repaint();
}

void TFrmMain::RefreshViews() {
    if (ActiveSection()) {
        for (int v = 0; v < 3; ++v) {
            // The views are refreshed before the boxes repaint, because painting reads from them.
            ActiveSection()->Views[v]->Refresh();
        }
    }
    RepaintViews();
    RefreshReadout(); // an undo or a slice key changes what lies under the mouse
}

void TFrmMain::UpdateViewLabels() {
    if (!ActiveSection()) {
        return;
    }
    for (int v = 0; v < 3; ++v) {
        ViewLabels[v]->setText(OrientCaptions[ActiveSection()->Views[v]->GetOrient()]);
    }
}

void TFrmMain::SetNormalsCountFromSection() {
    // Without a section the spectrum is built for normals mode 0.
    ColourTable.BuildNormalsSpectrum(
        NormalsCountForMode(ActiveSection() ? ActiveSection()->Tailer.NormalsMode : 0));
}

void TFrmMain::cboSectionsClick() {
    // Only the document is told here. An empty box passes on -1.
    Doc.SelectSection(cboSections->currentIndex());
}

void TFrmMain::ShowActiveSection() {
    UpdateUndoRedoButtons();
    SetNormalsCountFromSection();
    for (int v = 0; v < 3; ++v) {
        // The flag is kept per section and view, so coming back to a section does not undo the
        // user's zoom.
        if (!ActiveSection()->ViewInfo[v].Initialised) {
            ZoomToFit(v);
            CentreView(v);
            ActiveSection()->ViewInfo[v].Initialised = true;
        }
    }
    ShowStatusCursor();
    UpdateViewLabels();
    RepaintViews();
}

void TFrmMain::ShowStatusCursor() {
    pnlX->setText(QString::number(ActiveSection()->X));
    pnlY->setText(QString::number(ActiveSection()->Y));
    pnlZ->setText(QString::number(ActiveSection()->Z));
}

void TFrmMain::ZoomToFit(int v) {
    if (!IsEditable || !ActiveSection()) {
        return;
    }
    const TVoxelView& view = *ActiveSection()->Views[v];
    // The quolm:: is needed: inside the class the plain name would find this method and not the
    // free function.
    quolm::ZoomToFit(ActiveSection()->ViewInfo[v], view.Width, view.Height,
                     ViewPaintBoxes[v]->width(), ViewPaintBoxes[v]->height());
}

void TFrmMain::CentreView(int v) {
    if (!IsEditable || !ActiveSection()) {
        return;
    }
    const TVoxelView& view = *ActiveSection()->Views[v];
    quolm::CentreView(ActiveSection()->ViewInfo[v], view.Width, view.Height,
                      ViewPaintBoxes[v]->width(), ViewPaintBoxes[v]->height());
}

void TFrmMain::WidenSideViewsToFit() {
    // At one pixel per cell a side view is as wide as its cells: a section wider than the
    // right bar would hang off it. The bar widens for it, leaving the editing view at least
    // half of the room.
    int needed = 0;
    for (int v = 1; v <= 2; ++v) {
        // The larger shortage of the two side views counts: a view 200 cells wide in a box of 150
        // needs 50 more pixels.
        needed = std::max(needed, ActiveSection()->Views[v]->Width - ViewPaintBoxes[v]->width());
    }
    const QList<int> sizes = splViews->sizes();
    if (needed <= 0 || sizes.size() != 2) {
        return;
    }
    const int total = sizes[0] + sizes[1];
    // With panes of 600 and 200 and 150 needed, the right one gets 350 and the left 450. With 300
    // needed it stops at 400, half of the 800.
    const int right = std::min(sizes[1] + needed, total / 2);
    // A right pane already past half would shrink under that limit, so it is left as it is.
    if (right > sizes[1]) {
        splViews->setSizes({total - right, right});
    }
}

void TFrmMain::mnuZoomFitAllClick() {
    if (ActiveSection() && IsEditable) {
        // Widening goes first, because the fitting below measures the boxes.
        WidenSideViewsToFit();
        for (int v = 0; v < 3; ++v) {
            ZoomToFit(v);
            CentreView(v);
        }
    }
    RepaintViews();
}

void TFrmMain::mnuRefreshScreenClick() {
    RepaintViews();
}

void TFrmMain::mnuViewModeClick(TViewMode mode) {
    ViewMode = mode;
    RepaintViews();
}

void TFrmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TFrmMain::FormResize() {
    if (ActiveSection() && IsEditable) {
        for (int v = 0; v < 3; ++v) {
            // A resize centres again but keeps the zoom the user chose.
            CentreView(v);
        }
    }
    RepaintViews();
}

} // namespace quolm
