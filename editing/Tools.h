#pragma once
// The tools of the editing view, each a small object of its own: what one step of it does at a
// cell, through the stroke target, with the session's ink and options. The session keeps what
// lasts between steps (the rectangle's first corner); the tools themselves hold nothing.

#include "editing/StrokeTarget.h"

namespace quolm {

class TToolSession;

class TTool {
public:
    virtual ~TTool() = default;
    // One step at `cell` of the section the target edits: the press, each move, the release.
    virtual void Step(TToolSession& session, TStrokeTarget& target, const TCell& cell) const = 0;
    // The release inside the view after a press inside it.
    virtual void Click(TToolSession& session) const { (void)session; }
};

// The tools of the editing view that write cells or pick them: Draw, Erase, Brush, Fill, the two
// Rectangles and Pick. Select, Wand and Zoom work through the selection editor and the views:
// as tools of the session their steps do nothing.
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
