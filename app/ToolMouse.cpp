/*
 * Turns mouse events on the three views into calls on the tool session in Context.Tools. Press,
 * Move and Release sort them by view: view 0 goes through EditingCell to the session, while the
 * side views react to a release alone. A left press sets PressedInView, and a release then runs
 * the click before the mouse-up, so the session sees Click ahead of Release. The smoother that the
 * constructor's two callbacks share lives from Begin until a release ends the stroke.
 */
#include "app/ToolMouse.h"

#include "app/SliceViews.h"
#include "normals/NormalSmoothing.h"

namespace quolm {

TToolMouse::TToolMouse(TEditorContext& context, TSliceViews& views)
    : Context(context), Views(views) {
    Context.Tools.Smoothing.Begin = [this](const TVoxelSection& section) {
        Smoother = std::make_unique<TNormalSmoother>(section);
    };
    Context.Tools.Smoothing.NormalAt = [this](const TVoxelSection& section, const TCell& c) {
        // The result is -1 as long as no Begin has built a surface.
        return Smoother ? Smoother->SmoothedNormal(section, c.X, c.Y, c.Z) : -1;
    };
}

// Defined here because unique_ptr needs the complete TNormalSmoother to delete it, and the header
// only declares that class.
TToolMouse::~TToolMouse() = default;

bool TToolMouse::Press(const TViewMouseEvent& e) {
    if (e.View == 0) {
        cnvView0MouseDown(e.At.x(), e.At.y(), e.Button, e.Keys);
    }
    return true;
}

bool TToolMouse::Move(const TViewMouseEvent& e) {
    if (e.View == 0) {
        cnvView0MouseMove(e.At.x(), e.At.y(), e.Keys);
    }
    return true;
}

bool TToolMouse::Release(const TViewMouseEvent& e) {
    if (e.View != 0) {
        SideViewMouseUp(e.View, e.At.x(), e.At.y(), e.Button);
        return true;
    }
    // A release inside the view after a press in it is also a click.
    if (e.Button == Qt::LeftButton && PressedInView && e.InBox) {
        cnvView0Click();
    }
    PressedInView = false;
    cnvView0MouseUp(e.At.x(), e.At.y(), e.Button, e.Keys);
    return true;
}

std::optional<TCell> TToolMouse::EditingCell(int px, int py) {
    const std::optional<TCell> cell = Views.CellAt(0, px, py);
    if (cell && PositionField) {
        PositionField->setText(QString("%1 %2 %3").arg(cell->X).arg(cell->Y).arg(cell->Z));
    }
    return cell;
}

void TToolMouse::cnvView0MouseDown(int px, int py, Qt::MouseButton button,
                                   Qt::KeyboardModifiers keys) {
    if (button != Qt::LeftButton) {
        return;
    }
    PressedInView = false; // whatever an earlier press left
    if (!Context.Section()) {
        return;
    }
    PressedInView = true;
    const bool ctrl = keys & Qt::ControlModifier;
    // With Ctrl held no cell is mapped, so the position field keeps its last text.
    Context.Tools.Press(Context.Target, ctrl ? std::nullopt : EditingCell(px, py), ctrl);
}

void TToolMouse::cnvView0MouseMove(int px, int py, Qt::KeyboardModifiers keys) {
    if (Context.Tools.MouseIsDown && !(keys & Qt::ControlModifier)) {
        Context.Tools.Move(Context.Target, EditingCell(px, py), false);
    }
}

void TToolMouse::cnvView0Click() {
    if (Context.Section()) {
        if (OnClick) {
            OnClick();
        }
        Context.Tools.Click(Context.Target);
    }
}

void TToolMouse::cnvView0MouseUp(int px, int py, Qt::MouseButton button,
                                 Qt::KeyboardModifiers keys) {
    if (!Context.Section()) {
        return;
    }
    // Equality means Ctrl and no other modifier; such a release reaches the session even when
    // MouseIsDown is false.
    const bool ctrlOnly = button == Qt::LeftButton && keys == Qt::ControlModifier;
    if (!ctrlOnly && !Context.Tools.MouseIsDown) {
        EditingCell(px, py); // the release maps its cell all the same
        return;
    }
    Context.Tools.Release(Context.Target, EditingCell(px, py), ctrlOnly);
    if (!Context.Tools.MouseIsDown) {
        Smoother.reset(); // the stroke is over: its surface goes with it
    }
}

void TToolMouse::SideViewMouseUp(int v, int px, int py, Qt::MouseButton button) {
    if (button != Qt::LeftButton || !Context.Section()) {
        return;
    }
    if (const std::optional<TCell> cell = Views.CellAt(v, px, py)) {
        Context.States.MoveCursor(*cell);
    }
}

} // namespace quolm
