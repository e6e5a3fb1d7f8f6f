#pragma once
// A frame matrix taken apart into what an animator thinks in, and put together again: a
// translation, a rotation (a unit quaternion, or three angles in degrees) and a scale per axis.
// The rotation and scaling part of a matrix is R x diag(scale): column j is R's column j times
// scale j. A mirroring matrix (negative determinant) gets negative scales. Qt-free.

#include "animation/HvaMaths.h"

namespace quolm {

// A rotation as a unit quaternion w + x i + y j + z k.
struct TQuaternion {
    double w = 1, x = 0, y = 0, z = 0;
};

TQuaternion QuaternionOfRotation(const double r[3][3]);
void RotationOfQuaternion(const TQuaternion& q, double r[3][3]);
// The shorter turn from a to b, a fraction t (0 to 1) of the way.
TQuaternion Slerp(TQuaternion a, TQuaternion b, double t);

struct TMatrixParts {
    TVec3 Translation;
    TQuaternion Rotation;
    double Scale[3] = {1, 1, 1};
};

// Columns' lengths are the scales; the columns divided by them, made orthonormal, the rotation.
// A column of length 0 takes the scale 0 and a rotation column at right angles to the others.
TMatrixParts SplitMatrix(const TMatrix& m);
TMatrix JoinMatrix(const TMatrixParts& parts);

// The angles about the model's x, y and z axes, in degrees, of R = Rz(z) Ry(y) Rx(x): turned
// about x first, then y, then z, each anticlockwise looking down the axis. y lies in -90..90;
// at +-90 (where x and z turn about the same axis) the whole turn goes into x.
struct TAngles {
    double X = 0, Y = 0, Z = 0; // degrees
};
TAngles AnglesOfRotation(const double r[3][3]);
void RotationOfAngles(const TAngles& degrees, double r[3][3]);

// What the transform panel shows of a matrix: the translation, the three angles and one scale
// (the mean of the three axes' scales, so that a uniform scale shows as itself).
enum class TTransformNumber { X, Y, Z, AngleX, AngleY, AngleZ, Scale };
constexpr int TransformNumberCount = 7;

struct TTransformNumbers {
    double Values[TransformNumberCount] = {0, 0, 0, 0, 0, 0, 1};
    double operator[](TTransformNumber n) const { return Values[int(n)]; }
};

TTransformNumbers NumbersOfMatrix(const TMatrix& m);
// The matrix of a translation, three angles and a uniform scale.
TMatrix MatrixOfNumbers(const TTransformNumbers& numbers);
// The matrix with one number set and everything else of it kept: a translation number changes
// only its element; an angle keeps the other two angles and the scales; the scale multiplies
// the three axes' scales alike (a matrix of scale 0 takes the rotation of its columns as far
// as they have one).
TMatrix WithNumber(const TMatrix& m, TTransformNumber n, double value);

} // namespace quolm
