#pragma once
// Filling the faces of voxel cubes into a picture with a depth buffer. Corners are carried in
// fixed point (SubPixels to a pixel) and tested against pixel centres exactly, so faces that
// share an edge share it exactly: every pixel centre on the surface is filled once, with no
// gap and no seam at any zoom. A centre on an edge belongs to one side only, chosen by the
// edge's direction, which is the same on both sides of a mirror.
//
// No division is done per voxel or per row: a centre lies on a face when its two edge values
// (cross(U, r) and cross(r, V), r the centre from the face's corner) each lie in a range fixed
// by the face; a small face tests every centre of the box around it, a large one finds each
// row's first and last column through reciprocals worked out once per face shape.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace quolm::detail {

constexpr std::int64_t SubPixels = 4096;

// Faces whose box is at most this many pixels wide test each centre in it; wider ones work
// out the columns of each row.
constexpr std::int64_t ScannedColumns = 8;

// An edge value's step per column and its reciprocal, from which the columns of a row where the
// value lies in a range follow without a division.
struct TEdgeStep {
    std::int64_t K = 0; // the edge value's step per column
    double Inverse = 0; // 1 / |K|, when K is not 0
};

// floor(m / j) clamped to [low, high], for j >= SubPixels and `inverse` = 1 / j, without a
// division.
std::int64_t FloorQuotient(std::int64_t m, std::int64_t j, double inverse, std::int64_t low,
                           std::int64_t high);

// One kind of face (one side of the cube) of one section in one picture: a parallelogram from
// the corner Q along U and V, placed by the voxel's centre.
struct TFaceShape {
    bool Drawn = false;       // faces the viewer and is not seen edge on
    bool Scanned = false;     // small enough to test every centre of its box
    std::int64_t OffsetX = 0; // Q from the voxel's centre
    std::int64_t OffsetY = 0;
    float OffsetDepth = 0;
    std::int64_t Ux = 0, Uy = 0; // the edges from Q, in the order that makes D positive
    std::int64_t Vx = 0, Vy = 0;
    std::int64_t D = 0;               // Ux Vy - Uy Vx
    std::int64_t Top = 0, Bottom = 0; // the shape's y range from Q
    std::int64_t Left = 0, Right = 0; // and its x range
    std::int64_t Threshold[4] = {};   // per edge: 0 where the edge owns the centres on it, else 1
    float DepthX = 0, DepthY = 0;     // depth per pixel to the right and down
    // The centre lies on the face when cross(U, r) - Threshold[0] and cross(r, V) -
    // Threshold[3] both lie in [0, D - 1] (the opposite edges' thresholds make up the rest).
    TEdgeStep StepU, StepV; // their steps per column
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
    // The rows filled, FirstRow to EndRow - 1 within the picture: a band of it drawn on its
    // own, every pixel of the band as the whole picture's drawing makes it.
    int FirstRow = 0;
    int EndRow = std::numeric_limits<int>::max();

    std::int64_t TopRow() const { return FirstRow; }
    std::int64_t BottomRow() const { return std::int64_t(std::min(Height, EndRow)) - 1; }
};

// Fills the face of the voxel centred at (x, y) (fixed point, from the picture's centre) at
// `depth` where it lies nearer than what the picture holds.
void FillFace(const TRasterTarget& target, const TFaceShape& face, std::int64_t x, std::int64_t y,
              float depth, std::uint32_t pixel, std::uint64_t owner);

// True when a voxel reaching `reachX` and `reachY` from its centre is under a pixel across
// each way: it covers one pixel centre at most.
inline bool CoversOneCentreAtMost(std::int64_t reachX, std::int64_t reachY) {
    return 2 * reachX < SubPixels && 2 * reachY < SubPixels;
}

// The same picture as FillFace for each face of `faces` in `bits` (by bit order), for a voxel
// that CoversOneCentreAtMost: the one centre it may cover is tested against each face.
void FillPoint(const TRasterTarget& target, const TFaceShape* faces, unsigned bits,
               std::int64_t reachX, std::int64_t reachY, std::int64_t x, std::int64_t y,
               float depth, std::uint32_t pixel, std::uint64_t owner);

// The pixels whose centres lie within `reachX` and `reachY` of (x, y), clipped to the picture:
// every pixel a voxel reaching so far from its centre can fill.
struct TPixelBox {
    std::int64_t FirstColumn = 0, LastColumn = -1, FirstRow = 0, LastRow = -1;
    bool Empty() const { return FirstColumn > LastColumn || FirstRow > LastRow; }
};
TPixelBox CentresWithin(const TRasterTarget& target, std::int64_t x, std::int64_t y,
                        std::int64_t reachX, std::int64_t reachY);

// The tiles of 8 x 8 pixels of a picture in which every pixel holds a face already (a depth
// above minus infinity), as they are when this is made; of the target's rows only.
class TDrawnTiles {
public:
    explicit TDrawnTiles(const TRasterTarget& target);
    // Every pixel of the box lies in such a tile.
    bool Cover(const TPixelBox& box) const;

private:
    static constexpr int TileBits = 3;
    std::int64_t Columns = 0;
    std::vector<std::uint8_t> Full; // by tile row, then column
};

} // namespace quolm::detail
