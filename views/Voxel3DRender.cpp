// Drawing the 3-D preview: background, axis lines, then the dots from back to front.

#include <algorithm>
#include <cmath>
#include <new>

#include "views/DepthHeap.h"
#include "views/Voxel3DView.h"

namespace quolm {

namespace {

// Rounds half to even, as the picture's coordinates are rounded; values far outside any
// picture (or not numbers) come out far outside it too.
long long RoundToPixel(double v) {
    constexpr double Far = 1e9;
    if (!(v > -Far)) {
        return -(long long)Far;
    }
    if (v > Far) {
        return (long long)Far;
    }
    return (long long)std::nearbyint(v);
}

std::uint32_t ShadedPixel(TColor colour, float factor) {
    auto channel = [factor](TColor c) {
        return std::min<TColor>(255, TColor(float(c & 0xFF) * factor + 0.5f));
    };
    return PixelFromColor(RGB(std::uint8_t(channel(colour)), std::uint8_t(channel(colour >> 8)),
                              std::uint8_t(channel(colour >> 16))));
}

// Sets the pixels of the square (left, top) .. (right, bottom), inclusive, that lie on the
// bitmap.
void FillSquare(TCanvas& bitmap, long long left, long long top, long long right, long long bottom,
                std::uint32_t pixel) {
    left = std::max(left, 0LL);
    top = std::max(top, 0LL);
    right = std::min(right, (long long)bitmap.Width() - 1);
    bottom = std::min(bottom, (long long)bitmap.Height() - 1);
    if (left > right) {
        return;
    }
    std::uint32_t* pixels = bitmap.Pixels();
    const std::size_t stride = std::size_t(bitmap.Width());
    for (long long y = top; y <= bottom; ++y) {
        std::fill(pixels + std::size_t(y) * stride + std::size_t(left),
                  pixels + std::size_t(y) * stride + std::size_t(right) + 1, pixel);
    }
}

} // namespace

std::array<double, 3> Preview3DLight() {
    const double k = 1.0 / std::sqrt(3.0);
    return {-k, -k, k};
}

std::array<float, 256> TVoxel3DView::ShadeFactors() const {
    std::array<float, 256> factors;
    factors.fill(1.0f);
    const std::array<double, 3> light = Preview3DLight();
    const std::size_t count = std::min<std::size_t>(NormalVectors.size() / 3, factors.size());
    for (std::size_t k = 0; k < count; ++k) {
        const float* n = NormalVectors.data() + 3 * k;
        double dot = 0;
        for (int row = 0; row < 3; ++row) {
            const double* m = Turned.data() + 3 * row;
            dot += (m[0] * n[0] + m[1] * n[1] + m[2] * n[2]) * light[std::size_t(row)];
        }
        factors[k] = float(Preview3DAmbient + Preview3DDiffuse * std::max(0.0, dot));
    }
    return factors;
}

bool TVoxel3DView::Render(TCanvas& canvas, int width, int height) const {
    TCanvas bitmap;
    TDepthHeap heap;
    try {
        bitmap.SetSize(width, height);
        heap.Build(Points);
    } catch (const std::bad_alloc&) {
        return false;
    }
    width = bitmap.Width();
    height = bitmap.Height();
    bitmap.Rectangle(-1, -1, width, height, Preview3DBackground, Preview3DBackground);
    bitmap.Line(width / 2, 0, width / 2, height, Preview3DAxisColour);
    bitmap.Line(0, height / 2, width, height / 2, Preview3DAxisColour);

    const long long r = DotSize > 0 ? RoundToPixel(DotSize / 2) : 0;
    const std::array<float, 256> factors = Lit ? ShadeFactors() : std::array<float, 256>{};
    const long long centreX = width / 2, centreY = height / 2;
    while (!heap.Empty()) {
        const TVoxel3DPoint& p = Points[heap.Pop()];
        const long long sx = RoundToPixel(p.X) + centreX, sy = RoundToPixel(p.Y) + centreY;
        const TColor colour = Palette3D[p.Colour & 0xFF];
        const std::uint32_t pixel =
            Lit ? ShadedPixel(colour, factors[p.Normal]) : PixelFromColor(colour);
        if (DotSize > 0) {
            FillSquare(bitmap, sx - r, sy - r, sx + r, sy + r, pixel);
        } else {
            FillSquare(bitmap, sx, sy, sx, sy, pixel);
        }
    }
    canvas.DrawBitmap(0, 0, bitmap);
    return true;
}

} // namespace quolm
