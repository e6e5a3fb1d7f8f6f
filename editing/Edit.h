#pragma once
// One step of a model's history: a change that can take itself back and do itself again. The
// history is linear, so when a step is undone or redone the model is exactly as the step left
// it or found it, and a step may name sections by their place.

#include <cstddef>

#include "editing/CellBox.h"
#include "model/Voxel.h"

namespace quolm {

class TEdit {
public:
    virtual ~TEdit() = default;

    virtual void Undo(TVoxel& model) = 0;
    virtual void Redo(TVoxel& model) = 0;
    // The bytes the step keeps, itself included.
    virtual std::size_t Bytes() const = 0;
    // What the step changes, as its document tells observers (the document's change kinds),
    // the section it concerns (-1: several or none) and, for a step of cells, their box.
    unsigned Kinds = 0;
    int Section = -1;
    TCellBox Cells;
    // The section active before the step was done and after: Undo and Redo make it active again.
    int ActiveBefore = -1;
    int ActiveAfter = -1;
};

} // namespace quolm
