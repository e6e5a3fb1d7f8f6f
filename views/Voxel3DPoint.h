#pragma once
// One filled voxel of the 3-D preview, in scaled voxel units, turned with the model.

#include <cstdint>

namespace quolm {

#pragma pack(push, 1)
struct TVoxel3DPoint {
    double X, Y, Z;
    std::uint16_t Colour; // palette index 0..255
    std::uint8_t Normal;  // normal index, for the lit shading
};
#pragma pack(pop)

} // namespace quolm
