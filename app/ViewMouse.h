#pragma once
// The mouse on the three views: each press, move and release goes down one ordered list of
// handlers (panning, then the selection or the floating block, then the active tool) until one
// takes it. Whoever took it, the list then tells its follower where the pointer is, so that the
// read-out names the cell under it as the event left it.

#include <QPoint>
#include <QPointer>
#include <Qt>
#include <array>
#include <functional>
#include <vector>

namespace quolm {

class TPaintBox;
class TSliceViews;

// One button event or move over view `View` (0 the editing view, 1 and 2 the side views).
struct TViewMouseEvent {
    int View = 0;
    QPoint At;
    Qt::MouseButton Button = Qt::NoButton; // the button pressed or released; none for a move
    Qt::KeyboardModifiers Keys;
    bool InBox = true; // the pointer lies over the view's box (a release may be beyond it)
};

class TViewMouseHandler {
public:
    virtual ~TViewMouseHandler() = default;
    // Each gives true when it took the event: the handlers after it do not see it.
    virtual bool Press(const TViewMouseEvent& e) = 0;
    virtual bool Move(const TViewMouseEvent& e) = 0;
    virtual bool Release(const TViewMouseEvent& e) = 0;
};

class TViewMouse {
public:
    // Takes the mouse of the views' boxes.
    explicit TViewMouse(TSliceViews& views);
    // The boxes let go of the mouse.
    ~TViewMouse();
    TViewMouse(const TViewMouse&) = delete;
    TViewMouse& operator=(const TViewMouse&) = delete;

    // The handlers, first asked first; they belong to the window's parts.
    void Append(TViewMouseHandler& handler) { Handlers.push_back(&handler); }
    // Told after every event, whichever handler took it.
    std::function<void(const TViewMouseEvent& e)> Follow;

    void Press(const TViewMouseEvent& e) { Offer(&TViewMouseHandler::Press, e); }
    void Move(const TViewMouseEvent& e) { Offer(&TViewMouseHandler::Move, e); }
    void Release(const TViewMouseEvent& e) { Offer(&TViewMouseHandler::Release, e); }

private:
    void Offer(bool (TViewMouseHandler::*event)(const TViewMouseEvent&), const TViewMouseEvent& e);

    std::vector<TViewMouseHandler*> Handlers;
    std::array<QPointer<TPaintBox>, 3> Boxes;
};

} // namespace quolm
