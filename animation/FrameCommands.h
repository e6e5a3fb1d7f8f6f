#pragma once
// The frame and selection commands and the frame navigation of the animation editor, with the
// rules that enable them. The questions are asked by the window; these only act. Qt-free.

#include "animation/HVADoc.h"

namespace quolm {

enum class TFrameCommand {
    InsertBefore,
    InsertAfter,
    Delete,
    CopyPrevious,
    CopyNext,
    Inbetween,
    SameInAllFrames,
};

bool FrameCommandEnabled(const CHVADoc& doc, TFrameCommand command);
// The question to ask (OK and Cancel) before the command, or nullptr when it asks nothing.
const char* FrameCommandQuestion(TFrameCommand command);
// The command's name as its undo step.
const char* FrameCommandName(TFrameCommand command);
// Runs an enabled command as one step of the history; returns whether the animation changed.
// A disabled command does nothing.
bool RunFrameCommand(CHVADoc& doc, TFrameCommand command);

// The frame before and after CurrentFrame, wrapping round; 0 when there are no frames.
std::uint32_t PreviousFrame(const CHVADoc& doc);
std::uint32_t NextFrame(const CHVADoc& doc);

// The timeline's commands on the selected frames (SelectedFrames): move the range a frame left
// or right, duplicate it after itself, delete it. The range and the frame shown go with the
// frames (after Duplicate: the copy); hint 1 | 16; one step each. Return whether the animation
// changed.
bool RangeCommandAvailable(const CHVADoc& doc, TRangeCommand command);
bool RunRangeCommand(CHVADoc& doc, TRangeCommand command);

enum class TFrameStep { First, Previous, Next, Last };

bool FrameStepEnabled(const CHVADoc& doc, TFrameStep step);
// Moves CurrentFrame (hint 1) when the step is enabled.
void StepFrame(CHVADoc& doc, TFrameStep step);

} // namespace quolm
