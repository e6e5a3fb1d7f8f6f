// The model view panel's controls: its bar (Fit, Lit, Shadow, Game View and its facings, the
// frame), the light's row, the turret's row, and the settings they are kept in.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>
#include <QSpinBox>
#include <QToolButton>
#include <cmath>

#include "app/Configuration.h"
#include "app/ModelViewPanel.h"
#include "app/PaintBox.h"
#include "views/Facings.h"

namespace quolm {

namespace {

// Opens the program's INI file anew on each call, the same file that holds the window's state. The
// caller owns the object, and destroying it at the end of SaveSettings is what hands the changed
// values on to be written.
std::unique_ptr<QSettings> Settings() {
    return std::make_unique<QSettings>(QFile::decodeName(TConfiguration::FileName().c_str()),
                                       QSettings::IniFormat);
}

// Leaves the value to the caller, who sets it once range and decimals are in place. The box holds
// a later value to both: 2.5 in a box from 0 to 2 becomes 2, and 0.123 with two decimals becomes
// 0.12.
QDoubleSpinBox* LightBox(const char* name, double low, double high, double step, int decimals,
                         QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setRange(low, high);
    box->setSingleStep(step);
    box->setDecimals(decimals);
    return box;
}

QToolButton* BarButton(const char* name, const QString& text, const QString& tip, bool checkable,
                       QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(tip);
    button->setCheckable(checkable);
    return button;
}

// The turret offset a field takes: in 1/1024 of a map cell, sixteen cells either way.
constexpr int MaxTurretOffset = 16 * 1024;

} // namespace

// Gives the controls their first values before any signal is connected, because the handlers use
// widgets the constructor builds only after the bar, such as LightRow in SetLit and Canvas in
// FitToPanel. DockWidget and ModelView must exist already: the shortcuts are added to the one, and
// the shadow box takes its state from the other.
QWidget* TModelViewPanel::BuildBar(QWidget* parent) {
    auto* bar = new QWidget(parent);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    FitButton = BarButton("btnModelFit", "Fit", "Fit the unit to the panel", false, bar);
    LitButton = BarButton("btnModelLit", "Lit",
                          "Light the voxels by their normals, as the games do", true, bar);
    ShadowBox = new QCheckBox("Shadow", bar);
    ShadowBox->setObjectName("chkModelShadow");
    ShadowBox->setToolTip("The unit's shadow on the ground, cast along the light as the games "
                          "cast it");
    ShadowBox->setChecked(ModelView->Look.Shadow);
    GameViewButton =
        BarButton("btnModelGameView", "Game View",
                  "The games' view from above, the unit at the games' facings", true, bar);
    PreviousFacingButton =
        BarButton("btnModelFacingBack", "<", "The facing before, anticlockwise ([)", false, bar);
    NextFacingButton =
        BarButton("btnModelFacingOn", ">", "The next facing, clockwise (])", false, bar);
    FacingLabel = new QLabel(bar);
    FacingLabel->setObjectName("lblModelFacing");
    FacingLabel->setToolTip("The games' facing shown: 0 is north, the upper right; it grows "
                            "clockwise to 255");
    FacingsBox = new QComboBox(bar);
    FacingsBox->setObjectName("cboModelFacings");
    FacingsBox->setToolTip("Facings a step of the Game View goes through");
    for (int n : {8, 16, 32}) {
        // The number is stored as the item's data too: SetFacings finds the entry by it, and the
        // change signal reads it back.
        FacingsBox->addItem(QString::number(n), n);
    }
    // Entry 1 is 16 facings, which is also the fallback in LoadSettings.
    FacingsBox->setCurrentIndex(1);
    auto* frameLabel = new QLabel("Frame", bar);
    FrameBox = new QSpinBox(bar);
    FrameBox->setObjectName("spnModelFrame");
    FrameBox->setToolTip("The frame of the animation beside the model, counted from 1 as the "
                         "animation editor's timeline counts");
    FrameBox->setRange(1, 1);
    FrameBox->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{
             FitButton, LitButton, ShadowBox, GameViewButton, PreviousFacingButton, FacingLabel,
             NextFacingButton, FacingsBox, frameLabel, FrameBox}) {
        row->addWidget(w);
    }
    row->addStretch(1);
    connect(FitButton, &QToolButton::clicked, this, [this] { FitToPanel(); });
    // The setters serve both the control and LoadSettings. Called from code, SetLit checks the
    // button, toggled calls it once more with the same value, and there it ends, since setChecked
    // sends nothing for an unchanged state. SetShadow works the same way.
    connect(LitButton, &QToolButton::toggled, this, [this](bool on) { SetLit(on); });
    connect(ShadowBox, &QCheckBox::toggled, this, [this](bool on) { SetShadow(on); });
    connect(GameViewButton, &QToolButton::toggled, this, [this](bool on) { SetGameView(on); });
    connect(PreviousFacingButton, &QToolButton::clicked, this, [this] { PreviousFacing(); });
    connect(NextFacingButton, &QToolButton::clicked, this, [this] { NextFacing(); });
    connect(FacingsBox, &QComboBox::currentIndexChanged, this,
            [this] { SetFacings(FacingsBox->currentData().toInt()); });
    connect(FrameBox, &QSpinBox::valueChanged, this, [this](int frame) {
        // The box counts from 1 and the scene from 0, so 1 in the box is frame 0.
        ModelView->Scene.SetFrame(std::uint32_t(std::max(frame - 1, 0)));
        Repaint();
    });
    // The keys step the facings wherever the panel is, docked or floating.
    const std::pair<const char*, bool> keys[] = {{"[", false}, {"]", true}};
    for (const auto& [key, on] : keys) {
        auto* step = new QAction(on ? "Next Facing" : "Facing Before", DockWidget);
        step->setObjectName(on ? "actModelFacingOn" : "actModelFacingBack");
        step->setShortcut(QKeySequence(key));
        step->setShortcutContext(Qt::WindowShortcut);
        connect(step, &QAction::triggered, this, [this, on = on] {
            // Outside the Game View the keys do nothing, in step with the two disabled buttons,
            // and GameFacing keeps its value.
            if (InGameView) {
                on ? NextFacing() : PreviousFacing();
            }
        });
        DockWidget->addAction(step);
    }
    ShowFacing();
    return bar;
}

// The boxes are connected after all four have their defaults, because LightChanged reads the four
// together whichever of them changed. A single box stands for all components of the ambient light,
// and one for the diffuse: each starts from the first component.
QWidget* TModelViewPanel::BuildLightRow(QWidget* parent) {
    auto* lightRow = new QWidget(parent);
    auto* row = new QHBoxLayout(lightRow);
    row->setContentsMargins(0, 0, 0, 0);
    const TModelLight defaults;
    LightPitch = LightBox("spnLightPitch", -90, 90, 5, 0, lightRow);
    LightYaw = LightBox("spnLightYaw", 0, 360, 5, 0, lightRow);
    Ambient = LightBox("spnLightAmbient", 0, 2, 0.05, 2, lightRow);
    Diffuse = LightBox("spnLightDiffuse", 0, 2, 0.05, 2, lightRow);
    LightPitch->setValue(defaults.Pitch);
    LightYaw->setValue(defaults.Yaw);
    Ambient->setValue(defaults.Ambient[0]);
    Diffuse->setValue(defaults.Diffuse[0]);
    LightPitch->setToolTip("The light's height above the ground, in degrees");
    LightYaw->setToolTip("The direction the light shines towards, in degrees anticlockwise "
                         "from north (up the picture in the Game View): 240 lights the upper "
                         "left, as the games do");
    const std::pair<const char*, QDoubleSpinBox*> boxes[] = {
        {"Light", LightPitch}, {"towards", LightYaw}, {"ambient", Ambient}, {"diffuse", Diffuse}};
    for (const auto& [caption, box] : boxes) {
        row->addWidget(new QLabel(caption, lightRow));
        row->addWidget(box);
        connect(box, &QDoubleSpinBox::valueChanged, this, [this] { LightChanged(); });
    }
    row->addStretch(1);
    lightRow->hide(); // shown with Lit
    return lightRow;
}

QWidget* TModelViewPanel::BuildTurretRow(QWidget* parent) {
    auto* turretRow = new QWidget(parent);
    auto* row = new QHBoxLayout(turretRow);
    row->setContentsMargins(0, 0, 0, 0);
    TurretOffsetBox = new QSpinBox(turretRow);
    TurretOffsetBox->setObjectName("spnTurretOffset");
    TurretOffsetBox->setRange(-MaxTurretOffset, MaxTurretOffset);
    TurretOffsetBox->setSingleStep(16);
    TurretOffsetBox->setToolTip("How far forward of the body's origin the turret turns, in "
                                "1/1024 of a map cell, as the rules give the turret's offset");
    TurretFacingBox = new QSpinBox(turretRow);
    TurretFacingBox->setObjectName("spnTurretFacing");
    TurretFacingBox->setRange(0, GameFacings - 1);
    TurretFacingBox->setWrapping(true);
    TurretFacingBox->setSingleStep(8);
    TurretFacingBox->setToolTip("The turret's facing from the body's front, in the games' "
                                "256ths of a turn, clockwise");
    row->addWidget(new QLabel("Turret offset", turretRow));
    row->addWidget(TurretOffsetBox);
    row->addWidget(new QLabel("facing", turretRow));
    row->addWidget(TurretFacingBox);
    row->addStretch(1);
    // Either box sends both values, since SetTurret sets the offset and the facing together.
    for (QSpinBox* box : {TurretOffsetBox, TurretFacingBox}) {
        connect(box, &QSpinBox::valueChanged, this,
                [this] { SetTurret(TurretOffsetBox->value(), TurretFacingBox->value()); });
    }
    turretRow->hide(); // shown for a unit of several files
    return turretRow;
}

// Surfaces come up to date first, or the fit would measure the model as it was before the latest
// edits. In the Game View the fit takes in all facings, because NextFacing and PreviousFacing turn
// the unit without fitting it again.
void TModelViewPanel::FitToPanel() {
    CatchUpSurfaces();
    if (InGameView) {
        FitEveryFacing(*ModelView, Canvas->width(), Canvas->height());
    } else {
        ModelView->Fit(Canvas->width(), Canvas->height());
    }
    Repaint();
}

void TModelViewPanel::SetLit(bool lit) {
    ModelView->Look.Lit = lit;
    LitButton->setChecked(lit);
    LightRow->setVisible(lit);
    Repaint();
}

void TModelViewPanel::SetShadow(bool shadow) {
    ModelView->Look.Shadow = shadow;
    ShadowBox->setChecked(shadow);
    Repaint();
}

// Copies all four boxes into the light, whichever one changed, so the boxes are the source and the
// light in Look follows them.
void TModelViewPanel::LightChanged() {
    TModelLight& light = ModelView->Look.Light;
    light.Pitch = LightPitch->value();
    light.Yaw = LightYaw->value();
    light.Ambient.fill(Ambient->value());
    light.Diffuse.fill(Diffuse->value());
    Repaint();
}

// Safe to repeat: asked for the state it already has, it only refreshes the controls. The button's
// signals are blocked because this method is also called from code, and toggled would enter it
// again.
void TModelViewPanel::SetGameView(bool on) {
    GameViewButton->blockSignals(true);
    GameViewButton->setChecked(on);
    GameViewButton->blockSignals(false);
    if (on != InGameView) {
        InGameView = on;
        if (on) {
            CatchUpSurfaces();
            // Kept before the facing and the fit below change the view, so that leaving the Game
            // View brings back the camera the user had. GameFacing is not reset on leaving, so the
            // next visit starts at the facing last shown.
            CameraBeforeGameView = ModelView->Camera;
            ShowGameFacing(*ModelView, GameFacing);
            FitEveryFacing(*ModelView, Canvas->width(), Canvas->height());
        } else {
            ModelView->Scene.SetHeading(90);
            ModelView->Camera = CameraBeforeGameView;
        }
    }
    ShowFacing();
    Repaint();
}

void TModelViewPanel::ShowFacing() {
    const bool on = InGameView;
    PreviousFacingButton->setEnabled(on);
    NextFacingButton->setEnabled(on);
    FacingLabel->setEnabled(on);
    FacingLabel->setText(QString("Facing %1").arg(GameFacing));
}

// Goes to the next multiple of the step, also from a facing between two steps. With 16 facings the
// step is 16: 40 gives (2 + 1) * 16 = 48, and 240 gives 256, which wraps to 0.
void TModelViewPanel::NextFacing() {
    const int step = GameFacings / FacingCount;
    GameFacing = (GameFacing / step + 1) * step % GameFacings;
    ShowGameFacing(*ModelView, GameFacing);
    ShowFacing();
    Repaint();
}

// Rounds up to a multiple of the step, then goes one step back. With a step of 16, 48 gives (63 /
// 16 - 1) * 16 = 32, and 40 gives (55 / 16 - 1) * 16 = 32 as well, so a facing between steps loses
// only the part beyond the last one.
void TModelViewPanel::PreviousFacing() {
    const int step = GameFacings / FacingCount;
    // From between two steps, back to the one before it.
    GameFacing = ((GameFacing + step - 1) / step - 1) * step;
    // From 0 the line above gives minus one step, -16 with 16 facings; adding the full turn first
    // makes that 240 instead of a negative remainder.
    GameFacing = (GameFacing + GameFacings) % GameFacings;
    ShowGameFacing(*ModelView, GameFacing);
    ShowFacing();
    Repaint();
}

// Other counts are ignored, so the division in NextFacing and PreviousFacing never meets a zero or
// a count that is not in the list. The facing shown stays where it is even if it is no multiple of
// the new step: facing 8 with a step of 32 goes on to 32 or back to 0.
void TModelViewPanel::SetFacings(int facings) {
    if (facings != 8 && facings != 16 && facings != 32) {
        return;
    }
    FacingCount = facings;
    const int index = FacingsBox->findData(facings);
    if (index != FacingsBox->currentIndex()) {
        // This signals the change and so calls SetFacings again, which finds the index already
        // right and stops.
        FacingsBox->setCurrentIndex(index);
    }
}

// Takes any numbers and brings them into the boxes' ranges. The offset is clamped while the facing
// wraps: -8 becomes 248 and 264 becomes 8. The full turn is added because the remainder of a
// negative number is negative.
void TModelViewPanel::SetTurret(int offset, int facing) {
    offset = std::clamp(offset, -MaxTurretOffset, MaxTurretOffset);
    facing = (facing % GameFacings + GameFacings) % GameFacings;
    for (const auto& [box, value] :
         {std::pair{TurretOffsetBox, offset}, {TurretFacingBox, facing}}) {
        // Unblocked, the first box would call back here with the new offset and the facing box's
        // old value. Blocked, the scene is set once, with both new values.
        box->blockSignals(true);
        box->setValue(value);
        box->blockSignals(false);
    }
    ModelView->Scene.SetTurret(offset, facing);
    Repaint();
}

void TModelViewPanel::LoadSettings() {
    const auto settings = Settings();
    settings->beginGroup("ModelView");
    const TModelLight defaults;
    // Falls back when the key is missing, is not a number, or is infinite or NaN. A finite value
    // out of range passes through and is clamped by the box that receives it.
    auto number = [&settings](const char* key, double fallback) {
        bool ok = false;
        const double value = settings->value(key, fallback).toDouble(&ok);
        return ok && std::isfinite(value) ? value : fallback;
    };
    LightPitch->setValue(number("LightPitch", defaults.Pitch));
    LightYaw->setValue(number("LightYaw", defaults.Yaw));
    Ambient->setValue(number("Ambient", defaults.Ambient[0]));
    Diffuse->setValue(number("Diffuse", defaults.Diffuse[0]));
    // Through the setters rather than straight into Look, so that the button, the light's row and
    // the shadow box agree with what is drawn.
    SetLit(settings->value("Lit", false).toBool());
    SetShadow(settings->value("Shadow", true).toBool());
    // Text that is no number reads as 0, which SetFacings ignores, leaving the count as it was.
    SetFacings(settings->value("Facings", 16).toInt());
    settings->endGroup();
}

// Group and keys must match those in LoadSettings. The Game View, its facing and the turret's
// values are not kept: they belong to the unit shown, and ShowModel resets the turret for another
// one.
void TModelViewPanel::SaveSettings() const {
    const auto settings = Settings();
    settings->beginGroup("ModelView");
    settings->setValue("LightPitch", LightPitch->value());
    settings->setValue("LightYaw", LightYaw->value());
    settings->setValue("Ambient", Ambient->value());
    settings->setValue("Diffuse", Diffuse->value());
    settings->setValue("Lit", ModelView->Look.Lit);
    settings->setValue("Shadow", ModelView->Look.Shadow);
    settings->setValue("Facings", FacingCount);
    settings->endGroup();
}

} // namespace quolm
