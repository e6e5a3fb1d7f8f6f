// Playback in the views, the onion skin and the animation browser's place beside them.

#include <QActionGroup>
#include <QApplication>
#include <QSlider>
#include <QStyle>

#include "animation/OnionSkin.h"
#include "animeditor/AnimationBrowser.h"
#include "animeditor/MainFrame.h"

namespace quolm {

// Adds the onion skin and playback commands and runs playback from a timer. At a tick, Playback
// works out the frame from the clock rather than from a count of ticks, so a late tick does not
// slow the animation, and Doc shows that frame. Playback and PlaybackTimer are started and stopped
// together. The settings handlers store the new value first, then pass it to the views or the
// browser if they exist, and end by updating the command states. SyncBrowser gives the browser
// window a new scene when the document changes.
void CMainFrame::CreatePlaybackCommands(QMenu* view) {
    Table.Add({"onionSkin",
               "&Show",
               {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)},
               [this] { OnOnionSkin(Action("onionSkin")->isChecked()); },
               {},
               [this] { return ViewSettings.OnionSkin; }});
    std::vector<std::string> frames = {"onionSkin", "-"};
    for (int k = 1; k <= MaxOnionFrames; ++k) {
        frames.push_back("onionFrames" + std::to_string(k));
        Table.Add({frames.back(),
                   QString("&%1 on each side").arg(k),
                   {},
                   [this, k] { OnOnionFrames(k); },
                   {},
                   [this, k] { return ViewSettings.OnionFrames == k; }});
    }
    Table.Add({"onionWrap",
               "&Wrap Round the Loop",
               {},
               [this] { OnOnionWrap(Action("onionWrap")->isChecked()); },
               {},
               [this] { return ViewSettings.OnionWrap; }});
    Table.Add({"playPause",
               "&Play",
               {QKeySequence(Qt::Key_Space)},
               [this] { OnPlayPause(); },
               [this] { return Doc.HasSections() && Doc.FrameCount() > 1; },
               [this] { return IsPlaying(); }});

    view->addSeparator();
    QMenu* onion = view->addMenu("&Onion Skin");
    Table.Fill(onion, frames);
    // Only the frame counts exclude one another. "onionSkin" is in the same menu but toggles by
    // itself, so the group is built from ids and not from the menu's actions.
    OnionFramesGroup = new QActionGroup(this);
    for (int k = 1; k <= MaxOnionFrames; ++k) {
        OnionFramesGroup->addAction(Action("onionFrames" + std::to_string(k)));
    }
    Table.Fill(onion, {"-", "onionWrap"});
    Table.Fill(view, {"-", "playPause"});
    // Qt's default coarse timer may be off by about 5% of the interval, which would show as uneven
    // playback.
    PlaybackTimer.setTimerType(Qt::PreciseTimer);
    connect(&PlaybackTimer, &QTimer::timeout, this, [this] { OnPlaybackTick(); });
}

void CMainFrame::OnOnionSkin(bool on) {
    ViewSettings.OnionSkin = on;
    ViewSettings.Store();
    if (ViewPanes) {
        ViewPanes->SetOnionFrames(ViewSettings.ShownOnionFrames(), ViewSettings.OnionWrap);
    }
    UpdateCommandStates();
}

void CMainFrame::OnOnionFrames(int frames) {
    // A count of 0 becomes 1, so this cannot switch the onion skin off; that is left to
    // OnOnionSkin.
    ViewSettings.OnionFrames = std::clamp(frames, 1, MaxOnionFrames);
    ViewSettings.Store();
    if (ViewPanes) {
        ViewPanes->SetOnionFrames(ViewSettings.ShownOnionFrames(), ViewSettings.OnionWrap);
    }
    UpdateCommandStates();
}

void CMainFrame::OnOnionWrap(bool wrap) {
    ViewSettings.OnionWrap = wrap;
    ViewSettings.Store();
    if (ViewPanes) {
        ViewPanes->SetOnionFrames(ViewSettings.ShownOnionFrames(), ViewSettings.OnionWrap);
    }
    UpdateCommandStates();
}

void CMainFrame::OnPlayPause() {
    if (IsPlaying()) {
        StopPlayback();
    } else {
        StartPlayback();
    }
}

void CMainFrame::StartPlayback() {
    if (Doc.FrameCount() < 2 || !Doc.HasSections()) {
        // Nothing starts, but the click may have toggled the command's check mark; this sets it
        // back to match IsPlaying().
        UpdateCommandStates();
        return;
    }
    const TFrameRange selected = Doc.SelectedFrames();
    // Selecting frames 5 to 9 loops those five. With just one frame selected, a 30-frame animation
    // loops from 0 to 29.
    const TFrameRange loop = selected.Count() > 1 ? selected : TFrameRange{0, Doc.FrameCount() - 1};
    Playback.Start(loop, Doc.CurrentFrame(), ViewSettings.PlaybackSpeed,
                   THvaPlayback::TClock::now());
    PlaybackTimer.start(Playback.TimerIntervalMs());
    UpdateCommandStates();
}

void CMainFrame::StopPlayback() {
    if (!IsPlaying()) {
        return;
    }
    // Both stop before the states are updated, so that Play's text, icon and check mark are read
    // from the stopped state.
    Playback.Stop();
    PlaybackTimer.stop();
    UpdateCommandStates();
}

void CMainFrame::OnPlaybackTick() {
    if (!IsPlaying()) {
        PlaybackTimer.stop();
        return;
    }
    const std::uint32_t frame = Playback.FrameAt(THvaPlayback::TClock::now());
    // The loop was fixed at the start, but frames can be deleted while it plays. If it ran from 0
    // to 9 and five frames are left, frame 7 ends the playback instead of reaching ShowFrame.
    if (frame >= Doc.FrameCount()) {
        StopPlayback();
        return;
    }
    if (frame != Doc.CurrentFrame()) {
        // Set just for the length of the call, so that code run by ShowFrame can tell a frame
        // shown by playback from one the user chose.
        ShowingPlaybackFrame = true;
        Doc.ShowFrame(frame);
        ShowingPlaybackFrame = false;
    }
}

void CMainFrame::OnPlaybackSpeed(int framesPerSecond) {
    ViewSettings.PlaybackSpeed = std::clamp(framesPerSecond, MinPlaybackSpeed, MaxPlaybackSpeed);
    ViewSettings.Store();
    Playback.SetSpeed(ViewSettings.PlaybackSpeed, THvaPlayback::TClock::now());
    if (IsPlaying()) {
        // The interval is read after SetSpeed because it follows from the speed. When nothing
        // plays, StartPlayback sets it.
        PlaybackTimer.setInterval(Playback.TimerIntervalMs());
    }
    if (BrowserWindow) {
        BrowserWindow->SetSpeed(ViewSettings.PlaybackSpeed);
    }
    UpdateCommandStates();
}

void CMainFrame::ShowPlayState() {
    QAction* play = Action("playPause");
    play->setText(IsPlaying() ? "&Pause" : "&Play");
    play->setIcon(QApplication::style()->standardIcon(IsPlaying() ? QStyle::SP_MediaPause
                                                                  : QStyle::SP_MediaPlay));
}

void CMainFrame::SyncBrowser(int hint) {
    if (!BrowserWindow) {
        return;
    }
    if (!ViewPanes || !Doc.HasSections()) {
        BrowserWindow->close();
        return;
    }
    // The frame shown in the views is not the browser's; the frame count is.
    const bool frames = (hint & HintFrame) && BrowserWindow->Slider()->maximum() !=
                                                  THvaBrowserState::SliderMaximum(Doc.FrameCount());
    // HintFrame alone counts only if the slider's maximum no longer fits the frame count. Stepping
    // from frame 3 to 4 therefore leaves the browser's scene alone, while adding a frame renews
    // it.
    if (hint == HintAll || frames || (hint & (HintColours | HintMatrices | HintVisibility))) {
        BrowserWindow->SetScene(ViewPanes->Scene());
    }
    if (hint == HintAll) {
        BrowserWindow->FitToScene(); // another animation
    }
}

} // namespace quolm
