/*
 * Hooks the mouse callbacks of the three paint boxes and offers each event to the handlers in the
 * order they were appended. The first that returns true ends the round, after which Follow, if
 * set, still gets the same event.
 */
#include "app/ViewMouse.h"

#include <QMouseEvent>

#include "app/PaintBox.h"
#include "app/SliceViews.h"

namespace quolm {

namespace {

TViewMouseEvent EventOf(int v, const TPaintBox& box, const QMouseEvent& e, bool button) {
    return {v, e.pos(), button ? e.button() : Qt::NoButton, e.modifiers(),
            box.rect().contains(e.pos())};
}

} // namespace

TViewMouse::TViewMouse(TSliceViews& views) {
    for (int v = 0; v < 3; ++v) {
        TPaintBox* box = views.Box(v);
        Boxes[std::size_t(v)] = box;
        box->OnMouseDown = [this, v](TPaintBox& b, QMouseEvent& e) {
            Press(EventOf(v, b, e, true));
        };
        box->OnMouseMove = [this, v](TPaintBox& b, QMouseEvent& e) {
            Move(EventOf(v, b, e, false));
        };
        box->OnMouseUp = [this, v](TPaintBox& b, QMouseEvent& e) {
            Release(EventOf(v, b, e, true));
        };
    }
}

TViewMouse::~TViewMouse() {
    // The callbacks hold this, so they must go before the object does; a QPointer reads null once
    // its box has been destroyed, hence the check.
    for (TPaintBox* box : Boxes) {
        if (box) {
            box->OnMouseDown = nullptr;
            box->OnMouseMove = nullptr;
            box->OnMouseUp = nullptr;
        }
    }
}

void TViewMouse::Offer(bool (TViewMouseHandler::*event)(const TViewMouseEvent&),
                       const TViewMouseEvent& e) {
    for (TViewMouseHandler* handler : Handlers) {
        if ((handler->*event)(e)) {
            break;
        }
    }
    if (Follow) {
        Follow(e);
    }
}

} // namespace quolm
