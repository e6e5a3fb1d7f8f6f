#pragma once
// View > Model View: the whole unit in a panel the user places and sizes, every section posed
// by the animation beside the model, turned with the mouse, flat or lit as the games light it,
// following every edit through the document's notices (only the sections that changed are
// found again, when the panel next paints). A click on a voxel makes its section active and
// moves the slices through it; Game View steps the unit through its facings.

#include <QObject>
#include <QPoint>
#include <memory>
#include <set>

#include "app/EditorContext.h"
#include "hva/VoxelAnimation.h"
#include "views/ModelView.h"

class QCheckBox;
class QComboBox;
class QDockWidget;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMainWindow;
class QMouseEvent;
class QSpinBox;
class QTimer;
class QToolButton;
class QWheelEvent;
class QWidget;

namespace quolm {

class TPaintBox;

class TModelViewPanel : public QObject {
    Q_OBJECT
public:
    // Docks itself in `window`, hidden until View > Model View or the settings show it.
    TModelViewPanel(TEditorContext& context, QMainWindow* window);
    ~TModelViewPanel() override;

    QDockWidget* Dock() const { return DockWidget; }
    TPaintBox* Picture() const { return Canvas; }
    TModelView& View() { return *ModelView; }
    // What a click on a voxel names, for the status bar; the window places it.
    QLabel* Status() const { return StatusLabel; }

    // The colours in use changed (View > Palette, View > House Colour, the model's own).
    void ShowColours();
    void FitToPanel();
    void SetLit(bool lit);
    void SetGameView(bool on);
    // One step of the Game View: the unit turns to its next facing.
    void NextFacing();
    void SetFacings(int facings);
    // The voxel drawn at pixel (x, y) makes its section active and the slices go through it.
    void PickAt(int x, int y);

    // The light, the look and the facings from the settings, and back.
    void LoadSettings();
    void SaveSettings() const;

private:
    QWidget* BuildBar(QWidget* parent);
    QWidget* BuildLightRow(QWidget* parent);
    void ConnectMouse();
    void DocumentChanged(const TDocumentChange& change);
    // A new model: its animation read, the section list filled, fitted at the next paint.
    void ShowModel();
    void ReadAnimation();
    void FillSectionList();
    void Paint(TCanvas& canvas);
    void Repaint();
    void LightChanged();
    void MouseDown(QMouseEvent& e);
    void MouseMove(QMouseEvent& e);
    void MouseUp(QMouseEvent& e);
    void Wheel(QWheelEvent& e);

    TEditorContext& Context;
    std::unique_ptr<TModelView> ModelView;
    VoxelAnimation Animation;
    std::set<int> Dirty; // sections whose surface waits for the next paint
    bool EverySectionDirty = false;
    bool NeedsFit = true;
    int Subscription = 0;

    QDockWidget* DockWidget = nullptr;
    TPaintBox* Canvas = nullptr;
    QListWidget* SectionList = nullptr;
    QToolButton* FitButton = nullptr;
    QToolButton* LitButton = nullptr;
    QToolButton* GameViewButton = nullptr;
    QComboBox* FacingsBox = nullptr;
    QSpinBox* FrameBox = nullptr;
    QWidget* LightRow = nullptr;
    QDoubleSpinBox* LightPitch = nullptr;
    QDoubleSpinBox* LightYaw = nullptr;
    QDoubleSpinBox* Ambient = nullptr;
    QDoubleSpinBox* Diffuse = nullptr;
    QLabel* StatusLabel = nullptr;
    QTimer* FacingTimer = nullptr;

    // The mouse: which button drags, from where, and whether it moved (a click picks).
    Qt::MouseButton DragButton = Qt::NoButton;
    QPoint DragFrom, PressedAt;
    bool Moved = false;
    // Game View: the facing shown and the camera to go back to.
    int Facing = 0;
    int FacingCount = 16;
    TModelCamera CameraBeforeGameView;
};

} // namespace quolm
