#pragma once
// One voxel as the program handles it, and as a section grid stores it.

#include <cstdint>

namespace quolm {

struct TVoxelUnpacked {
    std::uint8_t Colour = 0; // palette index
    std::uint8_t Normal = 0; // index into the section's normals table
    std::uint8_t Flags = 0;  // working marks of the normals tools; never written to a file
    std::uint8_t Used = 0;   // non-zero: the cell holds a voxel

    friend bool operator==(const TVoxelUnpacked&, const TVoxelUnpacked&) = default;
};

// Bits 0-7 normal, 8-15 colour, 16 used, 17-23 zero, 24-31 flags. The word 0 is an empty cell.
using TVoxelPacked = std::uint32_t;

constexpr TVoxelPacked UsedMask = 0x10000;

constexpr TVoxelPacked PackVoxel(TVoxelUnpacked v) {
    return (TVoxelPacked(v.Flags) << 24) | (v.Used ? UsedMask : 0) | (TVoxelPacked(v.Colour) << 8) |
           TVoxelPacked(v.Normal);
}

constexpr TVoxelUnpacked UnpackVoxel(TVoxelPacked p) {
    return TVoxelUnpacked{std::uint8_t(p >> 8), std::uint8_t(p), std::uint8_t(p >> 24),
                          std::uint8_t((p & UsedMask) ? 1 : 0)};
}

constexpr bool IsUsed(TVoxelPacked p) {
    return (p & UsedMask) != 0;
}
constexpr std::uint8_t PackedColour(TVoxelPacked p) {
    return std::uint8_t(p >> 8);
}
constexpr std::uint8_t PackedNormal(TVoxelPacked p) {
    return std::uint8_t(p);
}

// Whether views, palette and tools work on colour or on normal indices.
enum TSpectrumMode : std::uint8_t { ModeColours = 0, ModeNormals = 1 };

} // namespace quolm
