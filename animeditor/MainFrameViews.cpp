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

// Builds the right pane and wires it to the window. Changes made in the views come back through
// RecordChange, and ViewStateChanged refreshes the commands, so the views need to know nothing of
// the command table. The frame actions are looked up by name here, so they have to exist before
// this runs.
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
    connect(ViewPanes, &CHVAViews::ViewStateChanged, this, [this] { UpdateCommandStates(); });
    // Held in a member, so the way the browser is brought up can be swapped. Raising and
    // activating matter for a browser that is already open but lies behind another window, where
    // show() alone would change nothing.
    RunBrowser = [](CAnimationBrowser& browser) {
        browser.show();
        browser.raise();
        browser.activateWindow();
    };
    connect(ViewPanes, &CHVAViews::Pressed, this, [this] { StopPlayback(); });
    SetRightPane(ViewPanes);
}

// Adds the commands to Table first and then fills the menus from their names. The name lists are
// gathered in the same loops that add the commands, so each submenu keeps the order of its item
// array.
void CMainFrame::CreateViewCommands(QMenu* view) {
    const auto views = [this] { return ActiveViewState() != nullptr; };
    std::vector<std::string> directions, turns, zooms;
    for (const TDirectionItem& item : DirectionItems) {
        // Copied out of the item so that the lambda, which runs long after the loop has ended,
        // holds the value itself.
        const THvaDirection d = item.Direction;
        directions.push_back(item.Name);
        Table.Add({item.Name,
                   item.Text,
                   {},
                   [this, d] { OnViewCommand([d](CHVAViewBase& v) { v.SetDirection(d); }); },
                   {},
                   {}});
    }
    for (const TTurnItem& item : TurnItems) {
        const THvaTurn t = item.Turn;
        turns.push_back(item.Name);
        Table.Add({item.Name,
                   item.Text,
                   {},
                   [this, t] { OnViewCommand([t](CHVAViewBase& v) { v.Turn(t); }); },
                   {},
                   {}});
    }
    for (int k = 0; k < int(std::size(ZoomItems)); ++k) {
        const int z = ZoomItems[k].Zoom;
        zooms.push_back(ZoomItems[k].Name);
        Table.Add({ZoomItems[k].Name,
                   ZoomItems[k].Text,
                   {},
                   [this, z] { OnViewCommand([z](CHVAViewBase& v) { v.SetZoom(z); }); },
                   {},
                   [this, k] {
                       // The state is looked up afresh at each call, so the check mark follows
                       // whichever view is active. Without an active view no zoom item is checked.
                       const THvaViewState* state = ActiveViewState();
                       return state && CheckedZoomItem(state->Zoom) == k;
                   }});
    }
    // Fitting waits for something to fit.
    const auto content = [this] { return Doc.HasSections() && Doc.FrameCount() != 0; };
    Table.Add({"zoomFit",
               "&Fit",
               {QKeySequence(Qt::CTRL | Qt::Key_0)},
               [this] { OnViewCommand([](CHVAViewBase& v) { v.Fit(); }); },
               [views, content] { return views() && content(); },
               {}});
    Table.Add({"fitAll",
               "Fit A&ll",
               {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_0)},
               [this] {
                   // This goes to all panes at once and not to the active view, so it bypasses
                   // OnViewCommand and must refresh the command states itself.
                   if (ViewPanes) {
                       ViewPanes->FitAll();
                   }
                   UpdateCommandStates();
               },
               [this, content] { return ViewPanes && content(); },
               {}});
    Table.Add({"zoomIn",
               "Zoom &in",
               {QKeySequence(QKeySequence::ZoomIn)},
               [this] { OnViewCommand([](CHVAViewBase& v) { v.ZoomIn(); }); },
               [this] { return ActiveViewState() && ActiveViewState()->CanZoomIn(); },
               {}});
    Table.Add({"zoomOut",
               "Zoom &out",
               {QKeySequence(QKeySequence::ZoomOut)},
               [this] { OnViewCommand([](CHVAViewBase& v) { v.ZoomOut(); }); },
               [this] { return ActiveViewState() && ActiveViewState()->CanZoomOut(); },
               {}});
    Table.Add({"grid",
               "&Grid",
               {},
               [this] { OnViewCommand([](CHVAViewBase& v) { v.ToggleGrid(); }); },
               {},
               [this] { return ActiveViewState() && ActiveViewState()->Grid; }});
    Table.Add({"animationBrowser",
               "&Animation Browser",
               {},
               [this] { OnAnimationBrowser(); },
               [this] { return ViewPanes && Doc.HasSections(); },
               {}});

    view->addSeparator();
    Table.Fill(view->addMenu("&Direction"), directions);
    Table.Fill(view->addMenu("&Rotate"), turns);
    QMenu* zoom = view->addMenu("&Zoom");
    zooms.insert(zooms.end(), {"-", "zoomFit"});
    Table.Fill(zoom, zooms);
    Table.Fill(view, {"fitAll", "grid", "-", "animationBrowser"});
    // These two are in none of the menus filled above, so their shortcuts are attached to the
    // window itself.
    Table.KeysOnly(this, {"zoomIn", "zoomOut"});
}

void CMainFrame::CreateViewToolBar() {
    QToolBar* views = addToolBar("View");
    views->setObjectName("viewToolBar");
    Table.Fill(views, {"zoomIn", "zoomOut", "zoomFit"});
}

// Runs a command on the active view. With no pane or no active view the command is dropped, but
// the states are refreshed all the same.
void CMainFrame::OnViewCommand(const std::function<void(CHVAViewBase&)>& command) {
    if (ViewPanes && ViewPanes->ActiveView()) {
        command(*ViewPanes->ActiveView());
    }
    UpdateCommandStates();
}

// The pointer refers to state owned by the active view. Use it at once and don't keep it, since
// another view may become active or the panes may go.
const THvaViewState* CMainFrame::ActiveViewState() const {
    const CHVAViewBase* active = ViewPanes ? ViewPanes->ActiveView() : nullptr;
    return active ? &active->State() : nullptr;
}

void CMainFrame::OnAnimationBrowser() {
    if (!ViewPanes || !Doc.HasSections()) {
        return;
    }
    // Closing deletes the browser, so this test relies on BrowserWindow being null afterwards.
    // Speed, fit and position are set for a new window alone; one that is still open keeps what it
    // has.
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
        // The new window has not been shown and has no frame of its own to measure, so the main
        // window's is borrowed: an outer size of 1016 x 839 around a client area of 1000 x 800
        // adds 16 x 39.
        const QSize decoration = frame.size() - geometry().size();
        const QRect screen = this->screen() ? this->screen()->availableGeometry() : frame;
        BrowserWindow->move(BesideWindow(frame, BrowserWindow->size() + decoration, screen));
    }
    RunBrowser(*BrowserWindow);
}

} // namespace quolm
