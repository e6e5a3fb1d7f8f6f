/*
 * Paints voxel models without a depth buffer and finds the section under a point. DepthOrder sorts
 * the sections back to front by DepthKey, and WalkSection visits the voxels of one section in the
 * same sense. DrawPosedModel and SectionAtLogical share both, so picking uses the same positions
 * as drawing, but takes the sections in reverse. CanPose has to hold before PosedMatrix or
 * DepthOrder is used, because they read the animation unchecked.
 */
#include "animation/PosedDrawing.h"

#include "animation/SquarePainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace quolm {
namespace {

using detail::TSquarePainter;

// Fixed-point values are carried in 64 bits so that hostile matrices cannot overflow the
// additions; a section whose start or steps lie beyond this many units is not drawn (it lies
// far outside any picture).
constexpr double FixedLimit = double(std::int64_t{1} << 40);

// Converts to 16.16: 1.5 becomes 98304. The limit applies to the scaled value, so it corresponds
// to 2^24 whole units. On failure `fixed` is left unset and the caller must give up the section.
bool ToFixed(float value, std::int64_t& fixed) {
    const double scaled = double(value) * 65536.0;
    if (!(std::fabs(scaled) < FixedLimit)) { // also false for NaN
        return false;
    }
    fixed = std::int64_t(scaled); // truncates toward zero
    return true;
}

// Logical positions of a walk: X from view x, Y from view -z, both 16.16.
struct TFixedPoint {
    std::int64_t X = 0, Y = 0;
    TFixedPoint& operator+=(TFixedPoint o) {
        X += o.X;
        Y += o.Y;
        return *this;
    }
};

TFixedPoint Times(TFixedPoint p, int k) {
    return {p.X * k, p.Y * k};
}

bool FixedOf(float x, float minusZ, TFixedPoint& p) {
    return ToFixed(x, p.X) && ToFixed(minusZ, p.Y);
}

// Visits every voxel of the section back to front with its logical square's top-left corner;
// visit(X, Y, colour) returns true to stop the walk. Returns true when stopped.
template <class Visit> bool WalkSection(const TPosedSection& s, const TMatrix& v, Visit visit) {
    if (s.Colours.empty()) {
        return false;
    }
    const TVec3 o = ApplyScaled(v, {s.MinBounds[0], s.MinBounds[1], s.MinBounds[2]}, s.Scale);
    TFixedPoint origin, step[3];
    bool down[3];
    if (!FixedOf(o.x, -o.z, origin)) {
        return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float length = s.StepLength(j);
        // One cell along axis j moves the position by column j of the matrix times the cell's
        // length. Depth (row 1) is not tracked per voxel; its sign only sets the direction of the
        // walk.
        if (!FixedOf(At(v, 0, j) * length, -(At(v, 2, j) * length), step[j])) {
            return false;
        }
        // Larger view y is nearer. If y falls along an axis, its high indices are the far ones and
        // have to be visited first.
        down[j] = At(v, 1, j) < 0;
    }
    const int xs = s.Size[0], ys = s.Size[1];
    for (int yi = 0; yi < ys; ++yi) {
        const int y = down[1] ? ys - 1 - yi : yi;
        for (int xi = 0; xi < xs; ++xi) {
            const int x = down[0] ? xs - 1 - xi : xi;
            const std::size_t c = std::size_t(y) * std::size_t(xs) + std::size_t(x);
            // The runs of a column lie between its start and the start of the next, so ColumnStart
            // needs one entry more than there are columns.
            const std::uint32_t first = s.ColumnStart[c], last = s.ColumnStart[c + 1];
            if (first == last) {
                continue;
            }
            TFixedPoint column = origin;
            // On an axis walked downwards the back corner of a cell is its upper end, hence the
            // extra step: in a section of size 4 the walk starts at x = 3 with the corner at 4
            // steps.
            column += Times(step[0], x + (down[0] ? 1 : 0));
            column += Times(step[1], y + (down[1] ? 1 : 0));
            for (std::uint32_t k = 0; k < last - first; ++k) {
                const TSpanRun& run = s.Runs[down[2] ? last - 1 - k : first + k];
                const std::uint8_t* colours = s.Colours.data() + run.FirstColour;
                if (down[2]) {
                    TFixedPoint p = column;
                    // Starts at the upper end of the run. With ZStart 2 and Count 3, voxels 4, 3
                    // and 2 get their corners at 5, 4 and 3 steps.
                    p += Times(step[2], run.ZStart + run.Count);
                    for (int n = run.Count - 1; n >= 0; --n) {
                        // The shift rounds down for negative positions too, -0.5 to -1, so squares
                        // stay evenly spaced across the origin.
                        if (visit(p.X >> 16, p.Y >> 16, colours[n])) {
                            return true;
                        }
                        p.X -= step[2].X;
                        p.Y -= step[2].Y;
                    }
                } else {
                    TFixedPoint p = column;
                    p += Times(step[2], run.ZStart);
                    for (int n = 0; n < run.Count; ++n) {
                        if (visit(p.X >> 16, p.Y >> 16, colours[n])) {
                            return true;
                        }
                        p += step[2];
                    }
                }
            }
        }
    }
    return false;
}

std::array<std::uint32_t, 256> Pixels(const TRgbPalette& palette) {
    std::array<std::uint32_t, 256> pixels;
    for (int i = 0; i < 256; ++i) {
        pixels[i] = PixelFromColor(RGB(palette[i].R, palette[i].G, palette[i].B));
    }
    return pixels;
}

} // namespace

bool THvaScene::CanPose() const {
    // The last condition lets one index i serve for both the model's sections and the animation's.
    return Model && Animation && !Model->Sections.empty() && Animation->FrameCount() > 0 &&
           Animation->SectionCount() >= Model->Sections.size();
}

std::uint32_t THvaScene::PoseFrame() const {
    const std::uint32_t frames = Animation ? Animation->FrameCount() : 0;
    return frames ? CurrentFrame % frames : 0;
}

int TLogicalMapping::Scaled(int logical) const {
    const std::int64_t n = std::int64_t(logical) * Pixels, d = std::max(Units, 1);
    // Rounds the magnitude and restores the sign afterwards, because integer division truncates
    // toward zero. With Pixels 1 and Units 2, logical 1 gives (2 + 2) / 4 = 1 and logical -1 gives
    // -1. The product is formed in 64 bits.
    return int(n >= 0 ? (2 * n + d) / (2 * d) : -((-2 * n + d) / (2 * d)));
}

TLogicalMapping PictureMapping(int zoom) {
    // The clamp prevents division by zero and keeps at least one unit in the window. Zoom 3 shows
    // 512 / 3 = 170 units.
    return {256, 256, 512, 512 / std::clamp(zoom, 1, 512)};
}

TMatrix PosedMatrix(const THvaScene& scene, const TMatrix& orientation, std::size_t i) {
    return Multiply(orientation, scene.Animation->Transform(scene.PoseFrame(), i));
}

float DepthKey(const TPosedSection& s, const TMatrix& posed) {
    TVec3 corner;
    float* c = &corner.x;
    for (int j = 0; j < 3; ++j) {
        // View y is linear in each coordinate, so choosing the bound by the sign for each axis
        // finds the foremost of the eight corners without trying them all.
        c[j] = At(posed, 1, j) < 0 ? s.MinBounds[j] : s.MaxBounds[j];
    }
    return ApplyScaled(posed, corner, s.Scale).y;
}

std::vector<std::size_t> DepthOrder(const THvaScene& scene, const TMatrix& orientation) {
    const std::size_t n = scene.SectionCount();
    std::vector<float> keys(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float key = DepthKey(scene.Model->Sections[i], PosedMatrix(scene, orientation, i));
        // A section posed by a broken matrix goes to the back rather than break the ordering.
        keys[i] = std::isnan(key) ? -INFINITY : key;
    }
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // NaN keys would break the strict ordering that the sort requires. Being stable, it keeps
    // equal keys in index order, so overlapping sections do not swap between redraws.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    return order;
}

void DrawPosedModel(TCanvas& canvas, const TLogicalMapping& mapping, const THvaScene& scene,
                    const TMatrix& orientation) {
    if (!scene.CanPose() || !scene.Palette || canvas.Width() == 0 || canvas.Height() == 0) {
        return;
    }
    TSquarePainter painter(canvas, mapping);
    const auto plain = Pixels(*scene.Palette);
    // Both tables are built once per call, so each voxel costs only a lookup.
    const auto highlight = Pixels(scene.Highlight ? *scene.Highlight : *scene.Palette);
    for (std::size_t i : DepthOrder(scene, orientation)) {
        if (scene.IsHidden(i)) {
            continue;
        }
        const auto& colours = scene.IsSelected(i) ? highlight : plain;
        WalkSection(scene.Model->Sections[i], PosedMatrix(scene, orientation, i),
                    [&](std::int64_t x, std::int64_t y, std::uint8_t colour) {
                        painter.Square(x, y, colours[colour]);
                        return false;
                    });
        painter.Flush();
    }
}

int SectionAtLogical(const THvaScene& scene, const TMatrix& orientation, int ux, int uy) {
    if (!scene.CanPose()) {
        return -1;
    }
    const std::vector<std::size_t> order = DepthOrder(scene, orientation);
    // Front to back, so the first section hit is the one drawn last at that point. Within a
    // section any voxel will do, and the walk stops at the first match.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (scene.IsHidden(*it)) {
            continue;
        }
        const bool hit =
            WalkSection(scene.Model->Sections[*it], PosedMatrix(scene, orientation, *it),
                        [&](std::int64_t x, std::int64_t y, std::uint8_t) {
                            // Tests the 2 x 2 square of the voxel: the point (10, 5) hits a voxel
                            // at (9, 4) as well as one at (10, 5).
                            return (ux == x || ux == x + 1) && (uy == y || uy == y + 1);
                        });
        if (hit) {
            return int(*it);
        }
    }
    return -1;
}

} // namespace quolm
