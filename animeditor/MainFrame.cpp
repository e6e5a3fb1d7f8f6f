/*
 * Builds the main window around its document and keeps the window in step through one observer.
 * The constructor makes the section bar and the frame pane first, then the commands, the views and
 * the docks, and starts to listen only when all of them exist. From then on OnDocumentUpdate
 * passes each change's hint to the panes and refreshes the commands and the title. Closing the
 * window and dropping a file both ask SaveModified first, and a refusal leaves the document as it
 * is.
 */
#include "animeditor/MainFrame.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QSplitter>
#include <QStatusBar>

#include "animeditor/FramePane.h"
#include "animeditor/HVABar.h"
#include "animeditor/NewAnimationWizard.h"
#include "animeditor/TimelinePane.h"
#include "animeditor/TransformPanel.h"

namespace quolm {

CMainFrame::CMainFrame(TBuild build, QWidget* parent) : QMainWindow(parent), Build(build) {
    setObjectName("fennickMainFrame");
    setAcceptDrops(true);
    Splitter = new QSplitter(this);
    SectionBar = new CHVABar(
        Doc, [this](std::size_t i, const std::string& name) { return OnRenameSection(i, name); },
        Splitter);
    FramePane = new CFramePane(Doc, Splitter);
    // SetRightPane finds the widget to replace through this pointer, so it must name the one that
    // sits in the splitter.
    RightPane = FramePane;
    Splitter->addWidget(SectionBar);
    Splitter->addWidget(FramePane);
    Splitter->setStretchFactor(1, 1);
    Splitter->setSizes({220, 700});
    setCentralWidget(Splitter);
    FrameLabel = new QLabel(this);
    statusBar()->addPermanentWidget(FrameLabel);
    connect(SectionBar, &CHVABar::RenameRefused, this, [this](const QString& text) {
        statusBar()->showMessage(
            QString("\"%1\" was not accepted: section names have at most 16 characters.").arg(text),
            5000);
    });

    ChooseOpenFile = [this](const QString& title, const QString& filter, const QString& folder) {
        return QFileDialog::getOpenFileName(this, title, folder, filter);
    };
    ChooseSaveFile = [this](const QString& title, const QString& filter, const QString& suggested) {
        return QFileDialog::getSaveFileName(this, title, suggested, filter);
    };
    RunWizard = [](CNewAnimationWizard& wizard) { return wizard.exec() == QDialog::Accepted; };

    // The order matters: CreateDocks looks up actions by id, adds to the View menu and hands the
    // onion skin settings to the views, so it comes last.
    CreateMenus();
    CreateToolBars();
    CreateViews();
    CreateDocks();
    Doc.AddObserver([this](const THvaChange& change) { OnDocumentUpdate(change); });
    // Run by hand once, so that the title, the frame label and the command states are right before
    // the first change.
    OnDocumentUpdate(THvaChange{});
    resize(1000, 700);
}

CMainFrame::~CMainFrame() {
    // The history, the panes and the windows go while the document they speak of is still
    // there.
    PlaybackTimer.stop();
    // Left to Qt, child widgets would be deleted by the base class destructor, after the member
    // Doc is gone, yet ~CHVAViews still calls Doc.RemoveObserver. The browser is held by a
    // QPointer, which is null if that window was deleted earlier.
    delete BrowserWindow;
    delete Splitter;
    delete TimelineDock;
    delete TransformDock;
}

void CMainFrame::SetRightPane(QWidget* pane) {
    // replaceWidget hands the old widget back without deleting it, so its fate is decided here.
    // The new pane must not be in the splitter already.
    QWidget* replaced = Splitter->replaceWidget(Splitter->indexOf(RightPane), pane);
    if (replaced == FramePane) {
        // The splitter lets go of the frame pane; it stays the window's, hidden.
        FramePane->setParent(this);
        FramePane->hide();
    } else {
        delete replaced;
    }
    RightPane = pane;
}

void CMainFrame::OnDocumentUpdate(const THvaChange& change) {
    const int hint = change.Kinds;
    // Another frame or another document while playing: the user took over.
    if (IsPlaying() && !ShowingPlaybackFrame && (hint == HintAll || (hint & HintFrame))) {
        // ShowingPlaybackFrame marks the frame changes playback makes itself; without that test
        // its first step would stop it.
        StopPlayback();
    }
    SectionBar->OnUpdate(hint);
    FramePane->OnUpdate(hint);
    // CreateDocks makes the timeline pane and the number panel together, so one test covers both.
    if (TimelinePane) {
        TimelinePane->OnUpdate(hint);
        Numbers->OnUpdate(hint);
    }
    SyncBrowser(hint);
    UpdateCommandStates();
    UpdateTitle();
}

void CMainFrame::UpdateTitle() {
    const QString name = Doc.PathName().empty()
                             ? QString("Untitled")
                             : QFileInfo(QString::fromStdString(Doc.PathName())).fileName();
    // Qt shows an asterisk in place of [*] while the window is marked as modified, and nothing
    // otherwise.
    setWindowTitle(name + "[*] - Fennick");
    setWindowModified(Doc.Modified());
    // Frames count from 0 in the document and from 1 here: frame 0 of 12 reads "Frame 1 of 12".
    FrameLabel->setText(
        Doc.FrameCount() == 0
            ? QString("No frames")
            : QString("Frame %1 of %2").arg(Doc.CurrentFrame() + 1).arg(Doc.FrameCount()));
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // False also covers a save that failed or was cancelled, so the window stays open with the
    // changes.
    if (SaveModified()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls() && event->mimeData()->urls().first().isLocalFile()) {
        event->acceptProposedAction();
    }
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile()) {
        return;
    }
    event->acceptProposedAction();
    activateWindow();
    // OpenDocumentFile does not ask about unsaved changes, so the question comes first. Of several
    // dropped files only the first is opened.
    if (SaveModified()) {
        OpenDocumentFile(urls.first().toLocalFile());
    }
}

} // namespace quolm
