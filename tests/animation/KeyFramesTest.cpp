// Key frames: where keys go when set, taken away and moved with their frames, their spans and
// eases, and the tweens a changed key renews.

#include <gtest/gtest.h>

#include "animation/KeyFrames.h"
#include "animation/TransformParts.h"
#include "tests/animation/AnimationTestUtil.h"

namespace quolm::test {
namespace {

using TKeyList = std::vector<std::pair<std::uint32_t, TEase>>;

TKeyList KeysOf(const TAnimationKeys& keys, std::size_t section) {
    return {keys.Of(section).begin(), keys.Of(section).end()};
}

TEST(KeyFrames, ANewKeySplitsItsSpanKeepingTheEase) {
    TAnimationKeys keys;
    EXPECT_TRUE(keys.Empty());
    EXPECT_TRUE(keys.SetKey(1, 4)); // room is made for section 1
    EXPECT_EQ(keys.SectionCount(), 2u);
    EXPECT_TRUE(keys.SetEase(1, 4, TEase::In));
    EXPECT_TRUE(keys.SetKey(1, 10)); // after the last: the ease of the key before
    EXPECT_TRUE(keys.SetKey(1, 7));  // inside 4..10: both halves ease in
    EXPECT_TRUE(keys.SetEase(1, 10, TEase::Out));
    EXPECT_TRUE(keys.SetKey(1, 2)); // before the first: the first key's ease
    EXPECT_FALSE(keys.SetKey(1, 7));
    EXPECT_EQ(KeysOf(keys, 1),
              (TKeyList{{2, TEase::In}, {4, TEase::In}, {7, TEase::In}, {10, TEase::Out}}));
    EXPECT_TRUE(KeysOf(keys, 0).empty());
    EXPECT_TRUE(KeysOf(keys, 9).empty());         // a section it holds nothing for
    EXPECT_FALSE(keys.SetEase(1, 5, TEase::Out)); // not a key
    EXPECT_FALSE(keys.Empty());

    struct Case {
        std::uint32_t Frame;
        std::optional<TKeySpan> Span;
    } cases[] = {
        {0, std::nullopt},               // before the first key
        {2, TKeySpan{2, 4, TEase::In}},  // a key starts its span
        {3, TKeySpan{2, 4, TEase::In}},  // inside
        {9, TKeySpan{7, 10, TEase::In}}, //
        {10, std::nullopt},              // the last key ends every span
        {200, std::nullopt},             //
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keys.SpanAt(1, c.Frame), c.Span) << c.Frame;
    }
    EXPECT_EQ(keys.Spans(1),
              (std::vector<TKeySpan>{{2, 4, TEase::In}, {4, 7, TEase::In}, {7, 10, TEase::In}}));
    EXPECT_TRUE(keys.RemoveKey(1, 7));
    EXPECT_FALSE(keys.RemoveKey(1, 7));
    EXPECT_FALSE(keys.RemoveKey(5, 7));
    EXPECT_EQ(keys.SpanAt(1, 8), (TKeySpan{4, 10, TEase::In}));

    // A tween over a whole span: its ends are keys, none lies between.
    keys.SetSpan(1, {3, 10, TEase::InOut});
    EXPECT_EQ(KeysOf(keys, 1), (TKeyList{{2, TEase::In}, {3, TEase::InOut}, {10, TEase::Out}}));
}

// Keys go with their frames: a moved range takes its keys along, a duplicate copies them, a
// deleted frame takes its key away.
TEST(KeyFrames, KeysMoveWithTheirFrames) {
    struct Case {
        const char* Name;
        TRangeCommand Command;
        TFrameRange Range;
        std::vector<std::uint32_t> After; // section 0's keys
    } cases[] = {
        {"move left", TRangeCommand::MoveLeft, {2, 3}, {0, 1, 2, 5}},
        {"move right", TRangeCommand::MoveRight, {2, 3}, {0, 3, 4, 5}},
        {"duplicate", TRangeCommand::Duplicate, {2, 3}, {0, 2, 3, 4, 5, 7}},
        {"delete", TRangeCommand::Delete, {3, 4}, {0, 2, 3}},
    };
    for (const Case& c : cases) {
        TAnimationKeys keys(2);
        for (std::uint32_t f : {0u, 2u, 3u, 5u}) {
            keys.SetKey(0, f);
        }
        keys.SetEase(0, 2, TEase::Out);
        keys.SetKey(1, 1);
        keys.Reorder(RangeCommandOrder(c.Command, c.Range, 6));
        std::vector<std::uint32_t> after;
        for (const auto& [frame, ease] : keys.Of(0)) {
            after.push_back(frame);
        }
        EXPECT_EQ(after, c.After) << c.Name;
        EXPECT_EQ(keys.IsKey(1, 1), c.Command != TRangeCommand::MoveLeft) << c.Name;
    }
    // The ease goes with its key.
    TAnimationKeys keys(1);
    keys.SetKey(0, 2);
    keys.SetEase(0, 2, TEase::Out);
    keys.Reorder({2, 0, 1});
    EXPECT_EQ(KeysOf(keys, 0), (TKeyList{{0, TEase::Out}}));
    keys.Trim(1, 0);
    EXPECT_TRUE(keys.Empty());
}

// An animation of 16 frames whose key frames 0, 5, 10 and 15 stand apart and whose other frames
// hold poses nobody tweened.
struct TKeyedAnimation {
    TKeyedAnimation() {
        Animation.Resize(16, 2);
        for (std::uint32_t f = 0; f < 16; ++f) {
            for (std::size_t s = 0; s < 2; ++s) {
                Animation.SetTransform(f, s, TaggedMatrix(float(f) + 100.0f * float(s)));
            }
        }
        const TAnimationKeys::TSectionKeys section0 = {
            {0, TEase::Linear}, {5, TEase::In}, {10, TEase::Out}, {15, TEase::InOut}};
        for (const auto& [frame, ease] : section0) {
            Keys.SetKey(0, frame);
            Keys.SetEase(0, frame, ease);
            Animation.SetTransform(
                frame, 0, MatrixOfNumbers({{double(frame), 0, 2.0 * frame, 0, 0, 9.0 * frame, 1}}));
        }
    }
    VoxelAnimation Animation;
    TAnimationKeys Keys{2};
};

TEST(KeyFrames, AChangedKeyRetweensOnlyItsTwoSpans) {
    TKeyedAnimation a;
    const VoxelAnimation before = a.Animation;
    a.Animation.SetTransform(10, 0, MatrixOfNumbers({{50, 3, -4, 10, 0, 30, 1}}));
    const std::vector<TKeySpan> retweened = RetweenSpans(a.Animation, a.Keys, 0, {10});
    EXPECT_EQ(retweened, (std::vector<TKeySpan>{{5, 10, TEase::In}, {10, 15, TEase::Out}}));
    for (std::uint32_t f = 0; f < 16; ++f) {
        const bool inside = (f > 5 && f < 10) || (f > 10 && f < 15);
        if (!inside) {
            EXPECT_EQ(a.Animation.Transform(f, 0),
                      f == 10 ? a.Animation.Transform(10, 0) : before.Transform(f, 0))
                << f;
            continue;
        }
        // The tween of the span the frame lies in, with that span's ease.
        const std::uint32_t from = f < 10 ? 5 : 10, to = from + 5;
        const TEase ease = f < 10 ? TEase::In : TEase::Out;
        EXPECT_EQ(a.Animation.Transform(f, 0),
                  InterpolateMatrix(a.Animation.Transform(from, 0), a.Animation.Transform(to, 0),
                                    EaseValue(ease, double(f - from) / 5)))
            << f;
    }
    // The other section has no keys: nothing of it changed.
    for (std::uint32_t f = 0; f < 16; ++f) {
        EXPECT_EQ(a.Animation.Transform(f, 1), before.Transform(f, 1));
    }
    // A second time changes nothing more.
    EXPECT_TRUE(RetweenSpans(a.Animation, a.Keys, 0, {10}).empty());
    EXPECT_TRUE(RetweenSpans(a.Animation, a.Keys, 7, {10}).empty()); // no such section
}

TEST(KeyFrames, RetweenAllSpansFillsEverySpan) {
    TKeyedAnimation a;
    const VoxelAnimation before = a.Animation;
    EXPECT_FALSE(RetweenAllSpans(a.Animation, a.Keys, {1})); // section 1 has no keys
    EXPECT_EQ(a.Animation, before);
    EXPECT_TRUE(RetweenAllSpans(a.Animation, a.Keys, {}));
    for (const TKeySpan& span : a.Keys.Spans(0)) {
        for (std::uint32_t f = span.From + 1; f < span.To; ++f) {
            EXPECT_EQ(a.Animation.Transform(f, 0),
                      InterpolateMatrix(a.Animation.Transform(span.From, 0),
                                        a.Animation.Transform(span.To, 0),
                                        EaseValue(span.Ease, double(f - span.From) / 5)))
                << f;
        }
    }
    EXPECT_FALSE(RetweenAllSpans(a.Animation, a.Keys, {}));
}

} // namespace
} // namespace quolm::test
