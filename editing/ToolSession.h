#pragma once
// The editing view's tools without a window: the tool chosen, its options, the active colour
// and normal, the rectangle's first corner and the stroke in progress. The window maps the
// mouse to a cell and calls Press, Move, Click and Release; every change goes to the target.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "editing/Selection.h"
#include "editing/StrokeTarget.h"
#include "editing/Tools.h"
#include "model/VoxelTypes.h"

namespace quolm {

// The tools of the editing view (the numbers are internal; 4, 8 and 9 are not used). The two
// Select tools make the selection, which the selection editor keeps: the session draws nothing
// for them.
enum TToolMode : std::uint8_t {
    ToolDraw = 0,
    ToolFill = 1,
    ToolRectangleFilled = 2,
    ToolMagnify = 3,
    ToolColourSelect = 5,
    ToolBrush = 6,
    ToolRectangle = 7,
    ToolErase = 10,
    ToolSelect = 11,      // a box dragged in the editing view, through a range of slices
    ToolSelectColour = 12 // the region of one colour around the cell clicked
};

class TToolSession {
public:
    TToolMode Tool = ToolDraw;
    int BrushSize = 0; // 0..3: one cell, a plus, a square, a square with tips
    int ActiveColour = 16;
    int ActiveNormal = 0;
    // Whether Draw writes the colour or the normal of a voxel that is there already.
    TSpectrumMode Spectrum = ModeColours;
    // 1 between the two clicks of a rectangle, with RectangleStart its first corner: a cell of
    // the section it was placed in. A change of that section, another active section or an
    // undo forgets it (ForgetRectangle).
    int RectangleState = 0;
    TCell RectangleStart{};
    // The slice a drag of the Select tool in a side view started from.
    int SliceRangeFrom = 0;
    bool MouseIsDown = false;

    // The tools' error texts ("Impossible to draw 3D rectangles!!!").
    std::function<void(const std::string& text)> OnError;
    // Pick found this cell's voxel (Used tells whether there is one).
    std::function<void(const TVoxelUnpacked& voxel)> OnPick;

    // Where the colour Select tool spreads: within the slice or the whole section.
    TRegionScope RegionScope = TRegionScope::Slice;

    // The brush's Smooth option: in the Normals spectrum the brush gives each voxel it passes
    // over the normal of the surface around it, and paints nothing else.
    bool BrushSmooth = false;
    // What works the smoothed normals out, set by whoever can analyse a section's surface
    // (normals/NormalSmoothing.h, through the window): Begin when a smoothing stroke starts, on
    // the section as it is then; NormalAt for each voxel of the footprint (-1: keep its own).
    struct TSmoothing {
        std::function<void(const TVoxelSection& section)> Begin;
        std::function<int(const TVoxelSection& section, const TCell& cell)> NormalAt;
    };
    TSmoothing Smoothing;
    // The brush smooths normals now.
    bool Smooths() const {
        return Tool == ToolBrush && BrushSmooth && Spectrum == ModeNormals && Smoothing.NormalAt;
    }

    bool IsSelect() const { return Tool == ToolSelect || Tool == ToolSelectColour; }
    bool IsRectangle() const { return Tool == ToolRectangle || Tool == ToolRectangleFilled; }
    // The voxel the tools write: the active colour and normal.
    TVoxelUnpacked Ink() const;

    // The left button on the editing view, at `cell` (none: off the grid). With Ctrl held the
    // button only moves the cursor, at its release.
    void Press(TStrokeTarget& target, std::optional<TCell> cell, bool ctrl);
    void Move(TStrokeTarget& target, std::optional<TCell> cell, bool ctrl);
    // The release inside the view after a press inside it: a rectangle moves on to its other
    // corner.
    void Click(TStrokeTarget& target);
    // The release, inside the view or outside it: Ctrl alone moves the cursor there; otherwise
    // the stroke's last step, and the stroke becomes one undo step.
    void Release(TStrokeTarget& target, std::optional<TCell> cell, bool ctrlOnly);

    // One step of the tool at `cell` of the section the target edits; a cell outside it is
    // no step.
    void Step(TStrokeTarget& target, const TCell& cell);
    // The tool object the mode names (editing/Tools.h).
    const TTool& ActiveTool() const;

    // The rectangle starts again from its first corner.
    void ForgetRectangle() { RectangleState = 0; }
    // The stroke in progress is dropped (an edit failed in the middle of it): the button counts
    // as released and the rectangle starts again.
    void AbandonStroke();

private:
    // A step of the stroke in progress reached a cell of the grid: only then does its click
    // move a rectangle on to its other corner.
    bool StrokeReachedGrid = false;
};

} // namespace quolm
