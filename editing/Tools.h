#pragma once
// The tools of the editing view, each a small object of its own: what one step of it does at a
// cell, through the stroke target, with the session's ink and options. The session keeps what
// lasts between steps (the rectangle's first corner); the tools themselves hold nothing.

#include "editing/SelectionTarget.h"
#include "editing/StrokeTarget.h"

namespace quolm {

class TToolSession;

// Where a press or a drag of a choosing tool is: the view (0 the editing view, 1 and 2 the side
// views), the cell under the pointer clamped into the view, whether the pointer lies on the
// grid itself, the editing view's axis and how the choice meets what is selected.
struct TChoosePoint {
    int View = 0;
    TCell Cell{};
    bool OnGrid = true;
    int EditingAxis = 2;
    TCombine How = TCombine::Replace;
};

// What a choosing tool made of a press.
enum class TChooseResult {
    NotTaken, // not this tool's: the press goes on to the drawing tools
    Taken,    // done at the press
    Drags     // taken, and the moves until the release are this tool's drag
};

class TTool {
public:
    virtual ~TTool() = default;
    // One step at `cell` of the section the target edits: the press, each move, the release.
    virtual void Step(TToolSession& session, TStrokeTarget& target, const TCell& cell) const = 0;
    // The release inside the view after a press inside it.
    virtual void Click(TToolSession& session) const { (void)session; }

    // The tools that choose cells instead of writing them (Select, Wand) take the left button
    // before any stroke: the press, and the moves of the drag it began.
    virtual TChooseResult ChoosePress(TToolSession& session, TSelectionTarget& target,
                                      const TChoosePoint& at) const {
        (void)session, (void)target, (void)at;
        return TChooseResult::NotTaken;
    }
    virtual void ChooseDrag(TToolSession& session, TSelectionTarget& target,
                            const TChoosePoint& at) const {
        (void)session, (void)target, (void)at;
    }
};

// The tools of the editing view. Draw, Erase, Brush, Fill, the two Rectangles and Pick write
// cells or pick them at each step; Select (a box dragged in the editing view, a slice range
// dragged in a side view) and Wand (the region of one colour clicked) choose cells through the
// selection; Zoom is the views' own, and its steps do nothing.
const TTool& DrawTool();
const TTool& EraseTool();
const TTool& BrushTool();
const TTool& FillTool();
const TTool& RectangleTool();
const TTool& PickTool();
const TTool& SelectTool();
const TTool& WandTool();
const TTool& ZoomTool();

} // namespace quolm
