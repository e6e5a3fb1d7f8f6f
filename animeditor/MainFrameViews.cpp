// The main window's side of the views: the right pane, the view commands in the View menu and
// the tool bar, the position pane of the status bar and the animation browser.

#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include "animeditor/AnimationBrowser.h"
#include "animeditor/HVAViewBase.h"
#include "animeditor/HVAViewCommands.h"
#include "animeditor/HVAViews.h"
#include "animeditor/MainFrame.h"

namespace quolm {

void CMainFrame::CreateViews() {
    ViewPanes =
        new CHVAViews(Doc, [this](const QString& text, const std::function<bool()>& change) {
            return RecordChange(text, change);
        });
    for (const char* name : {"firstFrame", "previousFrame", "nextFrame", "lastFrame"}) {
        ViewPanes->FrameActions.append(Action(name));
    }
    PositionLabel = new QLabel(this);
    PositionLabel->setObjectName("positionPane");
    statusBar()->addPermanentWidget(PositionLabel);
    connect(ViewPanes, &CHVAViews::PositionChanged, PositionLabel, &QLabel::setText);
    connect(ViewPanes, &CHVAViews::ViewStateChanged, this, [this] { UpdateViewCommandStates(); });
    RunBrowser = [](CAnimationBrowser& browser) {
        browser.show();
        browser.raise();
        browser.activateWindow();
    };
    connect(ViewPanes, &CHVAViews::Pressed, this, [this] { StopPlayback(); });
    SetRightPane(ViewPanes);
}

void CMainFrame::CreateViewCommands(QMenu* view) {
    view->addSeparator();
    QMenu* direction = view->addMenu("&Direction");
    for (const TDirectionItem& item : DirectionItems) {
        const THvaDirection d = item.Direction;
        AddAction(direction, item.Name, item.Text, QKeySequence(),
                  [this, d] { OnViewCommand([d](CHVAViewBase& v) { v.SetDirection(d); }); });
    }
    QMenu* rotate = view->addMenu("&Rotate");
    for (const TTurnItem& item : TurnItems) {
        const THvaTurn t = item.Turn;
        AddAction(rotate, item.Name, item.Text, QKeySequence(),
                  [this, t] { OnViewCommand([t](CHVAViewBase& v) { v.Turn(t); }); });
    }
    QMenu* zoom = view->addMenu("&Zoom");
    for (const TZoomItem& item : ZoomItems) {
        const int z = item.Zoom;
        AddAction(zoom, item.Name, item.Text, QKeySequence(), [this, z] {
            OnViewCommand([z](CHVAViewBase& v) { v.SetZoom(z); });
        })->setCheckable(true);
    }
    zoom->addSeparator();
    AddAction(zoom, "zoomFit", "&Fit", QKeySequence(Qt::CTRL | Qt::Key_0),
              [this] { OnViewCommand([](CHVAViewBase& v) { v.Fit(); }); });
    AddAction(view, "fitAll", "Fit A&ll", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_0), [this] {
        if (ViewPanes) {
            ViewPanes->FitAll();
        }
        UpdateViewCommandStates();
    });
    AddAction(nullptr, "zoomIn", "Zoom &in", QKeySequence::ZoomIn,
              [this] { OnViewCommand([](CHVAViewBase& v) { v.ZoomIn(); }); });
    AddAction(nullptr, "zoomOut", "Zoom &out", QKeySequence::ZoomOut,
              [this] { OnViewCommand([](CHVAViewBase& v) { v.ZoomOut(); }); });
    AddAction(view, "grid", "&Grid", QKeySequence(), [this] {
        OnViewCommand([](CHVAViewBase& v) { v.ToggleGrid(); });
    })->setCheckable(true);
    view->addSeparator();
    AddAction(view, "animationBrowser", "&Animation Browser", QKeySequence(),
              [this] { OnAnimationBrowser(); });
}

void CMainFrame::CreateViewToolBar() {
    QToolBar* views = addToolBar("View");
    views->setObjectName("viewToolBar");
    views->addAction(Action("zoomIn"));
    views->addAction(Action("zoomOut"));
    views->addAction(Action("zoomFit"));
}

void CMainFrame::OnViewCommand(const std::function<void(CHVAViewBase&)>& command) {
    if (ViewPanes && ViewPanes->ActiveView()) {
        command(*ViewPanes->ActiveView());
    }
    UpdateViewCommandStates();
}

void CMainFrame::UpdateViewCommandStates() {
    const CHVAViewBase* active = ViewPanes ? ViewPanes->ActiveView() : nullptr;
    const THvaViewState* view = active ? &active->State() : nullptr;
    Action("zoomIn")->setEnabled(view && view->CanZoomIn());
    Action("zoomOut")->setEnabled(view && view->CanZoomOut());
    Action("grid")->setChecked(view && view->Grid);
    const int checked = view ? CheckedZoomItem(view->Zoom) : -1;
    for (int k = 0; k < int(std::size(ZoomItems)); ++k) {
        Action(ZoomItems[k].Name)->setChecked(k == checked);
    }
    Action("animationBrowser")->setEnabled(ViewPanes && Doc.HasSections());
    Action("zoomFit")->setEnabled(view && Doc.HasSections() && Doc.FrameCount() != 0);
    Action("fitAll")->setEnabled(ViewPanes && Doc.HasSections() && Doc.FrameCount() != 0);
}

void CMainFrame::OnAnimationBrowser() {
    if (!ViewPanes || !Doc.HasSections()) {
        return;
    }
    if (!BrowserWindow) {
        // The browser lives beside the main window: it is drawn from the views' model, so it
        // goes when they go.
        BrowserWindow = new CAnimationBrowser(ViewPanes->Scene(), this);
        BrowserWindow->setAttribute(Qt::WA_DeleteOnClose);
        BrowserWindow->SetSpeed(ViewSettings.PlaybackSpeed);
        BrowserWindow->FitToScene();
        connect(ViewPanes, &QObject::destroyed, BrowserWindow, &QWidget::close);
        // It opens beside the window, where it hides nothing of the views if it can.
        const QRect frame = frameGeometry();
        const QSize decoration = frame.size() - geometry().size();
        const QRect screen = this->screen() ? this->screen()->availableGeometry() : frame;
        BrowserWindow->move(BesideWindow(frame, BrowserWindow->size() + decoration, screen));
    }
    RunBrowser(*BrowserWindow);
}

} // namespace quolm
