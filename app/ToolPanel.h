#pragma once
// The tool buttons of the left bar with their option panels, and the two mouse handlers of the
// tools: the selection's (with the floating block's) and the active tool's.

#include <QObject>
#include <memory>

#include "app/EditorContext.h"
#include "app/SelectionMouse.h"
#include "app/ToolMouse.h"

class QToolButton;
class QWidget;

namespace quolm {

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

    // The active colour or normal changed by a pick: the palette shows it.
    std::function<void(const TVoxelUnpacked& voxel)> OnPicked;
    // Another tool was chosen.
    std::function<void()> OnToolChanged;
    // The Select tools and the floating block see the mouse before the active tool.
    TSelectionMouse SelectionMouse;
    TToolMouse ToolMouse;

private:
    QWidget* BuildButtons(QWidget* parent);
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
    QWidget* pnlZoom = nullptr;
    QWidget* pnlRegion = nullptr;
};

} // namespace quolm
