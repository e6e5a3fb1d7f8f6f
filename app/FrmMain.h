#pragma once
// The main window: one open model, its three views, the menus and the document lifecycle.
// The implementation is split by concern: layout, lifecycle, views, undo, small commands.

#include <QMainWindow>
#include <QPoint>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "document/Recovery.h"
#include "document/VoxelDocument.h"
#include "model/ModelMemory.h"
#include "model/Voxel.h"
#include "normals/NormalsScheme.h"
#include "resources/Palettes.h"
#include "views/ColourTable.h"
#include "views/PaintView.h"
#include "views/Voxel3DView.h"

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QSplitter;
class QToolBar;
class QToolButton;
class QWidget;
class QWheelEvent;
class QTimer;

namespace quolm {

class TAnimationEditorRun;
class TConfiguration;
class TFrmFullResize;
class TFrmHeader;
class TFrmNew;
class TFrmNewProject;
class TFrmNewSectionSize;
class TFrmReplaceColour;
class TOptionsFrm;
class TPaintBox;

struct TMouseVoxel {
    int X = 0, Y = 0, Z = 0;
};

// The tools of the editing view (the numbers are internal; 4, 8 and 9 are not used).
enum TToolMode : std::uint8_t {
    ToolDraw = 0,
    ToolFill = 1,
    ToolRectangleFilled = 2,
    ToolMagnify = 3,
    ToolColourSelect = 5,
    ToolBrush = 6,
    ToolRectangle = 7,
    ToolErase = 10
};

// The file name of a model that has never been saved: Save asks where to put it.
constexpr const char* UnnamedFile = "unnamed.vxl";

class TFrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmMain(QWidget* parent = nullptr);
    ~TFrmMain() override;

    // Document lifecycle.
    // A new model, written to `file` when one is given; false when the user cancelled or it
    // could not be made (the open model stays). The size dialog opens over `front` (the
    // window itself when none is given).
    bool NewVoxel(const std::string& file, QWidget* front = nullptr);
    // The unsaved-changes question, then loading `file` when one is given. Returns false when
    // the user wanted the changes saved and they were not (the caller then stops).
    bool OpenVoxel(const std::string& file);
    // Replaces the model by the file's; false (after saying why) leaves the open one as it was.
    // A model whose grids need more than ModelMemoryAllowance is opened only if the user says so.
    bool LoadVoxel(const std::string& file);
    // Whether a model of `file` whose grids need `needed` bytes may be opened: asks when that
    // is more than ModelMemoryAllowance.
    bool MayTakeMemory(const std::string& file, std::uint64_t needed);
    void SetIsEditable(bool value);
    void ShowBusyMessage(const QString& text);
    void HideBusyMessage();
    void LoadPrmFileClick(const QStringList& arguments);

    // Views.
    void RefreshViews();
    void RepaintViews();
    void RepaintView(int v);
    void UpdateViewLabels();
    void cboSectionsClick();
    // Brings the window up to the section the document made active.
    void ShowActiveSection();
    void SetNormalsCountFromSection();
    void ZoomToFit(int v);
    void CentreView(int v);

    // Commands.
    void mnuNewClick();
    void mnuOpenClick();
    // Return whether the model was written.
    bool mnuSaveClick();
    bool mnuSaveAsClick();
    void mnuExitClick();
    void mnuUndoClick();
    void mnuRedoClick();
    void UpdateUndoRedoButtons();
    void mnuZoomFitAllClick();
    void mnuRefreshScreenClick();
    void mnuViewModeClick(TViewMode mode);
    void mnuAboutClick();

    // The HVA plug-in (FrmMainPlugin.cpp).
    void FormActivate();
    void mnuModelHVAClick();
    void AboutHVAPluginClick();
    bool AnimationEditorOpen() const;
    // The folder libOstrand.so is loaded from: the program's own unless a test names another.
    std::string PluginFolder;
    QAction* mnuModelHVA = nullptr;
    QAction* AboutHVAPlugin = nullptr;

    // Navigation (zoom pop-up, scroll boxes, swapping views, directions, cursor keys).
    void ZoomIn(int v);
    void ZoomOut(int v);
    void ShowScrollBox(int v, bool toggle);
    void SwapView(int v);
    void SetViewDirection(int v, TVoxelViewDir direction);
    void ScrollBoxClick(int v, int x, int y);
    // Moves the cursor by a key "X", "Y", "Z" (up) or "x", "y", "z" (down); false for others.
    bool FormKeyPress(char key);
    void SelectColourAt(int v);
    void pnlRightBarResize();
    // Centres the views in their boxes after the window or a bar changed size.
    void FormResize();

    // Recovery copies: written while the model has unsaved changes (true when one was),
    // removed once it is saved or closed, offered at start-up.
    bool WriteRecoveryCopy();
    void OfferRecovery();

    // Edit > Replace Colour; the dialog runs through RunReplaceColourDialog (true for OK).
    void mnuReplaceColourClick();
    std::function<bool(TFrmReplaceColour&)> RunReplaceColourDialog;

    // Section commands.
    void mnuSectionNewSectionClick();
    void mnuSectionDeleteClick();
    void mnuSectionClearClick();
    void mnuSectionResizeClick();
    void mnuSectionResizeContentClick();
    void FlipSection(int axis);
    // Horizontal mirrors the view's vertical axis; `upper` replaces the top or right half.
    void MirrorCommand(bool horizontal, bool replaceTopOrLeft);
    // 0 left, 1 right, 2 up, 3 down on the screen.
    void NudgeCommand(int direction);
    std::function<void(TFrmNewSectionSize&)> RunInsertSectionDialog;
    std::function<void(TFrmFullResize&)> RunFullResizeDialog;

    // Normals commands.
    void mnuSectionRemoveRedundantVoxelsClick();
    void NormalsSchemeItemClick(int index);
    void mnuNormalsTSClick();
    // The folder the program runs from: the normals data lives there (tests may name another
    // in DataFolder).
    std::string ProgramFolder() const;
    std::string DataFolder;
    std::vector<TNormalsScheme> NormalsSchemes;

    // Palette panel and spectrum.
    void SetActiveColour(int i);
    void SetActiveNormal(int i);
    void cnvPaletteMouseUp(int x, int y);
    void SetSpectrum(TSpectrumMode mode);

    // Display palette and house colour (FrmMainColours.cpp), MagicaVoxel files
    // (FrmMainMagica.cpp).
    void SetUpColoursAndMagica();
    void SetPaletteChoice(TPaletteChoice choice);
    // Loads a palette file and shows it; a file that is not a palette is reported and the
    // current palette stays. Gives whether it was loaded.
    bool LoadPaletteFile(const std::string& file);
    void mnuLoadPaletteFileClick();
    void SetHouseColour(int house);
    // The colour table from the palette choice, the house colour and the open model.
    void ApplyDisplayPalette();
    // The palette colours map to and from in files: the choice without the house colour.
    TRgbPalette PaletteInUse() const;
    void mnuImportMagicaVoxelClick();
    void mnuExportMagicaVoxelClick();
    void SetUpMagicaMenu();
    TDisplayPalette DisplayPalette;
    // Stand-ins for the dialogs: a .vox file (empty for Cancel), a palette file, the game of an
    // import (2 Tiberian Sun, 4 Red Alert 2, 0 Cancel).
    std::function<std::string(const QString& title, bool save)> ChooseVoxFile;
    std::function<std::string(const QString& title, const QString& folder)> ChoosePaletteFile;
    std::function<int()> ChooseGame;

    // Tools and the mouse on the views.
    void SelectTool(TToolMode mode);
    void SelectBrush(int size);
    void SelectRectangle(bool filled);
    void HideToolOptions();
    // The cell under pixel (px, py) of view v into MouseVoxel[v]; false (after the range
    // messages) when it lies outside the section.
    bool MouseToCell(int v, int px, int py);
    void MoveCursorTo(int x, int y, int z);
    void cnvView0MouseDown(int px, int py, Qt::MouseButton button, Qt::KeyboardModifiers keys);
    void cnvView0MouseMove(int px, int py, Qt::KeyboardModifiers keys);
    void cnvView0MouseUp(int px, int py, Qt::MouseButton button, Qt::KeyboardModifiers keys);
    void cnvView0Click();
    void SideViewMouseUp(int v, int px, int py, Qt::MouseButton button);

    // The 3-D preview (FrmMainPreview.cpp).
    void btn3DRefreshViewClick();
    void btn3DRotateXClick();
    void btn3DRotateYClick();
    void btn3DRotateZClick();
    void btn3DLitClick();
    void mnu3DZoomInClick();
    void mnu3DZoomOutClick();
    void pnlView3Resize();
    std::unique_ptr<TVoxel3DView> Preview3D;
    TCanvas Preview3DPicture; // what the image pb shows
    QWidget* Panel1 = nullptr;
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
    // Settings, the reopen menu and the shell's dialogs (the stand-ins run them modally).
    std::unique_ptr<TConfiguration> Config;
    std::array<QAction*, 10> ReopenItems{};
    void BuildReopenMenu();
    void ReopenItemClick(int index);
    void mnuOptionsClick();
    void butSectionEditHeaderClick();
    std::function<void(TOptionsFrm&)> RunOptionsDialog;
    std::function<void(TFrmHeader&)> RunHeaderDialog;
    std::function<void(TFrmNewProject&)> RunNewProjectDialog;

    // Stand-ins for the modal dialogs, so tests can answer them: the file chosen (empty for
    // Cancel), and whether the size dialog was closed (its fields hold the answer).
    std::function<std::string(const QString& title, const QString& folder)> ChooseOpenFile;
    std::function<std::string(const QString& title, const QString& suggested)> ChooseSaveFile;
    std::function<void(TFrmNew&)> RunSizeDialog;
    bool SplashEnabled = true;

    // The open model, with the names the handlers use for it.
    TVoxelDocument& Document() { return Doc; }
    TVoxel* VoxelFile() const { return Doc.VoxelFile(); }
    TVoxelSection* ActiveSection() const { return Doc.ActiveSection(); }
    TUndoSystem* UndoSystem() { return Doc.UndoSystem(); }
    const std::string& CurrentFile() const { return Doc.CurrentFile(); }
    void SetCurrentFile(const std::string& file) { Doc.SetCurrentFile(file); }
    bool Changed() const { return Doc.Changed(); }
    void SetChanged(bool value) { Doc.SetChanged(value); }
    bool IsEditable = false;

    // Editing state shared by the views and the tools.
    TColourTable ColourTable;
    TSpectrumMode SpectrumMode = ModeColours;
    TViewMode ViewMode = ModeEmphasiseDepth;
    int ActiveColour = 16;
    int ActiveNormal = 0;
    bool MouseIsDown = false;
    // The most memory a model's grids may need before opening it is asked about: a quarter of
    // the machine's.
    std::uint64_t ModelMemoryAllowance = MemoryAllowance();
    std::array<TMouseVoxel, 3> MouseVoxel{};
    TToolMode ToolMode = ToolDraw;
    int BrushSize = 0;
    int RectangleState = 0;
    TMouseVoxel RectangleStart{};

    // The view position whose pop-up menu is open.
    int PopupView = 0;

    // The paint box, the caption and the scroll-box panel of view position v.
    TPaintBox* ViewBox(int v) const { return ViewPaintBoxes[std::size_t(v)]; }
    QLabel* ViewLabel(int v) const { return ViewLabels[std::size_t(v)]; }
    QFrame* ScrollPanel(int v) const { return ScrollPanels[std::size_t(v)]; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Controls, named as in the form.
    std::array<TPaintBox*, 4> ViewPaintBoxes{};
    std::array<QLabel*, 4> ViewLabels{};
    std::array<QFrame*, 3> ScrollPanels{};
    std::array<TPaintBox*, 3> ScrollPaintBoxes{};
    QComboBox* cboSections = nullptr;
    QPushButton* butSectionEditHeader = nullptr;
    TPaintBox* cnvPalette = nullptr;
    QLabel* lblPalette = nullptr;
    QFrame* pnlActiveColour = nullptr;
    QLabel* lblActiveColour = nullptr;
    QWidget* pnlTools = nullptr;
    QWidget* pnlMainWindow = nullptr;
    QWidget* pnlRightBar = nullptr;
    QFrame* pnlView3 = nullptr;
    QSplitter* splViews = nullptr;
    QFrame* pnlBusyMsg = nullptr;
    QLabel* lblBusyMsg = nullptr;
    QFrame* ZZPanel = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* pnlOpenFile = nullptr;
    QLabel* pnlX = nullptr;
    QLabel* pnlY = nullptr;
    QLabel* pnlZ = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolButton* BarReopen = nullptr;
    QMenu* mnuReopen = nullptr;
    QMenu* mnuView = nullptr;
    QMenu* mnuSection = nullptr;
    QMenu* mnuModel = nullptr;
    QMenu* mnuSectionAutonormals = nullptr;
    QAction* mnuSave = nullptr;
    QAction* mnuSaveAs = nullptr;
    QAction* BarSaveAs = nullptr;
    QAction* mnuUndo = nullptr;
    QAction* mnuRedo = nullptr;
    QAction* mnuBarUndo = nullptr;
    QAction* mnuBarRedo = nullptr;
    QAction* mnuViewModeFull = nullptr;
    QAction* mnuViewModeCrossSection = nullptr;
    QAction* mnuViewModeEmphasiseDepth = nullptr;
    QAction* mnuNormalsTS = nullptr;
    QAction* ToolButton5 = nullptr;
    QAction* mnuSpectrumColours = nullptr;
    QAction* mnuSpectrumNormals = nullptr;
    QToolButton* btnPaint = nullptr;
    QToolButton* BtnFill = nullptr;
    QToolButton* btnRect = nullptr;
    QToolButton* btnErase = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* btnLine = nullptr;
    QToolButton* btnZoom = nullptr;
    QWidget* pnlRect = nullptr;
    QToolButton* btnRect1 = nullptr;
    QToolButton* btnRect2 = nullptr;
    QWidget* pnlBrush = nullptr;
    std::array<QToolButton*, 4> btnBrush{};
    QWidget* pnlZoom = nullptr;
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
    QMenu* cnvView0PopUp = nullptr;
    QAction* mnuScrollZoomIn = nullptr;

    // The desktop's keys, the slice items, Replace Colour, the read-out and the view pointer.
    void BuildComfort();
    void ConnectViewPointer();
    void StartRecovery();
    void DropRecoveryCopy();
    void ViewWheel(int v, QWheelEvent& e);
    void PanView(int v, const QPoint& by);
    // The read-out of the cell under pixel (px, py) of view v; follows the rectangle preview.
    void ShowReadout(int v, int px, int py);
    // The read-out again for the cell under the mouse, after the views changed under it.
    void RefreshReadout();
    // Tracks whether Space is held (Space and a drag pans); never consumes the key.
    bool SpaceKeyEvent(QEvent* event);
    void PaintRectanglePreview(TCanvas& canvas);
    void FormCreate();
    void BuildPreview3DPanel();
    void SetPreview3DEditable(bool value);
    // The preview draws with the palette in use and the house colour.
    void ShowPreview3DColours();
    // A new model: the preview shows nothing of the one before.
    void ForgetPreview3D();
    // Turns the preview by the Rotate amounts and draws it; (0, 0) draws it as it is.
    void RotatePreview3D(int amountA, int amountB);
    void FormShow();
    void BuildLayout();
    void BuildMenus();
    void BuildToolBar();
    QWidget* BuildLeftBar();
    QWidget* BuildCentre();
    QWidget* BuildRightBar();
    QWidget* BuildStatusBar();
    void PaintViewBox(int v, TCanvas& canvas);
    // Widens the right bar where a side view of the section cannot fit it at one pixel a cell.
    void WidenSideViewsToFit();
    QWidget* BuildTools(QWidget* parent);
    void BuildViewPopups();
    void BuildScrollBoxes();
    void ConnectViewMouse();
    void ShowZoomPopup(int v, const QPoint& at);
    void ShowDirectionPopup(int v, const QPoint& at);
    // One step of the current tool at pixel (px, py) of the editing view.
    void ToolStep(int px, int py);
    void ShowActiveValue(int i, TColor colour);
    void ScanNormalsSchemesAtStart();
    void BuildSectionMenu();
    // Brings the window up to date after sections were added or removed, and selects one.
    void SectionsChanged(int select);
    // The section list shows the model's sections, by name, in order.
    void FillSectionList();
    int ActiveIndex() const;
    // A whole-section change that is recorded for undo; an allocation failure leaves the
    // section as it was and says so.
    void TransformStep(const std::function<void(TVoxelSection&)>& change);
    // A change that rebuilds the section's grid and views, made with the editing controls off;
    // false, after saying so, when its memory could not be had (the section is unchanged).
    bool RebuildStep(const std::function<void(TVoxelSection&)>& change);
    // The colour-pick of the tool and the pop-up: the voxel's colour or normal becomes active.
    void PickFrom(const TVoxelUnpacked& voxel);
    // Records the active section's state after a step for undo.
    void RecordStep();
    void BuildNormalsSchemeMenu();
    void ShowStatusCursor();
    // Saves under `file`: the busy message, the write, the message when it fails.
    bool SaveModelTo(const std::string& file, const QString& busyText);
    void ShowTitle();
    // The file name the window shows for the open model: its file's, or for a model never
    // saved the name Save As offers (UnsavedName).
    std::string ShownFileName() const;
    // A model that has no file yet, to be offered under `name` in `folder` by Save As.
    void NameUnsavedModel(const std::string& name, const QString& folder);
    // The unsaved-changes question: false when the user cancelled or the save did not happen.
    bool AskToSaveChanges();
    // Opens an existing file without the question.
    void OpenFile(const std::string& file);
    // Shows the model the document has just taken, with `filePanel` in the status bar.
    void ShowNewModel(const std::string& filePanel);
    // The built-in model, read through `file` or a temporary file; nullptr after a message.
    std::unique_ptr<TVoxel> ReadBuiltinModel();
    // Puts a failed load or save into words; nothing for success.
    void ShowFailure(const TDocumentResult& result);
    // The settings, the reopen items and the shell's commands, at start-up.
    void CreateConfiguration();
    void ConnectShellDialogs();
    void ShowNewProjectDialog();
    // The file goes to the top of the history and the reopen menu follows.
    void RememberFile(const std::string& file);
    // At close: the settings are written; a failure is shown.
    void SaveConfiguration();

    std::string PluginLibraryFolder() const;

    TVoxelDocument Doc;
    TAnimationEditorRun* AnimationEditor = nullptr; // a child object, made on first use
    QLabel* pnlReadout = nullptr;
    std::unique_ptr<TRecoveryStore> Recovery;
    QTimer* RecoveryTimer = nullptr;
    std::string RecoveryFile; // the file whose recovery copy was last written
    int PanningView = -1;
    QPoint PanFrom;
    bool SpaceHeld = false;
    bool HoverValid = false;
    int PointerView = -1; // the view under the mouse, -1 when it is over none
    QPoint PointerAt;
    TMouseVoxel Hover{};
    bool Shown = false;
    bool PressedInView = false;
    bool StrokeRepainted = false;
    QString OpenDialogFolder;
    QString OpenDialogFileName;
    std::string UnsavedName = UnnamedFile;
};

} // namespace quolm
