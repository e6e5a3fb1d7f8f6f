// The document's key frames: poses set by hand make keys and renew the tweens beside them,
// frame commands carry keys along, the Key Frames commands, and keys kept with the file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "animation/FrameCommands.h"
#include "animation/KeysFile.h"
#include "animation/PoseCommands.h"
#include "platform/MessageBox.h"
#include "tests/animation/AnimationTestUtil.h"
#include "tests/support/ScratchFolder.h"

namespace quolm::test {
namespace {

namespace fs = std::filesystem;

TMatrix At(double x, double angleZ = 0) {
    return MatrixOfNumbers({{x, 0, 0, 0, 0, angleZ, 1}});
}

// 16 frames of 2 sections; section 0 has keys at 0 (easing in) and 10 (linear), poses x = 0
// and x = 100, and its other frames hold poses nobody tweened; section 1 has no keys.
void MakeKeyedDocument(CHVADoc& doc) {
    MakeTaggedDocument(doc, 16, 2);
    THvaCommandAccess::State(doc).Animation.SetTransform(0, 0, At(0));
    THvaCommandAccess::State(doc).Animation.SetTransform(10, 0, At(100));
    THvaCommandAccess::State(doc).Keys.SetKey(0, 0);
    THvaCommandAccess::State(doc).Keys.SetKey(0, 10);
    THvaCommandAccess::State(doc).Keys.SetEase(0, 0, TEase::In);
    doc.SetSelection({true, false});
}

TMatrix Tweened(const CHVADoc& doc, std::uint32_t from, std::uint32_t to, std::uint32_t f,
                TEase ease) {
    return InterpolateMatrix(doc.Animation().Transform(from, 0), doc.Animation().Transform(to, 0),
                             EaseValue(ease, double(f - from) / double(to - from)));
}

// Dragged, typed or pasted on frame 5, between the keys 0 and 10: frame 5 becomes a key and the
// two spans it splits are tweened anew, both easing in as their span did; nothing else changes.
TEST(HVADocKeys, APoseSetByHandIsAKeyAndRenewsItsTwoSpans) {
    const std::pair<const char*, std::function<bool(CHVADoc&)>> ways[] = {
        {"dragged",
         [](CHVADoc& doc) {
             return doc.ApplyTransform(Translation({30, 0, 0}));
         }},
        {"typed",
         [](CHVADoc& doc) {
             return SetTransformNumber(doc, TTransformNumber::X,
                                       NumbersOfMatrix(doc.Animation().Transform(5, 0)).Values[0] +
                                           30);
         }},
        {"pasted",
         [](CHVADoc& doc) {
             TPoses poses;
             poses.ModelSections = 2;
             poses.Frames = 1;
             poses.Sections = {0};
             TMatrix m = doc.Animation().Transform(5, 0);
             m[3] += 30;
             poses.Matrices = {m};
             return PasteIntoSelectedFrames(doc, poses).Changed;
         }},
    };
    for (const auto& [name, setPose] : ways) {
        SCOPED_TRACE(name);
        CHVADoc doc;
        MakeKeyedDocument(doc);
        doc.SetCurrentFrame(5);
        const VoxelAnimation before = doc.Animation();
        std::vector<int> hints;
        doc.AddObserver(KeepHints(hints));
        ASSERT_TRUE(setPose(doc));
        EXPECT_TRUE(doc.Modified());
        EXPECT_EQ(hints, std::vector<int>{HintMatrices | HintKeys});
        EXPECT_EQ(doc.Keys().Spans(0),
                  (std::vector<TKeySpan>{{0, 5, TEase::In}, {5, 10, TEase::In}}));
        TMatrix expected5 = before.Transform(5, 0);
        expected5[3] += 30;
        EXPECT_EQ(doc.Animation().Transform(5, 0), expected5);
        for (std::uint32_t f = 0; f < 16; ++f) {
            if (f == 0 || f == 5 || f >= 10) {
                EXPECT_EQ(doc.Animation().Transform(f, 0),
                          f == 5 ? expected5 : before.Transform(f, 0))
                    << f;
            } else {
                const std::uint32_t from = f < 5 ? 0 : 5;
                EXPECT_EQ(doc.Animation().Transform(f, 0),
                          Tweened(doc, from, from + 5, f, TEase::In))
                    << f;
            }
            EXPECT_EQ(doc.Animation().Transform(f, 1), before.Transform(f, 1)) << f;
        }
        EXPECT_TRUE(doc.Keys().Of(1).empty());
    }
}

// Moved in the following frames from frame 12, past the last key: frame 12 becomes a key, key 10
// is untouched, so nothing is tweened anew; moved in all frames, every key changed and the
// spans follow their keys.
TEST(HVADocKeys, ApplyModesKeyTheFrameShownAndRenewTheSpansOfChangedKeys) {
    CHVADoc doc;
    MakeKeyedDocument(doc);
    doc.SetCurrentFrame(12);
    doc.SetApplyMode(ApplyFollowingFrames);
    const VoxelAnimation before = doc.Animation();
    ASSERT_TRUE(doc.ApplyTransform(Translation({0, 0, 6})));
    // Key 10 took the ease of key 0 before that was set to ease in; key 12 takes key 10's.
    EXPECT_EQ(doc.Keys().Spans(0),
              (std::vector<TKeySpan>{{0, 10, TEase::In}, {10, 12, TEase::Linear}}));
    for (std::uint32_t f = 0; f <= 10; ++f) {
        EXPECT_EQ(doc.Animation().Transform(f, 0), before.Transform(f, 0)) << f;
    }
    EXPECT_EQ(doc.Animation().Transform(11, 0), Tweened(doc, 10, 12, 11, TEase::Linear));
    for (std::uint32_t f = 12; f < 16; ++f) {
        EXPECT_EQ(doc.Animation().Transform(f, 0)[11], before.Transform(f, 0)[11] + 6) << f;
    }

    doc.SetCurrentFrame(3);
    doc.SetApplyMode(ApplyAllFrames);
    ASSERT_TRUE(doc.ApplyTransform(Translation({7, 0, 0})));
    EXPECT_EQ(
        doc.Keys().Spans(0),
        (std::vector<TKeySpan>{{0, 3, TEase::In}, {3, 10, TEase::In}, {10, 12, TEase::Linear}}));
    for (const TKeySpan& span : doc.Keys().Spans(0)) {
        for (std::uint32_t f = span.From + 1; f < span.To; ++f) {
            EXPECT_EQ(doc.Animation().Transform(f, 0),
                      Tweened(doc, span.From, span.To, f, span.Ease))
                << f;
        }
    }
    EXPECT_EQ(doc.Animation().Transform(15, 0)[3], before.Transform(15, 0)[3] + 7);
}

TEST(HVADocKeys, FrameCommandsCarryTheKeys) {
    CHVADoc doc;
    MakeKeyedDocument(doc);
    doc.SetCurrentFrame(10);
    ASSERT_TRUE(RunFrameCommand(doc, TFrameCommand::InsertBefore)); // the copy is a key too
    EXPECT_EQ(doc.Keys().Spans(0),
              (std::vector<TKeySpan>{{0, 10, TEase::In}, {10, 11, TEase::Linear}}));
    ASSERT_TRUE(RunFrameCommand(doc, TFrameCommand::Delete)); // frame 11 goes, with its key
    EXPECT_EQ(doc.Keys().Spans(0), (std::vector<TKeySpan>{{0, 10, TEase::In}}));
    doc.SetCurrentFrame(0);
    ASSERT_TRUE(RunFrameCommand(doc, TFrameCommand::InsertAfter)); // frame 1: a copy of key 0
    EXPECT_EQ(doc.Keys().Spans(0), (std::vector<TKeySpan>{{0, 1, TEase::In}, {1, 11, TEase::In}}));
    doc.SetCurrentFrame(2);
    doc.ExtendFrameSelection(3);
    ASSERT_TRUE(RunRangeCommand(doc, TRangeCommand::Delete)); // no key in 2..3
    EXPECT_EQ(doc.Keys().Spans(0), (std::vector<TKeySpan>{{0, 1, TEase::In}, {1, 9, TEase::In}}));
    // Copying a neighbour's pose is not setting one by hand: no key.
    doc.SetCurrentFrame(5);
    ASSERT_TRUE(RunFrameCommand(doc, TFrameCommand::CopyPrevious));
    EXPECT_FALSE(doc.Keys().IsKey(0, 5));
}

TEST(HVADocKeys, TheKeyCommands) {
    CHVADoc doc;
    MakeKeyedDocument(doc);
    const VoxelAnimation before = doc.Animation();
    // Set Key marks a frame without changing a pose.
    std::vector<int> hints;
    doc.AddObserver(KeepHints(hints));
    EXPECT_TRUE(doc.SetKeys({0, 1}, 4));
    EXPECT_FALSE(doc.SetKeys({0, 1}, 4));
    EXPECT_FALSE(doc.SetKeys({0}, 16)); // no such frame
    EXPECT_EQ(hints, std::vector<int>{HintKeys});
    EXPECT_EQ(doc.Animation(), before);
    EXPECT_TRUE(doc.Keys().IsKey(1, 4));

    // The span 4..10 eases out and is tweened anew; 0..4 stays.
    EXPECT_TRUE(doc.SetSpanEase(0, 7, TEase::Out));
    EXPECT_EQ(doc.Keys().SpanAt(0, 7), (TKeySpan{4, 10, TEase::Out}));
    for (std::uint32_t f = 0; f < 16; ++f) {
        EXPECT_EQ(doc.Animation().Transform(f, 0),
                  f > 4 && f < 10 ? Tweened(doc, 4, 10, f, TEase::Out) : before.Transform(f, 0))
            << f;
    }
    EXPECT_FALSE(doc.SetSpanEase(0, 7, TEase::Out)); // as it is already
    EXPECT_FALSE(doc.SetSpanEase(0, 12, TEase::In)); // past the last key: no span

    // Removing key 4: 0..10 is one span again, and its frames are its tween.
    EXPECT_TRUE(doc.RemoveKeys({0}, 4));
    EXPECT_FALSE(doc.RemoveKeys({0}, 4));
    EXPECT_EQ(doc.Keys().Spans(0), (std::vector<TKeySpan>{{0, 10, TEase::In}}));
    for (std::uint32_t f = 1; f < 10; ++f) {
        EXPECT_EQ(doc.Animation().Transform(f, 0), Tweened(doc, 0, 10, f, TEase::In)) << f;
    }
    // The last key taken away: no span is left to tween, the frame keeps its pose.
    const TMatrix at10 = doc.Animation().Transform(10, 0);
    EXPECT_TRUE(doc.RemoveKeys({0}, 10));
    EXPECT_EQ(doc.Animation().Transform(10, 0), at10);
    EXPECT_TRUE(doc.Keys().Spans(0).empty());
}

// Tween Range makes its two frames the keys of one span with its ease.
TEST(HVADocKeys, TweenRangeSetsTheSpan) {
    CHVADoc doc;
    MakeKeyedDocument(doc);
    THvaCommandAccess::State(doc).Keys.SetKey(0, 6);
    ASSERT_TRUE(TweenRange(doc, 2, 12, {0}, TEase::Out));
    EXPECT_EQ(doc.Keys().Spans(0), (std::vector<TKeySpan>{{0, 2, TEase::In}, {2, 12, TEase::Out}}));
    EXPECT_TRUE(doc.Keys().Of(1).empty());
    for (std::uint32_t f = 3; f < 12; ++f) {
        EXPECT_EQ(doc.Animation().Transform(f, 0), Tweened(doc, 2, 12, f, TEase::Out)) << f;
    }
    // Once more: the frames are the tween already, the keys are set: nothing changes.
    EXPECT_FALSE(TweenRange(doc, 2, 12, {0}, TEase::Out));
}

TEST(HVADocKeys, UndoTradesTheKeysWithTheAnimation) {
    CHVADoc doc;
    MakeKeyedDocument(doc);
    doc.SetCurrentFrame(5);
    const TAnimationKeys keys = doc.Keys();
    ASSERT_TRUE(doc.ApplyTransform(Translation({30, 0, 0})));
    const TAnimationKeys after = doc.Keys();
    ASSERT_TRUE(doc.Undo());
    EXPECT_FALSE(doc.Keys().IsKey(0, 5));
    EXPECT_EQ(doc.Keys(), keys);
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(doc.Keys(), after);
}

class HVADocKeysFile : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = MakeScratchFolder("hvadockeys");
        CHVADoc source;
        MakeTaggedDocument(source, 16, 2);
        Animation = source.Animation();
        ASSERT_TRUE(WriteHVAFile(Path("tank.hva"), Animation));
        ModelOfSections(2)->SaveToFile(Path("tank.vxl"));
    }
    void TearDown() override { fs::remove_all(Dir); }
    std::string Path(const std::string& name) const { return (Dir / name).string(); }

    fs::path Dir;
    VoxelAnimation Animation;
    ScriptedResponder Boxes;
};

TEST_F(HVADocKeysFile, KeysSurviveSaveAndReopen) {
    CHVADoc doc;
    ASSERT_TRUE(doc.Open(Path("tank.hva"), nullptr).Ok);
    EXPECT_TRUE(doc.Keys().Empty()); // no keys file: no keys, as before
    EXPECT_TRUE(doc.KeysProblem().empty());
    EXPECT_EQ(doc.Animation(), Animation);
    EXPECT_FALSE(fs::exists(Path("tank.hva.keys")));
    doc.SetSelection({false, true});
    doc.SetCurrentFrame(4);
    ASSERT_TRUE(doc.ApplyTransform(Translation({1, 2, 3})));
    doc.SetCurrentFrame(9);
    ASSERT_TRUE(doc.ApplyTransform(Translation({1, 2, 3})));
    ASSERT_TRUE(doc.SetSpanEase(1, 4, TEase::InOut));
    ASSERT_TRUE(doc.Save(Path("tank.hva")).Ok);
    EXPECT_FALSE(doc.Modified());
    EXPECT_TRUE(fs::exists(Path("tank.hva.keys")));

    CHVADoc reopened;
    ASSERT_TRUE(reopened.Open(Path("tank.hva"), nullptr).Ok);
    EXPECT_EQ(reopened.Keys().Spans(1), (std::vector<TKeySpan>{{4, 9, TEase::InOut}}));
    EXPECT_TRUE(reopened.Keys().Of(0).empty());
    EXPECT_EQ(reopened.Animation(), doc.Animation());
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(HVADocKeysFile, ABrokenKeysFileOpensTheAnimationWithoutKeys) {
    std::ofstream(Path("tank.hva.keys")) << "quolm-hva-keys 1\nframes 16\nsections 2\nkeys 0 3:in "
                                            "99:out\n";
    CHVADoc doc;
    ASSERT_TRUE(doc.Open(Path("tank.hva"), nullptr).Ok);
    EXPECT_EQ(doc.Animation(), Animation);
    EXPECT_TRUE(doc.Keys().Empty());
    const std::string expected = std::string(1, '\'').append(Path("tank.hva.keys"));
    EXPECT_EQ(doc.KeysProblem(), expected + "', line 4: frame 99 is not one: the animation has 16 "
                                            "frames (counted from 0)");
    EXPECT_TRUE(Boxes.Shown.empty()); // the window says so, the document does not
    // The file stays until the animation is saved without keys.
    EXPECT_TRUE(fs::exists(Path("tank.hva.keys")));
    ASSERT_TRUE(doc.Save(Path("tank.hva")).Ok);
    EXPECT_FALSE(fs::exists(Path("tank.hva.keys")));
}

} // namespace
} // namespace quolm::test
