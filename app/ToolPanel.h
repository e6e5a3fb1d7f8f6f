#pragma once
// The tool buttons of the left bar with their option panels, and the mouse on the views: the
// editing view's presses, moves and releases go to the tool session as cells, a release on a
// side view moves the cursor there.

#include <QObject>
#include <memory>

#include "app/EditorContext.h"
#include "app/SelectionMouse.h"

class QLineEdit;
class QToolButton;
class QWidget;

namespace quolm {

class TNormalSmoother;
class TSliceViews;

class TToolPanel : public QObject {
    Q_OBJECT
public:
    TToolPanel(TEditorContext& context, TSliceViews& views, QWidget* parent);
    ~TToolPanel() override;

    QWidget* Panel() const { return pnlTools; }
    void SelectTool(TToolMode mode);
    void SelectBrush(int size);
    void SelectRectangle(bool filled);
    // The brush's Smooth option (it works in the Normals spectrum).
    void SetBrushSmooth(bool on);
    // The spectrum changed: the Smooth option is offered in the Normals one only.
    void SpectrumChanged();
    void HideToolOptions();
    // The colour or normal of the voxel in the cell view v last mapped becomes active.
    void SelectColourAt(int v);

    void cnvView0MouseDown(int px, int py, Qt::MouseButton button, Qt::KeyboardModifiers keys);
    void cnvView0MouseMove(int px, int py, Qt::KeyboardModifiers keys);
    void cnvView0MouseUp(int px, int py, Qt::MouseButton button, Qt::KeyboardModifiers keys);
    void cnvView0Click();
    void SideViewMouseUp(int v, int px, int py, Qt::MouseButton button);

    // The position-debug field that names the cell of each step.
    QLineEdit* PositionField = nullptr;
    // The active colour or normal changed by a pick: the palette shows it.
    std::function<void(const TVoxelUnpacked& voxel)> OnPicked;
    // Another tool was chosen.
    std::function<void()> OnToolChanged;
    // The Select tools and the floating block see the mouse first.
    TSelectionMouse SelectionMouse;

private:
    QWidget* BuildButtons(QWidget* parent);
    void ConnectViewMouse();
    // The editing view's cell under the pixel, named in the position field.
    std::optional<TCell> EditingCell(int px, int py);
    void PickFrom(const TVoxelUnpacked& voxel);
    // The brush button names what it does: "Smooth" while it smooths normals.
    void ShowBrushCaption();

    TEditorContext& Context;
    TSliceViews& Views;
    QWidget* pnlTools = nullptr;
    QToolButton* btnPaint = nullptr;
    QToolButton* btnRect = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QWidget* pnlRect = nullptr;
    QToolButton* btnRect1 = nullptr;
    QToolButton* btnRect2 = nullptr;
    QWidget* pnlBrush = nullptr;
    std::array<QToolButton*, 4> btnBrush{};
    QToolButton* btnBrushSmooth = nullptr;
    // The surface the smoothing stroke in progress works from.
    std::unique_ptr<TNormalSmoother> Smoother;
    QWidget* pnlZoom = nullptr;
    QWidget* pnlRegion = nullptr;
    bool PressedInView = false;
};

} // namespace quolm
