/*
 * Builds and combines the 3 x 4 matrices that turn and move model points. Multiply chains them
 * with the right-hand one acting first, and Apply carries a point through the result.
 */
#include "animation/HvaMaths.h"

#include <cmath>

namespace quolm {

TMatrix Multiply(const TMatrix& a, const TMatrix& b) {
    TMatrix m{};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            // The implied last row of b is (0, 0, 0, 1), so a's own translation enters column 3
            // once, unscaled.
            float sum = c == 3 ? At(a, r, 3) : 0.0f;
            for (int k = 0; k < 3; ++k) {
                sum += At(a, r, k) * At(b, k, c);
            }
            At(m, r, c) = sum;
        }
    }
    return m;
}

TVec3 Apply(const TMatrix& a, TVec3 p) {
    float v[3];
    for (int r = 0; r < 3; ++r) {
        v[r] = At(a, r, 0) * p.x + At(a, r, 1) * p.y + At(a, r, 2) * p.z + At(a, r, 3);
    }
    return {v[0], v[1], v[2]};
}

TVec3 ApplyScaled(const TMatrix& a, TVec3 p, float scale) {
    return Apply(a, {p.x / scale, p.y / scale, p.z / scale}) * scale;
}

// Turns by c about z first, then b about y, then a about x. The sense of b is opposite to that of
// AxisRotation about (0, 1, 0).
TMatrix Rot(double a, double b, double c) {
    const float ca = float(std::cos(a)), sa = float(std::sin(a));
    const float cb = float(std::cos(b)), sb = float(std::sin(b));
    const float cc = float(std::cos(c)), sc = float(std::sin(c));
    return {cb * cc,
            -cb * sc,
            -sb,
            0.0f,
            ca * sc - sa * sb * cc,
            ca * cc + sa * sb * sc,
            -sa * cb,
            0.0f,
            sa * sc + ca * sb * cc,
            sa * cc - ca * sb * sc,
            ca * cb,
            0.0f};
}

// The vector u is not normalised here; any length but 1 would distort the model as well as turn
// it.
TMatrix AxisRotation(TVec3 u, double theta) {
    const float c = float(std::cos(theta)), s = float(std::sin(theta)), t = 1.0f - c;
    const float x = u.x, y = u.y, z = u.z;
    return {c + t * x * x,     t * x * y - s * z, t * x * z + s * y, 0.0f,
            t * x * y + s * z, c + t * y * y,     t * y * z - s * x, 0.0f,
            t * x * z - s * y, t * y * z + s * x, c + t * z * z,     0.0f};
}

TMatrix Translation(TVec3 v) {
    TMatrix m = IdentityMatrix();
    At(m, 0, 3) = v.x;
    At(m, 1, 3) = v.y;
    At(m, 2, 3) = v.z;
    return m;
}

} // namespace quolm
