/*
 * Carries out the frame, range and navigation commands on a document. An edit first checks its
 * enabling rule, then works inside doc.Record, which makes one history step of it when the work
 * returns true. The work changes the state directly through THvaCommandAccess, and whenever frames
 * are added, moved or removed the keys are reordered along with the matrices. Frame stepping stays
 * outside the history and ends in ShowFrame.
 */
#include "animation/FrameCommands.h"

namespace quolm {
namespace {

// Inserts a frame at `at` holding the matrices of frame `from` (counted before the insertion);
// with no frame to copy from, the new frame keeps its identity matrices. The copy of a key is a
// key as well.
void InsertCopy(THvaState& state, std::uint32_t at, std::uint32_t from) {
    VoxelAnimation& animation = state.Animation;
    const std::uint32_t frames = animation.FrameCount();
    const bool copy = from < frames;
    animation.InsertFrame(at);
    if (!copy) {
        return;
    }
    // Frames from `at` on have just moved up by one. Inserting before frame 2 has at = 2 and from
    // = 2, so the original is now frame 3; inserting after it has at = 3, and the original is
    // still frame 2.
    const std::uint32_t source = from >= at ? from + 1 : from;
    for (std::size_t s = 0; s < animation.SectionCount(); ++s) {
        animation.SetTransform(at, s, animation.Transform(source, s));
    }
    std::vector<std::uint32_t> order;
    order.reserve(std::size_t(frames) + 1);
    // One entry per new frame, in old frame numbers. With 3 frames, at = 1 and from = 1 the list
    // is 0, 1, 1, 2; the repeated 1 is the copy.
    for (std::uint32_t f = 0; f <= frames; ++f) {
        order.push_back(f < at ? f : f == at ? from : f - 1);
    }
    state.Keys.Reorder(order);
}

// The keys of the frames that stay after frame `removed` is deleted.
void RemoveKeysFrame(TAnimationKeys& keys, std::uint32_t removed, std::uint32_t frames) {
    std::vector<std::uint32_t> order;
    for (std::uint32_t f = 0; f < frames; ++f) {
        if (f != removed) {
            order.push_back(f);
        }
    }
    keys.Reorder(order);
}

// matrix(CurrentFrame) := make(section) for each selected section.
template <typename Make> bool SetSelectedMatrices(CHVADoc& doc, Make make) {
    // Returns true without comparing old and new matrices, so a step is recorded even when the
    // poses were equal already.
    THvaState& state = THvaCommandAccess::State(doc);
    THvaChange change;
    change.Kinds = HintMatrices;
    change.Frames = {state.CurrentFrame, state.CurrentFrame};
    for (std::size_t s = 0; s < doc.SectionCount(); ++s) {
        if (doc.Selected()[s]) {
            state.Animation.SetTransform(state.CurrentFrame, s, make(s));
            change.Sections.push_back(s);
        }
    }
    THvaCommandAccess::Tell(doc, change);
    return true;
}

bool SameInAllFrames(CHVADoc& doc) {
    VoxelAnimation& animation = THvaCommandAccess::State(doc).Animation;
    bool changed = false;
    for (std::size_t s = 0; s < doc.SectionCount(); ++s) {
        if (!doc.Selected()[s]) {
            continue;
        }
        const TMatrix current = animation.Transform(doc.CurrentFrame(), s);
        for (std::uint32_t f = 0; f < doc.FrameCount(); ++f) {
            if (animation.Transform(f, s) != current) {
                animation.SetTransform(f, s, current);
                changed = true;
            }
        }
    }
    // No hint is sent from here: the shown frame is the source and keeps its matrices, and Record
    // sends the history hint.
    return changed;
}

bool RunEnabledCommand(CHVADoc& doc, TFrameCommand command);

} // namespace

const char* FrameCommandName(TFrameCommand command) {
    switch (command) {
    case TFrameCommand::InsertBefore:
        return "Insert before position";
    case TFrameCommand::InsertAfter:
        return "Insert after position";
    case TFrameCommand::Delete:
        return "Delete position";
    case TFrameCommand::CopyPrevious:
        return "Copy previous";
    case TFrameCommand::CopyNext:
        return "Copy next";
    case TFrameCommand::Inbetween:
        return "Inbetween";
    case TFrameCommand::SameInAllFrames:
        break;
    }
    return "Same in all frames";
}

std::uint32_t PreviousFrame(const CHVADoc& doc) {
    const std::uint32_t frames = doc.FrameCount();
    if (frames == 0) {
        return 0;
    }
    return doc.CurrentFrame() == 0 ? frames - 1 : doc.CurrentFrame() - 1;
}

std::uint32_t NextFrame(const CHVADoc& doc) {
    const std::uint32_t frames = doc.FrameCount();
    // Frame 4 of 5 gives 5 % 5 = 0; the test for no frames keeps the divisor from being zero.
    return frames == 0 ? 0 : (doc.CurrentFrame() + 1) % frames;
}

// These are the preconditions of RunEnabledCommand, which does not test them again. Insertion
// works without frames, Delete must leave one, and Inbetween needs three, since with two the
// previous and the next frame are the same.
bool FrameCommandEnabled(const CHVADoc& doc, TFrameCommand command) {
    const std::uint32_t frames = doc.FrameCount();
    const bool selection = doc.SelectedCount() != 0;
    switch (command) {
    case TFrameCommand::InsertBefore:
    case TFrameCommand::InsertAfter:
        return doc.HasSections();
    case TFrameCommand::Delete:
        return frames > 1;
    case TFrameCommand::CopyPrevious:
    case TFrameCommand::CopyNext:
        return frames > 1 && selection;
    case TFrameCommand::Inbetween:
        return frames > 2 && selection;
    case TFrameCommand::SameInAllFrames:
        return doc.HasSections() && selection && frames != 0;
    }
    return false;
}

const char* FrameCommandQuestion(TFrameCommand command) {
    switch (command) {
    case TFrameCommand::Delete:
        return "Are you sure you want to delete this frame?";
    case TFrameCommand::CopyPrevious:
        return "Are you sure you want to duplicate the previous frame position into this "
               "selection?";
    case TFrameCommand::CopyNext:
        return "Are you sure you want to duplicate the next frame position into this selection?";
    case TFrameCommand::Inbetween:
        return "Are you sure you want to inbetween the selection from the surrounding frame "
               "positions?";
    case TFrameCommand::SameInAllFrames:
        return "Are you sure you want to replicate this selection across all frames?";
    case TFrameCommand::InsertBefore:
    case TFrameCommand::InsertAfter:
        break;
    }
    return nullptr;
}

bool RunFrameCommand(CHVADoc& doc, TFrameCommand command) {
    if (!FrameCommandEnabled(doc, command)) {
        return false;
    }
    return doc.Record(FrameCommandName(command), [&] { return RunEnabledCommand(doc, command); });
}

namespace {

bool RunEnabledCommand(CHVADoc& doc, TFrameCommand command) {
    THvaState& state = THvaCommandAccess::State(doc);
    VoxelAnimation& animation = state.Animation;
    const std::uint32_t current = state.CurrentFrame;
    switch (command) {
    case TFrameCommand::InsertBefore:
        // With 3 frames and frame 2 shown, the copy becomes frame 2 and the shown one frame 3. In
        // an empty animation the count is now 1, so frame 0 is shown.
        InsertCopy(state, current, current);
        // The frame shown stays the same one, now one further on.
        state.CurrentFrame = animation.FrameCount() > 1 ? current + 1 : 0;
        THvaCommandAccess::Tell(doc, HintFrame);
        return true;
    case TFrameCommand::InsertAfter: {
        // Read before the insertion, which makes the count at least 1. A frame already shown keeps
        // its number and matrices, so HintInsertedAfter is enough; the first frame of an empty
        // animation needs HintFrame.
        const bool empty = animation.FrameCount() == 0;
        InsertCopy(state, empty ? 0 : current + 1, current);
        THvaCommandAccess::Tell(doc, empty ? HintFrame : HintInsertedAfter);
        return true;
    }
    case TFrameCommand::Delete:
        // Goes before RemoveFrame, as it needs the old frame count.
        RemoveKeysFrame(state.Keys, current, animation.FrameCount());
        animation.RemoveFrame(current);
        // Deleting the last of 4 frames leaves current 3 with a count of 3, so frame 2 is shown.
        // Delete needs more than one frame, so the number cannot drop below 0.
        if (state.CurrentFrame >= animation.FrameCount()) {
            --state.CurrentFrame;
        }
        THvaCommandAccess::Tell(doc, HintFrame);
        return true;
    case TFrameCommand::CopyPrevious: {
        const std::uint32_t prev = PreviousFrame(doc);
        return SetSelectedMatrices(doc,
                                   [&](std::size_t s) { return animation.Transform(prev, s); });
    }
    case TFrameCommand::CopyNext: {
        const std::uint32_t next = NextFrame(doc);
        return SetSelectedMatrices(doc,
                                   [&](std::size_t s) { return animation.Transform(next, s); });
    }
    case TFrameCommand::Inbetween: {
        // The neighbours wrap round: at frame 0 of 4 they are frames 3 and 1.
        const std::uint32_t prev = PreviousFrame(doc), next = NextFrame(doc);
        return SetSelectedMatrices(doc, [&](std::size_t s) {
            const TMatrix& a = animation.Transform(prev, s);
            const TMatrix& b = animation.Transform(next, s);
            TMatrix mean;
            for (std::size_t k = 0; k < mean.size(); ++k) {
                mean[k] = (a[k] + b[k]) * 0.5f;
            }
            return mean;
        });
    }
    case TFrameCommand::SameInAllFrames:
        return SameInAllFrames(doc);
    }
    return false;
}

} // namespace

bool RangeCommandAvailable(const CHVADoc& doc, TRangeCommand command) {
    return doc.HasSections() &&
           RangeCommandEnabled(command, doc.SelectedFrames(), doc.FrameCount());
}

bool RunRangeCommand(CHVADoc& doc, TRangeCommand command) {
    if (!RangeCommandAvailable(doc, command)) {
        return false;
    }
    return doc.Record("Range", [&] {
        THvaState& state = THvaCommandAccess::State(doc);
        const TFrameRange range = doc.SelectedFrames();
        // Taken before ReorderFrames changes the count; the order and RangeAfter both work from
        // the old one.
        const std::uint32_t frames = doc.FrameCount();
        // Duplicating frames 1 to 2 of 4 gives 0, 1, 2, 1, 2, 3. Matrices and keys must both get
        // this order, or keys would end up on other frames' poses.
        const std::vector<std::uint32_t> order = RangeCommandOrder(command, range, frames);
        ReorderFrames(state.Animation, order);
        state.Keys.Reorder(order);
        // SelectedFrames always holds the current frame, so CurrentFrame - range.First cannot
        // wrap. In the example above the copy is 3 to 4, and a shown frame 2 becomes 3 + (2 - 1) =
        // 4.
        const TFrameRange after = RangeAfter(command, range, frames);
        // The frame shown keeps its place within the range (Delete: the frame now in its place).
        const std::uint32_t shown = command == TRangeCommand::Delete
                                        ? after.First
                                        : after.First + (state.CurrentFrame - range.First);
        // Set together with FrameSelection, so that a following ExtendFrameSelection finds the
        // anchor at an end of the range and keeps it.
        THvaCommandAccess::SelectionAnchor(doc) = after.First;
        state.FrameSelection = after;
        state.CurrentFrame = shown;
        THvaCommandAccess::Tell(doc, HintFrame | HintMatrices);
        return true;
    });
}

// Previous and Next wrap round, so a second frame is all they need. For Last, the test for no
// frames keeps frames - 1 from wrapping to the largest number.
bool FrameStepEnabled(const CHVADoc& doc, TFrameStep step) {
    const std::uint32_t frames = doc.FrameCount();
    switch (step) {
    case TFrameStep::First:
        return doc.CurrentFrame() > 0;
    case TFrameStep::Previous:
    case TFrameStep::Next:
        return frames > 1;
    case TFrameStep::Last:
        return frames != 0 && doc.CurrentFrame() < frames - 1;
    }
    return false;
}

// The check up front also ensures that Last has a frame to subtract from. The selected range and
// the anchor stay as they are.
void StepFrame(CHVADoc& doc, TFrameStep step) {
    if (!FrameStepEnabled(doc, step)) {
        return;
    }
    std::uint32_t frame = 0;
    switch (step) {
    case TFrameStep::First:
        break;
    case TFrameStep::Previous:
        frame = PreviousFrame(doc);
        break;
    case TFrameStep::Next:
        frame = NextFrame(doc);
        break;
    case TFrameStep::Last:
        frame = doc.FrameCount() - 1;
        break;
    }
    doc.ShowFrame(frame);
}

} // namespace quolm
