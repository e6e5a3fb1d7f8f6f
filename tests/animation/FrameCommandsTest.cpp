// The frame and selection commands and the frame navigation on small animations.

#include <gtest/gtest.h>

#include "animation/FrameCommands.h"
#include "tests/animation/AnimationTestUtil.h"

namespace quolm::test {
namespace {

// Runs the one-frame commands and the navigation steps on documents whose matrices tell which
// frame and section they came from, so a wrong source or target shows up in the numbers. A table
// row gives the starting state, the command and the whole expected outcome, and one parameterised
// test plays it: build, show the frame, select, start recording hints, run, compare. Separate
// tests take what tags can't express: exact rounding, an animation without frames and a model
// without sections. The navigation test works the same way from its own table, but also expects
// the document to stay unmodified.
struct TCommandCase {
    const char* Name;
    std::uint32_t Frames;
    std::uint32_t Current;
    bool SelectFirst; // section 0 selected (section 1 never is)
    TFrameCommand Command;
    bool Enabled;
    std::uint32_t ExpectCurrent;
    // The tag of every frame afterwards, for section 0 and section 1 (unchanged when disabled).
    std::vector<std::pair<float, float>> ExpectTags;
    // As filtered by KeepHints, so an empty list can still go with a modified document:
    // replicating frame 1 leaves the matrices of the shown frame as they were.
    std::vector<int> ExpectHints;
    // Also the expected return value of RunFrameCommand. It is false for an enabled command that
    // finds nothing to change, as in the last row.
    bool ExpectModified;
};

// Tags are f + 10 s, and neighbours wrap round: on frame 0 of 3, Inbetween takes frames 2 and 1,
// so section 0 gets (2 + 1) / 2 = 1.5 while the unselected section 1 keeps 10. Both inserts on
// frame 3 of 5 give the same tags, since each copies the shown frame; only the current frame (4 or
// 3) and the hint tell them apart.
const TCommandCase CommandCases[] = {
    {"CopyPreviousOnFrame0Of3TakesFrame2",
     3,
     0,
     true,
     TFrameCommand::CopyPrevious,
     true,
     0,
     {{2, 10}, {1, 11}, {2, 12}},
     {HintMatrices},
     true},
    {"CopyNextOnFrame0Of3TakesFrame1",
     3,
     0,
     true,
     TFrameCommand::CopyNext,
     true,
     0,
     {{1, 10}, {1, 11}, {2, 12}},
     {HintMatrices},
     true},
    {"CopyNextOnLastFrameWraps",
     2,
     1,
     true,
     TFrameCommand::CopyNext,
     true,
     1,
     {{0, 10}, {0, 11}},
     {HintMatrices},
     true},
    {"InbetweenOnFrame0Of3AveragesFrames2And1",
     3,
     0,
     true,
     TFrameCommand::Inbetween,
     true,
     0,
     {{1.5f, 10}, {1, 11}, {2, 12}},
     {HintMatrices},
     true},
    {"InbetweenDisabledWithTwoFrames",
     2,
     0,
     true,
     TFrameCommand::Inbetween,
     false,
     0,
     {{0, 10}, {1, 11}},
     {},
     false},
    {"CopyDisabledWithoutSelection",
     3,
     1,
     false,
     TFrameCommand::CopyPrevious,
     false,
     1,
     {{0, 10}, {1, 11}, {2, 12}},
     {},
     false},
    {"CopyDisabledWithOneFrame",
     1,
     0,
     true,
     TFrameCommand::CopyNext,
     false,
     0,
     {{0, 10}},
     {},
     false},
    {"DeleteDisabledWithOneFrame",
     1,
     0,
     false,
     TFrameCommand::Delete,
     false,
     0,
     {{0, 10}},
     {},
     false},
    {"DeleteInTheMiddle",
     3,
     1,
     false,
     TFrameCommand::Delete,
     true,
     1,
     {{0, 10}, {2, 12}},
     {HintFrame},
     true},
    {"DeleteOnLastOf5ShowsTheNewLast",
     5,
     4,
     false,
     TFrameCommand::Delete,
     true,
     3,
     {{0, 10}, {1, 11}, {2, 12}, {3, 13}},
     {HintFrame},
     true},
    {"InsertBeforeOnFrame3Of5",
     5,
     3,
     false,
     TFrameCommand::InsertBefore,
     true,
     4,
     {{0, 10}, {1, 11}, {2, 12}, {3, 13}, {3, 13}, {4, 14}},
     {HintFrame},
     true},
    {"InsertAfterOnFrame3Of5",
     5,
     3,
     false,
     TFrameCommand::InsertAfter,
     true,
     3,
     {{0, 10}, {1, 11}, {2, 12}, {3, 13}, {3, 13}, {4, 14}},
     {HintInsertedAfter},
     true},
    {"InsertBeforeOnSingleFrame",
     1,
     0,
     false,
     TFrameCommand::InsertBefore,
     true,
     1,
     {{0, 10}, {0, 10}},
     {HintFrame},
     true},
    {"InsertAfterOnLastFrame",
     2,
     1,
     false,
     TFrameCommand::InsertAfter,
     true,
     1,
     {{0, 10}, {1, 11}, {1, 11}},
     {HintInsertedAfter},
     true},
    {"SameInAllFramesReplicatesTheSelection",
     3,
     1,
     true,
     TFrameCommand::SameInAllFrames,
     true,
     1,
     {{1, 10}, {1, 11}, {1, 12}},
     {},
     true},
    {"SameInAllFramesUnchangedIsNotModified",
     1,
     0,
     true,
     TFrameCommand::SameInAllFrames,
     true,
     0,
     {{0, 10}},
     {},
     false},
};

class FrameCommandTest : public ::testing::TestWithParam<TCommandCase> {};

TEST_P(FrameCommandTest, EnablesChangesAndTells) {
    const TCommandCase& c = GetParam();
    CHVADoc doc;
    MakeTaggedDocument(doc, c.Frames, 2);
    doc.ShowFrame(c.Current);
    doc.SetSelection({c.SelectFirst, false});
    std::vector<int> hints;
    // Attached after the setup, so that the hints of loading, showing and selecting are not
    // recorded.
    doc.AddObserver(KeepHints(hints));

    // Asked before the run, because the answer depends on the frame count, which the command may
    // change.
    EXPECT_EQ(FrameCommandEnabled(doc, c.Command), c.Enabled);
    EXPECT_EQ(RunFrameCommand(doc, c.Command), c.ExpectModified);

    EXPECT_EQ(doc.CurrentFrame(), c.ExpectCurrent);
    EXPECT_EQ(doc.Modified(), c.ExpectModified);
    EXPECT_EQ(hints, c.ExpectHints);
    // Must stop the test on a mismatch: the loop below indexes ExpectTags by frame number.
    ASSERT_EQ(doc.FrameCount(), c.ExpectTags.size());
    for (std::uint32_t f = 0; f < doc.FrameCount(); ++f) {
        // A tag stands for all twelve elements, even an averaged one: the mean of 2 + k / 100 and
        // 1 + k / 100 is 1.5 + k / 100.
        const TMatrix expect[2] = {TaggedMatrix(c.ExpectTags[f].first),
                                   TaggedMatrix(c.ExpectTags[f].second)};
        for (std::size_t s = 0; s < 2; ++s) {
            for (std::size_t k = 0; k < 12; ++k) {
                // Compared with a tolerance, since averaging two elements may round differently
                // from building the tag directly.
                EXPECT_FLOAT_EQ(doc.Animation().Transform(f, s)[k], expect[s][k])
                    << "frame " << f << " section " << s << " element " << k;
            }
        }
    }
}

// The row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FrameCommandTest, ::testing::ValuesIn(CommandCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(FrameCommandEdges, InbetweenAveragesInSinglePrecision) {
    CHVADoc doc;
    VoxelAnimation animation = TaggedAnimation(3, 1);
    // Floats near 1e8 are 8 apart, so adding 3 rounds back to 1e8 and the half is 5e7.
    animation.SetTransform(2, 0, TMatrix{1e8f, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    animation.SetTransform(1, 0, TMatrix{3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0.1f});
    doc.TakeAnimation(ModelOfSections(1), std::move(animation));
    doc.SetSelection({true});
    ASSERT_TRUE(RunFrameCommand(doc, TFrameCommand::Inbetween));
    // Exact equality, unlike the table test: the sum is rounded to float before it is halved.
    EXPECT_EQ(doc.Animation().Transform(0, 0)[0], (1e8f + 3.0f) * 0.5f);
    EXPECT_EQ(doc.Animation().Transform(0, 0)[11], (1.0f + 0.1f) * 0.5f);
}

TEST(FrameCommandEdges, AnimationWithoutFrames) {
    CHVADoc doc;
    MakeTaggedDocument(doc, 0, 2);
    // With every section selected, a refusal below can only come from the lack of frames.
    doc.SetSelection({true, true});
    // Nothing to copy from or replicate: only the inserts run, and they add an identity frame.
    for (TFrameCommand c :
         {TFrameCommand::Delete, TFrameCommand::CopyPrevious, TFrameCommand::CopyNext,
          TFrameCommand::Inbetween, TFrameCommand::SameInAllFrames}) {
        EXPECT_FALSE(FrameCommandEnabled(doc, c));
        EXPECT_FALSE(RunFrameCommand(doc, c));
    }
    for (TFrameCommand c : {TFrameCommand::InsertBefore, TFrameCommand::InsertAfter}) {
        // A new document for each insert, as the first one would leave a frame behind for the
        // second.
        CHVADoc empty;
        MakeTaggedDocument(empty, 0, 2);
        ASSERT_TRUE(RunFrameCommand(empty, c));
        EXPECT_EQ(empty.FrameCount(), 1u);
        // InsertBefore moves on by one when there is a frame to stay with; here both inserts end
        // on the new frame 0.
        EXPECT_EQ(empty.CurrentFrame(), 0u);
        EXPECT_EQ(empty.Animation().Transform(0, 1), IdentityMatrix());
    }
}

TEST(FrameCommandEdges, InsertsNeedSections) {
    CHVADoc doc;
    MakeTaggedDocument(doc, 2, 0);
    EXPECT_FALSE(FrameCommandEnabled(doc, TFrameCommand::InsertBefore));
    EXPECT_FALSE(RunFrameCommand(doc, TFrameCommand::InsertAfter));
    EXPECT_EQ(doc.FrameCount(), 2u);
}

// In the disabled rows ExpectCurrent equals Current: the step must do nothing.
struct TStepCase {
    std::uint32_t Frames, Current;
    TFrameStep Step;
    bool Enabled;
    std::uint32_t ExpectCurrent;
};

TEST(FrameNavigation, EnabledStatesAndTargets) {
    // Previous and Next wrap (0 of 3 goes to 2, 4 of 5 goes to 0), while First and Last are
    // disabled on the frame they lead to. With one frame or none, no step is enabled.
    const TStepCase cases[] = {
        {1, 0, TFrameStep::First, false, 0},   {1, 0, TFrameStep::Previous, false, 0},
        {1, 0, TFrameStep::Next, false, 0},    {1, 0, TFrameStep::Last, false, 0},
        {3, 0, TFrameStep::Previous, true, 2}, {3, 0, TFrameStep::Next, true, 1},
        {3, 0, TFrameStep::First, false, 0},   {3, 0, TFrameStep::Last, true, 2},
        {5, 4, TFrameStep::Next, true, 0},     {5, 4, TFrameStep::Last, false, 4},
        {5, 4, TFrameStep::First, true, 0},    {2, 1, TFrameStep::Previous, true, 0},
        {0, 0, TFrameStep::Next, false, 0},    {0, 0, TFrameStep::Last, false, 0},
    };
    for (const TStepCase& c : cases) {
        CHVADoc doc;
        MakeTaggedDocument(doc, c.Frames, 1);
        doc.ShowFrame(c.Current);
        std::vector<int> hints;
        doc.AddObserver(KeepHints(hints));
        const std::string what = std::to_string(c.Frames) + " frames on " +
                                 std::to_string(c.Current) + ", step " +
                                 std::to_string(int(c.Step));
        EXPECT_EQ(FrameStepEnabled(doc, c.Step), c.Enabled) << what;
        StepFrame(doc, c.Step);
        EXPECT_EQ(doc.CurrentFrame(), c.ExpectCurrent) << what;
        // Exactly one notice for a step taken, and none for a refused one.
        EXPECT_EQ(hints, c.Enabled ? std::vector<int>{HintFrame} : std::vector<int>{}) << what;
        // Moving between frames is not an edit.
        EXPECT_FALSE(doc.Modified()) << what;
    }
}

} // namespace
} // namespace quolm::test
