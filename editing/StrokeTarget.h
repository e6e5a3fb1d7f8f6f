#pragma once
// What a tool session edits through: the active section and the steps of a stroke. The
// document implements it, so that the stroke becomes one undo step and the views hear what
// changed; tests implement it on a bare section.

#include "editing/CellBox.h"
#include "editing/CellWriter.h"
#include "model/VoxelSection.h"

namespace quolm {

class TStrokeTarget {
public:
    virtual ~TStrokeTarget() = default;

    // The section the tools work on; nullptr when none is active.
    virtual const TVoxelSection* EditedSection() const = 0;
    // The axis the editing view looks along: the brush and the fill work across it.
    virtual int EditingAxis() const = 0;
    // One step of a stroke: `change` writes into the section, within `cells`.
    virtual void StrokeStep(const TCellBox& cells, TCellWriter change) = 0;
    // The stroke is over: the cells it changed become one undo step, and views that waited
    // for it catch up.
    virtual void EndStroke() = 0;
    // Moves the section's cursor (the three slices) to the cell.
    virtual void MoveCursor(const TCell& cell) = 0;
};

} // namespace quolm
