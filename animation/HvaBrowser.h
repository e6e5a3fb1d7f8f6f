#pragma once
// The animation browser without its dialog: its own orientation, the frame it shows, playback
// and automatic turning on a 30 ms timer, the six turn buttons, the slider and the 256 x 256
// picture, drawn as the views draw (same depth order and voxel walk) in the plain palette.
// The dialog owns one, runs its timer while TimerRuns() and forwards its buttons here.

#include <cstdint>

#include "animation/HvaViewState.h"
#include "animation/Playback.h"

namespace quolm {

constexpr int BrowserPictureSize = 256;
constexpr int BrowserMaxZoom = 4;
constexpr int BrowserTimerMs = 30;
constexpr TColor BrowserBackground = RGB(0, 0, 64);

// Where the dialog copies the picture: rows SourceTop .. SourceTop + Rows - 1 of the picture
// to (X, Y) of the window.
struct TBrowserPlacement {
    int X = 0, Y = 0, SourceTop = 0, Rows = BrowserPictureSize;
};

class THvaBrowserState {
public:
    // The picture of frame BrowserFrame mod F; Hidden and Selected of the scene do not apply.
    void DrawPicture(const THvaScene& scene);

    bool TimerRuns() const { return !Paused || AutoRotate; }
    void Play() { Paused = false; }
    void Pause() { Paused = true; }
    void ToggleAutoRotate() { AutoRotate = !AutoRotate; }
    // One timer tick: the next frame unless paused, the next turn when turning by itself. The
    // caller then draws and repaints.
    void Tick(std::uint32_t frameCount);
    // Turn button 0 to 5 in tool-bar order. Returns whether to draw now (only while paused);
    // nothing happens while AutoRotate is set.
    bool Turn(int button);
    // The slider moved to `position`. Returns whether to draw now. While playing the next tick
    // decides the frame, so the move changes nothing.
    bool SliderMoved(int position);
    // The slider's range: 0 to the larger of F - 1 and 0.
    static int SliderMaximum(std::uint32_t frameCount);
    // The picture centred horizontally, below the tool bar and above the slider; when fewer
    // than its rows fit between them, their middle rows.
    static TBrowserPlacement Placement(int width, int toolBarBottom, int sliderTop,
                                       int pictureSize = BrowserPictureSize);

    // Playing by the clock at Speed frames a second, as the dialog plays: Play starts the
    // clock at BrowserFrame; each tick shows the frame the clock has reached (skipping frames
    // when ticks come late) and turns the model by 0.03 for every 30 ms gone by.
    void PlayFrom(std::uint32_t frameCount, THvaPlayback::TClock::time_point now);
    void TickAt(std::uint32_t frameCount, THvaPlayback::TClock::time_point now);
    void SetSpeed(int framesPerSecond, THvaPlayback::TClock::time_point now);
    int Speed() const { return Clock.Speed(); }
    // How often the dialog's timer runs: every 30 ms, more often when the speed needs it.
    int TimerIntervalMs() const;

    // Zoom 1 to 4: the picture is 256 x Zoom pixels square. Returns whether it changed (the
    // caller then draws).
    bool SetZoom(int zoom);
    int Zoom() const { return PictureZoom; }
    int PictureSize() const { return BrowserPictureSize * PictureZoom; }
    // The logical units across the picture: 256 (a unit a pixel at zoom 1) until Fit.
    int FieldUnits() const { return Field; }
    // Makes the picture show the whole animation in every frame and at any turn, the model's
    // origin in the middle: the field just spans the farthest corner of any section's bounds
    // in any frame, both ways (at least 32 units). False, changing nothing, when the scene
    // cannot be posed.
    bool Fit(const THvaScene& scene);

    TMatrix BrowserOrientation = IdentityMatrix();
    std::uint32_t BrowserFrame = 0;
    bool Paused = true;
    bool AutoRotate = false;
    float SpinAngle = 0;
    TCanvas Picture{BrowserPictureSize, BrowserPictureSize};

private:
    THvaPlayback Clock;
    THvaPlayback::TClock::time_point LastTick{};
    int PictureZoom = 1;
    int Field = BrowserPictureSize;
};

} // namespace quolm
