#pragma once
// The games' normal vector tables: a voxel's normal index picks one of these unit vectors, in
// the section's own axes (x, y, z of the grid), from the table of the section's normals mode.

#include <span>
#include <vector>

namespace quolm {

constexpr int NormalsModeTiberianSun = 2; // 36 normals
constexpr int NormalsModeRedAlert2 = 4;   // 244 normals (a scheme may still name up to 255)

struct TNormalVector {
    float X, Y, Z;
};

std::span<const TNormalVector> TiberianSunNormals();
std::span<const TNormalVector> RedAlert2Normals();
// The table of a normals mode; empty for a mode no normals tool produces.
std::span<const TNormalVector> GameNormals(int normalsMode);
// The same table as x, y, z after one another, as the 3-D preview takes it.
std::vector<float> GameNormalsXYZ(int normalsMode);

} // namespace quolm
