#include "editing/ToolSession.h"

#include <algorithm>
#include <iterator>

#include "editing/Tools.h"

namespace quolm {

TVoxelUnpacked TToolSession::Ink() const {
    return TVoxelUnpacked{std::uint8_t(ActiveColour), std::uint8_t(ActiveNormal), 0, 1};
}

void TToolSession::Press(TStrokeTarget& target, std::optional<TCell> cell, bool ctrl) {
    if (!target.EditedSection()) {
        return;
    }
    MouseIsDown = true;
    StrokeReachedGrid = false;
    if (Smooths() && Smoothing.Begin) {
        Smoothing.Begin(*target.EditedSection());
    }
    if (!ctrl && cell) {
        Step(target, *cell);
    }
}

void TToolSession::Move(TStrokeTarget& target, std::optional<TCell> cell, bool ctrl) {
    if (MouseIsDown && !ctrl && cell) {
        Step(target, *cell);
    }
}

void TToolSession::Click(TStrokeTarget& target) {
    if (!target.EditedSection()) {
        return;
    }
    // A click that placed no corner (off the grid, or with Ctrl) leaves the rectangle as it was.
    if (StrokeReachedGrid) {
        ActiveTool().Click(*this);
    }
}

void TToolSession::AbandonStroke() {
    MouseIsDown = false;
    StrokeReachedGrid = false;
    ForgetRectangle();
}

void TToolSession::Release(TStrokeTarget& target, std::optional<TCell> cell, bool ctrlOnly) {
    if (!target.EditedSection()) {
        return;
    }
    if (ctrlOnly) {
        if (cell) {
            target.MoveCursor(*cell);
        }
        MouseIsDown = false;
        return;
    }
    if (MouseIsDown) {
        if (cell) {
            Step(target, *cell);
        }
        MouseIsDown = false;
        target.EndStroke();
    }
}

void TToolSession::Step(TStrokeTarget& target, const TCell& c) {
    const TVoxelSection* section = target.EditedSection();
    if (!section || !section->InGrid(c.X, c.Y, c.Z)) {
        return;
    }
    StrokeReachedGrid = true;
    if (IsRectangle() && RectangleState == 1 &&
        !section->InGrid(RectangleStart.X, RectangleStart.Y, RectangleStart.Z)) {
        RectangleState = 0; // a corner of another grid: this cell is the first corner
    }
    { ActiveTool().Step(*this, target, c); }
}

const TTool& TToolSession::ActiveTool() const {
    // The tool of each mode, by its number (4, 8 and 9 are not used: no tool, Zoom's quiet one).
    using TMaker = const TTool& (*)();
    static const TMaker tools[] = {DrawTool,  FillTool,   RectangleTool, ZoomTool, ZoomTool,
                                   PickTool,  BrushTool,  RectangleTool, ZoomTool, ZoomTool,
                                   EraseTool, SelectTool, WandTool};
    const std::size_t mode = std::size_t(Tool);
    return mode < std::size(tools) ? tools[mode]() : ZoomTool();
}

} // namespace quolm
