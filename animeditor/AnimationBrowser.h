#pragma once
// The animation browser: a modal dialog that plays the document's animation on a 30 ms timer,
// turns the model by hand or by itself, and shows one frame picked with the slider. It only
// reads the document; nothing of it is kept after it closes.

#include <QDialog>
#include <QTimer>

#include "animation/HvaBrowser.h"

class QSlider;
class QToolBar;

namespace quolm {

class CAnimationBrowser : public QDialog {
    Q_OBJECT
public:
    // `scene` stays valid while the dialog is open (the document does not change meanwhile).
    CAnimationBrowser(const THvaScene& scene, QWidget* parent = nullptr);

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
    void done(int result) override;

private:
    void AddButton(const QString& name, const QString& text, const std::function<void()>& handler);
    void OnTick();
    void OnSlider(int position);
    void SyncTimer();
    void Redraw();

    THvaScene Scene;
    THvaBrowserState Browser;
    QTimer Timer;
    QToolBar* Buttons;
    QSlider* FrameSlider;
};

} // namespace quolm
