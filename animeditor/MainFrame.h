#pragma once
// Fennick's main window: the section list bar on the left, the frame pane on the right, the
// menus and tool bars of the document's commands, and the undo history of the animation.

#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QUndoStack>
#include <functional>
#include <map>
#include <string>

#include "animation/FrameCommands.h"
#include "animation/HVADoc.h"
#include "animeditor/HVAViews.h"
#include "animeditor/RecentFiles.h"

class QLabel;
class QSplitter;

namespace quolm {

class CHVABar;
class CFramePane;
class CHVAViewBase;
class CAnimationBrowser;
class CNewAnimationWizard;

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
    // Renames a section as one undoable change; false when the name is refused.
    bool OnRenameSection(std::size_t section, const std::string& name);
    // Runs `change` on the document as one undoable step named `text`; `change` returns whether
    // it changed the animation.
    bool RecordChange(const QString& text, const std::function<bool()>& change);

    CHVADoc& Document() { return Doc; }
    QUndoStack& UndoStack() { return Undo; }
    CHVABar* Bar() const { return SectionBar; }
    CFramePane* Pane() const { return FramePane; }
    // The four views (null once another right pane replaced them).
    CHVAViews* Views() const { return ViewPanes; }
    QLabel* PositionPane() const { return PositionLabel; }
    // View > Animation Browser.
    void OnAnimationBrowser();
    // The right pane's widget, which the views replace.
    void SetRightPane(QWidget* pane);
    QAction* Action(const std::string& name) const;
    QMenu* FileMenu() const { return mnuFile; }

    // Dialogs, replaceable by tests. An empty text is a cancelled dialog.
    std::function<QString(const QString& title, const QString& filter, const QString& folder)>
        ChooseOpenFile;
    std::function<QString(const QString& title, const QString& filter, const QString& suggested)>
        ChooseSaveFile;
    std::function<bool(CNewAnimationWizard& wizard)> RunWizard;
    std::function<void(CAnimationBrowser& browser)> RunBrowser;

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
    // Runs a view command on the active view.
    void OnViewCommand(const std::function<void(CHVAViewBase&)>& command);
    void UpdateViewCommandStates();
    void RebuildRecentMenu();
    QAction* AddAction(QMenu* menu, const std::string& name, const QString& text,
                       const QKeySequence& shortcut, std::function<void()> handler);
    void OnDocumentUpdate(int hint);
    void UpdateCommandStates();
    void UpdateTitle();
    void DocumentReplaced(const QString& path);
    bool SaveTo(const QString& path);
    CHVADoc::LocateModel ModelLocator(const QString& animation);

    TBuild Build;
    CHVADoc Doc;
    QUndoStack Undo;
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
    std::map<std::string, QAction*> Actions;
    QActionGroup* EditModeGroup = nullptr;
    QActionGroup* ApplyModeGroup = nullptr;
};

} // namespace quolm
