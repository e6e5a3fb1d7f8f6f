// The timeline's ranges: moving, duplicating and deleting frames with their matrices, the
// selection that follows them, and their undo through the document's exchange.

#include <gtest/gtest.h>

#include "animation/FrameCommands.h"
#include "tests/animation/AnimationTestUtil.h"

namespace quolm::test {
namespace {

// Frame tags of section 0, in order: the tag of frame f is f.
std::vector<int> FrameTags(const CHVADoc& doc) {
    std::vector<int> tags;
    for (std::uint32_t f = 0; f < doc.FrameCount(); ++f) {
        tags.push_back(int(doc.Animation().Transform(f, 0)[0]));
        EXPECT_EQ(doc.Animation().Transform(f, 1)[0], float(tags.back() + 10)) << "section 1";
    }
    return tags;
}

TEST(FrameRanges, CommandsOnTheSelectedRange) {
    const struct {
        const char* Name;
        TRangeCommand Command;
        TFrameRange Range;
        std::uint32_t Shown;
        std::vector<int> Tags;
        TFrameRange After;
        std::uint32_t ShownAfter;
    } cases[] = {
        {"left", TRangeCommand::MoveLeft, {2, 3}, 3, {0, 2, 3, 1, 4, 5}, {1, 2}, 2},
        {"right", TRangeCommand::MoveRight, {2, 3}, 2, {0, 1, 4, 2, 3, 5}, {3, 4}, 3},
        {"right to the end", TRangeCommand::MoveRight, {0, 4}, 4, {5, 0, 1, 2, 3, 4}, {1, 5}, 5},
        {"duplicate", TRangeCommand::Duplicate, {1, 3}, 2, {0, 1, 2, 3, 1, 2, 3, 4, 5}, {4, 6}, 5},
        {"duplicate one", TRangeCommand::Duplicate, {5, 5}, 5, {0, 1, 2, 3, 4, 5, 5}, {6, 6}, 6},
        {"delete", TRangeCommand::Delete, {1, 3}, 3, {0, 4, 5}, {1, 1}, 1},
        {"delete the end", TRangeCommand::Delete, {3, 5}, 4, {0, 1, 2}, {2, 2}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        CHVADoc doc;
        MakeTaggedDocument(doc, 6, 2);
        doc.SetCurrentFrame(c.Range.First);
        doc.ExtendFrameSelection(c.Range.Last);
        doc.ShowFrame(c.Shown);
        ASSERT_EQ(doc.SelectedFrames(), c.Range);
        const VoxelAnimation before = doc.Animation();
        std::vector<int> hints;
        doc.AddObserver(KeepHints(hints));
        ASSERT_TRUE(RunRangeCommand(doc, c.Command));
        EXPECT_EQ(FrameTags(doc), c.Tags);
        EXPECT_EQ(doc.SelectedFrames(), c.After);
        EXPECT_EQ(doc.CurrentFrame(), c.ShownAfter);
        EXPECT_TRUE(doc.Modified());
        EXPECT_EQ(hints, std::vector<int>{HintFrame | HintMatrices});
        EXPECT_EQ(doc.Animation().SectionName(1), before.SectionName(1));

        // One step of the history: undone, the frames, the frame and the range return.
        ASSERT_TRUE(doc.Undo());
        EXPECT_EQ(doc.Animation(), before);
        EXPECT_EQ(doc.SelectedFrames(), c.Range);
        EXPECT_EQ(doc.CurrentFrame(), c.Shown);
        EXPECT_FALSE(doc.Modified());
        ASSERT_TRUE(doc.Redo());
        EXPECT_EQ(FrameTags(doc), c.Tags);
        EXPECT_EQ(doc.SelectedFrames(), c.After);
    }
}

TEST(FrameRanges, WhatEachCommandNeeds) {
    CHVADoc doc;
    MakeTaggedDocument(doc, 3, 1);
    doc.SetCurrentFrame(0);
    EXPECT_FALSE(RangeCommandAvailable(doc, TRangeCommand::MoveLeft));
    EXPECT_TRUE(RangeCommandAvailable(doc, TRangeCommand::MoveRight));
    doc.ExtendFrameSelection(2);
    EXPECT_FALSE(RangeCommandAvailable(doc, TRangeCommand::MoveRight));
    EXPECT_FALSE(RangeCommandAvailable(doc, TRangeCommand::Delete)); // not every frame
    EXPECT_TRUE(RangeCommandAvailable(doc, TRangeCommand::Duplicate));
    EXPECT_FALSE(RunRangeCommand(doc, TRangeCommand::Delete));
    EXPECT_EQ(doc.FrameCount(), 3u);
    EXPECT_FALSE(doc.Modified());

    EXPECT_FALSE(RangeCommandEnabled(TRangeCommand::Duplicate, {0, 0}, 0));
    EXPECT_FALSE(RangeCommandEnabled(TRangeCommand::Duplicate, {0, 1}, 0xFFFFFFFFu));
    EXPECT_FALSE(RangeCommandEnabled(TRangeCommand::MoveLeft, {3, 2}, 5));
    CHVADoc empty;
    EXPECT_FALSE(RangeCommandAvailable(empty, TRangeCommand::Duplicate));
}

// Shift-click grows the selection from the last plain click; playback shows frames within it
// and keeps it; a frame moved to outside it (page keys, frame commands) stands alone.
TEST(FrameRanges, TheTimelineSelection) {
    CHVADoc doc;
    MakeTaggedDocument(doc, 10, 1);
    doc.SetCurrentFrame(6);
    doc.ExtendFrameSelection(2);
    EXPECT_EQ(doc.SelectedFrames(), (TFrameRange{2, 6}));
    EXPECT_EQ(doc.CurrentFrame(), 2u);
    doc.ExtendFrameSelection(8); // still from 6
    EXPECT_EQ(doc.SelectedFrames(), (TFrameRange{6, 8}));
    doc.ShowFrame(7);
    EXPECT_EQ(doc.SelectedFrames(), (TFrameRange{6, 8}));
    StepFrame(doc, TFrameStep::First);
    EXPECT_EQ(doc.SelectedFrames(), (TFrameRange{0, 0}));
    doc.ExtendFrameSelection(3); // grows from the frame shown
    EXPECT_EQ(doc.SelectedFrames(), (TFrameRange{0, 3}));
    doc.SetCurrentFrame(40); // no such frame: nothing
    EXPECT_EQ(doc.SelectedFrames(), (TFrameRange{0, 3}));
    EXPECT_EQ(RangeBetween(5, 1), (TFrameRange{1, 5}));
}

} // namespace
} // namespace quolm::test
