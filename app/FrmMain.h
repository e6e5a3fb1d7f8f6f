#pragma once
// The main window: the menus and the tool bar, the document lifecycle, and the window's parts
// (the views and their navigation, the tools, the colours, the 3-D preview, the section
// commands), which work on the document and repaint from its notices.

#include <QMainWindow>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/EditorContext.h"
#include "app/EventGuard.h"
#include "app/StandIns.h"
#include "document/Recovery.h"
#include "document/RecoverySchedule.h"
#include "document/VoxelDocument.h"
#include "model/ModelMemory.h"

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;

namespace quolm {

class TAnimationEditorRun;
class TCommandTable;
class TBusyPanel;
class TColourPanel;
class TConfiguration;
class TPreview3DPanel;
class TSectionCommands;
class TSliceViews;
class TToolPanel;
class TViewMouse;
class TViewNavigator;
class TSelectionCommands;
class TModelViewPanel;
class TReadAhead;

// The file name of a model that has never been saved: Save asks where to put it.
constexpr const char* UnnamedFile = "unnamed.vxl";

class TFrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmMain(QWidget* parent = nullptr);
    ~TFrmMain() override;

    // A new model, written to `file` when one is given; false when the user cancelled or it
    // could not be made (the open model stays). The size dialog opens over `front` (the
    // window itself when none is given).
    bool NewVoxel(const std::string& file, QWidget* front = nullptr);
    // The unsaved-changes question, then loading `file` when one is given. Returns false when
    // the user wanted the changes saved and they were not (the caller then stops).
    bool OpenVoxel(const std::string& file);
    // With `ahead`, the model named is taken from it when it has read that file.
    void LoadPrmFileClick(const QStringList& arguments, TReadAhead* ahead = nullptr);
    // The file named in `arguments` that LoadPrmFileClick would open without a question, to be
    // read ahead while the window is made; empty for none.
    static std::string FileToReadAhead(const QStringList& arguments);
    void SetIsEditable(bool value);

    // The menus' commands.
    void mnuNewClick();
    void mnuOpenClick();
    // Return whether the model was written.
    bool mnuSaveClick();
    bool mnuSaveAsClick();
    void mnuExitClick();
    void mnuUndoClick();
    void mnuRedoClick();
    void mnuZoomFitAllClick();
    void mnuViewModeClick(TViewMode mode);
    void mnuImportMagicaVoxelClick();
    void mnuExportMagicaVoxelClick();
    void butSectionEditHeaderClick();
    void ReopenItemClick(int index);
    void mnuOptionsClick();
    void cboSectionsClick();

    // The HVA plug-in: checked at every activation, Model > HVA, Help > About HVA Plugin.
    void FormActivate();
    void mnuModelHVAClick();
    void AboutHVAPluginClick();
    bool AnimationEditorOpen() const;

    // Recovery copies: written while the model has unsaved changes (true when one was),
    // removed once it is saved or closed, offered at start-up.
    bool WriteRecoveryCopy();
    // How long a change waits for its copy (a minute; tests make it short), and the clock the
    // wait is measured by (tests set the time).
    void SetRecoveryInterval(std::chrono::milliseconds interval);
    std::function<TRecoverySchedule::TTime()> RecoveryClock = TRecoverySchedule::TClock::now;
    void OfferRecovery();
    // After a handler failed: the stroke is dropped, what the edit wrote becomes an undo step
    // and unsaved work gets its recovery copy at once.
    TKeptWork KeepWorkAfterFailure();

    // The open model, and the window's parts.
    TVoxelDocument& Document() { return Doc; }
    TEditorContext& Editor() { return Context; }
    TSliceViews& Views() { return *SliceViews; }
    TViewNavigator& Navigator() { return *ViewNavigator; }
    TToolPanel& Tools() { return *ToolPanel; }
    TColourPanel& Colours() { return *ColourPanel; }
    TPreview3DPanel& Preview() { return *PreviewPanel; }
    TSectionCommands& Sections() { return *SectionCommands; }
    TModelViewPanel& ModelViewer() { return *ModelViewPanel; }
    // The commands of the window and its parts, by id.
    TCommandTable& Commands();
    TConfiguration& Settings() { return *Config; }

    // The dialogs, folders and splash, replaceable by tests.
    TStandIns StandIns;
    // The most memory a model's grids may need before opening it is asked about: a quarter of
    // the machine's.
    std::uint64_t ModelMemoryAllowance = MemoryAllowance();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void mnuRefreshScreenClick();
    void mnuAboutClick();
    // Model > Check: the findings of the open model, beside the window.
    void mnuModelCheckClick();

    // Building the window.
    void FormCreate();
    void SetUpStandIns();
    void BuildLayout();
    // The window's own commands, into the table the menus and the tool bar are built from.
    void DeclareCommands();
    void BuildMenus();
    void BuildToolBar();
    QWidget* BuildLeftBar();
    QWidget* BuildCentre();
    QWidget* BuildRightBar();
    QWidget* BuildStatusBar();
    void BuildComfort();
    void BuildMagicaMenu();
    void CreateConfiguration();
    void ConnectShellDialogs();
    void StartRecovery();
    // The timer's look: writes the copy when it is due.
    void RecoveryTick();
    void FormShow();

    // What the window itself shows of the document: the title, the section list, the undo
    // buttons, the cursor's position.
    void DocumentChanged(const TDocumentChange& change);
    void UpdateUndoRedoButtons();
    void FillSectionList();
    void ShowStatusCursor();
    void ShowTitle();

    // Lifecycle.
    // Replaces the model by the file's; false (after saying why) leaves the open one as it was.
    // A model whose grids need more than ModelMemoryAllowance is opened only if the user says so.
    bool LoadVoxel(const std::string& file);
    // Whether a model of `file` whose grids need `needed` bytes may be opened: asks when that
    // is more than ModelMemoryAllowance.
    bool MayTakeMemory(const std::string& file, std::uint64_t needed);
    // The unsaved-changes question: false when the user cancelled or the save did not happen.
    bool AskToSaveChanges();
    // Opens an existing file without the question.
    void OpenFile(const std::string& file);
    // The window around a model the document has just taken, `filePanel` in the status bar.
    void ShowNewModel(const std::string& filePanel);
    // The built-in model, read through a temporary file; nullptr after a message.
    std::unique_ptr<TVoxel> ReadBuiltinModel();
    // Saves under `file`: the busy message, the write, the message when it fails.
    bool SaveModelTo(const std::string& file, const QString& busyText);
    // Puts a failed load or save into words; nothing for success.
    void ShowFailure(const TDocumentResult& result);
    void ShowNewProjectDialog();
    // The file name the window shows for the open model: its file's, or for a model never
    // saved the name Save As offers (UnsavedName).
    std::string ShownFileName() const;
    // A model that has no file yet, to be offered under `name` in `folder` by Save As.
    void NameUnsavedModel(const std::string& name, const QString& folder);
    void DropRecoveryCopy();

    // Settings and the history.
    void BuildReopenMenu();
    // The file goes to the top of the history and the reopen menu follows.
    void RememberFile(const std::string& file);
    // At close: the settings are written; a failure is shown.
    void SaveConfiguration();
    // Where the panels and bars are, kept between runs.
    void RestoreWindowState();
    void SaveWindowState();
    std::string PluginLibraryFolder() const;

    TVoxelDocument Doc;
    TEditorContext Context{Doc};
    std::unique_ptr<TCommandTable> Table;
    int Subscription = 0;
    int FailureKeeper = 0;
    // The read of the model named on the command line, while LoadPrmFileClick opens it.
    TReadAhead* StartRead = nullptr;
    TColourPanel* ColourPanel = nullptr;
    TSliceViews* SliceViews = nullptr;
    TToolPanel* ToolPanel = nullptr;
    TViewNavigator* ViewNavigator = nullptr;
    std::unique_ptr<TViewMouse> Mouse;
    TPreview3DPanel* PreviewPanel = nullptr;
    TSectionCommands* SectionCommands = nullptr;
    TSelectionCommands* SelectionCommands = nullptr;
    TModelViewPanel* ModelViewPanel = nullptr;
    std::unique_ptr<TBusyPanel> Busy;
    std::unique_ptr<TConfiguration> Config;
    std::unique_ptr<TRecoveryStore> Recovery;
    TAnimationEditorRun* AnimationEditor = nullptr; // a child object, made on first use
    class TFrmCheck* CheckWindow = nullptr;         // made on first use

    // Controls, named as in the form.
    QComboBox* cboSections = nullptr;
    QPushButton* butSectionEditHeader = nullptr;
    QWidget* pnlMainWindow = nullptr;
    QWidget* pnlRightBar = nullptr;
    QFrame* pnlView3 = nullptr;
    QSplitter* splViews = nullptr;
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
    QAction* mnuModelHVA = nullptr;
    QAction* AboutHVAPlugin = nullptr;
    QAction* ToolButton5 = nullptr;
    QAction* mnuSpectrumColours = nullptr;
    QAction* mnuSpectrumNormals = nullptr;
    std::array<QAction*, 10> ReopenItems{};
    QTimer* RecoveryTimer = nullptr;
    TRecoverySchedule RecoveryDue;
    int RecoverySubscription = 0;

    std::string RecoveryFile; // the file whose recovery copy was last written
    bool Shown = false;
    QString OpenDialogFolder;
    QString OpenDialogFileName;
    std::string UnsavedName = UnnamedFile;
};

} // namespace quolm
