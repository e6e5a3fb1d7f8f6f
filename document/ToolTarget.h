#pragma once
// What the tools of the editing view work through in the editor: the document's strokes on the
// active section, and that section's cursor and editing view, kept beside the model.

#include "document/SectionStates.h"
#include "document/VoxelDocument.h"
#include "editing/StrokeTarget.h"

namespace quolm {

class TToolTarget : public TStrokeTarget {
public:
    TToolTarget(TVoxelDocument& doc, TSectionStates& states) : Doc(doc), States(states) {}

    const TVoxelSection* EditedSection() const override { return Doc.ActiveSection(); }
    int EditingAxis() const override {
        const TSectionEditorState* state = States.Active();
        return state ? state->Views[0]->GetAxis() : 0;
    }
    void StrokeStep(const TCellBox& cells, TCellWriter change) override {
        Doc.StrokeStep(cells, change);
    }
    void EndStroke() override { Doc.EndStroke(); }
    void MoveCursor(const TCell& cell) override { States.MoveCursor(cell); }

private:
    TVoxelDocument& Doc;
    TSectionStates& States;
};

} // namespace quolm
