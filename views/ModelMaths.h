#pragma once
// Double-precision vectors and 3 x 3 matrices for the model view: placing sections, turning
// the camera, carrying normals and the light.

#include <array>

namespace quolm {

struct TVector3 {
    double X = 0, Y = 0, Z = 0;
    friend bool operator==(const TVector3&, const TVector3&) = default;
    double operator[](int axis) const { return axis == 0 ? X : axis == 1 ? Y : Z; }
};

inline TVector3 operator+(TVector3 a, TVector3 b) {
    return {a.X + b.X, a.Y + b.Y, a.Z + b.Z};
}
inline TVector3 operator-(TVector3 a, TVector3 b) {
    return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
}
inline TVector3 operator*(TVector3 a, double k) {
    return {a.X * k, a.Y * k, a.Z * k};
}
inline double Dot(TVector3 a, TVector3 b) {
    return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}
// The vector scaled to length 1; the zero vector stays zero.
TVector3 Normalised(TVector3 v);

// Row-major: element (row, column) is M[row * 3 + column].
struct TMatrix3 {
    std::array<double, 9> M{1, 0, 0, 0, 1, 0, 0, 0, 1};

    double operator()(int row, int column) const { return M[std::size_t(row * 3 + column)]; }
    double& operator()(int row, int column) { return M[std::size_t(row * 3 + column)]; }
    TVector3 Column(int column) const { return {M[column], M[3 + column], M[6 + column]}; }
    friend bool operator==(const TMatrix3&, const TMatrix3&) = default;
};

TMatrix3 operator*(const TMatrix3& a, const TMatrix3& b);
TVector3 operator*(const TMatrix3& a, TVector3 v);
TMatrix3 Transposed(const TMatrix3& a);
double Determinant(const TMatrix3& a);
// The inverse; false (and `inverse` untouched) when the matrix is singular or not finite.
bool Invert(const TMatrix3& a, TMatrix3& inverse);

// The turn about the vertical (z) axis that carries +x to the compass bearing `bearing`
// (degrees clockwise from north, -y, as seen from above): 90 leaves everything as it is.
// Bearings b and -b give exactly mirrored matrices.
TMatrix3 HeadingTurn(double bearing);

// sin and cos of an angle in degrees, exact for the multiples of 90 and odd in the angle.
double SinDegrees(double degrees);
double CosDegrees(double degrees);

} // namespace quolm
