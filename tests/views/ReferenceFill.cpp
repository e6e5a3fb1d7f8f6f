#include "tests/views/ReferenceFill.h"

#include <algorithm>

namespace quolm::test {

namespace {

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { // b > 0
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { // b > 0
    return -FloorDiv(-a, b);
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

void ReferenceFillFace(const detail::TRasterTarget& target, const detail::TFaceShape& face,
                       std::int64_t x, std::int64_t y, float depth, std::uint32_t pixel,
                       std::uint64_t owner) {
    const std::int64_t qx = x + face.OffsetX, qy = y + face.OffsetY;
    const float qd = depth + face.OffsetDepth;
    const std::int64_t w = target.Width, h = target.Height;
    // The centre of pixel (c, r) lies at ((2c + 1 - w) S / 2, (2r + 1 - h) S / 2).
    const std::int64_t x0 = (1 - w) * (detail::SubPixels / 2),
                       y0 = (1 - h) * (detail::SubPixels / 2);
    const std::int64_t firstRow =
        std::max<std::int64_t>(0, CeilDiv(qy + face.Top - y0, detail::SubPixels));
    const std::int64_t lastRow =
        std::min<std::int64_t>(h - 1, FloorDiv(qy + face.Bottom - y0, detail::SubPixels));
    if (firstRow > lastRow) {
        return;
    }
    // The four edge values at column 0 and their steps per column: cross(U, r), D minus
    // cross(r, V), D minus cross(U, r), cross(r, V), r the centre minus Q.
    const std::int64_t rx0 = x0 - qx;
    const std::int64_t k1 = -face.Uy * detail::SubPixels, k4 = face.Vy * detail::SubPixels;
    const double p = double(detail::SubPixels);
    const float depthAtColumn0 = qd + face.DepthX * float(double(rx0) / p);
    for (std::int64_t row = firstRow; row <= lastRow; ++row) {
        const std::int64_t ry = y0 + row * detail::SubPixels - qy;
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

} // namespace quolm::test
