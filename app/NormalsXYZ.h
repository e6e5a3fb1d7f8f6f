#pragma once
// The games' normals tables as the views take them (x, y, z per normal), made once per mode.

#include <span>

namespace quolm {

// Empty for a normals mode without a table.
std::span<const float> NormalsXYZ(int normalsMode);

} // namespace quolm
