// Tweening between key frames: slerped turns at full scale, linear moves and scales, eases.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "animation/TransformParts.h"
#include "animation/Tween.h"

namespace quolm {
namespace {

constexpr double Pi = std::numbers::pi;

double ColumnLength(const TMatrix& m, int column) {
    return std::hypot(At(m, 0, column), At(m, 1, column), At(m, 2, column));
}

// A part turned 90 degrees about z between two key frames eight frames apart.
VoxelAnimation QuarterTurn() {
    VoxelAnimation a;
    a.Resize(9, 2);
    a.SetTransform(0, 0, Translation({0, 0, 0}));
    TMatrix end = AxisRotation({0, 0, 1}, Pi / 2);
    At(end, 0, 3) = 40;
    a.SetTransform(8, 0, end);
    for (std::uint32_t f = 0; f < 9; ++f) {
        TMatrix tag = IdentityMatrix();
        At(tag, 2, 3) = float(f);
        a.SetTransform(f, 1, tag);
    }
    return a;
}

TEST(Tween, QuarterTurnIsHalfWayAtFullScaleInTheMiddle) {
    VoxelAnimation a = QuarterTurn();
    const VoxelAnimation before = a;
    ASSERT_TRUE(TweenFrames(a, 0, 8, {0}, TEase::Linear));
    const TMatrix& middle = a.Transform(4, 0);
    EXPECT_NEAR(NumbersOfMatrix(middle)[TTransformNumber::AngleZ], 45, 1e-4);
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(ColumnLength(middle, c), 1, 1e-6) << c; // no 29 % shrink
    }
    EXPECT_NEAR(At(middle, 0, 3), 20, 1e-5);
    for (std::uint32_t f = 1; f < 8; ++f) {
        EXPECT_NEAR(NumbersOfMatrix(a.Transform(f, 0))[TTransformNumber::AngleZ], 90.0 * f / 8,
                    1e-4)
            << f;
    }
    // The key frames and the sections not named stay bit for bit.
    EXPECT_EQ(a.Transform(0, 0), before.Transform(0, 0));
    EXPECT_EQ(a.Transform(8, 0), before.Transform(8, 0));
    for (std::uint32_t f = 0; f < 9; ++f) {
        EXPECT_EQ(a.Transform(f, 1), before.Transform(f, 1));
    }
}

TEST(Tween, ScaleAndEasesAlongTheWay) {
    VoxelAnimation a;
    a.Resize(5, 1);
    TMatrix big = IdentityMatrix();
    for (int k = 0; k < 3; ++k) {
        At(big, k, k) = 3;
    }
    a.SetTransform(4, 0, big);
    ASSERT_TRUE(TweenFrames(a, 0, 4, {0}, TEase::Linear));
    EXPECT_NEAR(At(a.Transform(2, 0), 1, 1), 2, 1e-6);
    ASSERT_TRUE(TweenFrames(a, 0, 4, {0}, TEase::In));
    EXPECT_NEAR(At(a.Transform(2, 0), 1, 1), 1 + 2 * 0.25, 1e-6);
    ASSERT_TRUE(TweenFrames(a, 0, 4, {0}, TEase::Out));
    EXPECT_NEAR(At(a.Transform(1, 0), 1, 1), 1 + 2 * (1 - 0.75 * 0.75), 1e-6);
    EXPECT_FALSE(TweenFrames(a, 0, 4, {0}, TEase::Out)); // already so: no change
}

// Each ease starts at 0 and ends at 1; In starts slowly (flat at 0), Out ends slowly (flat at
// 1), InOut does both; all rise steadily in between.
TEST(Tween, EaseCurvesAtTheirEnds) {
    const double h = 1e-4;
    const struct {
        TEase Ease;
        bool FlatStart, FlatEnd;
    } cases[] = {{TEase::Linear, false, false},
                 {TEase::In, true, false},
                 {TEase::Out, false, true},
                 {TEase::InOut, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Ease));
        EXPECT_EQ(EaseValue(c.Ease, 0), 0);
        EXPECT_EQ(EaseValue(c.Ease, 1), 1);
        EXPECT_EQ(EaseValue(c.Ease, -1), 0); // clamped
        EXPECT_EQ(EaseValue(c.Ease, 2), 1);
        const double startSlope = EaseValue(c.Ease, h) / h;
        const double endSlope = (1 - EaseValue(c.Ease, 1 - h)) / h;
        EXPECT_EQ(startSlope < 0.01, c.FlatStart) << startSlope;
        EXPECT_EQ(endSlope < 0.01, c.FlatEnd) << endSlope;
        for (double t = 0.05; t < 1; t += 0.05) {
            EXPECT_LT(EaseValue(c.Ease, t), EaseValue(c.Ease, t + 0.05));
        }
    }
    EXPECT_EQ(EaseOfName("inout"), TEase::InOut);
    EXPECT_EQ(EaseOfName("linear"), TEase::Linear);
    EXPECT_EQ(EaseOfName("InOut"), std::nullopt);
}

TEST(Tween, RefusesWhatItCannotFill) {
    VoxelAnimation a = QuarterTurn();
    const VoxelAnimation before = a;
    EXPECT_FALSE(TweenFrames(a, 4, 4, {0}, TEase::Linear));    // no frames between
    EXPECT_FALSE(TweenFrames(a, 8, 0, {0}, TEase::Linear));    // backwards
    EXPECT_FALSE(TweenFrames(a, 0, 9, {0}, TEase::Linear));    // past the end
    EXPECT_FALSE(TweenFrames(a, 0, 8, {0, 2}, TEase::Linear)); // no section 2
    EXPECT_FALSE(TweenFrames(a, 0, 1, {0}, TEase::Linear));    // neighbours
    EXPECT_EQ(a, before);
}

} // namespace
} // namespace quolm
