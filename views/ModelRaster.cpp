#include "views/ModelRaster.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

namespace quolm::detail {

namespace {

constexpr int SubPixelBits = 12;
static_assert(SubPixels == std::int64_t{1} << SubPixelBits);

// a / SubPixels rounded down and up: shifts, which round toward minus infinity.
std::int64_t FloorPixels(std::int64_t a) {
    return a >> SubPixelBits;
}

std::int64_t CeilPixels(std::int64_t a) {
    return -((-a) >> SubPixelBits);
}

// An edge owns the pixel centres on it when it runs right, or straight down: of two faces
// that share an edge (and run along it in opposite directions) exactly one does.
std::int64_t ThresholdFor(std::int64_t dx, std::int64_t dy) {
    return dx > 0 || (dx == 0 && dy > 0) ? 0 : 1;
}

TEdgeStep StepOf(std::int64_t k) {
    return {k, k == 0 ? 0.0 : 1.0 / double(k < 0 ? -k : k)};
}

// The columns c in [first, last] where u + k c lies in [0, span], u the value at column 0;
// `width` the picture's.
void Narrow(std::int64_t u, const TEdgeStep& s, std::int64_t span, std::int64_t width,
            std::int64_t& first, std::int64_t& last) {
    if (s.K > 0) {
        // c >= ceil(-u / k) and c <= floor((span - u) / k)
        first = std::max(first, -FloorQuotient(u, s.K, s.Inverse, -width, 0));
        last = std::min(last, FloorQuotient(span - u, s.K, s.Inverse, -1, width - 1));
    } else if (s.K < 0) {
        // c >= ceil((u - span) / j) and c <= floor(u / j), j = -k
        first = std::max(first, -FloorQuotient(span - u, -s.K, s.Inverse, -width, 0));
        last = std::min(last, FloorQuotient(u, -s.K, s.Inverse, -1, width - 1));
    } else if (u < 0 || u > span) {
        last = first - 1;
    }
}

// Where a face lands for one voxel: its corner Q, the centre of the picture's first pixel, and
// the edge values and depths at a pixel centre, worked out the same way by every fill.
struct TPlacedFace {
    std::int64_t Qx, Qy;
    float Qd;
    std::int64_t X0, Y0; // the centre of pixel (0, 0), in fixed point from the picture's middle
    float DepthAtColumn0;

    TPlacedFace(const TRasterTarget& target, const TFaceShape& face, std::int64_t x, std::int64_t y,
                float depth)
        : Qx(x + face.OffsetX), Qy(y + face.OffsetY), Qd(depth + face.OffsetDepth),
          // The centre of pixel (c, r) lies at ((2c + 1 - w) S / 2, (2r + 1 - h) S / 2).
          X0((1 - std::int64_t(target.Width)) * (SubPixels / 2)),
          Y0((1 - std::int64_t(target.Height)) * (SubPixels / 2)),
          DepthAtColumn0(Qd + face.DepthX * float(double(X0 - Qx) / double(SubPixels))) {}

    // r, the centre of row `row` from Q, in y.
    std::int64_t Ry(std::int64_t row) const { return Y0 + row * SubPixels - Qy; }
    float RowDepth(const TFaceShape& face, std::int64_t ry) const {
        return DepthAtColumn0 + face.DepthY * float(double(ry) / double(SubPixels));
    }
    // The two edge values, less their thresholds, at the centre of (column, row).
    std::int64_t EdgeU(const TFaceShape& face, std::int64_t column, std::int64_t ry) const {
        return face.Ux * ry - face.Uy * (X0 + column * SubPixels - Qx) - face.Threshold[0];
    }
    std::int64_t EdgeV(const TFaceShape& face, std::int64_t column, std::int64_t ry) const {
        return (X0 + column * SubPixels - Qx) * face.Vy - ry * face.Vx - face.Threshold[3];
    }
};

void Plot(const TRasterTarget& target, std::size_t at, float d, std::uint32_t pixel,
          std::uint64_t owner) {
    if (d > target.Depth[at]) {
        target.Depth[at] = d;
        target.Pixels[at] = pixel;
        if (target.Owners) {
            target.Owners[at] = owner;
        }
    }
}

// Every centre of the face's box: in when both edge values lie in [0, D - 1], one unsigned
// comparison each.
void ScanFace(const TRasterTarget& target, const TFaceShape& face, const TPlacedFace& at,
              std::int64_t firstRow, std::int64_t lastRow, std::uint32_t pixel,
              std::uint64_t owner) {
    const std::int64_t firstColumn =
        std::max<std::int64_t>(0, CeilPixels(at.Qx + face.Left - at.X0));
    const std::int64_t lastColumn =
        std::min<std::int64_t>(target.Width - 1, FloorPixels(at.Qx + face.Right - at.X0));
    if (firstColumn > lastColumn) {
        return;
    }
    const std::uint64_t span = std::uint64_t(face.D - 1);
    const std::uint64_t stepU = std::uint64_t(face.StepU.K), stepV = std::uint64_t(face.StepV.K);
    for (std::int64_t row = firstRow; row <= lastRow; ++row) {
        const std::int64_t ry = at.Ry(row);
        std::uint64_t u = std::uint64_t(at.EdgeU(face, firstColumn, ry));
        std::uint64_t v = std::uint64_t(at.EdgeV(face, firstColumn, ry));
        const float rowDepth = at.RowDepth(face, ry);
        const std::size_t base = std::size_t(row) * std::size_t(target.Width);
        for (std::int64_t c = firstColumn; c <= lastColumn; ++c, u += stepU, v += stepV) {
            if (u <= span && v <= span) {
                Plot(target, base + std::size_t(c), rowDepth + face.DepthX * float(c), pixel,
                     owner);
            }
        }
    }
}

// Each row's columns from the two edge values' ranges.
void SpanFace(const TRasterTarget& target, const TFaceShape& face, const TPlacedFace& at,
              std::int64_t firstRow, std::int64_t lastRow, std::uint32_t pixel,
              std::uint64_t owner) {
    const std::int64_t w = target.Width;
    for (std::int64_t row = firstRow; row <= lastRow; ++row) {
        const std::int64_t ry = at.Ry(row);
        std::int64_t first = 0, last = w - 1;
        Narrow(at.EdgeU(face, 0, ry), face.StepU, face.D - 1, w, first, last);
        Narrow(at.EdgeV(face, 0, ry), face.StepV, face.D - 1, w, first, last);
        if (first > last) {
            continue;
        }
        const float rowDepth = at.RowDepth(face, ry);
        const std::size_t base = std::size_t(row) * std::size_t(w);
        for (std::int64_t c = first; c <= last; ++c) {
            Plot(target, base + std::size_t(c), rowDepth + face.DepthX * float(c), pixel, owner);
        }
    }
}

} // namespace

// The quotient from the reciprocal is within half a unit of the true one where it matters
// (|m| < 2^63, j >= SubPixels, the quotient near [low, high], |low|, |high| < 2^31), so its floor
// is off by one at most, and one exact test each way mends that.
std::int64_t FloorQuotient(std::int64_t m, std::int64_t j, double inverse, std::int64_t low,
                           std::int64_t high) {
    const double estimate = std::clamp(double(m) * inverse, double(low - 1), double(high + 1));
    std::int64_t q = std::int64_t(std::floor(estimate));
    q -= j * q > m ? 1 : 0;
    q += j * (q + 1) <= m ? 1 : 0;
    return std::clamp(q, low, high);
}

TFaceShape MakeFaceShape(const THalfStep (&half)[3], int axis, bool high) {
    const THalfStep& h = half[axis];
    const THalfStep& u = half[(axis + 1) % 3];
    const THalfStep& v = half[(axis + 2) % 3];
    TFaceShape f;
    const std::int64_t side = high ? 1 : -1;
    f.OffsetX = side * h.X - u.X - v.X;
    f.OffsetY = side * h.Y - u.Y - v.Y;
    f.OffsetDepth = float(side) * h.Depth - u.Depth - v.Depth;
    f.Ux = 2 * u.X;
    f.Uy = 2 * u.Y;
    f.Vx = 2 * v.X;
    f.Vy = 2 * v.Y;
    float ud = 2 * u.Depth, vd = 2 * v.Depth;
    f.D = f.Ux * f.Vy - f.Uy * f.Vx;
    if (f.D < 0) {
        std::swap(f.Ux, f.Vx);
        std::swap(f.Uy, f.Vy);
        std::swap(ud, vd);
        f.D = -f.D;
    }
    if (f.D == 0) {
        return f; // edge on: nothing to fill
    }
    f.Drawn = true;
    f.Top = std::min({std::int64_t{0}, f.Uy, f.Vy, f.Uy + f.Vy});
    f.Bottom = std::max({std::int64_t{0}, f.Uy, f.Vy, f.Uy + f.Vy});
    f.Left = std::min({std::int64_t{0}, f.Ux, f.Vx, f.Ux + f.Vx});
    f.Right = std::max({std::int64_t{0}, f.Ux, f.Vx, f.Ux + f.Vx});
    f.Scanned = f.Right - f.Left <= ScannedColumns * SubPixels;
    f.Threshold[0] = ThresholdFor(f.Ux, f.Uy);   // Q to Q + U
    f.Threshold[1] = ThresholdFor(f.Vx, f.Vy);   // Q + U to Q + U + V
    f.Threshold[2] = ThresholdFor(-f.Ux, -f.Uy); // Q + U + V to Q + V
    f.Threshold[3] = ThresholdFor(-f.Vx, -f.Vy); // Q + V to Q
    f.StepU = StepOf(-f.Uy * SubPixels);
    f.StepV = StepOf(f.Vy * SubPixels);
    // depth = dQ + alpha ud + beta vd, with alpha = cross(r, V) / D, beta = cross(U, r) / D.
    const double p = double(SubPixels), d = double(f.D) / (p * p);
    const double ux = f.Ux / p, uy = f.Uy / p, vx = f.Vx / p, vy = f.Vy / p;
    f.DepthX = float((vy * ud - uy * vd) / d);
    f.DepthY = float((ux * vd - vx * ud) / d);
    return f;
}

void FillFace(const TRasterTarget& target, const TFaceShape& face, std::int64_t x, std::int64_t y,
              float depth, std::uint32_t pixel, std::uint64_t owner) {
    const TPlacedFace at(target, face, x, y, depth);
    const std::int64_t firstRow =
        std::max<std::int64_t>(target.TopRow(), CeilPixels(at.Qy + face.Top - at.Y0));
    const std::int64_t lastRow =
        std::min<std::int64_t>(target.BottomRow(), FloorPixels(at.Qy + face.Bottom - at.Y0));
    if (firstRow > lastRow) {
        return;
    }
    if (face.Scanned) {
        ScanFace(target, face, at, firstRow, lastRow, pixel, owner);
    } else {
        SpanFace(target, face, at, firstRow, lastRow, pixel, owner);
    }
}

void FillPoint(const TRasterTarget& target, const TFaceShape* faces, unsigned bits,
               std::int64_t reachX, std::int64_t reachY, std::int64_t x, std::int64_t y,
               float depth, std::uint32_t pixel, std::uint64_t owner) {
    // The one column and row whose centres may lie within the voxel's reach.
    const std::int64_t x0 = (1 - std::int64_t(target.Width)) * (SubPixels / 2);
    const std::int64_t y0 = (1 - std::int64_t(target.Height)) * (SubPixels / 2);
    const std::int64_t column = CeilPixels(x - reachX - x0);
    const std::int64_t row = CeilPixels(y - reachY - y0);
    if (column < 0 || column >= target.Width || row < target.TopRow() || row > target.BottomRow() ||
        x0 + column * SubPixels > x + reachX || y0 + row * SubPixels > y + reachY) {
        return;
    }
    const std::size_t at = std::size_t(row) * std::size_t(target.Width) + std::size_t(column);
    for (; bits != 0; bits &= bits - 1) {
        const TFaceShape& face = faces[std::countr_zero(bits)];
        const TPlacedFace placed(target, face, x, y, depth);
        const std::int64_t ry = placed.Ry(row);
        const std::uint64_t span = std::uint64_t(face.D - 1);
        if (std::uint64_t(placed.EdgeU(face, column, ry)) <= span &&
            std::uint64_t(placed.EdgeV(face, column, ry)) <= span) {
            Plot(target, at, placed.RowDepth(face, ry) + face.DepthX * float(column), pixel, owner);
        }
    }
}

TPixelBox CentresWithin(const TRasterTarget& target, std::int64_t x, std::int64_t y,
                        std::int64_t reachX, std::int64_t reachY) {
    const std::int64_t x0 = (1 - std::int64_t(target.Width)) * (SubPixels / 2);
    const std::int64_t y0 = (1 - std::int64_t(target.Height)) * (SubPixels / 2);
    TPixelBox box;
    box.FirstColumn = std::max<std::int64_t>(0, CeilPixels(x - reachX - x0));
    box.LastColumn = std::min<std::int64_t>(target.Width - 1, FloorPixels(x + reachX - x0));
    box.FirstRow = std::max<std::int64_t>(target.TopRow(), CeilPixels(y - reachY - y0));
    box.LastRow = std::min<std::int64_t>(target.BottomRow(), FloorPixels(y + reachY - y0));
    return box;
}

TDrawnTiles::TDrawnTiles(const TRasterTarget& target)
    : Columns((std::int64_t(target.Width) + 7) >> TileBits),
      Full(std::size_t(Columns * ((std::int64_t(target.Height) + 7) >> TileBits)), 1) {
    constexpr float Empty = -std::numeric_limits<float>::infinity();
    for (std::int64_t row = target.TopRow(); row <= target.BottomRow(); ++row) {
        const float* depth = target.Depth + std::size_t(row) * std::size_t(target.Width);
        std::uint8_t* tiles = Full.data() + std::size_t((row >> TileBits) * Columns);
        for (std::int64_t c = 0; c < target.Width; ++c) {
            tiles[c >> TileBits] &= depth[c] != Empty ? 1 : 0;
        }
    }
}

bool TDrawnTiles::Cover(const TPixelBox& box) const {
    for (std::int64_t r = box.FirstRow >> TileBits; r <= box.LastRow >> TileBits; ++r) {
        for (std::int64_t c = box.FirstColumn >> TileBits; c <= box.LastColumn >> TileBits; ++c) {
            if (!Full[std::size_t(r * Columns + c)]) {
                return false;
            }
        }
    }
    return true;
}

} // namespace quolm::detail
