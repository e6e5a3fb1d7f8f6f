#pragma once
// Fennick's main window: the section list bar on the left, the frame pane on the right, and the
// menus and tool bars of the document's commands (whose history the document keeps).

#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <map>
#include <string>

#include "animation/FrameCommands.h"
#include "animation/HVADoc.h"
#include "animation/Playback.h"
#include "animation/TransformParts.h"
#include "animeditor/AnimationBrowser.h"
#include "animeditor/EditorSettings.h"
#include "animeditor/HVAViews.h"
#include "animeditor/RecentFiles.h"
#include "platform/qt/CommandTable.h"

class QDockWidget;
class QLabel;
class QSplitter;

namespace quolm {

class CHVABar;
class CFramePane;
class CHVAViewBase;
class CNewAnimationWizard;
class CTimeline;
class CTimelinePane;
class CTransformPanel;
class CTweenDialog;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // The lite build's File menu holds only Save and Exit; the shortcuts of the others stay.
    enum class TBuild { Full, Lite };

    explicit CMainFrame(TBuild build, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Opens `path` without asking about unsaved changes (the command line, tests).
    bool OpenDocumentFile(const QString& path);
    // File > New, Open, Save and Save As, each asking about unsaved changes first where needed.
    void OnFileNew();
    void OnFileOpen();
    bool OnFileSave();
    bool OnFileSaveAs();
    void OnOpenRecentFile(const QString& path);
    // Asks whether to save unsaved changes: true when the caller may go on.
    bool SaveModified();

    void OnFrameCommand(TFrameCommand command);
    void OnFrameStep(TFrameStep step);
    void OnEditMode(TEditMode mode);
    void OnApplyMode(TApplyMode mode);
    void OnHouseColour(int k);
    // The timeline's range commands, Tween Range..., a typed transform number, and the poses
    // on the clipboard: one undoable change each.
    void OnRangeCommand(TRangeCommand command);
    void OnTweenRange();
    void OnSetTransformNumber(TTransformNumber number, double value);
    void OnCopyPoses();
    void OnPastePoses();
    // Key frames: Set Key and Remove Key of the sections at a frame, the ease of the spans that
    // hold the frame; one undoable change each, false when nothing changed.
    bool OnSetKeys(const std::vector<std::size_t>& sections, std::uint32_t frame);
    bool OnRemoveKeys(const std::vector<std::size_t>& sections, std::uint32_t frame);
    bool OnSpanEase(const std::vector<std::size_t>& sections, std::uint32_t frame, TEase ease);
    // View > Onion Skin > Show and its frames on each side; both are kept in the settings.
    void OnOnionSkin(bool on);
    void OnOnionFrames(int frames);
    // View > Onion Skin > Wrap Round the Loop: at frame 0 the ghosts before are the last frames.
    void OnOnionWrap(bool wrap);
    // Playback in the views: the selected frames round and round when more than one is
    // selected, else every frame, at the speed of the settings (1 to 60 frames a second).
    void OnPlayPause();
    void StartPlayback();
    void StopPlayback();
    bool IsPlaying() const { return Playback.IsRunning(); }
    void OnPlaybackSpeed(int framesPerSecond);
    const TEditorSettings& Settings() const { return ViewSettings; }
    // Renames a section as one undoable change; false when the name is refused.
    bool OnRenameSection(std::size_t section, const std::string& name);
    // Runs `change` on the document as one undoable step named `text`; `change` returns whether
    // it changed the animation.
    bool RecordChange(const QString& text, const std::function<bool()>& change);

    CHVADoc& Document() { return Doc; }
    CHVABar* Bar() const { return SectionBar; }
    CFramePane* Pane() const { return FramePane; }
    // The four views (null once another right pane replaced them).
    CHVAViews* Views() const { return ViewPanes; }
    QLabel* PositionPane() const { return PositionLabel; }
    CTimelinePane* Timeline() const { return TimelinePane; }
    CTransformPanel* TransformPanel() const { return Numbers; }
    // View > Animation Browser: a window beside the main one (one at a time).
    void OnAnimationBrowser();
    CAnimationBrowser* Browser() const { return BrowserWindow; }
    // The right pane's widget, which the views replace.
    void SetRightPane(QWidget* pane);
    // The window's commands, by id; tests run them as the menus do.
    TCommandTable& Commands() { return Table; }
    QAction* Action(const std::string& id) const { return Table.Action(id); }
    QMenu* FileMenu() const { return mnuFile; }

    // Dialogs, replaceable by tests. An empty text is a cancelled dialog.
    std::function<QString(const QString& title, const QString& filter, const QString& folder)>
        ChooseOpenFile;
    std::function<QString(const QString& title, const QString& filter, const QString& suggested)>
        ChooseSaveFile;
    std::function<bool(CNewAnimationWizard& wizard)> RunWizard;
    std::function<void(CAnimationBrowser& browser)> RunBrowser;
    std::function<bool(CTweenDialog& dialog)> RunTweenDialog;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateMenus();
    void CreateFileMenu();
    void CreateEditMenu();
    void CreateViewMenu();
    void CreateToolBars();
    void CreateViews();
    void CreateViewCommands(QMenu* view);
    void CreateViewToolBar();
    void CreateDocks();
    void CreateTimelineCommands(QMenu* frame);
    void CreateKeyCommands(QMenu* edit);
    void ConnectTrackCommands(CTimeline* strip);
    void CreatePlaybackCommands(QMenu* view);
    void OnPlaybackTick();
    // The play command's text and icon: Pause while playing.
    void ShowPlayState();
    void SyncBrowser(int hint);
    // Poses of this program's own on the clipboard, and frames and sections to paste them in.
    bool PosesToPaste() const;
    // Runs a view command on the active view.
    void OnViewCommand(const std::function<void(CHVAViewBase&)>& command);
    // The state of the active view; none without views.
    const THvaViewState* ActiveViewState() const;
    void RebuildRecentMenu();
    void OnDocumentUpdate(const THvaChange& change);
    void OnUndo();
    void OnRedo();
    // Shows the messages a file operation gave, in order.
    void ShowMessages(const std::vector<TMessage>& messages);
    // Every command's states, from the table's rules, and the texts that follow them.
    void UpdateCommandStates();
    void UpdateTitle();
    void FitViews();
    bool SaveTo(const QString& path);
    CHVADoc::LocateModel ModelLocator(const QString& animation);

    TBuild Build;
    CHVADoc Doc;
    CRecentFileList RecentFiles;
    QSplitter* Splitter = nullptr;
    CHVABar* SectionBar = nullptr;
    CFramePane* FramePane = nullptr;
    QWidget* RightPane = nullptr;
    QPointer<CHVAViews> ViewPanes;
    QLabel* FrameLabel = nullptr;
    QLabel* PositionLabel = nullptr;
    QMenu* mnuFile = nullptr;
    QMenu* mnuRecent = nullptr;
    QMenu* mnuView = nullptr;
    TCommandTable Table{this};
    QActionGroup* EditModeGroup = nullptr;
    QActionGroup* ApplyModeGroup = nullptr;
    QActionGroup* OnionFramesGroup = nullptr;
    TEditorSettings ViewSettings = TEditorSettings::Load();
    CTimelinePane* TimelinePane = nullptr;
    CTransformPanel* Numbers = nullptr;
    QDockWidget* TimelineDock = nullptr;
    QDockWidget* TransformDock = nullptr;
    THvaPlayback Playback;
    QTimer PlaybackTimer;
    bool ShowingPlaybackFrame = false; // the frame change is playback's own
    QPointer<CAnimationBrowser> BrowserWindow;
};

} // namespace quolm
