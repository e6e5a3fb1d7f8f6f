#pragma once
// Moving around the section in its three views: the zoom and direction pop-ups, zooming and
// panning with the wheel and the mouse, swapping a side view into the editing view, the slice
// keys, and the read-out of the cell under the mouse (the views' mouse list tells it where the
// pointer is after each event).

#include <QObject>
#include <QPoint>
#include <functional>

#include "app/EditorContext.h"
#include "app/ViewPanning.h"
#include "model/VoxelView.h"

class QAction;
class QEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QWheelEvent;
class QWidget;

namespace quolm {

class TSliceViews;

class TViewNavigator : public QObject {
    Q_OBJECT
public:
    TViewNavigator(TEditorContext& context, TSliceViews& views, QWidget* window);
    ~TViewNavigator() override;

    void ZoomIn(int v);
    void ZoomOut(int v);
    void SwapView(int v);
    void SetViewDirection(int v, TVoxelViewDir direction);
    // Moves the cursor by a key "X", "Y", "Z" (up) or "x", "y", "z" (down); false for others.
    bool FormKeyPress(char key);
    // The read-out of the cell under pixel (px, py) of view v; follows the rectangle preview.
    void ShowReadout(int v, int px, int py);
    // The read-out again for the cell under the mouse, after the views changed under it.
    void RefreshReadout();
    // The window's keys, the caption clicks and Space: true when the event was used up.
    bool FilterEvent(QObject* watched, QEvent* event);

    // The first of the views' mouse handlers.
    TViewPanning Panning;
    // The view whose pop-up menu is open.
    int PopupView = 0;
    // The colour pick of the zoom pop-up ("Select colour at this point").
    std::function<void(int v)> SelectColourAt;
    // A view was swapped into the editing view or turned round.
    std::function<void()> OnViewTurned;
    // The status bar's read-out and the position-debug panel, made by the window.
    QLabel* Readout = nullptr;
    QFrame* PositionPanel = nullptr;

private:
    void BuildPopups(QWidget* window);
    void ConnectPointer();
    void ShowZoomPopup(int v, const QPoint& at);
    void ShowDirectionPopup(int v, const QPoint& at);
    void ViewWheel(int v, QWheelEvent& e);
    // Tracks whether Space is held (Space and a drag pans); never consumes the key.
    void SpaceKeyEvent(QEvent* event);
    void DocumentChanged(const TDocumentChange& change);

    TEditorContext& Context;
    TSliceViews& Views;
    QWidget* Window;
    int Subscription = 0;
    QMenu* mnuZoomPopup = nullptr;
    QAction* mnuSelectColour = nullptr;
    QAction* mnuZoomInfo = nullptr;
    QAction* mnuZoomIn = nullptr;
    QAction* mnuZoomOut = nullptr;
    QAction* mnuShowScroll = nullptr;
    QMenu* mnuDirectionPopup = nullptr;
    QAction* mnuEdit = nullptr;
    QAction* mnuDirTowards = nullptr;
    QAction* mnuDirAway = nullptr;
    int PointerView = -1; // the view under the mouse, -1 when it is over none
    QPoint PointerAt;
};

} // namespace quolm
