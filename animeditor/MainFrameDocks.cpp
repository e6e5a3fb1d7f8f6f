// The main window's docks: the timeline at the bottom and the transform panel at the right.

#include <QApplication>
#include <QDockWidget>
#include <QStyle>
#include <QToolBar>

#include "animeditor/MainFrame.h"
#include "animeditor/Timeline.h"
#include "animeditor/TimelinePane.h"
#include "animeditor/TransformPanel.h"

namespace quolm {

// Needs the actions and the View menu to exist, since it looks up the former by id and appends to
// the latter. The two panes are made without a parent and get one when their dock takes them with
// setWidget.
void CMainFrame::CreateDocks() {
    TimelinePane = new CTimelinePane(Doc);
    const QStyle* style = QApplication::style();
    Action("playPause")->setIcon(style->standardIcon(QStyle::SP_MediaPlay));
    Action("moveFramesLeft")->setIcon(style->standardIcon(QStyle::SP_ArrowLeft));
    Action("moveFramesRight")->setIcon(style->standardIcon(QStyle::SP_ArrowRight));
    Action("deleteFrames")->setIcon(style->standardIcon(QStyle::SP_TrashIcon));
    Action("duplicateFrames")->setIconText("Duplicate");
    Action("tweenRange")->setIconText("Tween...");
    Table.Fill(TimelinePane->Buttons(),
               {"playPause", "-", "firstFrame", "previousFrame", "nextFrame", "lastFrame", "-",
                "moveFramesLeft", "moveFramesRight", "duplicateFrames", "deleteFrames",
                "tweenRange"});
    QSpinBox* speed = TimelinePane->SpeedBox();
    // Set before the signal is connected, so that loading the saved speed does not count as a
    // change by the user.
    speed->setValue(ViewSettings.PlaybackSpeed);
    connect(speed, &QSpinBox::valueChanged, this, [this](int v) { OnPlaybackSpeed(v); });
    // A pick in the strip stops playback directly, without waiting for a frame change to reach
    // OnDocumentUpdate.
    connect(TimelinePane->Strip(), &CTimeline::FramePicked, this, [this] { StopPlayback(); });
    ConnectTrackCommands(TimelinePane->Strip());
    TimelineDock = new QDockWidget("Timeline", this);
    // QMainWindow's saveState and restoreState tell docks apart by object name, so each dock needs
    // its own.
    TimelineDock->setObjectName("timelineDock");
    TimelineDock->setWidget(TimelinePane);
    // Unlike the transform dock, this one lacks the floatable feature: it can be moved to another
    // dock area or closed, but not pulled off as a window of its own.
    TimelineDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetClosable);
    addDockWidget(Qt::BottomDockWidgetArea, TimelineDock);

    // The panel does not write typed numbers itself but passes them to the window, which makes
    // each an undoable change.
    Numbers = new CTransformPanel(Doc, [this](TTransformNumber number, double value) {
        OnSetTransformNumber(number, value);
    });
    TransformDock = new QDockWidget("Transform", this);
    TransformDock->setObjectName("transformDock");
    TransformDock->setWidget(Numbers);
    TransformDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetClosable |
                               QDockWidget::DockWidgetFloatable);
    addDockWidget(Qt::RightDockWidgetArea, TransformDock);

    mnuView->addSeparator();
    // These actions follow the docks' visibility and bring back one that was closed.
    mnuView->addAction(TimelineDock->toggleViewAction());
    mnuView->addAction(TransformDock->toggleViewAction());
    if (ViewPanes) {
        // The views start with no onion frames and no wrapping, so saved settings equal to that
        // cause no redraw here.
        ViewPanes->SetOnionFrames(ViewSettings.ShownOnionFrames(), ViewSettings.OnionWrap);
    }
}

} // namespace quolm
