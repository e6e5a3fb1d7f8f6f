// Poses on the clipboard: copying sections' matrices of a range, their bytes, pasting them.

#include <gtest/gtest.h>

#include "animation/PoseClipboard.h"
#include "tests/animation/AnimationTestUtil.h"

namespace quolm::test {
namespace {

VoxelAnimation Tagged(std::uint32_t frames, std::uint32_t sections) {
    CHVADoc doc;
    MakeTaggedDocument(doc, frames, sections);
    return doc.Animation();
}

TEST(PoseClipboard, CopyAndPasteBetweenTwoAnimations) {
    const VoxelAnimation source = Tagged(6, 3);
    const std::optional<TPoses> poses = CopyPoses(source, {true, false, true}, {2, 3});
    ASSERT_TRUE(poses);
    EXPECT_EQ(poses->Frames, 2u);
    EXPECT_EQ(poses->Sections, (std::vector<std::uint32_t>{0, 2}));
    EXPECT_EQ(poses->At(1, 1), TaggedMatrix(3 + 20));

    // Through bytes, into another animation of the same model from its frame 4: frames 4 and 5.
    const std::vector<std::uint8_t> bytes = SerialisePoses(*poses);
    const std::optional<TPoses> read = ParsePoses(bytes.data(), bytes.size());
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, *poses);
    VoxelAnimation target;
    target.Resize(6, 3);
    TPasteResult r = PastePoses(target, *read, {4, 4});
    EXPECT_TRUE(r.Changed);
    EXPECT_EQ(r.Error, "");
    EXPECT_EQ(target.Transform(4, 0), TaggedMatrix(2));
    EXPECT_EQ(target.Transform(5, 2), TaggedMatrix(3 + 20));
    EXPECT_EQ(target.Transform(5, 1), IdentityMatrix()); // not copied
    EXPECT_EQ(target.Transform(3, 0), IdentityMatrix());
    EXPECT_FALSE(PastePoses(target, *read, {4, 4}).Changed); // the same again: no change

    // Longer poses stop at the end; one frame fills a selected range.
    VoxelAnimation end;
    end.Resize(6, 3);
    EXPECT_TRUE(PastePoses(end, *read, {5, 5}).Changed);
    EXPECT_EQ(end.Transform(5, 0), TaggedMatrix(2));
    const std::optional<TPoses> one = CopyPoses(source, {false, true, false}, {1, 1});
    ASSERT_TRUE(one);
    VoxelAnimation filled;
    filled.Resize(6, 3);
    EXPECT_TRUE(PastePoses(filled, *one, {1, 4}).Changed);
    for (std::uint32_t f = 0; f < 6; ++f) {
        EXPECT_EQ(filled.Transform(f, 1), f >= 1 && f <= 4 ? TaggedMatrix(11) : IdentityMatrix())
            << f;
    }

    // Another model is refused, and so is an animation without frames.
    VoxelAnimation other;
    other.Resize(6, 2);
    r = PastePoses(other, *read, {0, 0});
    EXPECT_FALSE(r.Changed);
    EXPECT_EQ(r.Error, "The poses were copied from a model of 3 sections; this one has 2.");
    VoxelAnimation none;
    none.Resize(0, 3);
    EXPECT_NE(PastePoses(none, *read, {0, 0}).Error, "");

    EXPECT_FALSE(CopyPoses(source, {false, false, false}, {0, 0}));
    EXPECT_FALSE(CopyPoses(source, {true}, {5, 6}));
    EXPECT_NE(PosesAsText(*poses, source, {2, 3}).find("frame 4 section 2"), std::string::npos);
}

// Bytes from the clipboard come from anywhere: every count is checked before it is used.
TEST(PoseClipboard, BadBytesAreRefused) {
    const std::optional<TPoses> poses = CopyPoses(Tagged(3, 3), {true, true, false}, {0, 1});
    ASSERT_TRUE(poses);
    const std::vector<std::uint8_t> good = SerialisePoses(*poses);
    const auto refused = [](std::vector<std::uint8_t> bytes) {
        return !ParsePoses(bytes.data(), bytes.size());
    };
    const auto patched = [&](std::size_t at, std::uint32_t value) {
        std::vector<std::uint8_t> bytes = good;
        for (int i = 0; i < 4; ++i) {
            bytes[at + i] = std::uint8_t(value >> (8 * i));
        }
        return bytes;
    };
    EXPECT_FALSE(refused(good));
    EXPECT_TRUE(refused({}));
    EXPECT_TRUE(refused(std::vector<std::uint8_t>(good.begin(), good.end() - 1)));
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    EXPECT_TRUE(refused(longer));
    EXPECT_TRUE(refused(patched(0, 0x12345678)));  // not the magic
    EXPECT_TRUE(refused(patched(8, 2)));           // another version
    EXPECT_TRUE(refused(patched(16, 0)));          // no frames
    EXPECT_TRUE(refused(patched(16, 0x80000000))); // more frames than the bytes hold
    EXPECT_TRUE(refused(patched(20, 4)));          // more sections than the model
    EXPECT_TRUE(refused(patched(24, 5)));          // a section the model lacks
    EXPECT_TRUE(refused(patched(28, 0)));          // not ascending
    EXPECT_EQ(ParsePoses(nullptr, 0), std::nullopt);
}

} // namespace
} // namespace quolm::test
