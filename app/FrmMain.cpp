// Making the window: its parts in the order they hear the document, the stand-ins of the
// dialogs, and the events the window sees before its controls.

#include "app/FrmMain.h"

#include "platform/qt/CommandTable.h"

#include <QApplication>
#include <QColorDialog>
#include <QDockWidget>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>

#include "app/BusyPanel.h"
#include "app/CheckWindow.h"
#include "app/ColourPanel.h"
#include "app/Configuration.h"
#include "app/ModelViewPanel.h"
#include "app/NormalPickerPanel.h"
#include "app/PaintBox.h"
#include "app/Preview3DPanel.h"
#include "app/SectionCommands.h"
#include "app/SelectionCommands.h"
#include "app/SliceViews.h"
#include "app/ToolPanel.h"
#include "app/ViewMouse.h"
#include "app/ViewNavigator.h"
#include "app/forms/FormFullResize.h"
#include "app/forms/FormNewSectionSizeUnit.h"
#include "app/forms/FormNewVxlUnit.h"
#include "app/forms/FormReplaceColour.h"

namespace quolm {

namespace {

const QString VoxelFilter = "Voxel Files (*.vxl);;All Files (*)";

} // namespace

TFrmMain::TFrmMain(QWidget* parent)
    : QMainWindow(parent), Table(std::make_unique<TCommandTable>(this)) {
    setObjectName("FrmMain");
    setWindowTitle("Quolm");
    resize(684, 535);
    SetUpStandIns();
    FormCreate();
    FailureKeeper = AddFailureKeeper([this] { return KeepWorkAfterFailure(); });
}

TFrmMain::~TFrmMain() {
    RemoveFailureKeeper(FailureKeeper);
    // No event may reach a window that is being taken apart.
    qApp->removeEventFilter(this);
    Doc.Unsubscribe(Subscription);
    Doc.Unsubscribe(RecoverySubscription);
    // The parts hear the document and reach the editor's context: they go while both are
    // there, not after the window's members as its children would.
    Mouse.reset();
    const QObject* parts[] = {CheckWindow,   SelectionCommands, SectionCommands,
                              ViewNavigator, ToolPanel,         SliceViews,
                              PreviewPanel,  ColourPanel,       ModelViewPanel};
    for (const QObject* part : parts) {
        delete part;
    }
}

void TFrmMain::SetUpStandIns() {
    StandIns.ChooseOpenFile = [this](const QString& title, const QString& folder) {
        return QFileDialog::getOpenFileName(this, title, folder, VoxelFilter).toStdString();
    };
    StandIns.ChooseSaveFile = [this](const QString& title, const QString& suggested) {
        QFileDialog dialog(this, title, suggested, VoxelFilter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix("vxl");
        dialog.setFileMode(QFileDialog::AnyFile);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().front().toStdString()
                   : std::string();
    };
    StandIns.ChoosePaletteFile = [this](const QString& title, const QString& folder) {
        return QFileDialog::getOpenFileName(this, title, folder,
                                            "Palette Files (*.pal);;All Files (*)")
            .toStdString();
    };
    StandIns.ChooseColour = [this](std::uint32_t initial,
                                   const QString& title) -> std::optional<std::uint32_t> {
        const QColor chosen = QColorDialog::getColor(
            QColor(int(initial & 0xFF), int((initial >> 8) & 0xFF), int((initial >> 16) & 0xFF)),
            this, title);
        if (!chosen.isValid()) {
            return std::nullopt;
        }
        return RGB(std::uint8_t(chosen.red()), std::uint8_t(chosen.green()),
                   std::uint8_t(chosen.blue()));
    };
    StandIns.RunSizeDialog = [](TFrmNew& dialog) { dialog.exec(); };
    StandIns.RunInsertSectionDialog = [](TFrmNewSectionSize& dialog) { dialog.exec(); };
    StandIns.RunFullResizeDialog = [](TFrmFullResize& dialog) { dialog.exec(); };
    StandIns.RunReplaceColourDialog = [](TFrmReplaceColour& dialog) {
        return dialog.exec() == QDialog::Accepted;
    };
}

void TFrmMain::FormCreate() {
    // The model view hears the document first: the window repaints at once when a model
    // opens, and the model view must not draw the model that went.
    ModelViewPanel = new TModelViewPanel(Context, this);
    // Then the window: the editing switch and the section list are set before the parts draw.
    Subscription = Doc.Subscribe([this](const TDocumentChange& c) { DocumentChanged(c); });
    // Then the colours (a model's palette), the views, and what works on them.
    ColourPanel = new TColourPanel(Context, StandIns, this);
    SliceViews = new TSliceViews(Context, this);
    ToolPanel = new TToolPanel(Context, *SliceViews, this);
    ViewNavigator = new TViewNavigator(Context, *SliceViews, this);
    // One way from a mouse event over a view to what it does: panning, then the selection or
    // the floating block, then the active tool; the read-out follows every event.
    Mouse = std::make_unique<TViewMouse>(*SliceViews);
    Mouse->Append(ViewNavigator->Panning);
    Mouse->Append(ToolPanel->SelectionMouse);
    Mouse->Append(ToolPanel->ToolMouse);
    Mouse->Follow = [this](const TViewMouseEvent& e) {
        ViewNavigator->ShowReadout(e.View, e.At.x(), e.At.y());
    };
    pnlMainWindow = new QWidget(this);
    Busy = std::make_unique<TBusyPanel>(pnlMainWindow, SliceViews->Box(0));
    SectionCommands = new TSectionCommands(Context, StandIns, *Busy, this);
    SelectionCommands = new TSelectionCommands(Context, *SliceViews, this);
    ToolPanel->SelectionMouse.Place = [this] { SelectionCommands->PlaceBlock(); };
    ToolPanel->OnToolChanged = [this] { SelectionCommands->ShowStatus(); };
    BuildLayout();
    mnuView->addSeparator();
    mnuView->addAction(ModelViewPanel->Dock()->toggleViewAction());
    SliceViews->BuildScrollBoxes(pnlMainWindow, pnlRightBar);
    SliceViews->Splitter = [this] { return splViews; };
    ToolPanel->ToolMouse.PositionField = Edit1;
    ViewNavigator->PositionPanel = ZZPanel;

    ColourPanel->OnColoursChanged = [this] {
        SliceViews->RepaintViews();
        PreviewPanel->ShowColours();
        ModelViewPanel->ShowColours(ColourPanel->DisplayPalette);
    };
    ColourPanel->OnSpectrumChanged = [this] {
        SliceViews->RefreshViews();
        ToolPanel->SpectrumChanged();
    };
    ToolPanel->OnPicked = [this](const TVoxelUnpacked& voxel) {
        if (Context.Spectrum() == ModeNormals) {
            ColourPanel->SetActiveNormal(voxel.Normal);
        } else {
            ColourPanel->SetActiveColour(voxel.Colour);
        }
    };
    ViewNavigator->SelectColourAt = [this](int v) { ToolPanel->SelectColourAt(v); };
    ViewNavigator->OnViewTurned = [this] { ColourPanel->NormalPicker()->Update(); };
    // A click on the palette also closes a tool's options.
    auto paletteUp = ColourPanel->Palette()->OnMouseUp;
    ColourPanel->Palette()->OnMouseUp = [this, paletteUp](TPaintBox& box, QMouseEvent& e) {
        paletteUp(box, e);
        ToolPanel->HideToolOptions();
    };
    pnlRightBar->installEventFilter(this);
    qApp->installEventFilter(this);

    SetIsEditable(false);
    CreateConfiguration();
    UpdateUndoRedoButtons();
    BuildComfort();
    StartRecovery();
    ColourPanel->BuildMenus(mnuView, findChild<QWidget*>("pnlStatusbar"));
    // A command chosen from a menu with the keyboard leaves the keys with the views, not with
    // the menu bar, so the next Escape drops a floating block instead of leaving the bar.
    connect(menuBar(), &QMenuBar::triggered, this, [this] {
        QTimer::singleShot(0, this, [this] {
            const QWidget* keys = QApplication::focusWidget();
            if (!keys || keys == menuBar() || keys->window() != this) {
                SliceViews->Box(0)->setFocus(Qt::OtherFocusReason);
            }
        });
    });
    // A message never changes the window's size: the status bar's panels of free text may
    // shrink below their text (cut at the window's edge) instead of widening the window.
    for (QLabel* label : findChild<QWidget*>("pnlStatusbar")->findChildren<QLabel*>()) {
        if (label->objectName().startsWith("pnl") &&
            label->minimumWidth() != label->maximumWidth()) {
            label->setMinimumWidth(1);
        }
    }
    BuildMagicaMenu();
    RestoreWindowState();
}

bool TFrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (ViewNavigator->FilterEvent(watched, event)) {
        return true;
    }
    if (event->type() == QEvent::Resize && watched == pnlRightBar) {
        SliceViews->SideBarResized(pnlRightBar->height());
    }
    // A panel docked beside the views or taken away resizes the editing view alone.
    if (event->type() == QEvent::Resize && watched == SliceViews->Box(0) && isVisible()) {
        SliceViews->CentreAll();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFrmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    SliceViews->CentreAll();
}

} // namespace quolm
