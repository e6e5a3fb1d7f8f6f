/*
 * Splits a frame matrix into a translation, a unit quaternion and three scales, and builds
 * matrices from those parts or from seven plain numbers. SplitMatrix passes the columns through
 * Orthonormalise to QuaternionOfRotation; JoinMatrix returns through RotationOfQuaternion. The
 * angle functions sit on top of this pair, so scale and mirroring are gone before angles are read.
 * Rotation work runs in double and is narrowed to float when stored in a TMatrix. The functions
 * share no state; each result depends on the arguments alone.
 */
#include "animation/TransformParts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quolm {
namespace {

// Quaternion lengths up to this count as zero, which guards the divisions in QuaternionOfRotation
// and Slerp. Matrix columns use the coarser limit 1e-9.
constexpr double Tiny = 1e-12;
constexpr double DegreesPerRadian = 180 / std::numbers::pi;

using TVector = double[3];

double Dot(const TVector a, const TVector b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The results wait in locals until all three are known, so out may be the same array as a or b.
void Cross(const TVector a, const TVector b, TVector out) {
    const double x = a[1] * b[2] - a[2] * b[1];
    const double y = a[2] * b[0] - a[0] * b[2];
    const double z = a[0] * b[1] - a[1] * b[0];
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

// Scales v to length 1; false when it is too short to have a direction.
bool Normalise(TVector v) {
    const double length = std::sqrt(Dot(v, v));
    if (!(length > 1e-9)) { // also false for NaN
        // v is left as it was.
        return false;
    }
    for (int k = 0; k < 3; ++k) {
        v[k] /= length;
    }
    return true;
}

// Makes the axes e[0..2] a right-handed orthonormal basis, keeping the direction of the first
// usable axis and the plane of the first two; unusable axes are made from the others.
void Orthonormalise(double e[3][3], bool usable[3]) {
    int count = 0;
    for (int j = 0; j < 3; ++j) {
        if (!usable[j]) {
            continue;
        }
        // Takes off the part lying along each earlier axis. Those already have length 1, so the
        // dot product is the length of that part: with e[0] = (1, 0, 0), e[1] = (1, 1, 0) gives 1
        // and becomes (0, 1, 0).
        for (int k = 0; k < j; ++k) {
            if (usable[k]) {
                const double along = Dot(e[j], e[k]);
                for (int r = 0; r < 3; ++r) {
                    e[j][r] -= along * e[k][r];
                }
            }
        }
        // A column parallel to an earlier one has shrunk to almost nothing by now and turns
        // unusable here, although SplitMatrix keeps the scale it measured for it.
        usable[j] = Normalise(e[j]);
        count += usable[j] ? 1 : 0;
    }
    // With no direction to go by, the basis is the identity.
    if (count == 0) {
        for (int j = 0; j < 3; ++j) {
            for (int r = 0; r < 3; ++r) {
                e[j][r] = j == r ? 1 : 0;
            }
        }
        return;
    }
    if (count == 1) {
        // A second axis at right angles: across the component of the one axis that is smallest.
        const int j = usable[0] ? 0 : usable[1] ? 1 : 2;
        const int next = (j + 1) % 3;
        // The smallest component of a unit vector is at most about 0.577, so the cross product
        // below has a length of at least about 0.816 and can be normalised without trouble.
        int smallest = 0;
        for (int r = 1; r < 3; ++r) {
            if (std::fabs(e[j][r]) < std::fabs(e[j][smallest])) {
                smallest = r;
            }
        }
        const TVector unit = {smallest == 0 ? 1.0 : 0.0, smallest == 1 ? 1.0 : 0.0,
                              smallest == 2 ? 1.0 : 0.0};
        Cross(e[j], unit, e[next]);
        Normalise(e[next]);
        usable[next] = true;
    }
    // The last axis is always the cross product of the two before it, cyclically: the basis is
    // right-handed even where the columns were not quite at right angles.
    const int missing = !usable[0] ? 0 : !usable[1] ? 1 : 2;
    // With three usable axes missing is 2 as well, so the third column's own direction is
    // replaced. If 1 is missing, it becomes e[2] x e[0].
    Cross(e[(missing + 1) % 3], e[(missing + 2) % 3], e[missing]);
}

} // namespace

// Each branch takes the root for a component that is large enough, since the other three are
// divided by s, four times that component. A half turn about x, diag(1, -1, -1), has trace -1 and
// takes the second branch: s = 4 and q = (0, 1, 0, 0).
TQuaternion QuaternionOfRotation(const double r[3][3]) {
    TQuaternion q;
    const double trace = r[0][0] + r[1][1] + r[2][2];
    if (trace > 0) {
        const double s = std::sqrt(trace + 1) * 2;
        q = {0.25 * s, (r[2][1] - r[1][2]) / s, (r[0][2] - r[2][0]) / s, (r[1][0] - r[0][1]) / s};
    } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
        const double s = std::sqrt(1 + r[0][0] - r[1][1] - r[2][2]) * 2;
        q = {(r[2][1] - r[1][2]) / s, 0.25 * s, (r[0][1] + r[1][0]) / s, (r[0][2] + r[2][0]) / s};
    } else if (r[1][1] > r[2][2]) {
        const double s = std::sqrt(1 + r[1][1] - r[0][0] - r[2][2]) * 2;
        q = {(r[0][2] - r[2][0]) / s, (r[0][1] + r[1][0]) / s, 0.25 * s, (r[1][2] + r[2][1]) / s};
    } else {
        const double s = std::sqrt(1 + r[2][2] - r[0][0] - r[1][1]) * 2;
        q = {(r[1][0] - r[0][1]) / s, (r[0][2] + r[2][0]) / s, (r[1][2] + r[2][1]) / s, 0.25 * s};
    }
    const double length = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    // Written so that a NaN length also ends here and gives the identity.
    if (!(length > Tiny)) {
        return {};
    }
    return {q.w / length, q.x / length, q.y / length, q.z / length};
}

// Expects a quaternion of length 1 and does not normalise it. A quarter turn about z (w = z =
// 0.7071) gives r[0][1] = -1 and r[1][0] = 1.
void RotationOfQuaternion(const TQuaternion& q, double r[3][3]) {
    const double w = q.w, x = q.x, y = q.y, z = q.z;
    r[0][0] = 1 - 2 * (y * y + z * z);
    r[0][1] = 2 * (x * y - z * w);
    r[0][2] = 2 * (x * z + y * w);
    r[1][0] = 2 * (x * y + z * w);
    r[1][1] = 1 - 2 * (x * x + z * z);
    r[1][2] = 2 * (y * z - x * w);
    r[2][0] = 2 * (x * z - y * w);
    r[2][1] = 2 * (y * z + x * w);
    r[2][2] = 1 - 2 * (x * x + y * y);
}

TQuaternion Slerp(TQuaternion a, TQuaternion b, double t) {
    double cosine = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
    if (cosine < 0) { // q and -q are the same turn: take the shorter way
        b = {-b.w, -b.x, -b.y, -b.z};
        cosine = -cosine;
    }
    double ka = 1 - t, kb = t;
    // Nearly equal quaternions have a sine close to 0, so they keep the linear weights. Otherwise,
    // for an angle of 45 degrees and t = 0.5, both weights are 0.3827 / 0.7071 = 0.541.
    if (cosine < 0.9999) {
        const double angle = std::acos(std::min(cosine, 1.0));
        const double sine = std::sin(angle);
        ka = std::sin((1 - t) * angle) / sine;
        kb = std::sin(t * angle) / sine;
    }
    TQuaternion q{ka * a.w + kb * b.w, ka * a.x + kb * b.x, ka * a.y + kb * b.y,
                  ka * a.z + kb * b.z};
    // The linear weights cut across the arc and give a length slightly below 1, so the result is
    // scaled back.
    const double length = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    return length > Tiny ? TQuaternion{q.w / length, q.x / length, q.y / length, q.z / length} : a;
}

TMatrixParts SplitMatrix(const TMatrix& m) {
    TMatrixParts parts;
    parts.Translation = {At(m, 0, 3), At(m, 1, 3), At(m, 2, 3)};
    double e[3][3];
    bool usable[3];
    for (int j = 0; j < 3; ++j) {
        for (int r = 0; r < 3; ++r) {
            // e[j] holds column j as a row, the form Dot and Cross take.
            e[j][r] = double(At(m, r, j));
        }
        const double length = std::sqrt(Dot(e[j], e[j]));
        // A column with an infinite or NaN element counts as having no direction, like one that is
        // too short.
        usable[j] = std::isfinite(length) && length > 1e-9;
        parts.Scale[j] = usable[j] ? length : 0;
    }
    double across[3];
    Cross(e[1], e[2], across);
    if (Dot(e[0], across) < 0) { // a mirror: the scales take the sign, the rotation stays one
        // Negating all three columns flips the determinant's sign without singling out an axis.
        // diag(-1, 1, 1) becomes the scales -1, -1, -1 and the rotation diag(1, -1, -1).
        for (int j = 0; j < 3; ++j) {
            parts.Scale[j] = -parts.Scale[j];
            for (int r = 0; r < 3; ++r) {
                e[j][r] = -e[j][r];
            }
        }
    }
    // Must follow the length and mirror steps: it discards the lengths, and its last cross product
    // would hide a mirror. Skew between columns is lost here, so JoinMatrix cannot restore it.
    Orthonormalise(e, usable);
    double rotation[3][3];
    for (int r = 0; r < 3; ++r) {
        for (int j = 0; j < 3; ++j) {
            rotation[r][j] = e[j][r];
        }
    }
    parts.Rotation = QuaternionOfRotation(rotation);
    return parts;
}

TMatrix JoinMatrix(const TMatrixParts& parts) {
    double r[3][3];
    RotationOfQuaternion(parts.Rotation, r);
    TMatrix m{};
    const float t[3] = {parts.Translation.x, parts.Translation.y, parts.Translation.z};
    for (int row = 0; row < 3; ++row) {
        for (int j = 0; j < 3; ++j) {
            At(m, row, j) = float(r[row][j] * parts.Scale[j]);
        }
        At(m, row, 3) = t[row];
    }
    return m;
}

TAngles AnglesOfRotation(const double r[3][3]) {
    // R = Rz(c) Ry(b) Rx(a): row 2 is (-sin b, cos b sin a, cos b cos a).
    const double sineB = std::clamp(-r[2][0], -1.0, 1.0);
    double a, b, c;
    if (std::fabs(sineB) > 1 - 1e-12) {
        // cos b = 0: x and z turn about the same axis; the turn goes into x, z stays 0.
        b = std::asin(sineB);
        // With c = 0, row 1 is (0, cos a, -sin a). At b = 90 only a - c can be told from the
        // matrix: angles 30, 90, 10 read back as 20, 90, 0.
        a = std::atan2(-r[1][2], r[1][1]);
        c = 0;
    } else {
        b = std::asin(sineB);
        // cos b is positive here, so it cancels within each atan2 and the quadrants come out
        // right.
        a = std::atan2(r[2][1], r[2][2]);
        c = std::atan2(r[1][0], r[0][0]);
    }
    return {a * DegreesPerRadian, b * DegreesPerRadian, c * DegreesPerRadian};
}

namespace {
// Rz(c) Ry(b) Rx(a).
void RotationOfRadians(double a, double b, double c, double r[3][3]) {
    // The product is written out; AnglesOfRotation relies on exactly this order of turns.
    const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    const double cc = std::cos(c), sc = std::sin(c);
    r[0][0] = cc * cb;
    r[0][1] = cc * sb * sa - sc * ca;
    r[0][2] = cc * sb * ca + sc * sa;
    r[1][0] = sc * cb;
    r[1][1] = sc * sb * sa + cc * ca;
    r[1][2] = sc * sb * ca - cc * sa;
    r[2][0] = -sb;
    r[2][1] = cb * sa;
    r[2][2] = cb * ca;
}

} // namespace

void RotationOfAngles(const TAngles& degrees, double r[3][3]) {
    RotationOfRadians(degrees.X / DegreesPerRadian, degrees.Y / DegreesPerRadian,
                      degrees.Z / DegreesPerRadian, r);
}

TTransformNumbers NumbersOfMatrix(const TMatrix& m) {
    const TMatrixParts parts = SplitMatrix(m);
    double r[3][3];
    RotationOfQuaternion(parts.Rotation, r);
    const TAngles angles = AnglesOfRotation(r);
    TTransformNumbers n;
    n.Values[0] = At(m, 0, 3);
    n.Values[1] = At(m, 1, 3);
    n.Values[2] = At(m, 2, 3);
    n.Values[3] = angles.X;
    n.Values[4] = angles.Y;
    n.Values[5] = angles.Z;
    // Scales 1, 2, 3 show as 2; a mirroring matrix shows a negative number.
    n.Values[6] = (parts.Scale[0] + parts.Scale[1] + parts.Scale[2]) / 3;
    return n;
}

// All columns get the same scale, so unequal scales do not survive a trip through NumbersOfMatrix
// and back.
TMatrix MatrixOfNumbers(const TTransformNumbers& numbers) {
    const double* v = numbers.Values;
    double r[3][3];
    RotationOfRadians(v[3] / DegreesPerRadian, v[4] / DegreesPerRadian, v[5] / DegreesPerRadian, r);
    TMatrix m{};
    for (int row = 0; row < 3; ++row) {
        for (int j = 0; j < 3; ++j) {
            At(m, row, j) = float(r[row][j] * v[6]);
        }
        At(m, row, 3) = float(v[row]);
    }
    return m;
}

TMatrix WithNumber(const TMatrix& m, TTransformNumber n, double value) {
    TMatrix result = m;
    switch (n) {
    case TTransformNumber::X:
    case TTransformNumber::Y:
    case TTransformNumber::Z:
        // The values of X, Y and Z (0 to 2) serve as the row, so their order in the enum matters.
        At(result, int(n), 3) = float(value);
        return result;
    case TTransformNumber::AngleX:
    case TTransformNumber::AngleY:
    case TTransformNumber::AngleZ:
    case TTransformNumber::Scale:
        break;
    }
    TMatrixParts parts = SplitMatrix(m);
    if (n == TTransformNumber::Scale) {
        const double mean = (parts.Scale[0] + parts.Scale[1] + parts.Scale[2]) / 3;
        for (double& s : parts.Scale) {
            // Keeps the ratio between the axes: scales 1, 2, 3 set to 4 become 2, 4, 6. With a
            // mean near 0 there is no usable factor, and each axis takes the value itself.
            s = std::fabs(mean) > 1e-9 ? s * (value / mean) : value;
        }
    } else {
        double r[3][3];
        RotationOfQuaternion(parts.Rotation, r);
        TAngles angles = AnglesOfRotation(r);
        double* angle = n == TTransformNumber::AngleX   ? &angles.X
                        : n == TTransformNumber::AngleY ? &angles.Y
                                                        : &angles.Z;
        *angle = value;
        // The value need not lie in the range AnglesOfRotation returns: a Y of 120 alone is the
        // same turn as 180, 60, 180 and is read back in that form.
        RotationOfAngles(angles, r);
        parts.Rotation = QuaternionOfRotation(r);
    }
    result = JoinMatrix(parts);
    for (int row = 0; row < 3; ++row) { // the translation stays bit for bit
        At(result, row, 3) = At(m, row, 3);
    }
    return result;
}

} // namespace quolm
