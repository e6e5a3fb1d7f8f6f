#pragma once
// What a tool session edits through: the active section and the steps of a stroke. The
// document implements it, so that it records the undo step, marks the model changed and tells
// the views what changed; tests implement it on a bare section.

#include <functional>

#include "editing/CellBox.h"
#include "model/VoxelSection.h"

namespace quolm {

class TStrokeTarget {
public:
    virtual ~TStrokeTarget() = default;

    // The section the tools work on; nullptr when none is active.
    virtual const TVoxelSection* EditedSection() const = 0;
    // One step of a stroke: `change` writes into the section and gives the cells it wrote.
    virtual void StrokeStep(const std::function<TCellBox(TVoxelSection&)>& change) = 0;
    // The stroke's click step: one undo step, when the section differs from the last one.
    virtual void RecordStroke() = 0;
    // The stroke is over: views that waited for it catch up.
    virtual void EndStroke() = 0;
    // Moves the section's cursor (the three slices) to the cell.
    virtual void MoveCursor(const TCell& cell) = 0;
};

} // namespace quolm
