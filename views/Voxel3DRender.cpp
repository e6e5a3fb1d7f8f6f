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

// A dot's centre travels through the depth order packed with its colour or normal: 24 bits,
// biased, 0 for a dot that misses the picture. Centres of dots that touch a picture of at most
// MaxSide pixels with a radius of at most MaxRadius always fit.
constexpr long long MaxSide = 1 << 20, MaxRadius = 1 << 22, Bias = 1 << 23;

std::uint32_t Pack(long long centre, long long r, int side, std::uint8_t low) {
    if (centre + r < 0 || centre - r >= side) {
        return 0;
    }
    return (std::uint32_t(centre + Bias) << 8) | low;
}

long long Unpack(std::uint32_t packed) {
    return (long long)(packed >> 8) - Bias;
}

// Sets the pixels of the square of radius r around (x, y) that lie on the bitmap.
void FillSquare(TCanvas& bitmap, long long x, long long y, long long r, std::uint32_t pixel) {
    const long long left = std::max(x - r, 0LL),
                    right = std::min(x + r, (long long)bitmap.Width() - 1);
    const long long top = std::max(y - r, 0LL),
                    bottom = std::min(y + r, (long long)bitmap.Height() - 1);
    std::uint32_t* pixels = bitmap.Pixels();
    const std::size_t stride = std::size_t(bitmap.Width());
    for (long long row = top; row <= bottom; ++row) {
        std::fill(pixels + std::size_t(row) * stride + std::size_t(left),
                  pixels + std::size_t(row) * stride + std::size_t(right) + 1, pixel);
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
    if (width > MaxSide || height > MaxSide) {
        return false; // far more memory than any picture can have
    }
    // A dot of DotSize > 0 is the square of radius r, otherwise the single pixel: radius 0.
    const long long r = DotSize > 0 ? std::min(RoundToPixel(DotSize / 2), MaxRadius) : 0;
    const long long centreX = std::max(width, 0) / 2, centreY = std::max(height, 0) / 2;
    TCanvas bitmap;
    TDepthHeap heap;
    try {
        bitmap.SetSize(width, height);
        std::vector<TDepthEntry> entries(Points.size() + 1);
        for (std::size_t i = 0; i < Points.size(); ++i) {
            const TVoxel3DPoint& p = Points[i];
            const std::uint32_t x =
                Pack(RoundToPixel(p.X) + centreX, r, bitmap.Width(), std::uint8_t(p.Colour));
            const std::uint32_t y = Pack(RoundToPixel(p.Y) + centreY, r, bitmap.Height(), p.Normal);
            entries[i + 1] = {p.Z, x && y ? x : 0, y};
        }
        heap.Build(std::move(entries));
    } catch (const std::bad_alloc&) {
        return false;
    }
    width = bitmap.Width();
    height = bitmap.Height();
    bitmap.Rectangle(-1, -1, width, height, Preview3DBackground, Preview3DBackground);
    bitmap.Line(width / 2, 0, width / 2, height, Preview3DAxisColour);
    bitmap.Line(0, height / 2, width, height / 2, Preview3DAxisColour);

    std::array<std::uint32_t, 256> plain;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        plain[i] = PixelFromColor(Palette3D[i]);
    }
    const std::array<float, 256> factors = Lit ? ShadeFactors() : std::array<float, 256>{};
    while (!heap.Empty()) {
        const TDepthEntry dot = heap.Pop();
        if (dot.A == 0) {
            continue; // off the picture
        }
        const std::uint8_t colour = std::uint8_t(dot.A), normal = std::uint8_t(dot.B);
        const std::uint32_t pixel =
            Lit ? ShadedPixel(Palette3D[colour], factors[normal]) : plain[colour];
        FillSquare(bitmap, Unpack(dot.A), Unpack(dot.B), r, pixel);
    }
    canvas.DrawBitmap(0, 0, bitmap);
    return true;
}

} // namespace quolm
