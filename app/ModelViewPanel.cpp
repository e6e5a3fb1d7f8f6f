#include "app/ModelViewPanel.h"

#include <QComboBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QSettings>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <new>

#include "app/Configuration.h"
#include "app/PaintBox.h"
#include "hva/HVA.h"
#include "normals/NormalTables.h"
#include "normals/SectionSurface.h"
#include "platform/FileNames.h"
#include "platform/ShownText.h"
#include "views/Facings.h"

namespace quolm {

namespace {

constexpr int FacingStepMs = 150; // how long Game View shows each facing
constexpr double WheelZoomStep = 1.25;
constexpr int ClickSlack = 3; // pixels a click may move and stay a click

std::unique_ptr<QSettings> Settings() {
    return std::make_unique<QSettings>(QFile::decodeName(TConfiguration::FileName().c_str()),
                                       QSettings::IniFormat);
}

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

} // namespace

TModelViewPanel::TModelViewPanel(TEditorContext& context, QMainWindow* window)
    : QObject(window), Context(context),
      ModelView(std::make_unique<TModelView>(TSceneSources{&FindSectionSurface, &GameNormalsXYZ})) {
    DockWidget = new QDockWidget("Model View", window);
    DockWidget->setObjectName("dockModelView");
    auto* content = new QWidget(DockWidget);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    column->addWidget(BuildBar(content));
    LightRow = BuildLightRow(content);
    column->addWidget(LightRow);
    auto* row = new QHBoxLayout;
    SectionList = new QListWidget(content);
    SectionList->setObjectName("lstModelSections");
    SectionList->setToolTip("The sections shown");
    SectionList->setMaximumWidth(130);
    row->addWidget(SectionList);
    Canvas = new TPaintBox("cnvModelView", content);
    Canvas->setMinimumSize(120, 120);
    Canvas->OnPaint = [this](TPaintBox&, TCanvas& canvas) { Paint(canvas); };
    row->addWidget(Canvas, 1);
    column->addLayout(row, 1);
    DockWidget->setWidget(content);
    window->addDockWidget(Qt::RightDockWidgetArea, DockWidget);
    DockWidget->hide();
    DockWidget->toggleViewAction()->setObjectName("mnuModelView");
    DockWidget->toggleViewAction()->setText("&Model View");

    StatusLabel = new QLabel(window);
    StatusLabel->setObjectName("pnlModelPick");
    StatusLabel->setContentsMargins(12, 0, 4, 0);
    FacingTimer = new QTimer(this);
    FacingTimer->setInterval(FacingStepMs);
    connect(FacingTimer, &QTimer::timeout, this, [this] { NextFacing(); });
    connect(SectionList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        ModelView->Scene.SetHidden(std::size_t(SectionList->row(item)),
                                   item->checkState() != Qt::Checked);
        Repaint();
    });
    ConnectMouse();
    ShowColours();
    Subscription = Context.Doc.Subscribe([this](const TDocumentChange& c) { DocumentChanged(c); });
}

TModelViewPanel::~TModelViewPanel() {
    Context.Doc.Unsubscribe(Subscription);
}

QWidget* TModelViewPanel::BuildBar(QWidget* parent) {
    auto* bar = new QWidget(parent);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    FitButton = BarButton("btnModelFit", "Fit", "Fit the unit to the panel", false, bar);
    LitButton = BarButton("btnModelLit", "Lit",
                          "Light the voxels by their normals, as the games do", true, bar);
    GameViewButton =
        BarButton("btnModelGameView", "Game View",
                  "The games' view from above, turning through the facings", true, bar);
    FacingsBox = new QComboBox(bar);
    FacingsBox->setObjectName("cboModelFacings");
    FacingsBox->setToolTip("Facings the Game View steps through");
    for (int n : {8, 16, 32}) {
        FacingsBox->addItem(QString::number(n), n);
    }
    FacingsBox->setCurrentIndex(1);
    auto* frameLabel = new QLabel("Frame", bar);
    FrameBox = new QSpinBox(bar);
    FrameBox->setObjectName("spnModelFrame");
    FrameBox->setToolTip("The frame of the animation beside the model");
    FrameBox->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{FitButton, LitButton, GameViewButton,
                                                      FacingsBox, frameLabel, FrameBox}) {
        row->addWidget(w);
    }
    row->addStretch(1);
    connect(FitButton, &QToolButton::clicked, this, [this] { FitToPanel(); });
    connect(LitButton, &QToolButton::toggled, this, [this](bool on) { SetLit(on); });
    connect(GameViewButton, &QToolButton::toggled, this, [this](bool on) { SetGameView(on); });
    connect(FacingsBox, &QComboBox::currentIndexChanged, this,
            [this] { SetFacings(FacingsBox->currentData().toInt()); });
    connect(FrameBox, &QSpinBox::valueChanged, this, [this](int frame) {
        ModelView->Scene.SetFrame(std::uint32_t(std::max(frame, 0)));
        Repaint();
    });
    return bar;
}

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
    LightYaw->setToolTip("The light's direction, in degrees anticlockwise from north");
    const std::pair<const char*, QDoubleSpinBox*> boxes[] = {
        {"Light", LightPitch}, {"from", LightYaw}, {"ambient", Ambient}, {"diffuse", Diffuse}};
    for (const auto& [caption, box] : boxes) {
        row->addWidget(new QLabel(caption, lightRow));
        row->addWidget(box);
        connect(box, &QDoubleSpinBox::valueChanged, this, [this] { LightChanged(); });
    }
    row->addStretch(1);
    lightRow->hide(); // shown with Lit
    return lightRow;
}

void TModelViewPanel::ConnectMouse() {
    Canvas->setMouseTracking(false);
    Canvas->OnMouseDown = [this](TPaintBox&, QMouseEvent& e) { MouseDown(e); };
    Canvas->OnMouseMove = [this](TPaintBox&, QMouseEvent& e) { MouseMove(e); };
    Canvas->OnMouseUp = [this](TPaintBox&, QMouseEvent& e) { MouseUp(e); };
    Canvas->OnWheel = [this](TPaintBox&, QWheelEvent& e) { Wheel(e); };
}

void TModelViewPanel::DocumentChanged(const TDocumentChange& c) {
    if (c.Has(ChangeModel)) {
        ShowModel();
        return;
    }
    if (c.Has(ChangeSectionList)) {
        EverySectionDirty = true;
        FillSectionList();
    } else if (c.Has(ChangeNames)) {
        FillSectionList();
    }
    if (c.Has(ChangeCells | ChangeSection)) {
        if (c.Section >= 0) {
            Dirty.insert(c.Section);
        } else {
            EverySectionDirty = true;
        }
    }
    if (c.Has(ChangeFileName)) {
        ReadAnimation(); // a model saved elsewhere may find an animation there
    }
    if (c.Has(ChangeCells | ChangeSection | ChangeSectionList | ChangeHeader | ChangePalette |
              ChangeFileName)) {
        Repaint();
    }
}

void TModelViewPanel::ShowModel() {
    const TVoxel* model = Context.Doc.VoxelFile();
    Dirty.clear();
    EverySectionDirty = false;
    try {
        ModelView->Scene.SetModel(model && model->Loaded ? model : nullptr);
    } catch (const std::bad_alloc&) {
        StatusLabel->setText("Not enough memory to show the model in the model view");
    }
    ReadAnimation();
    FillSectionList();
    StatusLabel->clear();
    NeedsFit = true;
    if (GameViewButton->isChecked()) {
        GameViewButton->setChecked(false);
    }
    Repaint();
}

void TModelViewPanel::ReadAnimation() {
    Animation = VoxelAnimation();
    const std::string file = Context.Doc.CurrentFile();
    const TVoxel* model = Context.Doc.VoxelFile();
    if (!file.empty() && model && model->Loaded) {
        const std::string beside = ChangeFileExt(file, ".hva");
        if (QFileInfo(QFile::decodeName(beside.c_str())).isFile() &&
            !ReadHVAFile(beside, Animation).Ok()) {
            Animation = VoxelAnimation(); // a damaged animation poses nothing
        }
    }
    ModelView->Scene.SetAnimation(&Animation);
    const bool posed = ModelView->Scene.Posed();
    FrameBox->blockSignals(true);
    FrameBox->setRange(0, posed ? int(Animation.FrameCount()) - 1 : 0);
    FrameBox->setValue(0);
    FrameBox->blockSignals(false);
    FrameBox->setEnabled(posed);
    ModelView->Scene.SetFrame(0);
}

void TModelViewPanel::FillSectionList() {
    const TVoxel* model = Context.Doc.VoxelFile();
    const int count = model && model->Loaded ? int(model->Sections.size()) : 0;
    SectionList->blockSignals(true);
    while (SectionList->count() > count) {
        delete SectionList->takeItem(SectionList->count() - 1);
    }
    for (int i = 0; i < count; ++i) {
        if (i >= SectionList->count()) {
            auto* item = new QListWidgetItem(SectionList);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
        QListWidgetItem* item = SectionList->item(i);
        item->setText(
            QString::fromLatin1(ShownName(model->Sections[std::size_t(i)]->GetName()).c_str()));
        // The scene keeps its hidden flags by index; the list shows them.
        item->setCheckState(ModelView->Scene.Hidden(std::size_t(i)) ? Qt::Unchecked : Qt::Checked);
    }
    SectionList->blockSignals(false);
}

void TModelViewPanel::Repaint() {
    if (DockWidget->isVisible()) {
        Canvas->update();
    }
}

void TModelViewPanel::Paint(TCanvas& canvas) {
    TModelScene& scene = ModelView->Scene;
    // Never the sections of a model that went, whatever order the notices came in.
    const TVoxel* model = Context.Doc.VoxelFile();
    if (scene.Model() != (model && model->Loaded ? model : nullptr)) {
        ShowModel();
    } else if (model && scene.SectionCount() != model->Sections.size()) {
        EverySectionDirty = true;
    }
    try {
        // The surfaces of the sections edited since the last paint, each once.
        if (EverySectionDirty) {
            scene.SectionsChanged();
        } else {
            for (int section : Dirty) {
                scene.SectionChanged(std::size_t(section));
            }
        }
    } catch (const std::bad_alloc&) {
        StatusLabel->setText("Not enough memory to show every section in the model view");
    }
    Dirty.clear();
    EverySectionDirty = false;
    // Fitted once there is something to fit: a model that starts empty is fitted to its first
    // voxels.
    if (NeedsFit && canvas.Width() > 0 && canvas.Height() > 0 && !scene.SurfaceCorners().empty()) {
        ModelView->Fit(canvas.Width(), canvas.Height());
        NeedsFit = false;
    }
    if (!ModelView->Render(canvas)) {
        canvas.FillRect(0, 0, canvas.Width(), canvas.Height(), ModelView->Look.Background);
        StatusLabel->setText("Not enough memory to draw the model view");
    }
}

void TModelViewPanel::ShowColours() {
    TRgbPalette palette;
    for (int i = 0; i < 256; ++i) {
        const TColor c = Context.Colours[i];
        palette[std::size_t(i)] = {std::uint8_t(c & 0xFF), std::uint8_t((c >> 8) & 0xFF),
                                   std::uint8_t((c >> 16) & 0xFF)};
    }
    ModelView->Look.Palette = palette;
    Repaint();
}

void TModelViewPanel::FitToPanel() {
    if (GameViewButton->isChecked()) {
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

void TModelViewPanel::LightChanged() {
    TModelLight& light = ModelView->Look.Light;
    light.Pitch = LightPitch->value();
    light.Yaw = LightYaw->value();
    light.Ambient.fill(Ambient->value());
    light.Diffuse.fill(Diffuse->value());
    Repaint();
}

void TModelViewPanel::SetGameView(bool on) {
    GameViewButton->blockSignals(true);
    GameViewButton->setChecked(on);
    GameViewButton->blockSignals(false);
    if (on == FacingTimer->isActive()) {
        return;
    }
    if (on) {
        CameraBeforeGameView = ModelView->Camera;
        Facing = 0;
        FitEveryFacing(*ModelView, Canvas->width(), Canvas->height());
        ShowFacing(*ModelView, Facing, FacingCount);
        FacingTimer->start();
    } else {
        FacingTimer->stop();
        ModelView->Scene.SetHeading(90);
        ModelView->Camera = CameraBeforeGameView;
    }
    Repaint();
}

void TModelViewPanel::NextFacing() {
    Facing = (Facing + 1) % FacingCount;
    ShowFacing(*ModelView, Facing, FacingCount);
    Repaint();
}

void TModelViewPanel::SetFacings(int facings) {
    if (facings != 8 && facings != 16 && facings != 32) {
        return;
    }
    FacingCount = facings;
    Facing %= FacingCount;
    const int index = FacingsBox->findData(facings);
    if (index != FacingsBox->currentIndex()) {
        FacingsBox->setCurrentIndex(index);
    }
}

void TModelViewPanel::PickAt(int x, int y) {
    const std::optional<TModelHit> hit = ModelView->Pick(x, y);
    const TVoxel* model = Context.Doc.VoxelFile();
    if (!hit || !model || hit->Section >= model->Sections.size()) {
        StatusLabel->clear();
        return;
    }
    if (int(hit->Section) != Context.Doc.ActiveIndex()) {
        Context.Doc.SelectSection(int(hit->Section));
    }
    Context.Doc.MoveCursor({hit->X, hit->Y, hit->Z});
    StatusLabel->setText(
        QString("Model view: %1, x %2, y %3, z %4")
            .arg(QString::fromLatin1(ShownName(model->Sections[hit->Section]->GetName()).c_str()))
            .arg(hit->X)
            .arg(hit->Y)
            .arg(hit->Z));
}

void TModelViewPanel::MouseDown(QMouseEvent& e) {
    DragButton = e.button();
    DragFrom = PressedAt = e.pos();
    Moved = false;
}

void TModelViewPanel::MouseMove(QMouseEvent& e) {
    if (DragButton == Qt::NoButton) {
        return;
    }
    const QPoint by = e.pos() - DragFrom;
    DragFrom = e.pos();
    Moved = Moved || (e.pos() - PressedAt).manhattanLength() > ClickSlack;
    if (DragButton == Qt::LeftButton) {
        ModelView->Camera.Orbit(by.x(), by.y());
    } else if (DragButton == Qt::MiddleButton) {
        ModelView->Camera.Pan(by.x(), by.y());
    }
    Repaint();
}

void TModelViewPanel::MouseUp(QMouseEvent& e) {
    if (DragButton == Qt::LeftButton && e.button() == Qt::LeftButton && !Moved) {
        PickAt(e.pos().x(), e.pos().y());
    }
    if (e.button() == DragButton) {
        DragButton = Qt::NoButton;
    }
}

void TModelViewPanel::Wheel(QWheelEvent& e) {
    const int notches = e.angleDelta().y();
    if (notches == 0) {
        return;
    }
    const double factor = std::pow(WheelZoomStep, notches / 120.0);
    const QPointF at = e.position();
    ModelView->Camera.ZoomAbout(factor, at.x(), at.y(), Canvas->width(), Canvas->height());
    Repaint();
    e.accept();
}

void TModelViewPanel::LoadSettings() {
    const auto settings = Settings();
    settings->beginGroup("ModelView");
    const TModelLight defaults;
    auto number = [&settings](const char* key, double fallback) {
        bool ok = false;
        const double value = settings->value(key, fallback).toDouble(&ok);
        return ok && std::isfinite(value) ? value : fallback;
    };
    LightPitch->setValue(number("LightPitch", defaults.Pitch));
    LightYaw->setValue(number("LightYaw", defaults.Yaw));
    Ambient->setValue(number("Ambient", defaults.Ambient[0]));
    Diffuse->setValue(number("Diffuse", defaults.Diffuse[0]));
    SetLit(settings->value("Lit", false).toBool());
    SetFacings(settings->value("Facings", 16).toInt());
    settings->endGroup();
}

void TModelViewPanel::SaveSettings() const {
    const auto settings = Settings();
    settings->beginGroup("ModelView");
    settings->setValue("LightPitch", LightPitch->value());
    settings->setValue("LightYaw", LightYaw->value());
    settings->setValue("Ambient", Ambient->value());
    settings->setValue("Diffuse", Diffuse->value());
    settings->setValue("Lit", ModelView->Look.Lit);
    settings->setValue("Facings", FacingCount);
    settings->endGroup();
}

} // namespace quolm
