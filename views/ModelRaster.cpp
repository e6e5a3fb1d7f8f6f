#include "views/ModelRaster.h"

#include <algorithm>
#include <utility>

namespace quolm::detail {

namespace {

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { // b > 0
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { // b > 0
    return -FloorDiv(-a, b);
}

// An edge owns the pixel centres on it when it runs right, or straight down: of two faces
// that share an edge (and run along it in opposite directions) exactly one does.
std::int64_t ThresholdFor(std::int64_t dx, std::int64_t dy) {
    return dx > 0 || (dx == 0 && dy > 0) ? 0 : 1;
}

// Narrows [first, last] to the columns c with a + k c >= t.
void Constrain(std::int64_t a, std::int64_t k, std::int64_t t, std::int64_t& first,
               std::int64_t& last) {
    if (k > 0) {
        first = std::max(first, CeilDiv(t - a, k));
    } else if (k < 0) {
        last = std::min(last, FloorDiv(a - t, -k));
    } else if (a < t) {
        last = first - 1;
    }
}

} // namespace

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
    f.Threshold[0] = ThresholdFor(f.Ux, f.Uy);   // Q to Q + U
    f.Threshold[1] = ThresholdFor(f.Vx, f.Vy);   // Q + U to Q + U + V
    f.Threshold[2] = ThresholdFor(-f.Ux, -f.Uy); // Q + U + V to Q + V
    f.Threshold[3] = ThresholdFor(-f.Vx, -f.Vy); // Q + V to Q
    // depth = dQ + alpha ud + beta vd, with alpha = cross(r, V) / D, beta = cross(U, r) / D.
    const double p = double(SubPixels), d = double(f.D) / (p * p);
    const double ux = f.Ux / p, uy = f.Uy / p, vx = f.Vx / p, vy = f.Vy / p;
    f.DepthX = float((vy * ud - uy * vd) / d);
    f.DepthY = float((ux * vd - vx * ud) / d);
    return f;
}

void FillFace(const TRasterTarget& target, const TFaceShape& face, std::int64_t x, std::int64_t y,
              float depth, std::uint32_t pixel, std::uint64_t owner) {
    const std::int64_t qx = x + face.OffsetX, qy = y + face.OffsetY;
    const float qd = depth + face.OffsetDepth;
    const std::int64_t w = target.Width, h = target.Height;
    // The centre of pixel (c, r) lies at ((2c + 1 - w) S / 2, (2r + 1 - h) S / 2).
    const std::int64_t x0 = (1 - w) * (SubPixels / 2), y0 = (1 - h) * (SubPixels / 2);
    const std::int64_t firstRow = std::max<std::int64_t>(0, CeilDiv(qy + face.Top - y0, SubPixels));
    const std::int64_t lastRow =
        std::min<std::int64_t>(h - 1, FloorDiv(qy + face.Bottom - y0, SubPixels));
    if (firstRow > lastRow) {
        return;
    }
    // The four edge values at column 0 and their steps per column: cross(U, r), D minus
    // cross(r, V), D minus cross(U, r), cross(r, V), r the centre minus Q.
    const std::int64_t rx0 = x0 - qx;
    const std::int64_t k1 = -face.Uy * SubPixels, k4 = face.Vy * SubPixels;
    const double p = double(SubPixels);
    const float depthAtColumn0 = qd + face.DepthX * float(double(rx0) / p);
    for (std::int64_t row = firstRow; row <= lastRow; ++row) {
        const std::int64_t ry = y0 + row * SubPixels - qy;
        const std::int64_t a1 = face.Ux * ry - face.Uy * rx0;
        const std::int64_t a4 = rx0 * face.Vy - ry * face.Vx;
        std::int64_t first = 0, last = w - 1;
        Constrain(a1, k1, face.Threshold[0], first, last);
        Constrain(face.D - a4, -k4, face.Threshold[1], first, last);
        Constrain(face.D - a1, -k1, face.Threshold[2], first, last);
        Constrain(a4, k4, face.Threshold[3], first, last);
        if (first > last) {
            continue;
        }
        const float rowDepth = depthAtColumn0 + face.DepthY * float(double(ry) / p);
        const std::size_t base = std::size_t(row) * std::size_t(w);
        for (std::int64_t c = first; c <= last; ++c) {
            const float d = rowDepth + face.DepthX * float(c);
            const std::size_t at = base + std::size_t(c);
            if (d > target.Depth[at]) {
                target.Depth[at] = d;
                target.Pixels[at] = pixel;
                if (target.Owners) {
                    target.Owners[at] = owner;
                }
            }
        }
    }
}

} // namespace quolm::detail
