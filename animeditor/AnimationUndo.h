#pragma once
// One undoable change of the animation: the whole animation before and after it (a few
// kilobytes), and the frame shown at each moment.

#include <QUndoCommand>

#include "animation/HVADoc.h"

namespace quolm {

class TAnimationChange : public QUndoCommand {
public:
    // Made after the change was applied to `doc`: its animation now is the state after.
    TAnimationChange(CHVADoc& doc, const QString& text, VoxelAnimation before,
                     std::uint32_t frameBefore);

    void undo() override;
    void redo() override;

private:
    CHVADoc& Doc;
    VoxelAnimation Before, After;
    std::uint32_t FrameBefore, FrameAfter;
    bool Applied = true; // the first redo comes from the push, after the change was made
};

} // namespace quolm
