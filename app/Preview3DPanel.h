#pragma once
// The 3-D preview below the side views: its tool strip, its picture and its zoom pop-up. The
// picture changes only when the user asks (refresh, rotate, zoom, Lit) or the panel is resized;
// it draws with the colours in use and shows nothing of a model that is no longer open.

#include <QObject>
#include <memory>

#include "app/EditorContext.h"
#include "views/Voxel3DView.h"

class QAction;
class QFrame;
class QMenu;
class QSpinBox;
class QToolButton;
class QWidget;

namespace quolm {

class TPaintBox;

class TPreview3DPanel : public QObject {
    Q_OBJECT
public:
    // Fills `panel` (the right bar's pnlView3).
    TPreview3DPanel(TEditorContext& context, QFrame* panel);
    ~TPreview3DPanel() override;

    void btn3DRefreshViewClick();
    void btn3DRotateXClick();
    void btn3DRotateYClick();
    void btn3DRotateZClick();
    void btn3DLitClick();
    void mnu3DZoomInClick();
    void mnu3DZoomOutClick();
    void pnlView3Resize();
    // While the window starts (until its splash is over and its views are fitted) its layout
    // settles in several passes: a new size then only marks the preview for one refresh,
    // which this makes at the size the start ends with.
    void StartEnded();
    // While the splash is up: when the start ends with a refresh, its points are built now and
    // their order is worked out beside the window (a large section takes a good part of a
    // second), so that the refresh at the end only draws them.
    void PrepareStartRefresh();
    void SetEditable(bool value);
    // The colours of the table in use, for the points as they are.
    void ShowColours();

    TVoxel3DView& Preview() { return *Preview3D; }
    const TCanvas& Picture() const { return Preview3DPicture; }
    TPaintBox* Image() const { return pb; }
    QSpinBox* Step() const { return spin3Djmp; }
    QMenu* Popup() const { return popup3dview; }

private:
    // The points of `s` as a rebuild makes them (those built ahead for it when they are still
    // what the rebuild would give); false, said to the user, when there was no memory for them.
    bool RebuildPoints(const TVoxelSection& s);
    // Turns the preview by the Rotate amounts and draws it; (0, 0) draws it as it is.
    void RotatePreview3D(int amountA, int amountB);
    void Forget();
    void DocumentChanged(const TDocumentChange& change);

    TEditorContext& Context;
    std::unique_ptr<TVoxel3DView> Preview3D;
    TCanvas Preview3DPicture; // what the image pb shows
    QToolButton* btn3DRefreshView = nullptr;
    QToolButton* btn3DRotateX = nullptr;
    QToolButton* btn3DRotateY = nullptr;
    QToolButton* btn3DRotateZ = nullptr;
    QSpinBox* spin3Djmp = nullptr;
    QToolButton* btn3DLit = nullptr;
    TPaintBox* pb = nullptr;
    QMenu* popup3dview = nullptr;
    QAction* mnu3DZoomIn = nullptr;
    QAction* mnu3DZoomOut = nullptr;
    int Subscription = 0;
    // The points of the refresh the start ends with, built while the splash is up from the
    // section AheadFrom (null once that may have changed: they are not used then).
    std::unique_ptr<TVoxel3DView> Ahead;
    const TVoxelSection* AheadFrom = nullptr;
    bool Starting = true;
    bool RefreshDue = false; // the image changed its size while the window was starting
};

} // namespace quolm
