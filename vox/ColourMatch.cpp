/*
 * Stands in entries of one palette for colours that come from elsewhere. The constructor converts
 * all 256 entries to L*a*b* once, so a lookup has just its own colour to convert. Match compares
 * plain RGB first and runs the distance search only when no entry is equal, while
 * NearestToEntryZero starts that search from entry 0's stored value.
 */
#include "vox/ColourMatch.h"

#include <cmath>
#include <limits>

namespace quolm {

namespace {

double Linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Both branches give 6/29 at t = 216/24389, so the curve has no jump there; the straight part
// avoids the cube root's endless steepness at 0.
double LabF(double t) {
    constexpr double e = 216.0 / 24389.0, k = 24389.0 / 27.0;
    return t > e ? std::cbrt(t) : (k * t + 16.0) / 116.0;
}

} // namespace

// sRGB to XYZ under D65, then to L*a*b* with the D65 white.
TColourMatcher::TLab TColourMatcher::ToLab(TRgb colour) {
    const double r = Linear(colour.R), g = Linear(colour.G), b = Linear(colour.B);
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = LabF(x), fy = LabF(y), fz = LabF(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

TColourMatcher::TColourMatcher(const TRgbPalette& palette) : Palette(palette) {
    for (std::size_t i = 0; i < 256; ++i) {
        Labs[i] = ToLab(palette[i]);
    }
}

int TColourMatcher::Nearest(const TLab& lab) const {
    int best = 1;
    double bestDistance = std::numeric_limits<double>::infinity();
    // Entry 0 is left out, so a nearest match can't turn a voxel into an empty cell.
    for (int i = 1; i < 256; ++i) {
        const TLab& e = Labs[std::size_t(i)];
        const double d = (e.L - lab.L) * (e.L - lab.L) + (e.A - lab.A) * (e.A - lab.A) +
                         (e.B - lab.B) * (e.B - lab.B);
        // Squared distances order the entries as true ones would; the strict comparison keeps the
        // lowest of equal entries.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

int TColourMatcher::Match(TRgb colour, int preferred) const {
    if (preferred >= 0 && preferred < 256 && Palette[std::size_t(preferred)] == colour) {
        return preferred;
    }
    for (int i = 1; i < 256; ++i) {
        if (Palette[std::size_t(i)] == colour) {
            return i;
        }
    }
    if (Palette[0] == colour) {
        return 0;
    }
    return Nearest(ToLab(colour));
}

int TColourMatcher::NearestToEntryZero() const {
    return Nearest(Labs[0]);
}

} // namespace quolm
