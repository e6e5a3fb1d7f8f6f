/*
 * Turns left-button presses, moves and releases in the views into selection work, either for the
 * active tool or for a floating block. Press decides which of the two owns the drag and records
 * the view it began in; Move then acts only on events from that view, and Release ends the drag.
 */
#include "app/SelectionMouse.h"

#include "app/SliceViews.h"
#include "views/ViewNavigation.h"

namespace quolm {

namespace {

// Ctrl is tested first, so Ctrl and Shift held together subtract.
TCombine CombineFor(Qt::KeyboardModifiers keys) {
    if (keys & Qt::ControlModifier) {
        return TCombine::Subtract;
    }
    return keys & Qt::ShiftModifier ? TCombine::Add : TCombine::Replace;
}

} // namespace

TSelectionMouse::TSelectionMouse(TEditorContext& context, TSliceViews& views)
    : Context(context), Views(views) {}

TChoosePoint TSelectionMouse::PointOf(const TViewMouseEvent& e) const {
    const TSectionEditorState& s = *Context.State();
    TChoosePoint at;
    at.View = e.View;
    MouseToCell(*s.Views[e.View], s.ViewInfo[e.View], e.At.x(), e.At.y(), at.Cell.X, at.Cell.Y,
                at.Cell.Z);
    at.OnGrid = PixelOnGrid(*s.Views[e.View], s.ViewInfo[e.View], e.At.x(), e.At.y());
    at.EditingAxis = Context.EditingAxis();
    at.How = CombineFor(e.Keys);
    return at;
}

bool TSelectionMouse::Press(const TViewMouseEvent& e) {
    if (e.Button != Qt::LeftButton || !Context.EditableState()) {
        return false;
    }
    // While a block floats, a left press in any view takes hold of it, and the tool's ChoosePress
    // is not called.
    if (Context.Selection.Floating()) {
        Drag = TDrag::Block;
        DragView = e.View;
        From = e.At;
        Moved = {};
        Dragged = false;
        return true;
    }
    const TChooseResult result =
        Context.Tools.ActiveTool().ChoosePress(Context.Tools, Context.Selection, PointOf(e));
    if (result == TChooseResult::Drags) {
        Drag = TDrag::Tool;
        DragView = e.View;
    }
    return result != TChooseResult::NotTaken;
}

bool TSelectionMouse::Move(const TViewMouseEvent& e) {
    if (Drag == TDrag::None || !Context.Section() || e.View != DragView) {
        return false;
    }
    if (Drag == TDrag::Tool) {
        Context.Tools.ActiveTool().ChooseDrag(Context.Tools, Context.Selection, PointOf(e));
        return true;
    }
    const TSectionEditorState& s = *Context.State();
    int columns, rows;
    DragCells(s.ViewInfo[e.View], From.x(), From.y(), e.At.x(), e.At.y(), columns, rows);
    // The offset is measured from the press, and only its difference from Moved is applied. If the
    // total goes from 3 cells to 5, the block moves by 2.
    TCell total;
    ViewMoveInSection(*s.Views[e.View], columns, rows, total.X, total.Y, total.Z);
    Context.Selection.MoveBlockBy({total.X - Moved.X, total.Y - Moved.Y, total.Z - Moved.Z});
    Moved = total;
    Dragged = Dragged || columns != 0 || rows != 0;
    return true;
}

bool TSelectionMouse::Release(const TViewMouseEvent& e) {
    if (e.Button != Qt::LeftButton || Drag == TDrag::None) {
        return false;
    }
    // The release point counts as a last step of the drag. This must run before Drag is cleared,
    // because Move ignores events when nothing is dragged.
    Move(e);
    const TDrag ended = Drag;
    Drag = TDrag::None;
    if (ended == TDrag::Block && !Dragged && Context.Section()) {
        // A click places the block.
        if (Place) {
            Place();
        } else {
            Context.Selection.PlaceBlock();
        }
    }
    // After a drag in a side view, that view moves the cursor there as it always does.
    return !(ended == TDrag::Tool && DragView != 0);
}

} // namespace quolm
