/*
 * Turns mouse drags into shifts of a view's picture offset: Press starts a pan, Move applies the
 * pointer's travel, Release ends it, and a false return leaves the event unclaimed.
 */
#include "app/ViewPanning.h"

#include "app/SliceViews.h"

namespace quolm {

void TViewPanning::SpaceKey(bool held) {
    SpaceHeld = held;
    if (!held) {
        PanningView = -1;
    }
}

void TViewPanning::PanBy(int v, const QPoint& by) {
    if (TSectionEditorState* s = Context.EditableState()) {
        TViewInfo& info = s->ViewInfo[v];
        info.OffsetX += by.x();
        info.OffsetY += by.y();
        Views.RepaintView(v);
    }
}

bool TViewPanning::Press(const TViewMouseEvent& e) {
    const bool pan = e.Button == Qt::MiddleButton || (e.Button == Qt::LeftButton && SpaceHeld);
    if (!pan || !Context.EditableSection()) {
        return false;
    }
    PanningView = e.View;
    PanFrom = e.At;
    return true;
}

bool TViewPanning::Move(const TViewMouseEvent& e) {
    if (PanningView != e.View) {
        return false;
    }
    PanBy(e.View, e.At - PanFrom);
    // Travel is measured from the previous move: dragging from x 10 to 14 to 20 shifts by 4, then
    // 6.
    PanFrom = e.At;
    return true;
}

bool TViewPanning::Release(const TViewMouseEvent& e) {
    if (PanningView != e.View) {
        return false;
    }
    PanningView = -1;
    return true;
}

} // namespace quolm
