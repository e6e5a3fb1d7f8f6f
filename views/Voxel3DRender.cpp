// Drawing the 3-D preview: background, axis lines, then the dots from back to front.

#include <algorithm>
#include <cmath>
#include <cstddef>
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

// The largest picture side drawn, and the largest dot radius taken.
constexpr long long MaxSide = 1 << 20, MaxRadius = 1 << 22;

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

// The dots in the heap's order of the points' depths. What a dot needs is copied out of its
// point here, once for every render of the same points, so that a render reads the dots in the
// order it draws them, one after the other.
void TVoxel3DView::MakeDots() const {
    if (DotsMade) {
        return;
    }
    try {
        const std::vector<std::uint32_t> order = DepthOrder(
            {reinterpret_cast<const std::uint8_t*>(Points.data()) + offsetof(TVoxel3DPoint, Z),
             sizeof(TVoxel3DPoint), Points.size()});
        Dots.clear();
        Dots.reserve(order.size());
        for (const std::uint32_t i : order) {
            const TVoxel3DPoint& p = Points[i];
            // Far outside any picture stays far outside it.
            Dots.push_back({std::int32_t(RoundToPixel(p.X)), std::int32_t(RoundToPixel(p.Y)),
                            std::uint8_t(p.Colour), p.Normal});
        }
    } catch (const std::bad_alloc&) {
        std::vector<TDot>().swap(Dots);
        throw;
    }
    DotsMade = true;
}

bool TVoxel3DView::Render(TCanvas& canvas, int width, int height) const {
    if (width > MaxSide || height > MaxSide) {
        return false; // far more memory than any picture can have
    }
    // A dot of DotSize > 0 is the square of radius r, otherwise the single pixel: radius 0.
    const long long r = DotSize > 0 ? std::min(RoundToPixel(DotSize / 2), MaxRadius) : 0;
    const long long centreX = std::max(width, 0) / 2, centreY = std::max(height, 0) / 2;
    TCanvas bitmap;
    try {
        Settle();
        MakeDots();
        bitmap.SetSize(width, height);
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
    for (const TDot& dot : Dots) {
        const long long x = dot.X + centreX, y = dot.Y + centreY;
        if (x + r < 0 || x - r >= width || y + r < 0 || y - r >= height) {
            continue; // off the picture
        }
        const std::uint32_t pixel =
            Lit ? ShadedPixel(Palette3D[dot.Colour], factors[dot.Normal]) : plain[dot.Colour];
        FillSquare(bitmap, x, y, r, pixel);
    }
    canvas.DrawBitmap(0, 0, bitmap);
    return true;
}

} // namespace quolm
