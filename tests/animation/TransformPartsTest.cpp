// Taking frame matrices apart into translation, rotation and scale and putting them together:
// the transform panel's numbers and the tween's parts.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "animation/TransformParts.h"

namespace quolm {
namespace {

constexpr double Pi = std::numbers::pi;

void ExpectNear(const TMatrix& a, const TMatrix& b, float tolerance = 2e-5f) {
    for (std::size_t k = 0; k < 12; ++k) {
        EXPECT_NEAR(a[k], b[k], tolerance) << "element " << k;
    }
}

// Rz(c) Ry(b) Rx(a), built from the three one-axis turns with the views' own maths.
TMatrix Turned(double ax, double ay, double az) {
    return Multiply(AxisRotation({0, 0, 1}, az),
                    Multiply(AxisRotation({0, 1, 0}, ay), AxisRotation({1, 0, 0}, ax)));
}

TMatrix Scaled(TMatrix m, float s) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            At(m, r, c) *= s;
        }
    }
    return m;
}

TMatrix Placed(TMatrix m, TVec3 t) {
    At(m, 0, 3) = t.x;
    At(m, 1, 3) = t.y;
    At(m, 2, 3) = t.z;
    return m;
}

// The panel shows a matrix as numbers and those numbers make the same matrix again; angles
// come out as the turns that made the matrix (away from the +-90 degree turn about y).
TEST(TransformParts, NumbersRoundTripTheMatrixTheyShow) {
    const struct {
        const char* Name;
        TMatrix Matrix;
        double Angles[3]; // degrees, or NaN where the angle is not unique
        double Scale;
    } cases[] = {
        {"identity", IdentityMatrix(), {0, 0, 0}, 1},
        {"turn about z", Turned(0, 0, Pi / 2), {0, 0, 90}, 1},
        {"three turns",
         Turned(0.3, -0.7, 2.5),
         {0.3 * 180 / Pi, -0.7 * 180 / Pi, 2.5 * 180 / Pi},
         1},
        {"half turn", Turned(Pi, 0, 0), {180, 0, 0}, 1},
        {"placed and scaled",
         Placed(Scaled(Turned(-1, 0.2, 0.1), 2.5f), {16.2f, -4.08f, 80.8f}),
         {-1 * 180 / Pi, 0.2 * 180 / Pi, 0.1 * 180 / Pi},
         2.5},
        {"y at 90 degrees", Turned(0.4, Pi / 2, 0.3), {NAN, 90, NAN}, 1},
        {"mirror", Scaled(Turned(0, 0, 0.5), -1), {NAN, NAN, NAN}, -1},
        {"tiny",
         Scaled(Turned(0.1, 0.1, 0.1), 1.0f / 12),
         {0.1 * 180 / Pi, 0.1 * 180 / Pi, 0.1 * 180 / Pi},
         1.0 / 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TTransformNumbers n = NumbersOfMatrix(c.Matrix);
        ExpectNear(MatrixOfNumbers(n), c.Matrix);
        EXPECT_NEAR(n[TTransformNumber::X], At(c.Matrix, 0, 3), 1e-6);
        EXPECT_NEAR(n[TTransformNumber::Z], At(c.Matrix, 2, 3), 1e-6);
        EXPECT_NEAR(n[TTransformNumber::Scale], c.Scale, 1e-5);
        for (int k = 0; k < 3; ++k) {
            if (!std::isnan(c.Angles[k])) {
                EXPECT_NEAR(n.Values[3 + k], c.Angles[k], 1e-3) << "angle " << k;
            }
        }
        // Setting any number to the value it shows keeps the matrix.
        for (int k = 0; k < TransformNumberCount; ++k) {
            ExpectNear(WithNumber(c.Matrix, TTransformNumber(k), n.Values[k]), c.Matrix);
        }
    }
}

// One number changes its own part only: a translation only its element, bit for bit; an angle
// keeps the other angles, the scales and the translation; the scale keeps the rotation.
TEST(TransformParts, OneNumberChangesOnlyItsPart) {
    const TMatrix m = Placed(Scaled(Turned(0.2, 0.3, 0.4), 2), {1, 2, 3});
    TMatrix moved = WithNumber(m, TTransformNumber::Y, -7.5);
    EXPECT_EQ(At(moved, 1, 3), -7.5f);
    At(moved, 1, 3) = At(m, 1, 3);
    EXPECT_EQ(moved, m);

    const TMatrix turned = WithNumber(m, TTransformNumber::AngleZ, 90);
    const TTransformNumbers n = NumbersOfMatrix(turned);
    EXPECT_NEAR(n[TTransformNumber::AngleX], 0.2 * 180 / Pi, 1e-3);
    EXPECT_NEAR(n[TTransformNumber::AngleY], 0.3 * 180 / Pi, 1e-3);
    EXPECT_NEAR(n[TTransformNumber::AngleZ], 90, 1e-3);
    EXPECT_NEAR(n[TTransformNumber::Scale], 2, 1e-5);
    EXPECT_EQ(At(turned, 0, 3), 1.0f);
    ExpectNear(turned, Placed(Scaled(Turned(0.2, 0.3, Pi / 2), 2), {1, 2, 3}));

    ExpectNear(WithNumber(m, TTransformNumber::Scale, 1), Placed(Turned(0.2, 0.3, 0.4), {1, 2, 3}));
    // A scale per axis keeps its proportions.
    TMatrix stretched = IdentityMatrix();
    At(stretched, 0, 0) = 3;
    const TMatrix doubled = WithNumber(stretched, TTransformNumber::Scale, 10.0 / 3);
    EXPECT_NEAR(At(doubled, 0, 0), 6, 1e-5);
    EXPECT_NEAR(At(doubled, 1, 1), 2, 1e-5);
    // A matrix of scale 0 takes the new scale with the turn of what is left of it.
    TMatrix flat{};
    ExpectNear(WithNumber(flat, TTransformNumber::Scale, 1), IdentityMatrix());
}

TEST(TransformParts, SplitAndJoin) {
    // Negative scale is a mirror; joining gives the matrix back.
    TMatrix mirror = IdentityMatrix();
    At(mirror, 2, 2) = -1;
    const TMatrixParts parts = SplitMatrix(mirror);
    EXPECT_LT(parts.Scale[0] * parts.Scale[1] * parts.Scale[2], 0);
    ExpectNear(JoinMatrix(parts), mirror);
    // A lost column is rebuilt at right angles to the others.
    TMatrix squashed = Turned(0, 0, 0.5);
    for (int r = 0; r < 3; ++r) {
        At(squashed, r, 1) = 0;
    }
    const TMatrixParts flat = SplitMatrix(squashed);
    EXPECT_EQ(flat.Scale[1], 0);
    ExpectNear(JoinMatrix(flat), squashed);
    // NaN does not spread into the rotation.
    TMatrix broken = IdentityMatrix();
    At(broken, 0, 0) = NAN;
    const TMatrixParts repaired = SplitMatrix(broken);
    EXPECT_FALSE(std::isnan(repaired.Rotation.w));
}

TEST(TransformParts, SlerpTurnsTheShorterWayAtEvenSpeed) {
    double r[3][3];
    RotationOfAngles({0, 0, 0}, r);
    const TQuaternion a = QuaternionOfRotation(r);
    RotationOfAngles({0, 0, 90}, r);
    const TQuaternion b = QuaternionOfRotation(r);
    for (double t : {0.0, 0.25, 0.5, 1.0}) {
        RotationOfQuaternion(Slerp(a, b, t), r);
        EXPECT_NEAR(AnglesOfRotation(r).Z, 90 * t, 1e-9) << t;
    }
    // From 170 to -170 degrees is 20 degrees through 180, not 340 back through 0.
    RotationOfAngles({0, 0, 170}, r);
    const TQuaternion c = QuaternionOfRotation(r);
    RotationOfAngles({0, 0, -170}, r);
    const TQuaternion d = QuaternionOfRotation(r);
    RotationOfQuaternion(Slerp(c, d, 0.5), r);
    EXPECT_NEAR(std::fabs(AnglesOfRotation(r).Z), 180, 1e-6);
}

} // namespace
} // namespace quolm
