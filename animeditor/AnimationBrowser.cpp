/*
 * Plays and turns the model in a dialog by passing buttons, wheel, slider and timer ticks to
 * Browser, which holds the playback state and the picture. After a button's handler, SyncTimer
 * starts or stops the timer to suit that state. What changes the view ends in Redraw, which draws
 * the picture from Scene and asks for a repaint; paintEvent then only copies it to the window. The
 * slider both shows and sets the frame, so code that moves it to follow the state blocks its
 * signals first.
 */
#include "animeditor/AnimationBrowser.h"

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QSlider>
#include <QToolBar>
#include <QWheelEvent>
#include <chrono>

#include "platform/qt/CanvasImage.h"

namespace quolm {
namespace {

const char* const TurnNames[] = {"turnClockwise", "turnAnticlockwise", "turnUp",
                                 "turnDown",      "turnLeft",          "turnRight"};
const char* const TurnTexts[] = {"Clockwise", "Anticlockwise", "Up", "Down", "Left", "Right"};

// The lowest byte is red, then green, then blue: 0x0000FF is pure red and 0xFF0000 pure blue.
QColor QtColour(TColor c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

} // namespace

CAnimationBrowser::CAnimationBrowser(const THvaScene& scene, QWidget* parent)
    : QDialog(parent), Scene(scene), Buttons(new QToolBar(this)),
      FrameSlider(new QSlider(Qt::Horizontal, this)) {
    setObjectName("animationBrowser");
    setWindowTitle("Animation Browser");
    setModal(false);
    // The picture and the background cover the dialog; it paints no background of its own.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Buttons->setObjectName("browserToolBar");
    // The tool bar and the slider keep the usual look over the dark picture area.
    Buttons->setAutoFillBackground(true);
    FrameSlider->setAutoFillBackground(true);
    // A scene without an animation counts as 0 frames, here and wherever else the frame count is
    // passed on.
    AddButton("play", "Play", [this] {
        Browser.PlayFrom(Scene.Animation ? Scene.Animation->FrameCount() : 0,
                         std::chrono::steady_clock::now());
    });
    AddButton("pause", "Pause", [this] { Browser.Pause(); });
    AddButton("autoRotate", "Auto rotate", [this] { Browser.ToggleAutoRotate(); });
    Button("autoRotate")->setCheckable(true);
    Buttons->addSeparator();
    for (int k = 0; k < 6; ++k) {
        // k is captured by value, because the handler runs long after the loop has ended. The
        // picture is drawn again only if Turn reports a change.
        AddButton(TurnNames[k], TurnTexts[k], [this, k] {
            if (Browser.Turn(k)) {
                Redraw();
            }
        });
    }
    Buttons->addSeparator();
    AddButton("zoomIn", "Zoom in", [this] { ZoomIn(); });
    AddButton("zoomOut", "Zoom out", [this] { ZoomOut(); });
    Buttons->addSeparator();
    AddButton("close", "Close", [this] { reject(); });
    Button("zoomOut")->setEnabled(false);

    FrameSlider->setObjectName("browserSlider");
    FrameSlider->setRange(
        0, THvaBrowserState::SliderMaximum(Scene.Animation ? Scene.Animation->FrameCount() : 0));
    FrameSlider->setTickPosition(QSlider::TicksBelow);
    FrameSlider->setTickInterval(1);
    // Connected after the range is set, so that setting up the slider doesn't reach OnSlider.
    connect(FrameSlider, &QSlider::valueChanged, this, [this](int v) { OnSlider(v); });

    Timer.setInterval(Browser.TimerIntervalMs());
    Timer.setTimerType(Qt::PreciseTimer);
    connect(&Timer, &QTimer::timeout, this, [this] { OnTick(); });
    const int toolBarHeight = Buttons->sizeHint().height();
    const int sliderHeight = FrameSlider->sizeHint().height();
    resize(std::max(Buttons->sizeHint().width(), BrowserPictureSize + 32),
           toolBarHeight + BrowserPictureSize + 16 + sliderHeight);
    Redraw();
}

void CAnimationBrowser::FitToScene() {
    Browser.Fit(Scene);
    Redraw();
}

QPoint BesideWindow(const QRect& window, const QSize& size, const QRect& screen) {
    // QRect's right() is the last column inside, hence the + 1 here and the - 1 below. On a screen
    // of columns 0 to 1919, a window over 1000 to 1599 and a size 400 wide: x = 1600 would end at
    // 1999, so x becomes 1000 - 400 = 600.
    int x = window.right() + 1;
    if (x + size.width() - 1 > screen.right()) {
        x = window.left() - size.width();
        if (x < screen.left()) {
            x = std::max(screen.left(), screen.right() + 1 - size.width());
        }
    }
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp
    // requires. A window taller than the screen then starts at the screen's top.
    const int y = std::clamp(window.top(), screen.top(),
                             std::max(screen.top(), screen.bottom() + 1 - size.height()));
    return {x, y};
}

// Buttons must be added through here: a handler may change whether ticks are needed, and SyncTimer
// acts on it right after.
void CAnimationBrowser::AddButton(const QString& name, const QString& text,
                                  const std::function<void()>& handler) {
    QAction* a = Buttons->addAction(text);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, [this, handler] {
        handler();
        SyncTimer();
    });
}

QAction* CAnimationBrowser::Button(const QString& name) const {
    return Buttons->findChild<QAction*>(name);
}

void CAnimationBrowser::SetScene(const THvaScene& scene) {
    Scene = scene;
    // A shorter range can move the slider's value by itself. Unblocked, that would reach OnSlider
    // as though the user had picked a frame.
    const QSignalBlocker quiet(FrameSlider);
    FrameSlider->setRange(
        0, THvaBrowserState::SliderMaximum(Scene.Animation ? Scene.Animation->FrameCount() : 0));
    FrameSlider->setValue(int(Browser.BrowserFrame));
    Redraw();
}

void CAnimationBrowser::SetSpeed(int framesPerSecond) {
    Browser.SetSpeed(framesPerSecond, std::chrono::steady_clock::now());
    Timer.setInterval(Browser.TimerIntervalMs());
}

// Fits the window and the zoom buttons to a new zoom. Zooming out doesn't shrink the window to the
// smaller picture, as the wanted size is at least the present one, limited only by the screen.
void CAnimationBrowser::ChangedZoom(bool changed) {
    if (!changed) {
        return;
    }
    // The window grows to show the larger picture where the screen has room for it.
    const int size = Browser.PictureSize();
    const QSize wanted(std::max(width(), size + 32),
                       std::max(height(), Buttons->height() + size + 16 + FrameSlider->height()));
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect();
    resize(screen.isValid() ? wanted.boundedTo(screen.size()) : wanted);
    if (screen.isValid() && !screen.contains(frameGeometry())) { // back onto the screen
        move(std::clamp(x(), screen.left(), std::max(screen.left(), screen.right() - width())),
             std::clamp(y(), screen.top(), std::max(screen.top(), screen.bottom() - height())));
    }
    Button("zoomIn")->setEnabled(Browser.Zoom() < BrowserMaxZoom);
    Button("zoomOut")->setEnabled(Browser.Zoom() > 1);
    Redraw();
}

void CAnimationBrowser::ZoomIn() {
    ChangedZoom(Browser.SetZoom(Browser.Zoom() + 1));
}

void CAnimationBrowser::ZoomOut() {
    ChangedZoom(Browser.SetZoom(Browser.Zoom() - 1));
}

void CAnimationBrowser::wheelEvent(QWheelEvent* event) {
    event->accept();
    // Wheels of fine resolution send parts of a notch, so the rest is carried over to the next
    // event. Two events of half a notch zoom once; one of -2.5 notches zooms out twice and leaves
    // -0.5.
    WheelRemainder += event->angleDelta().y();
    while (WheelRemainder >= WheelNotch) {
        WheelRemainder -= WheelNotch;
        ZoomIn();
    }
    while (WheelRemainder <= -WheelNotch) {
        WheelRemainder += WheelNotch;
        ZoomOut();
    }
}

void CAnimationBrowser::SyncTimer() {
    Timer.setInterval(Browser.TimerIntervalMs());
    if (Browser.TimerRuns() && !Timer.isActive()) {
        Timer.start();
    } else if (!Browser.TimerRuns()) {
        Timer.stop();
    }
}

void CAnimationBrowser::OnTick() {
    Browser.TickAt(Scene.Animation ? Scene.Animation->FrameCount() : 0,
                   std::chrono::steady_clock::now());
    // While paused, a tick leaves the slider where it stands. Otherwise it follows the frame being
    // played, with its signals blocked so that the move doesn't come back through OnSlider.
    if (!Browser.Paused) {
        const QSignalBlocker quiet(FrameSlider);
        FrameSlider->setValue(int(Browser.BrowserFrame));
    }
    Redraw();
}

void CAnimationBrowser::OnSlider(int position) {
    if (Browser.SliderMoved(position)) {
        Redraw();
    }
}

void CAnimationBrowser::Redraw() {
    // The picture must be drawn before the repaint. update() only queues a paint event, so several
    // calls in a row may end in a single paint.
    Browser.DrawPicture(Scene);
    update();
}

// The room for the picture runs from the row below the tool bar (bottom() is its last row, hence +
// 1) to the slider's top.
TBrowserPlacement CAnimationBrowser::PicturePlacement() const {
    return THvaBrowserState::Placement(width(), Buttons->geometry().bottom() + 1,
                                       FrameSlider->geometry().top(), Browser.PictureSize());
}

void CAnimationBrowser::paintEvent(QPaintEvent*) {
    const TBrowserPlacement at = PicturePlacement();
    const TCanvas& picture = Browser.Picture;
    const QImage image = CanvasImage(picture);
    QPainter painter(this);
    const int size = picture.Width();
    const QRect shown(at.X, at.Y, size, at.Rows);
    // The dialog promised Qt to paint every pixel itself, so all that the picture leaves free has
    // to be filled. Filling only that part, not the whole window first, avoids flicker.
    const QRegion around = QRegion(rect()).subtracted(shown);
    for (const QRect& r : around) {
        painter.fillRect(r, QtColour(BrowserBackground));
    }
    if (at.Rows > 0) {
        // When not all rows fit, SourceTop is the picture row shown first, so a part of the
        // picture is copied unscaled.
        painter.drawImage(shown.topLeft(), image, QRect(0, at.SourceTop, size, at.Rows));
    }
}

void CAnimationBrowser::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // No layout manages the dialog: the tool bar is put along the top and the slider along the
    // bottom by hand, and PicturePlacement reads their geometry.
    Buttons->setGeometry(0, 0, width(), Buttons->sizeHint().height());
    const int sliderHeight = FrameSlider->sizeHint().height();
    FrameSlider->setGeometry(0, height() - sliderHeight, width(), sliderHeight);
    update();
}

// The Close button, Escape and the window's own close button all end here through reject(), so
// this one place stops the ticks.
void CAnimationBrowser::done(int result) {
    Timer.stop();
    QDialog::done(result);
}

} // namespace quolm
