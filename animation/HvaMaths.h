#pragma once
// The 3 x 4 single-precision matrices the animation views turn and pose sections with. A matrix
// is applied as a 4 x 4 one completed by the row (0, 0, 0, 1): A x B applies B first, then A.

#include "hva/VoxelAnimation.h"

namespace quolm {

struct TVec3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const TVec3&, const TVec3&) = default;
};

inline TVec3 operator+(TVec3 a, TVec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline TVec3 operator-(TVec3 a, TVec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline TVec3 operator*(TVec3 a, float k) {
    return {a.x * k, a.y * k, a.z * k};
}

// Element (row, column) of a matrix.
inline float& At(TMatrix& m, int row, int column) {
    return m[std::size_t(row * 4 + column)];
}
inline float At(const TMatrix& m, int row, int column) {
    return m[std::size_t(row * 4 + column)];
}

TMatrix Multiply(const TMatrix& a, const TMatrix& b);

// v / 2 rounded down (toward minus infinity): where a picture is centred in a window.
constexpr int FloorHalf(int v) {
    return v >= 0 ? v / 2 : -((-v + 1) / 2);
}
// For each row r: a[r][0] p.x + a[r][1] p.y + a[r][2] p.z + a[r][3].
TVec3 Apply(const TMatrix& a, TVec3 p);
// The matrix applied to p / scale, multiplied by scale: how a section's points are posed, so
// that the translation of a frame matrix counts in units of 1 / scale.
TVec3 ApplyScaled(const TMatrix& a, TVec3 p, float scale);

// Rot(a, b, c): rows (cb cc, -cb sc, -sb), (ca sc - sa sb cc, ca cc + sa sb sc, -sa cb),
// (sa sc + ca sb cc, sa cc - ca sb sc, ca cb). Rot of the negated angles of a turn about one
// axis is its inverse.
TMatrix Rot(double a, double b, double c);
// The turn by theta about the unit vector u.
TMatrix AxisRotation(TVec3 u, double theta);
TMatrix Translation(TVec3 v);

} // namespace quolm
