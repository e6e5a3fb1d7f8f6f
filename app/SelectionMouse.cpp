#include "app/SelectionMouse.h"

#include "app/SliceViews.h"
#include "views/ViewNavigation.h"

namespace quolm {

namespace {

TCombine CombineFor(Qt::KeyboardModifiers keys) {
    if (keys & Qt::ControlModifier) {
        return TCombine::Subtract;
    }
    return keys & Qt::ShiftModifier ? TCombine::Add : TCombine::Replace;
}

int Coord(const TCell& c, int axis) {
    return axis == 0 ? c.X : axis == 1 ? c.Y : c.Z;
}

} // namespace

TSelectionMouse::TSelectionMouse(TEditorContext& context, TSliceViews& views)
    : Context(context), Views(views) {}

TCell TSelectionMouse::ClampedCell(int v, int px, int py) const {
    const TSectionEditorState& s = *Context.State();
    TCell cell;
    MouseToCell(*s.Views[v], s.ViewInfo[v], px, py, cell.X, cell.Y, cell.Z);
    return cell;
}

int TSelectionMouse::EditingAxis() const {
    return Context.EditingAxis();
}

bool TSelectionMouse::Press(const TViewMouseEvent& e) {
    const int v = e.View, px = e.At.x(), py = e.At.y();
    const Qt::KeyboardModifiers keys = e.Keys;
    const TSectionEditorState* s = Context.EditableState();
    if (e.Button != Qt::LeftButton || !s) {
        return false;
    }
    TSelectionEditor& editor = Context.Selection;
    if (editor.Floating()) {
        Drag = TDrag::Block;
        DragView = v;
        From = QPoint(px, py);
        Moved = {};
        Dragged = false;
        return true;
    }
    if (v == 0 && Context.Tools.Tool == ToolSelect) {
        editor.BeginBox(ClampedCell(0, px, py), EditingAxis(), CombineFor(keys));
        Drag = TDrag::Box;
        return true;
    }
    if (v == 0 && Context.Tools.Tool == ToolSelectColour) {
        if (PixelOnGrid(*s->Views[0], s->ViewInfo[0], px, py)) {
            editor.SelectByColour(ClampedCell(0, px, py), Context.Tools.RegionScope, EditingAxis(),
                                  CombineFor(keys));
        }
        return true;
    }
    if (v != 0 && Context.Tools.Tool == ToolSelect) {
        const int axis = EditingAxis();
        RangeFrom = Coord(ClampedCell(v, px, py), axis);
        editor.SetSliceRange(axis, RangeFrom, RangeFrom);
        Drag = TDrag::Range;
        DragView = v;
        return true;
    }
    return false;
}

bool TSelectionMouse::Move(const TViewMouseEvent& e) {
    const int v = e.View, px = e.At.x(), py = e.At.y();
    if (Drag == TDrag::None || !Context.Section() || v != (Drag == TDrag::Box ? 0 : DragView)) {
        return false;
    }
    TSelectionEditor& editor = Context.Selection;
    switch (Drag) {
    case TDrag::Box:
        editor.DragBox(ClampedCell(0, px, py));
        break;
    case TDrag::Range: {
        const int axis = EditingAxis();
        editor.SetSliceRange(axis, RangeFrom, Coord(ClampedCell(v, px, py), axis));
        break;
    }
    case TDrag::Block: {
        const TSectionEditorState& s = *Context.State();
        int columns, rows;
        DragCells(s.ViewInfo[v], From.x(), From.y(), px, py, columns, rows);
        TCell total;
        ViewMoveInSection(*s.Views[v], columns, rows, total.X, total.Y, total.Z);
        editor.MoveBlockBy({total.X - Moved.X, total.Y - Moved.Y, total.Z - Moved.Z});
        Moved = total;
        Dragged = Dragged || columns != 0 || rows != 0;
        break;
    }
    case TDrag::None:
        break;
    }
    return true;
}

bool TSelectionMouse::Release(const TViewMouseEvent& e) {
    if (e.Button != Qt::LeftButton || Drag == TDrag::None) {
        return false;
    }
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
    return ended != TDrag::Range;
}

} // namespace quolm
