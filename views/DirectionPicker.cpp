/*
 * Converts between the normals of a table and the pixels of a box that shows them on a sphere.
 * PointOf goes from a normal to a pixel through ToScreen, and PickAt goes from a pixel to a
 * direction through FromScreen. Both use the same axes, centre and radius, so a change to one
 * mapping must be matched in the other. Paint places its dots and its arrow with PointOf.
 */
#include "views/DirectionPicker.h"

#include <algorithm>
#include <cmath>

namespace quolm {

namespace {

constexpr int Margin = 4;
constexpr TColor OutlineColour = RGB(64, 64, 72);
constexpr TColor ArrowColour = RGB(0, 0, 0);
constexpr TColor BehindColour = RGB(150, 150, 160);
// The sphere's own colour, and the light: from the upper left, in front.
constexpr double Base[3] = {178, 190, 212};
constexpr double Light[3] = {-0.45, 0.55, 0.70};

// The brightest intensity Paint passes is 0.45 + 0.6 = 1.05: blue becomes 212 * 1.05 = 222.6,
// stored as 222.
TColor Scaled(double intensity) {
    auto c = [&](double v) { return std::uint8_t(std::clamp(v * intensity, 0.0, 255.0)); };
    return RGB(c(Base[0]), c(Base[1]), c(Base[2]));
}

} // namespace

// Drops an incomplete last triple, so 8 floats keep 6, or two normals; Vector can then read three
// values for each index below NormalCount.
void TDirectionPicker::SetTable(std::span<const float> xyz) {
    Table.assign(xyz.begin(), xyz.end() - std::ptrdiff_t(xyz.size() % 3));
}

void TDirectionPicker::SetBox(int width, int height) {
    Cx = width / 2.0;
    Cy = height / 2.0;
    // A shorter side of 8 pixels or less gives radius 0, which PickAt and Paint test for before
    // they divide by R.
    R = std::max(0.0, std::min(width, height) / 2.0 - Margin);
}

TPickerPoint TDirectionPicker::PointOf(int k) const {
    if (k < 0 || k >= NormalCount()) {
        return {};
    }
    const TScreenVector s = ToScreen(Axes, Vector(k));
    // Canvas rows count downwards, hence the minus. A normal exactly on the outline, depth 0,
    // counts as facing.
    return {Cx + s.X * R, Cy - s.Y * R, s.Depth >= 0};
}

int TDirectionPicker::PickAt(int px, int py) const {
    if (Table.empty() || R <= 0) {
        return -1;
    }
    TScreenVector s{(px + 0.5 - Cx) / R, -(py + 0.5 - Cy) / R, 0};
    const double r2 = s.X * s.X + s.Y * s.Y;
    if (r2 > 1) {
        const double r = std::sqrt(r2);
        s.X /= r;
        s.Y /= r;
    } else {
        // The positive root is the near half of the sphere; beyond the outline the depth stays 0.
        s.Depth = std::sqrt(1 - r2);
    }
    const std::array<double, 3> d = FromScreen(Axes, s);
    int best = -1;
    double bestDot = 0;
    for (int k = 0; k < NormalCount(); ++k) {
        const std::array<double, 3> n = Vector(k);
        const double dot = n[0] * d[0] + n[1] * d[1] + n[2] * d[2];
        // For normals of equal length the largest dot product means the smallest angle. The first
        // normal is taken even when its product is negative, and the strict comparison keeps the
        // lowest index on a tie.
        if (best < 0 || dot > bestDot) {
            best = k;
            bestDot = dot;
        }
    }
    return best;
}

void TDirectionPicker::Paint(TCanvas& canvas, const TColourTable& colours, int active) const {
    canvas.FillRect(0, 0, canvas.Width(), canvas.Height(), ButtonFaceColour);
    if (R <= 0) {
        return;
    }
    // Light is not quite of unit length, so dividing by this makes lit a true cosine.
    const double length =
        std::sqrt(Light[0] * Light[0] + Light[1] * Light[1] + Light[2] * Light[2]);
    for (int py = int(Cy - R) - 1; py <= int(Cy + R) + 1; ++py) {
        for (int px = int(Cx - R) - 1; px <= int(Cx + R) + 1; ++px) {
            const double x = (px + 0.5 - Cx) / R, y = -(py + 0.5 - Cy) / R, r2 = x * x + y * y;
            if (r2 > 1) {
                continue;
            }
            const double z = std::sqrt(1 - r2);
            const double lit = (x * Light[0] + y * Light[1] + z * Light[2]) / length;
            // The outline: the outermost ring of pixels.
            canvas.SetPixel(px, py,
                            r2 > (1 - 1.6 / R) * (1 - 1.6 / R)
                                ? OutlineColour
                                : Scaled(0.45 + 0.6 * std::max(0.0, lit)));
        }
    }
    // Behind first, then in front, so the dots that can be clicked stay on top.
    const int dot = NormalCount() > 100 ? 1 : 2;
    for (const bool facing : {false, true}) {
        for (int k = 0; k < NormalCount(); ++k) {
            const TPickerPoint p = PointOf(k);
            if (p.Facing != facing) {
                continue;
            }
            const int x = int(std::floor(p.X)), y = int(std::floor(p.Y));
            if (!facing) {
                canvas.SetPixel(x, y, BehindColour);
                continue;
            }
            // The last colour entry is 258 + 255 = 513, so higher normals share it.
            canvas.Rectangle(x - dot, y - dot, x + dot + 1, y + dot + 1, OutlineColour,
                             colours[ColourNormalsBase + std::min(k, 255)]);
        }
    }
    if (active < 0 || active >= NormalCount()) {
        return;
    }
    const TPickerPoint tip = PointOf(active);
    // Under 4 pixels the normal points almost straight along the line of sight, too short for a
    // shaft.
    const double reach = std::hypot(tip.X - Cx, tip.Y - Cy);
    // A normal behind the sphere: its arrow dashed.
    if (reach < 4) {
        PaintEndOnArrow(canvas, Cx, Cy, 9, tip.Facing, ArrowColour);
    } else {
        PaintArrow(canvas, Cx, Cy, tip.X, tip.Y, 8, ArrowColour, !tip.Facing);
    }
}

} // namespace quolm
