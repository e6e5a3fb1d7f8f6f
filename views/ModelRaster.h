#pragma once
// Filling the faces of voxel cubes into a picture with a depth buffer. Corners are carried in
// fixed point (SubPixels to a pixel) and tested against pixel centres exactly, so faces that
// share an edge share it exactly: every pixel centre on the surface is filled once, with no
// gap and no seam at any zoom. A centre on an edge belongs to one side only, chosen by the
// edge's direction, which is the same on both sides of a mirror.

#include <cstdint>

namespace quolm::detail {

constexpr std::int64_t SubPixels = 4096;

// One kind of face (one side of the cube) of one section in one picture: a parallelogram from
// the corner Q along U and V, placed by the voxel's centre.
struct TFaceShape {
    bool Drawn = false;       // faces the viewer and is not seen edge on
    std::int64_t OffsetX = 0; // Q from the voxel's centre
    std::int64_t OffsetY = 0;
    float OffsetDepth = 0;
    std::int64_t Ux = 0, Uy = 0; // the edges from Q, in the order that makes D positive
    std::int64_t Vx = 0, Vy = 0;
    std::int64_t D = 0;               // Ux Vy - Uy Vx
    std::int64_t Top = 0, Bottom = 0; // the shape's y range from Q
    std::int64_t Threshold[4] = {};   // per edge: 0 where the edge owns the centres on it, else 1
    float DepthX = 0, DepthY = 0;     // depth per pixel to the right and down
};

// The half voxel along one axis of the section, in the picture: x and y in fixed point, depth
// in pixels.
struct THalfStep {
    std::int64_t X = 0, Y = 0;
    float Depth = 0;
};

// The face on the low or high side of `axis` of a voxel whose half steps are `half`.
TFaceShape MakeFaceShape(const THalfStep (&half)[3], int axis, bool high);

struct TRasterTarget {
    int Width = 0, Height = 0;
    std::uint32_t* Pixels = nullptr;
    float* Depth = nullptr;          // larger is nearer
    std::uint64_t* Owners = nullptr; // may be null
};

// Fills the face of the voxel centred at (x, y) (fixed point, from the picture's centre) at
// `depth` where it lies nearer than what the picture holds.
void FillFace(const TRasterTarget& target, const TFaceShape& face, std::int64_t x, std::int64_t y,
              float depth, std::uint32_t pixel, std::uint64_t owner);

} // namespace quolm::detail
