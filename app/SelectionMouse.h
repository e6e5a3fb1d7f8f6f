#pragma once
// The mouse for the Select tools and the floating block, before the drawing tools see it: a box
// dragged in the editing view (Shift adds, Ctrl takes away), the colour region clicked, the
// slice range dragged in a side view, and a floating block dragged in any view and placed by a
// click. It comes after panning in the views' list of mouse handlers.

#include <QPoint>
#include <Qt>
#include <functional>

#include "app/EditorContext.h"
#include "app/ViewMouse.h"

namespace quolm {

class TSliceViews;

class TSelectionMouse : public TViewMouseHandler {
public:
    TSelectionMouse(TEditorContext& context, TSliceViews& views);

    // Each gives true when the event was the selection's (the tools then do not see it).
    bool Press(const TViewMouseEvent& e) override;
    bool Move(const TViewMouseEvent& e) override;
    // The left button's release only; after a drag of the slice range it gives false: the side
    // view moves the cursor there as it always does.
    bool Release(const TViewMouseEvent& e) override;

    // Places the floating block (Edit > Block > Place: it says when memory runs out).
    std::function<void()> Place;

private:
    // Nothing dragged, the active tool's choice (a Select box or slice range), the block.
    enum class TDrag { None, Tool, Block };

    // Where the event is, for the active tool: its cell clamped into the view.
    TChoosePoint PointOf(const TViewMouseEvent& e) const;

    TEditorContext& Context;
    TSliceViews& Views;
    TDrag Drag = TDrag::None;
    int DragView = 0;
    QPoint From;
    TCell Moved{};        // how far the block has moved in this drag
    bool Dragged = false; // the block moved: the release is no click
};

} // namespace quolm
