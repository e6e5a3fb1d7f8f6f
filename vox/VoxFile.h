#pragma once
// MagicaVoxel .vox files: the models, their places in the scene and the palette, read from and
// written to bytes. Everything is checked against the chunk that holds it, so any bytes either
// read or give a message saying what is wrong.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/FileResult.h"

namespace quolm {

struct TVoxRgba {
    std::uint8_t R = 0, G = 0, B = 0, A = 0;
    bool operator==(const TVoxRgba&) const = default;
};

// Entry i is the colour of index i; entry 0 is unused (index 0 is an empty cell).
using TVoxPalette = std::array<TVoxRgba, 256>;

struct TVoxVoxel {
    std::uint8_t X = 0, Y = 0, Z = 0, Colour = 0; // Colour 1..255
    bool operator==(const TVoxVoxel&) const = default;
};

struct TVoxModel {
    int SizeX = 0, SizeY = 0, SizeZ = 0; // 1..256 each
    std::vector<TVoxVoxel> Voxels;
    std::string Name;                 // the `_name` of the transform above its shape, or ""
    std::array<int, 3> Translation{}; // the place of its centre in the scene
    bool Rotated = false;             // turned by the rotations of the transforms above it
    // Where the model's cell (0, 0, 0) sits in the scene: translation - floor(size / 2).
    int Corner(int axis) const;
};

struct TVoxScene {
    int Version = 150;
    std::vector<TVoxModel> Models;
    TVoxPalette Palette{}; // from the RGBA chunk, else the default palette
    bool HasRgba = false;  // the file had an RGBA chunk
    int DroppedVoxels = 0; // voxels outside their model's size or of colour 0, left out
};

// Reads a whole file; on failure the result's message says what is wrong, and `scene` is
// unspecified.
TFileResult ReadVox(const std::uint8_t* data, std::size_t size, TVoxScene& scene);
// Version 150, every model as SIZE and XYZI, a scene graph (a root transform, one group, a
// transform with the model's name and translation and a shape per model) and the RGBA palette.
std::vector<std::uint8_t> WriteVox(const TVoxScene& scene);

const TVoxPalette& VoxDefaultPalette();

} // namespace quolm
