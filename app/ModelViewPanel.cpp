/*
 * Draws the open model in a dockable panel, together with the turret, barrel and animation that
 * TUnitOnDisk reads from beside it. Document notices mostly just mark sections in Dirty or
 * EverySectionDirty and ask for a repaint; CatchUpSurfaces does the pending work before the next
 * paint, pick or fit. NeedsFit likewise waits for a paint that has something to fit. A new model
 * goes through ShowModel, and newly read files through ShowFiles, which also rebuilds the section
 * list and the frame box. A left click runs the other way: PickAt selects the section and moves
 * the editor's cursor.
 */
#include "app/ModelViewPanel.h"

#include <QAction>
#include <QDockWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <new>

#include "app/PaintBox.h"
#include "app/UnitOnDisk.h"
#include "normals/NormalTables.h"
#include "normals/SectionSurface.h"
#include "platform/FileNames.h"
#include "platform/ShownText.h"
#include "views/Facings.h"

namespace quolm {

namespace {

// The zoom factor of one wheel notch; Wheel raises it to the number of notches turned.
constexpr double WheelZoomStep = 1.25;
constexpr int ClickSlack = 3;             // pixels a click may move and stay a click
constexpr int SectionRole = Qt::UserRole; // the scene's index of a list row; -1 for a file's name

// Fits the view again whenever the picture changes size.
class TRefitOnResize : public QObject {
public:
    TRefitOnResize(QObject* parent, std::function<void()> refit)
        : QObject(parent), Refit(std::move(refit)) {}

protected:
    // Only watches: the event goes on to the base class and then to the canvas, which still
    // handles its own resize.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            Refit();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> Refit;
};

} // namespace

// The order matters. BuildBar adds actions to DockWidget, so the dock comes first, and the
// subscription comes last because a notice may reach every widget made above it. The dock starts
// hidden, so WhenSurfaces puts off the surfaces until the panel is shown.
TModelViewPanel::TModelViewPanel(TEditorContext& context, QMainWindow* window)
    : QObject(window), Context(context),
      ModelView(std::make_unique<TModelView>(TSceneSources{&FindSectionSurface, &GameNormalsXYZ})) {
    OnDisk = new TUnitOnDisk(this);
    OnDisk->OnRead = [this](bool partsRead) { ShowFiles(partsRead); };
    DockWidget = new QDockWidget("Model View", window);
    DockWidget->setObjectName("dockModelView");
    auto* content = new QWidget(DockWidget);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    column->addWidget(BuildBar(content));
    LightRow = BuildLightRow(content);
    column->addWidget(LightRow);
    TurretRow = BuildTurretRow(content);
    column->addWidget(TurretRow);
    auto* row = new QHBoxLayout;
    SectionList = new QListWidget(content);
    SectionList->setObjectName("lstModelSections");
    SectionList->setToolTip("The sections shown, the turret's and the barrel's under their file");
    SectionList->setMaximumWidth(130);
    row->addWidget(SectionList);
    Canvas = new TPaintBox("cnvModelView", content);
    Canvas->setMinimumSize(120, 120);
    Canvas->OnPaint = [this](TPaintBox&, TCanvas& canvas) { Paint(canvas); };
    // Sets the flag and nothing more; the paint that follows the resize does the fit, once, at the
    // size it is given.
    Canvas->installEventFilter(new TRefitOnResize(this, [this] { NeedsFit = true; }));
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
    connect(SectionList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const int index = item->data(SectionRole).toInt();
        // File name rows carry -1 and stand for no section. The rows FillSectionList builds do not
        // arrive here, as it blocks the list's signals, so hidden flags change only with the
        // user's ticks.
        if (index >= 0) {
            ModelView->Scene.SetHidden(std::size_t(index), item->checkState() != Qt::Checked);
            Repaint();
        }
    });
    ConnectDock();
    ConnectMouse();
    ComposePalette();
    Subscription = Context.Doc.Subscribe([this](const TDocumentChange& c) { DocumentChanged(c); });
}

TModelViewPanel::~TModelViewPanel() {
    // The subscribed function holds this panel's pointer, so it must not outlive the panel.
    Context.Doc.Unsubscribe(Subscription);
}

void TModelViewPanel::ConnectDock() {
    // Docked, floated or moved to another side: the unit is fitted to its new room.
    const auto refit = [this] {
        NeedsFit = true;
        Repaint();
    };
    connect(DockWidget, &QDockWidget::topLevelChanged, this, refit);
    connect(DockWidget, &QDockWidget::dockLocationChanged, this, refit);
    // Repaint does nothing while the dock is hidden, so changes made meanwhile are first drawn on
    // becoming visible.
    connect(DockWidget, &QDockWidget::visibilityChanged, this, [this, refit](bool visible) {
        if (visible) {
            refit();
        }
    });
}

void TModelViewPanel::ConnectMouse() {
    // Without tracking, moves arrive only while a button is held.
    Canvas->setMouseTracking(false);
    Canvas->OnMouseDown = [this](TPaintBox&, QMouseEvent& e) { MouseDown(e); };
    Canvas->OnMouseMove = [this](TPaintBox&, QMouseEvent& e) { MouseMove(e); };
    Canvas->OnMouseUp = [this](TPaintBox&, QMouseEvent& e) { MouseUp(e); };
    Canvas->OnWheel = [this](TPaintBox&, QWheelEvent& e) { Wheel(e); };
}

void TModelViewPanel::DocumentChanged(const TDocumentChange& c) {
    // A new model makes the finer notices pointless: ShowModel takes everything afresh and drops
    // the old marks.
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
        // A negative section names no single one, so all of them are marked.
        if (c.Section >= 0) {
            Dirty.insert(c.Section);
        } else {
            EverySectionDirty = true;
        }
    }
    // Compared with the file already open there, so that saving under the same name does not read
    // the parts again.
    if (c.Has(ChangeFileName) && Context.Doc.CurrentFile() != OnDisk->Body()) {
        // A model saved elsewhere finds the files of its new folder.
        OnDisk->Open(Context.Doc.CurrentFile(), true);
        ShowFiles(true);
    }
    // The header counts here because ComposePalette takes the model's own palette from it.
    if (c.Has(ChangePalette | ChangeHeader)) {
        ComposePalette();
    }
    if (c.Has(ChangeCells | ChangeSection | ChangeSectionList | ChangeHeader | ChangePalette |
              ChangeFileName)) {
        Repaint();
    }
}

// Starts over with the document's model, or with none if nothing is loaded. The files are opened
// before ShowFiles, which takes the parts and the animation from them, and the Game View is left
// so that the new unit is fitted with the user's own camera.
void TModelViewPanel::ShowModel() {
    const TVoxel* model = Context.Doc.VoxelFile();
    const bool loaded = model && model->Loaded;
    // These marks are section indexes of the model before, and mean nothing in the new one.
    Dirty.clear();
    EverySectionDirty = false;
    try {
        ModelView->Scene.SetModel(loaded ? model : nullptr, WhenSurfaces());
    } catch (const std::bad_alloc&) {
        StatusLabel->setText("Not enough memory to show the model in the model view");
    }
    OnDisk->Open(loaded ? Context.Doc.CurrentFile() : std::string(), true);
    SetTurret(0, 0); // another unit's turret sits where its own rules say
    ShowFiles(true);
    StatusLabel->clear();
    NeedsFit = true;
    if (InGameView) {
        SetGameView(false);
    }
    ComposePalette();
    Repaint();
}

// With partsRead false only the animation is taken up again, while the parts and the section list
// stay. Runs from ShowModel, from a change of file name and from OnDisk's callback.
void TModelViewPanel::ShowFiles(bool partsRead) {
    TModelScene& scene = ModelView->Scene;
    // Read before the new animation is set, so that the frame can be put back below.
    const std::uint32_t frame = scene.Frame();
    scene.SetAnimation(&OnDisk->Animation());
    if (partsRead) {
        try {
            for (TUnitPart part : {TUnitPart::Turret, TUnitPart::Barrel}) {
                const TUnitPartFiles& files = OnDisk->Part(part);
                scene.SetPart(part, files.Model.get(), &files.Animation, WhenSurfaces());
            }
        } catch (const std::bad_alloc&) {
            StatusLabel->setText("Not enough memory to show the turret and the barrel");
        }
        FillSectionList();
        TurretRow->setVisible(OnDisk->HasParts());
    }
    // Read again, the animation keeps the frame shown while it has it.
    const bool posed = scene.Posed();
    const int frames = posed ? int(OnDisk->Animation().FrameCount()) : 1;
    // Frame 12 of a new animation with 20 frames stays, shown as 13 in the box; with only 10
    // frames it goes back to 0.
    const int shown = posed && int(frame) < frames ? int(frame) : 0;
    // A new range can move the value by itself, which would send a passing frame to the scene.
    // SetFrame below sets the final one directly instead.
    FrameBox->blockSignals(true);
    FrameBox->setRange(1, frames);
    FrameBox->setValue(shown + 1);
    FrameBox->blockSignals(false);
    FrameBox->setEnabled(posed);
    scene.SetFrame(std::uint32_t(shown));
    Repaint();
}

// Rows and scene indexes differ once there are file names between them. With two body sections and
// one turret section the rows are name, 0, 1, name, 2, so row 4 stands for section 2; that is why
// each row carries its index as data.
void TModelViewPanel::FillSectionList() {
    const TModelScene& scene = ModelView->Scene;
    SectionList->blockSignals(true);
    SectionList->clear();
    const bool parts = OnDisk->HasParts();
    int lastPart = -1;
    for (std::size_t i = 0; i < scene.SectionCount(); ++i) {
        const TVoxelSection* section = scene.Section(i);
        if (!section) {
            continue;
        }
        const TUnitPart part = scene.PartOf(i);
        // A body alone gets no name row; with parts, one is added wherever the part changes from
        // one section to the next.
        if (parts && int(part) != lastPart) {
            // Each file's sections under its name.
            const std::string file =
                part == TUnitPart::Body ? Context.Doc.CurrentFile() : OnDisk->Part(part).ModelFile;
            auto* name = new QListWidgetItem(QString::fromStdString(ExtractFileName(file)));
            name->setData(SectionRole, -1);
            name->setFlags(Qt::ItemIsEnabled);
            QFont bold = name->font();
            bold.setBold(true);
            name->setFont(bold);
            SectionList->addItem(name);
            lastPart = int(part);
        }
        auto* item =
            new QListWidgetItem(QString::fromLatin1(ShownName(section->GetName()).c_str()));
        item->setData(SectionRole, int(i));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The scene keeps its hidden flags by index; the list shows them.
        item->setCheckState(scene.Hidden(i) ? Qt::Unchecked : Qt::Checked);
        SectionList->addItem(item);
    }
    SectionList->blockSignals(false);
}

// The update is queued and several are merged, so callers may ask freely, as the mouse and the
// notices do.
void TModelViewPanel::Repaint() {
    if (DockWidget->isVisible()) {
        Canvas->update();
    }
}

TSurfaces TModelViewPanel::WhenSurfaces() const {
    // Surfaces put off here are found by FindDueSurfaces in CatchUpSurfaces, which spares the work
    // for a panel nobody sees.
    return DockWidget->isVisible() ? TSurfaces::Now : TSurfaces::Later;
}

// Brings the scene level with the document, and must run before anything that reads surfaces:
// Paint, PickAt, FitToPanel and SetGameView all begin with it or call it first.
void TModelViewPanel::CatchUpSurfaces() {
    TModelScene& scene = ModelView->Scene;
    // Never the sections of a model that went, whatever order the notices came in.
    const TVoxel* model = Context.Doc.VoxelFile();
    if (scene.Model() != (model && model->Loaded ? model : nullptr)) {
        ShowModel();
    } else if (model && scene.BodySectionCount() != model->Sections.size()) {
        // With another number of sections the indexes in Dirty may point at the wrong ones, so
        // everything is done again.
        EverySectionDirty = true;
    }
    try {
        scene.FindDueSurfaces();
        // The surfaces of the sections edited since the last paint, each once.
        if (EverySectionDirty) {
            scene.SectionsChanged();
            FillSectionList();
        } else {
            for (int section : Dirty) {
                scene.SectionChanged(std::size_t(section));
            }
        }
    } catch (const std::bad_alloc&) {
        StatusLabel->setText("Not enough memory to show every section in the model view");
    }
    // Cleared after a failed allocation too, so that each later paint does not repeat the same
    // failing work.
    Dirty.clear();
    EverySectionDirty = false;
}

void TModelViewPanel::Paint(TCanvas& canvas) {
    CatchUpSurfaces();
    const TModelScene& scene = ModelView->Scene;
    // Fitted once there is something to fit: a model that starts empty is fitted to its first
    // voxels.
    if (NeedsFit && canvas.Width() > 0 && canvas.Height() > 0 && !scene.SurfaceCorners().empty()) {
        if (InGameView) {
            FitEveryFacing(*ModelView, canvas.Width(), canvas.Height());
        } else {
            ModelView->Fit(canvas.Width(), canvas.Height());
        }
        NeedsFit = false;
    }
    if (!ModelView->Render(canvas)) {
        // Covers the canvas with the plain background when the picture could not be drawn.
        canvas.FillRect(0, 0, canvas.Width(), canvas.Height(), ModelView->Look.Background);
        StatusLabel->setText("Not enough memory to draw the model view");
    }
}

void TModelViewPanel::ShowColours(const TDisplayPalette& display) {
    // Kept, because the palette has to be composed again whenever the model or its header changes,
    // with no new display colours given.
    Colours = display;
    ComposePalette();
    Repaint();
}

void TModelViewPanel::ComposePalette() {
    const TVoxel* model = Context.Doc.VoxelFile();
    ModelView->Look.Palette =
        Colours.ComposeUnit(model && model->Loaded ? &model->Header.Palette[0][0] : nullptr);
}

// A miss clears the status text and leaves the selection alone. A hit on the turret or the barrel
// is only named, and a hit on the body moves the editor there.
void TModelViewPanel::PickAt(int x, int y) {
    CatchUpSurfaces();
    const std::optional<TModelHit> hit = ModelView->Pick(x, y);
    const TModelScene& scene = ModelView->Scene;
    const TVoxelSection* section = hit ? scene.Section(hit->Section) : nullptr;
    if (!section) {
        StatusLabel->clear();
        return;
    }
    const QString cell = QString("x %1, y %2, z %3").arg(hit->X).arg(hit->Y).arg(hit->Z);
    const QString name = QString::fromLatin1(ShownName(section->GetName()).c_str());
    const TUnitPart part = scene.PartOf(hit->Section);
    if (part != TUnitPart::Body) {
        // Another file's voxel: named, while editing stays in the open model.
        const QString file = QString::fromStdString(ExtractFileName(OnDisk->Part(part).ModelFile));
        StatusLabel->setText(QString("Model view: %1 in %2, %3").arg(name, file, cell));
        return;
    }
    if (int(hit->Section) != Context.Doc.ActiveIndex()) {
        // Before the cursor is moved, because the cell's coordinates are those of the section hit.
        Context.Doc.SelectSection(int(hit->Section));
    }
    Context.States.MoveCursor({hit->X, hit->Y, hit->Z});
    StatusLabel->setText(QString("Model view: %1, %2").arg(name, cell));
}

void TModelViewPanel::MouseDown(QMouseEvent& e) {
    DragButton = e.button();
    // DragFrom follows the pointer to give the distance of each move, while PressedAt stays to
    // tell a click from a drag.
    DragFrom = PressedAt = e.pos();
    Moved = false;
}

void TModelViewPanel::MouseMove(QMouseEvent& e) {
    if (DragButton == Qt::NoButton) {
        return;
    }
    const QPoint by = e.pos() - DragFrom;
    DragFrom = e.pos();
    // Once past the slack it stays a drag, even if the pointer returns. The distance is the sum of
    // both directions: 2 across and 1 down is 3 and still a click, 2 and 2 is not.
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
    // Another button's release does not end the drag, which belongs to the button pressed last.
    if (e.button() == DragButton) {
        DragButton = Qt::NoButton;
    }
}

void TModelViewPanel::Wheel(QWheelEvent& e) {
    const int notches = e.angleDelta().y();
    if (notches == 0) {
        return;
    }
    // A notch is 120 units: 120 zooms by 1.25, 240 by 1.5625 and -120 by 0.8. Fine wheels that
    // send smaller amounts zoom by the matching fraction, and turning back undoes the zoom
    // exactly.
    const double factor = std::pow(WheelZoomStep, notches / 120.0);
    const QPointF at = e.position();
    ModelView->Camera.ZoomAbout(factor, at.x(), at.y(), Canvas->width(), Canvas->height());
    Repaint();
    e.accept();
}

} // namespace quolm
