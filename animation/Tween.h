#pragma once
// Filling the frames between two key frames: the translation moves in a straight line, the
// rotation turns the shorter way at an even speed (quaternion slerp), the scale changes
// linearly, and an ease makes the change start or end slowly. Qt-free.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hva/VoxelAnimation.h"

namespace quolm {

enum class TEase { Linear, In, Out, InOut };

// How far along the change is at time t of 0..1: Linear t; In t squared (starts slowly); Out
// 1 - (1 - t) squared (ends slowly); InOut 3 t^2 - 2 t^3 (both). Each gives 0 at 0 and 1 at 1.
double EaseValue(TEase ease, double t);
// "linear", "in", "out", "inout" (the command line's words); nothing for any other text.
std::optional<TEase> EaseOfName(const std::string& name);
// The command line's word for an ease: "linear", "in", "out" or "inout".
const char* EaseName(TEase ease);

// The matrix a fraction t of the way from a to b (0 gives a's parts, 1 b's).
TMatrix InterpolateMatrix(const TMatrix& a, const TMatrix& b, double t);

// For every frame f strictly between `from` and `to` and every listed section: the matrix
// interpolated between the key frames' at EaseValue((f - from) / (to - from)). The key frames
// stay as they are. Returns whether any matrix changed; nothing is done unless
// from < to < FrameCount() and every section listed exists.
bool TweenFrames(VoxelAnimation& animation, std::uint32_t from, std::uint32_t to,
                 const std::vector<std::size_t>& sections, TEase ease);

} // namespace quolm
