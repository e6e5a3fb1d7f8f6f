#include "editing/ToolSession.h"

#include <algorithm>

#include "editing/DrawingTools.h"

namespace quolm {

namespace {

// The cells of the slice across `depthAxis` through `cell`.
TCellBox SliceThrough(const TVoxelSection& s, const TCell& cell, int depthAxis) {
    TCellBox box{{0, 0, 0}, {s.XSize() - 1, s.YSize() - 1, s.ZSize() - 1}};
    const int at[3] = {cell.X, cell.Y, cell.Z};
    int* low[3] = {&box.Low.X, &box.Low.Y, &box.Low.Z};
    int* high[3] = {&box.High.X, &box.High.Y, &box.High.Z};
    *low[depthAxis] = *high[depthAxis] = at[depthAxis];
    return box;
}

// The cells a brush can reach around `cell`: two in each direction of the plane, clamped.
TCellBox BrushReach(const TVoxelSection& s, const TCell& cell, int depthAxis) {
    const int at[3] = {cell.X, cell.Y, cell.Z};
    int low[3], high[3];
    for (int axis = 0; axis < 3; ++axis) {
        const int reach = axis == depthAxis ? 0 : 2;
        low[axis] = std::clamp(at[axis] - reach, 0, std::max(s.Size(axis) - 1, 0));
        high[axis] = std::clamp(at[axis] + reach, 0, std::max(s.Size(axis) - 1, 0));
    }
    return {{low[0], low[1], low[2]}, {high[0], high[1], high[2]}};
}

} // namespace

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
    target.RecordStroke();
    // A click that placed no corner (off the grid, or with Ctrl) leaves the rectangle as it was.
    if (IsRectangle() && StrokeReachedGrid) {
        RectangleState = 1 - RectangleState;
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
    const int depthAxis = section->Views[0] ? section->Views[0]->GetAxis() : 0;
    const TVoxelUnpacked ink = Ink();
    switch (Tool) {
    case ToolDraw:
        target.StrokeStep([&](TVoxelSection& s) {
            DrawVoxel(s, c.X, c.Y, c.Z, Spectrum, ActiveColour, ActiveNormal);
            return TCellBox::Of(c);
        });
        break;
    case ToolErase:
        target.StrokeStep([&](TVoxelSection& s) {
            s.SetVoxel(c.X, c.Y, c.Z, TVoxelUnpacked{});
            return TCellBox::Of(c);
        });
        break;
    case ToolBrush:
        target.StrokeStep([&](TVoxelSection& s) {
            if (Smooths()) {
                SmoothBrush(s, c.X, c.Y, c.Z, depthAxis, BrushSize, Smoothing.NormalAt);
            } else {
                PaintBrush(s, c.X, c.Y, c.Z, depthAxis, BrushSize, ink);
            }
            return BrushReach(s, c, depthAxis);
        });
        break;
    case ToolFill:
        target.StrokeStep([&](TVoxelSection& s) {
            FloodFillSlice(s, c.X, c.Y, c.Z, ink, depthAxis);
            return SliceThrough(s, c, depthAxis);
        });
        break;
    case ToolRectangle:
    case ToolRectangleFilled:
        if (RectangleState == 0) {
            RectangleStart = c;
            target.StrokeStep([&](TVoxelSection& s) {
                s.SetVoxel(c.X, c.Y, c.Z, ink);
                return TCellBox::Of(c);
            });
            break;
        }
        if (const TCell& a = RectangleStart; a.X != c.X && a.Y != c.Y && a.Z != c.Z) {
            // The corners share no plane: nothing is drawn.
            if (OnError) {
                OnError("Impossible to draw 3D rectangles!!!");
            }
            break;
        }
        target.StrokeStep([&](TVoxelSection& s) {
            const TCell& a = RectangleStart;
            DrawRectangle(s, a.X, a.Y, a.Z, c.X, c.Y, c.Z, ink, Tool == ToolRectangleFilled);
            TCellBox box = TCellBox::Of(a);
            box.Add(c);
            return box;
        });
        break;
    case ToolColourSelect:
        if (OnPick) {
            OnPick(section->GetVoxel(c.X, c.Y, c.Z));
        }
        break;
    case ToolMagnify:
    case ToolSelect:
    case ToolSelectColour:
        break;
    }
}

} // namespace quolm
