/*
 * Supplies the vector and matrix arithmetic that the camera, the light and the renderer share.
 * Invert builds on Determinant, and HeadingTurn on the degree functions, whose exact results at
 * right angles keep stray tiny terms out of the matrices.
 */
#include "views/ModelMaths.h"

#include <cmath>
#include <numbers>

namespace quolm {

TVector3 Normalised(TVector3 v) {
    const double length = std::sqrt(Dot(v, v));
    // A zero length, or a NaN one, fails the test and the vector comes back unchanged, without a
    // division by zero.
    return length > 0 ? v * (1.0 / length) : v;
}

TMatrix3 operator*(const TMatrix3& a, const TMatrix3& b) {
    TMatrix3 m;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            m(r, c) = a(r, 0) * b(0, c) + a(r, 1) * b(1, c) + a(r, 2) * b(2, c);
        }
    }
    return m;
}

TVector3 operator*(const TMatrix3& a, TVector3 v) {
    return {a(0, 0) * v.X + a(0, 1) * v.Y + a(0, 2) * v.Z,
            a(1, 0) * v.X + a(1, 1) * v.Y + a(1, 2) * v.Z,
            a(2, 0) * v.X + a(2, 1) * v.Y + a(2, 2) * v.Z};
}

TMatrix3 Transposed(const TMatrix3& a) {
    TMatrix3 t;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            t(r, c) = a(c, r);
        }
    }
    return t;
}

double Determinant(const TMatrix3& a) {
    return a(0, 0) * (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) -
           a(0, 1) * (a(1, 0) * a(2, 2) - a(1, 2) * a(2, 0)) +
           a(0, 2) * (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0));
}

bool Invert(const TMatrix3& a, TMatrix3& inverse) {
    const double det = Determinant(a);
    // The limit only keeps the division from overflowing on a vanishing determinant; small but
    // regular matrices still pass.
    if (!std::isfinite(det) || std::fabs(det) < 1e-300) {
        return false;
    }
    // The result is gathered in a local, so a and inverse may be the same object.
    TMatrix3 m;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // The cofactor of (c, r), divided by the determinant.
            const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
            // Taking the indices cyclically gives the cofactor its sign, so no alternating factor
            // is needed.
            m(r, c) = (a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1)) / det;
        }
    }
    inverse = m;
    return true;
}

double SinDegrees(double degrees) {
    const double turns = std::remainder(degrees, 360.0); // -180 .. 180, exact
    // std::sin of a rounded pi is about 1e-16, not 0, so the multiples of 90 are answered
    // directly. Both -180 and 180 can come out of the remainder.
    if (turns == 0 || std::fabs(turns) == 180) {
        return 0.0;
    }
    if (std::fabs(turns) == 90) {
        return turns > 0 ? 1.0 : -1.0;
    }
    return std::sin(turns * std::numbers::pi / 180.0);
}

double CosDegrees(double degrees) {
    // Dropping the sign makes the cosine exactly even, so b and -b give the same value.
    const double turns = std::fabs(std::remainder(degrees, 360.0));
    if (turns == 90) {
        return 0.0;
    }
    if (turns == 0 || turns == 180) {
        return turns == 0 ? 1.0 : -1.0;
    }
    return std::cos(turns * std::numbers::pi / 180.0);
}

// +x goes to (sin b, -cos b), +y to (cos b, sin b): a turn, clockwise on the map seen from
// above as the bearing grows.
TMatrix3 HeadingTurn(double bearing) {
    const double s = SinDegrees(bearing), c = CosDegrees(bearing);
    TMatrix3 m;
    m.M = {s, c, 0, -c, s, 0, 0, 0, 1};
    return m;
}

} // namespace quolm
