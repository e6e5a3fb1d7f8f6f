#pragma once
// One undoable change of the animation. It keeps the whole animation of the other side of the
// change (a few kilobytes) with its key frames and the frame shown there, and trades it with
// the document's.

#include <QUndoCommand>

#include "animation/HVADoc.h"

namespace quolm {

class TAnimationChange : public QUndoCommand {
public:
    // Made after the change was applied to `doc`, with the animation, the frame shown and the
    // frames selected before it.
    TAnimationChange(CHVADoc& doc, const QString& text, VoxelAnimation before,
                     TAnimationKeys keysBefore, std::uint32_t frameBefore,
                     TFrameRange selectionBefore);

    void undo() override;
    void redo() override;

private:
    CHVADoc& Doc;
    VoxelAnimation Other; // before the change while it is done, after it while undone
    TAnimationKeys OtherKeys;
    std::uint32_t OtherFrame;
    TFrameRange OtherSelection;
    bool Applied = true; // the first redo comes from the push, after the change was made
};

} // namespace quolm
