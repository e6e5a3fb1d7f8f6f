#pragma once
// View > Model View: the whole unit as the games draw it, in a panel the user places and sizes:
// the open model with the turret and barrel files beside it, every section posed by its file's
// animation (read again whenever it changes on disk), turned with the mouse, flat or lit as the
// games light it, with its shadow and in the player's colour, following every edit through the
// document's notices (only the sections that changed are found again, when the panel next
// paints). A click on a voxel of the model makes its section active and moves the slices
// through it; Game View shows the unit at the games' facings, a step at a time.

#include <QObject>
#include <QPoint>
#include <memory>
#include <set>

#include "app/EditorContext.h"
#include "resources/Palettes.h"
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
class QToolButton;
class QWheelEvent;
class QWidget;

namespace quolm {

class TPaintBox;
class TUnitOnDisk;

class TModelViewPanel : public QObject {
    Q_OBJECT
public:
    // Docks itself in `window`, hidden until View > Model View or the settings show it.
    TModelViewPanel(TEditorContext& context, QMainWindow* window);
    ~TModelViewPanel() override;

    QDockWidget* Dock() const { return DockWidget; }
    TPaintBox* Picture() const { return Canvas; }
    TModelView& View() { return *ModelView; }
    const TUnitOnDisk& Files() const { return *OnDisk; }
    // What a click on a voxel names, for the status bar; the window places it.
    QLabel* Status() const { return StatusLabel; }

    // The colours chosen changed (View > Palette, View > House Colour): a whole unit is drawn
    // with a palette file when one is chosen, else the model's own palette when it has one,
    // else the built-in one, in the player colour.
    void ShowColours(const TDisplayPalette& display);
    void FitToPanel();
    void SetLit(bool lit);
    void SetShadow(bool shadow);
    void SetGameView(bool on);
    // Game View: the unit a step of the facings further clockwise (or back).
    void NextFacing();
    void PreviousFacing();
    // The games' facing Game View shows (0 to 255).
    int Facing() const { return GameFacing; }
    void SetFacings(int facings);
    // The turret and barrel's offset forward (1/1024 of a map cell) and facing from the body's.
    void SetTurret(int offset, int facing);
    // The voxel drawn at pixel (x, y): one of the model makes its section active and the slices
    // go through it; one of the turret or the barrel is named with its file.
    void PickAt(int x, int y);

    // The light, the look and the facings from the settings, and back.
    void LoadSettings();
    void SaveSettings() const;

private:
    QWidget* BuildBar(QWidget* parent);
    QWidget* BuildLightRow(QWidget* parent);
    QWidget* BuildTurretRow(QWidget* parent);
    void ConnectDock();
    void ConnectMouse();
    void DocumentChanged(const TDocumentChange& change);
    // A new model: its unit's files read, the section list filled, fitted at the next paint.
    // While the panel is not on show, its surfaces wait until they are wanted.
    void ShowModel();
    // The surfaces that wait (of a model shown while the panel was hidden, or of the sections
    // edited since the last paint), found before anything looks at them.
    void CatchUpSurfaces();
    TSurfaces WhenSurfaces() const;
    // The files of the unit were read (again): the scene takes them.
    void ShowFiles(bool partsRead);
    void FillSectionList();
    void ComposePalette();
    void ShowFacing();
    void Paint(TCanvas& canvas);
    void Repaint();
    void LightChanged();
    void MouseDown(QMouseEvent& e);
    void MouseMove(QMouseEvent& e);
    void MouseUp(QMouseEvent& e);
    void Wheel(QWheelEvent& e);

    TEditorContext& Context;
    std::unique_ptr<TModelView> ModelView;
    TUnitOnDisk* OnDisk = nullptr;
    TDisplayPalette Colours;
    std::set<int> Dirty; // sections whose surface waits for the next paint
    bool EverySectionDirty = false;
    bool NeedsFit = true;
    int Subscription = 0;

    QDockWidget* DockWidget = nullptr;
    TPaintBox* Canvas = nullptr;
    QListWidget* SectionList = nullptr;
    QToolButton* FitButton = nullptr;
    QToolButton* LitButton = nullptr;
    QCheckBox* ShadowBox = nullptr;
    QToolButton* GameViewButton = nullptr;
    QToolButton* PreviousFacingButton = nullptr;
    QToolButton* NextFacingButton = nullptr;
    QLabel* FacingLabel = nullptr;
    QComboBox* FacingsBox = nullptr;
    QSpinBox* FrameBox = nullptr;
    QWidget* LightRow = nullptr;
    QDoubleSpinBox* LightPitch = nullptr;
    QDoubleSpinBox* LightYaw = nullptr;
    QDoubleSpinBox* Ambient = nullptr;
    QDoubleSpinBox* Diffuse = nullptr;
    QWidget* TurretRow = nullptr;
    QSpinBox* TurretOffsetBox = nullptr;
    QSpinBox* TurretFacingBox = nullptr;
    QLabel* StatusLabel = nullptr;

    // The mouse: which button drags, from where, and whether it moved (a click picks).
    Qt::MouseButton DragButton = Qt::NoButton;
    QPoint DragFrom, PressedAt;
    bool Moved = false;
    // Game View: the games' facing shown, the facings a step goes through, and the camera to
    // go back to.
    bool InGameView = false;
    int GameFacing = 0;
    int FacingCount = 16;
    TModelCamera CameraBeforeGameView;
};

} // namespace quolm
