#pragma once
// The rotations of a .vox scene: signed permutation matrices packed in one byte, composed down
// the scene graph and applied to a model's voxels exactly (every voxel lands on a cell).

#include <array>
#include <cstdint>
#include <string>

#include "vox/VoxFile.h"

namespace quolm {

// Row-major 3 x 3; each row and each column holds one entry of +1 or -1.
using TVoxRotation = std::array<std::int8_t, 9>;
constexpr TVoxRotation VoxIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// The matrix of an `_r` text (a decimal byte); false when it is no rotation (a column used
// twice, a bit past the sign bits, not a number).
bool ParseVoxRotation(const std::string& text, TVoxRotation& rotation);
// a · b: b applies first.
TVoxRotation Compose(const TVoxRotation& a, const TVoxRotation& b);
// r · v for a vector of whole numbers.
std::array<long long, 3> Apply(const TVoxRotation& r, const std::array<long long, 3>& v);

// Turns the model about its centre: the voxel at c = v - floor(size / 2) goes to R · c, the
// sizes follow the axes, and the translation moves so that Corner() names the turned model's
// cell (0, 0, 0) in the scene.
void TurnVoxModel(TVoxModel& model, const TVoxRotation& rotation);

} // namespace quolm
