#pragma once
// The animation browser: a window beside the main one that plays the document's animation at
// the playback speed of the settings, turns the model by hand or by itself, zooms (the wheel
// or the zoom buttons) and shows one frame picked with the slider. It only reads the document;
// nothing of it is kept after it closes.

#include <QDialog>
#include <QTimer>

#include "animation/HvaBrowser.h"

class QSlider;
class QToolBar;

namespace quolm {

class CAnimationBrowser : public QDialog {
    Q_OBJECT
public:
    // `scene` stays valid while the dialog is open; SetScene gives it the document again after
    // a change.
    CAnimationBrowser(const THvaScene& scene, QWidget* parent = nullptr);

    void SetScene(const THvaScene& scene);
    // Shows the whole animation in the picture (as it opens, and for another model).
    void FitToScene();
    void SetSpeed(int framesPerSecond);
    void ZoomIn();
    void ZoomOut();

    THvaBrowserState& State() { return Browser; }
    QSlider* Slider() const { return FrameSlider; }
    QToolBar* ToolBar() const { return Buttons; }
    QAction* Button(const QString& name) const;
    bool TimerActive() const { return Timer.isActive(); }
    // Where the picture goes in the dialog as it is now.
    TBrowserPlacement PicturePlacement() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void done(int result) override;

private:
    void AddButton(const QString& name, const QString& text, const std::function<void()>& handler);
    void OnTick();
    void OnSlider(int position);
    void SyncTimer();
    void Redraw();
    void ChangedZoom(bool changed);

    THvaScene Scene;
    THvaBrowserState Browser;
    QTimer Timer;
    QToolBar* Buttons;
    QSlider* FrameSlider;
    int WheelRemainder = 0;
};

// Where a window of `size` (its frame included) goes beside `window` on `screen`: to its right
// where the screen has room, else to its left, else over the right side of the window within
// the screen; level with the window's top, moved up as far as needed to stay on the screen.
QPoint BesideWindow(const QRect& window, const QSize& size, const QRect& screen);

} // namespace quolm
