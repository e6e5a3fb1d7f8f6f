#include "animeditor/AnimationUndo.h"

namespace quolm {

TAnimationChange::TAnimationChange(CHVADoc& doc, const QString& text, VoxelAnimation before,
                                   std::uint32_t frameBefore)
    : QUndoCommand(text), Doc(doc), Before(std::move(before)), After(doc.Animation),
      FrameBefore(frameBefore), FrameAfter(doc.CurrentFrame) {}

void TAnimationChange::undo() {
    Doc.RestoreAnimation(Before, FrameBefore);
}

void TAnimationChange::redo() {
    if (Applied) {
        Applied = false;
        return;
    }
    Doc.RestoreAnimation(After, FrameAfter);
}

} // namespace quolm
