#pragma once
// Panning a view, first in the views' list of mouse handlers: the middle button, or the left
// with Space held, drags the view's picture; the wheel scrolls it the same way.

#include "app/EditorContext.h"
#include "app/ViewMouse.h"

namespace quolm {

class TSliceViews;

class TViewPanning : public TViewMouseHandler {
public:
    TViewPanning(TEditorContext& context, TSliceViews& views) : Context(context), Views(views) {}

    // Space is held or let go; letting go ends a pan.
    void SpaceKey(bool held);
    // Moves view v's picture by `by` pixels.
    void PanBy(int v, const QPoint& by);

    bool Press(const TViewMouseEvent& e) override;
    bool Move(const TViewMouseEvent& e) override;
    bool Release(const TViewMouseEvent& e) override;

private:
    TEditorContext& Context;
    TSliceViews& Views;
    int PanningView = -1;
    QPoint PanFrom;
    bool SpaceHeld = false;
};

} // namespace quolm
