#include "editing/Tools.h"

#include <algorithm>

#include "editing/DrawingTools.h"
#include "editing/ToolSession.h"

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

// An empty cell gets the colour and the normal; a voxel only what the spectrum shows.
class TDrawTool : public TTool {
public:
    void Step(TToolSession& t, TStrokeTarget& target, const TCell& c) const override {
        target.StrokeStep(TCellBox::Of(c), [&](TVoxelSection& s) {
            DrawVoxel(s, c.X, c.Y, c.Z, t.Spectrum, t.ActiveColour, t.ActiveNormal);
        });
    }
};

class TEraseTool : public TTool {
public:
    void Step(TToolSession&, TStrokeTarget& target, const TCell& c) const override {
        target.StrokeStep(TCellBox::Of(c),
                          [&](TVoxelSection& s) { s.SetVoxel(c.X, c.Y, c.Z, TVoxelUnpacked{}); });
    }
};

// The footprint of the brush size in the editing view's plane; with Smooth on, the normals of
// the surface around each voxel instead.
class TBrushTool : public TTool {
public:
    void Step(TToolSession& t, TStrokeTarget& target, const TCell& c) const override {
        const int depthAxis = target.EditingAxis();
        const TVoxelUnpacked ink = t.Ink();
        target.StrokeStep(BrushReach(*target.EditedSection(), c, depthAxis), [&](TVoxelSection& s) {
            if (t.Smooths()) {
                SmoothBrush(s, c.X, c.Y, c.Z, depthAxis, t.BrushSize, t.Smoothing.NormalAt);
            } else {
                PaintBrush(s, c.X, c.Y, c.Z, depthAxis, t.BrushSize, ink);
            }
        });
    }
};

class TFillTool : public TTool {
public:
    void Step(TToolSession& t, TStrokeTarget& target, const TCell& c) const override {
        const int depthAxis = target.EditingAxis();
        const TVoxelUnpacked ink = t.Ink();
        target.StrokeStep(
            SliceThrough(*target.EditedSection(), c, depthAxis),
            [&](TVoxelSection& s) { FloodFillSlice(s, c.X, c.Y, c.Z, ink, depthAxis); });
    }
};

// Two strokes: the first sets a corner (and its cell), the second draws to the other corner,
// filled or outlined as the session's tool says.
class TRectangleTool : public TTool {
public:
    void Step(TToolSession& t, TStrokeTarget& target, const TCell& c) const override {
        const TVoxelUnpacked ink = t.Ink();
        if (t.RectangleState == 0) {
            t.RectangleStart = c;
            target.StrokeStep(TCellBox::Of(c),
                              [&](TVoxelSection& s) { s.SetVoxel(c.X, c.Y, c.Z, ink); });
            return;
        }
        const TCell a = t.RectangleStart;
        if (a.X != c.X && a.Y != c.Y && a.Z != c.Z) {
            // The corners share no plane: nothing is drawn.
            if (t.OnError) {
                t.OnError("Impossible to draw 3D rectangles!!!");
            }
            return;
        }
        const bool filled = t.Tool == ToolRectangleFilled;
        target.StrokeStep(TCellBox::Between(a, c), [&](TVoxelSection& s) {
            DrawRectangle(s, a.X, a.Y, a.Z, c.X, c.Y, c.Z, ink, filled);
        });
    }
    void Click(TToolSession& t) const override { t.RectangleState = 1 - t.RectangleState; }
};

class TPickTool : public TTool {
public:
    void Step(TToolSession& t, TStrokeTarget& target, const TCell& c) const override {
        if (t.OnPick) {
            t.OnPick(target.EditedSection()->GetVoxel(c.X, c.Y, c.Z));
        }
    }
};

int Coordinate(const TCell& c, int axis) {
    return axis == 0 ? c.X : axis == 1 ? c.Y : c.Z;
}

// A box dragged in the editing view; in a side view, the slices across the editing view that a
// box reaches through.
class TSelectTool : public TTool {
public:
    void Step(TToolSession&, TStrokeTarget&, const TCell&) const override {}
    TChooseResult ChoosePress(TToolSession& t, TSelectionTarget& target,
                              const TChoosePoint& at) const override {
        if (at.View == 0) {
            target.BeginBox(at.Cell, at.EditingAxis, at.How);
        } else {
            t.SliceRangeFrom = Coordinate(at.Cell, at.EditingAxis);
            target.SetSliceRange(at.EditingAxis, t.SliceRangeFrom, t.SliceRangeFrom);
        }
        return TChooseResult::Drags;
    }
    void ChooseDrag(TToolSession& t, TSelectionTarget& target,
                    const TChoosePoint& at) const override {
        if (at.View == 0) {
            target.DragBox(at.Cell);
        } else {
            target.SetSliceRange(at.EditingAxis, t.SliceRangeFrom,
                                 Coordinate(at.Cell, at.EditingAxis));
        }
    }
};

// The region of the colour clicked in the editing view, within the slice or the section as the
// session's scope says; a click beside the grid chooses nothing. Side views are not its own.
class TWandTool : public TTool {
public:
    void Step(TToolSession&, TStrokeTarget&, const TCell&) const override {}
    TChooseResult ChoosePress(TToolSession& t, TSelectionTarget& target,
                              const TChoosePoint& at) const override {
        if (at.View != 0) {
            return TChooseResult::NotTaken;
        }
        if (at.OnGrid) {
            target.SelectByColour(at.Cell, t.RegionScope, at.EditingAxis, at.How);
        }
        return TChooseResult::Taken;
    }
};

// Zoom: its work is the views'.
class TQuietTool : public TTool {
public:
    void Step(TToolSession&, TStrokeTarget&, const TCell&) const override {}
};

} // namespace

const TTool& DrawTool() {
    static const TDrawTool tool;
    return tool;
}
const TTool& EraseTool() {
    static const TEraseTool tool;
    return tool;
}
const TTool& BrushTool() {
    static const TBrushTool tool;
    return tool;
}
const TTool& FillTool() {
    static const TFillTool tool;
    return tool;
}
const TTool& RectangleTool() {
    static const TRectangleTool tool;
    return tool;
}
const TTool& PickTool() {
    static const TPickTool tool;
    return tool;
}
const TTool& SelectTool() {
    static const TSelectTool tool;
    return tool;
}
const TTool& WandTool() {
    static const TWandTool tool;
    return tool;
}
const TTool& ZoomTool() {
    static const TQuietTool tool;
    return tool;
}

} // namespace quolm
