/*
 * Undo and redo are the same exchange of state with the document, which is right only as long as
 * they alternate, as QUndoStack calls them.
 */
#include "animeditor/AnimationUndo.h"

namespace quolm {

TAnimationChange::TAnimationChange(CHVADoc& doc, const QString& text, VoxelAnimation before,
                                   TAnimationKeys keysBefore, std::uint32_t frameBefore,
                                   TFrameRange selectionBefore)
    : QUndoCommand(text), Doc(doc), Other(std::move(before)), OtherKeys(std::move(keysBefore)),
      OtherFrame(frameBefore), OtherSelection(selectionBefore) {}

void TAnimationChange::undo() {
    Doc.ExchangeAnimation(Other, OtherKeys, OtherFrame, OtherSelection);
}

void TAnimationChange::redo() {
    // Pushing calls redo() at once; an exchange then would take the change back.
    if (Applied) {
        Applied = false;
        return;
    }
    Doc.ExchangeAnimation(Other, OtherKeys, OtherFrame, OtherSelection);
}

} // namespace quolm
