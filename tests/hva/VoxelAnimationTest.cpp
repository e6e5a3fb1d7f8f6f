/*
 * Exercises VoxelAnimation in memory, without any file. Most cases start from an animation in
 * which each matrix is computed from its frame and section, so that after a resize, insertion or
 * removal the expected matrix can be computed again and a misplaced one stands out. New places
 * must hold the identity matrix and empty names. Index errors are compared by their exact text,
 * and refused names must leave the old ones in place.
 */
#include "hva/VoxelAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace quolm {
namespace {

// A matrix whose elements tell frame and section apart.
TMatrix Marked(std::size_t frame, std::size_t section) {
    TMatrix m{};
    for (std::size_t i = 0; i < m.size(); ++i) {
        // Marked(1, 2) holds 120 to 131. Whole numbers of this size are exact in a float, so
        // equality is reliable.
        m[i] = static_cast<float>(frame * 100 + section * 10 + i);
    }
    return m;
}

VoxelAnimation MarkedAnimation(std::uint32_t frames, std::uint32_t sections) {
    VoxelAnimation a;
    // The size comes first because setting a transform or a section name outside the current
    // counts throws.
    a.Resize(frames, sections);
    for (std::size_t f = 0; f < frames; ++f) {
        for (std::size_t s = 0; s < sections; ++s) {
            a.SetTransform(f, s, Marked(f, s));
        }
    }
    for (std::size_t s = 0; s < sections; ++s) {
        a.SetSectionName(s, "Section" + std::to_string(s));
    }
    return a;
}

// Gives the text of the exception, or a fixed phrase when nothing was thrown, so that a missing
// error shows up as an ordinary text mismatch. Other exception types pass through and fail the
// test.
template <typename F> std::string OutOfRangeText(F&& call) {
    try {
        call();
    } catch (const std::out_of_range& e) {
        return e.what();
    }
    return "(no std::out_of_range)";
}

TEST(VoxelAnimation, StartsEmpty) {
    const VoxelAnimation a;
    EXPECT_EQ(a.Name(), "");
    EXPECT_EQ(a.FrameCount(), 0u);
    EXPECT_EQ(a.SectionCount(), 0u);
}

TEST(VoxelAnimation, IdentityMatrixRows) {
    const TMatrix expected{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    EXPECT_EQ(IdentityMatrix(), expected);
}

TEST(VoxelAnimation, ResizeFillsIdentityAndEmptyNames) {
    VoxelAnimation a;
    a.Resize(2, 3);
    EXPECT_EQ(a.FrameCount(), 2u);
    EXPECT_EQ(a.SectionCount(), 3u);
    for (std::size_t f = 0; f < 2; ++f) {
        for (std::size_t s = 0; s < 3; ++s) {
            EXPECT_EQ(a.Transform(f, s), IdentityMatrix());
        }
    }
    EXPECT_EQ(a.SectionName(2), "");
}

TEST(VoxelAnimation, ResizeKeepsWhatStays) {
    VoxelAnimation a = MarkedAnimation(3, 2);
    a.Resize(4, 3);
    for (std::size_t f = 0; f < 4; ++f) {
        for (std::size_t s = 0; s < 3; ++s) {
            // Growing from 2 to 3 sections changes where kept matrices lie: frame 1, section 0
            // moves from index 2 to index 3. Extending the storage at its end would not be enough.
            EXPECT_EQ(a.Transform(f, s), f < 3 && s < 2 ? Marked(f, s) : IdentityMatrix())
                << f << "," << s;
        }
    }
    EXPECT_EQ(a.SectionName(1), "Section1");
    EXPECT_EQ(a.SectionName(2), "");
    // Shrinking has to move matrices too: frame 1, section 0 goes from index 3 back to index 1.
    a.Resize(2, 1);
    EXPECT_EQ(a.Transform(1, 0), Marked(1, 0));
    EXPECT_EQ(a.SectionName(0), "Section0");
    a.Resize(0, 1);
    EXPECT_EQ(a.FrameCount(), 0u);
    EXPECT_EQ(a.SectionCount(), 1u);
}

TEST(VoxelAnimation, ManyFramesWithoutSectionsCostNothing) {
    VoxelAnimation a;
    a.Resize(std::numeric_limits<std::uint32_t>::max(), 0);
    EXPECT_EQ(a.FrameCount(), std::numeric_limits<std::uint32_t>::max());
    // The count is already the largest 32-bit value, so one more frame would wrap it to 0.
    EXPECT_THROW(a.InsertFrame(0), std::length_error);
}

TEST(VoxelAnimation, MatrixIndexIsFrameTimesSectionsPlusSection) {
    VoxelAnimation a = MarkedAnimation(3, 4);
    // With four sections this is matrix 2 * 4 + 1 = 9, and the untouched one checked below is 1 *
    // 4 + 2 = 6.
    a.Transform(2, 1)[5] = -7.5f;
    EXPECT_EQ(a.Transform(2, 1)[5], -7.5f);
    EXPECT_EQ(a.Transform(1, 2), Marked(1, 2));
}

TEST(VoxelAnimation, AccessorErrorTexts) {
    VoxelAnimation a = MarkedAnimation(2, 3);
    // Calls through the const reference pick the const overloads, so both forms of Transform are
    // covered.
    const VoxelAnimation& c = a;
    EXPECT_EQ(OutOfRangeText([&] { (void)c.SectionName(3); }), "VoxelAnimation::section_name read");
    EXPECT_EQ(OutOfRangeText([&] { a.SetSectionName(3, "x"); }),
              "VoxelAnimation::section_name write");
    EXPECT_EQ(OutOfRangeText([&] { (void)c.Transform(2, 0); }), "VoxelAnimation::transform");
    // Each index needs its own check: 0 * 3 + 3 = 3 is a valid place in the storage, but it
    // belongs to frame 1, section 0.
    EXPECT_EQ(OutOfRangeText([&] { (void)c.Transform(0, 3); }), "VoxelAnimation::transform");
    EXPECT_EQ(OutOfRangeText([&] { a.Transform(2, 0)[0] = 1; }), "VoxelAnimation::transform");
    EXPECT_EQ(OutOfRangeText([&] { a.Transform(0, 3)[0] = 1; }), "VoxelAnimation::transform");
    EXPECT_EQ(OutOfRangeText([&] { a.SetTransform(0, 3, IdentityMatrix()); }),
              "VoxelAnimation::transform");
    // Cut to 32 bits this frame index would be 0 and pass, so the check must use the full width.
    EXPECT_EQ(OutOfRangeText([&] { (void)c.Transform(std::size_t{1} << 40, 0); }),
              "VoxelAnimation::transform");
    // The last valid indexes work.
    EXPECT_NO_THROW((void)c.Transform(1, 2));
    EXPECT_NO_THROW((void)c.SectionName(2));

    const VoxelAnimation empty;
    EXPECT_EQ(OutOfRangeText([&] { (void)empty.SectionName(0); }),
              "VoxelAnimation::section_name read");
    EXPECT_EQ(OutOfRangeText([&] { (void)empty.Transform(0, 0); }), "VoxelAnimation::transform");
}

TEST(VoxelAnimation, NamesAtMostSixteenCharacters) {
    VoxelAnimation a;
    a.Resize(1, 1);
    a.SetName("HVAAnimFromQuolm"); // 16
    a.SetSectionName(0, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(a.Name(), "HVAAnimFromQuolm");
    EXPECT_THROW(a.SetName("HVAAnimFromQuolm1"), std::length_error);
    EXPECT_THROW(a.SetSectionName(0, "ABCDEFGHIJKLMNOPQ"), std::length_error);
    // The explicit length keeps the zero inside the string. In a stored field that zero would end
    // the name early.
    EXPECT_THROW(a.SetName(std::string("a\0b", 3)), std::invalid_argument);
    EXPECT_EQ(a.Name(), "HVAAnimFromQuolm");
    EXPECT_EQ(a.SectionName(0), "ABCDEFGHIJKLMNOP");
}

TEST(VoxelAnimation, InsertFrameMovesLaterFramesUp) {
    VoxelAnimation a = MarkedAnimation(3, 2);
    a.InsertFrame(1);
    ASSERT_EQ(a.FrameCount(), 4u);
    EXPECT_EQ(a.Transform(0, 1), Marked(0, 1));
    EXPECT_EQ(a.Transform(1, 0), IdentityMatrix());
    EXPECT_EQ(a.Transform(1, 1), IdentityMatrix());
    EXPECT_EQ(a.Transform(2, 0), Marked(1, 0));
    EXPECT_EQ(a.Transform(3, 1), Marked(2, 1));
    // An index equal to the frame count is allowed and appends. With five frames 5 would still be
    // valid, so 6 is the first that throws.
    a.InsertFrame(4); // append
    EXPECT_EQ(a.FrameCount(), 5u);
    EXPECT_EQ(a.Transform(4, 1), IdentityMatrix());
    EXPECT_EQ(OutOfRangeText([&] { a.InsertFrame(6); }), "VoxelAnimation::insert_frame");
}

TEST(VoxelAnimation, InsertFrameIntoNoFrames) {
    VoxelAnimation a;
    a.Resize(0, 2);
    // With no frames yet, 0 is both the start and the end, and the new frame still gets a matrix
    // for each of the two sections.
    a.InsertFrame(0);
    EXPECT_EQ(a.FrameCount(), 1u);
    EXPECT_EQ(a.Transform(0, 1), IdentityMatrix());
}

TEST(VoxelAnimation, RemoveFrameMovesLaterFramesDown) {
    VoxelAnimation a = MarkedAnimation(4, 2);
    a.RemoveFrame(1);
    ASSERT_EQ(a.FrameCount(), 3u);
    EXPECT_EQ(a.Transform(0, 0), Marked(0, 0));
    EXPECT_EQ(a.Transform(1, 0), Marked(2, 0));
    EXPECT_EQ(a.Transform(2, 1), Marked(3, 1));
    a.RemoveFrame(2); // the last
    EXPECT_EQ(a.FrameCount(), 2u);
    // Unlike insertion, removal needs an existing frame, so an index equal to the count is
    // refused.
    EXPECT_EQ(OutOfRangeText([&] { a.RemoveFrame(2); }), "VoxelAnimation::remove_frame");
    EXPECT_EQ(OutOfRangeText([&] { (void)a.Transform(2, 0); }), "VoxelAnimation::transform");
}

TEST(VoxelAnimation, EqualityIsBitForBit) {
    VoxelAnimation a = MarkedAnimation(2, 2);
    VoxelAnimation b = a;
    EXPECT_EQ(a, b);
    // Comparing as floats would make the two animations unequal here, since a NaN never equals
    // itself.
    a.Transform(1, 1)[3] = std::numeric_limits<float>::quiet_NaN();
    b.Transform(1, 1)[3] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(a, b); // the same NaN
    b.Transform(0, 0)[1] = -0.0f;
    EXPECT_NE(a, b); // 0.0 and -0.0 differ
    // From here on b is copied afresh before each change, so every inequality has a single cause.
    b = a;
    b.SetSectionName(1, "Other");
    EXPECT_NE(a, b);
    b = a;
    b.SetName("x");
    EXPECT_NE(a, b);
    b = a;
    b.Resize(2, 3);
    EXPECT_NE(a, b);
}

} // namespace
} // namespace quolm
