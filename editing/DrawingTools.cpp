/*
 * Writes the shapes of the drawing tools into a section: single cells, rectangles, brush
 * footprints and filled regions. PlaneAxes turns the axis a slice lies across into the two axes
 * within it, and the rectangle, brush and fill all take their plane from it. Painting and
 * smoothing share one walk over the footprint and differ only in what they do at each cell. The
 * fill works on packed words in place, while the others go through SetVoxel.
 */
#include "editing/DrawingTools.h"

#include <algorithm>
#include <array>
#include <vector>

namespace quolm {

namespace {

// The two in-plane axes of a slice across `depthAxis`, in x, y, z order.
constexpr std::array<std::array<int, 2>, 3> PlaneAxes = {{{1, 2}, {0, 2}, {0, 1}}};

// A step along the first and second in-plane axes that PlaneAxes gives.
struct TOffset {
    int A, B;
};

// The order matters: each brush size uses the first cells of this list, as many as BrushCells
// says. Size 1 stops after the four direct neighbours, size 2 after the diagonals.
constexpr TOffset BrushOffsets[13] = {{0, 0},   {0, -1}, {0, 1},  {-1, 0}, {1, 0},
                                      {-1, -1}, {-1, 1}, {1, -1}, {1, 1},  {0, -2},
                                      {0, 2},   {-2, 0}, {2, 0}};
constexpr int BrushCells[4] = {1, 5, 9, 13};

} // namespace

void DrawVoxel(TVoxelSection& section, int x, int y, int z, TSpectrumMode spectrum, int colour,
               int normal) {
    TVoxelUnpacked v = section.GetVoxel(x, y, z);
    if (spectrum == ModeColours || !v.Used) {
        v.Colour = std::uint8_t(colour);
    }
    if (spectrum == ModeNormals || !v.Used) {
        v.Normal = std::uint8_t(normal);
    }
    // Set last, since both tests above need to know whether the cell was empty before.
    v.Used = 1;
    section.SetVoxel(x, y, z, v);
}

bool DrawRectangle(TVoxelSection& section, int x1, int y1, int z1, int x2, int y2, int z2,
                   const TVoxelUnpacked& value, bool filled) {
    // Corners that share two coordinates give a line: (1, 2, 5) to (4, 2, 5) is taken as a Z
    // slice, and as low and high Y are equal, every cell counts as border.
    int depthAxis;
    if (z1 == z2) {
        depthAxis = 2;
    } else if (y1 == y2) {
        depthAxis = 1;
    } else if (x1 == x2) {
        depthAxis = 0;
    } else {
        return false;
    }
    const int low[3] = {std::min(x1, x2), std::min(y1, y2), std::min(z1, z2)};
    const int high[3] = {std::max(x1, x2), std::max(y1, y2), std::max(z1, z2)};
    // Only the cells inside the section are visited; the border stays where the corners put it.
    int from[3], to[3];
    // A rectangle from x = -2 to 3 is visited from 0, but the border test still compares with -2,
    // so an outline gets no edge at x = 0.
    for (int axis = 0; axis < 3; ++axis) {
        from[axis] = std::max(low[axis], 0);
        to[axis] = std::min(high[axis], section.Size(axis) - 1);
    }
    const auto [a, b] = PlaneAxes[std::size_t(depthAxis)];
    int p[3];
    // Along the depth axis both corners are equal, so that loop runs once, or not at all when the
    // slice lies outside the section.
    for (p[0] = from[0]; p[0] <= to[0]; ++p[0]) {
        for (p[1] = from[1]; p[1] <= to[1]; ++p[1]) {
            for (p[2] = from[2]; p[2] <= to[2]; ++p[2]) {
                const bool border =
                    p[a] == low[a] || p[a] == high[a] || p[b] == low[b] || p[b] == high[b];
                if (filled || border) {
                    section.SetVoxel(p[0], p[1], p[2], value);
                }
            }
        }
    }
    return true;
}

namespace {

// Calls f(cell) for each cell of the brush's footprint, clamped into the section (so a cell at
// the edge may come more than once).
template <class F>
void ForEachBrushCell(const TVoxelSection& section, int x, int y, int z, int depthAxis,
                      int brushSize, F f) {
    // Values out of range take the nearest valid one: a brush size of 7 acts as 3.
    const auto [a, b] = PlaneAxes[std::size_t(std::clamp(depthAxis, 0, 2))];
    const int cells = BrushCells[std::clamp(brushSize, 0, 3)];
    for (int i = 0; i < cells; ++i) {
        int p[3] = {x, y, z};
        p[a] += BrushOffsets[i].A;
        p[b] += BrushOffsets[i].B;
        for (int axis = 0; axis < 3; ++axis) {
            // The inner max keeps the upper bound from falling below 0, which std::clamp does not
            // allow. With a plus at coordinate 0, the arm at -1 lands on 0 and the centre comes
            // twice.
            p[axis] = std::clamp(p[axis], 0, std::max(section.Size(axis) - 1, 0));
        }
        f(TCell{p[0], p[1], p[2]});
    }
}

} // namespace

void PaintBrush(TVoxelSection& section, int x, int y, int z, int depthAxis, int brushSize,
                const TVoxelUnpacked& value) {
    ForEachBrushCell(section, x, y, z, depthAxis, brushSize,
                     [&](const TCell& c) { section.SetVoxel(c.X, c.Y, c.Z, value); });
}

int SmoothBrush(TVoxelSection& section, int x, int y, int z, int depthAxis, int brushSize,
                const std::function<int(const TVoxelSection&, const TCell&)>& normalAt) {
    int changed = 0;
    ForEachBrushCell(section, x, y, z, depthAxis, brushSize, [&](const TCell& c) {
        TVoxelUnpacked v = section.GetVoxel(c.X, c.Y, c.Z);
        // normalAt is asked only about used cells. It gets the section as changed so far, so
        // normals already smoothed in this call can affect the later ones.
        const int normal = v.Used ? normalAt(section, c) : -1;
        // Any result outside 0..255 leaves the voxel alone, so the cast below loses nothing.
        if (normal >= 0 && normal <= 255 && normal != v.Normal) {
            v.Normal = std::uint8_t(normal);
            section.SetVoxel(c.X, c.Y, c.Z, v);
            ++changed;
        }
    });
    return changed;
}

void FloodFillSlice(TVoxelSection& section, int x, int y, int z, const TVoxelUnpacked& value,
                    int depthAxis) {
    const int a = PlaneAxes[std::size_t(std::clamp(depthAxis, 0, 2))][0];
    const int b = PlaneAxes[std::size_t(std::clamp(depthAxis, 0, 2))][1];
    // Read before the first write, because the start cell itself is overwritten.
    const std::uint8_t seed = section.GetVoxel(x, y, z).Colour;
    const TVoxelPacked packed = PackVoxel(value);
    const int sizeA = section.Size(a), sizeB = section.Size(b);
    int start[3] = {x, y, z};

    // Every cell of the region is written once and pushed once; the stack holds at most the
    // region's size.
    std::vector<std::uint8_t> reached(std::size_t(sizeA) * std::size_t(sizeB), 0);
    std::vector<std::pair<int, int>> pending;
    // The word at in-plane position (u, v); the depth coordinate stays that of the start cell.
    auto word = [&](int u, int v) -> TVoxelPacked& {
        int p[3] = {start[0], start[1], start[2]};
        p[a] = u;
        p[b] = v;
        return section.Word(p[0], p[1], p[2]);
    };
    auto visit = [&](int u, int v) {
        if (u < 0 || v < 0 || u >= sizeA || v >= sizeB) {
            return;
        }
        // One flag per cell of the slice, row by row: with sizeB = 10, cell (2, 3) has flag 23.
        std::uint8_t& seen = reached[std::size_t(u) * std::size_t(sizeB) + std::size_t(v)];
        // The colour alone cannot tell which cells are done: when `value` has the seed's colour, a
        // filled cell still matches, and without the flag neighbours would push each other
        // forever.
        if (seen || PackedColour(word(u, v)) != seed) {
            return;
        }
        seen = 1;
        word(u, v) = packed;
        pending.emplace_back(u, v);
    };
    visit(start[a], start[b]);
    while (!pending.empty()) {
        // The pair is copied before it is popped, as the visits below push onto the same vector
        // and may move its storage.
        const auto [u, v] = pending.back();
        pending.pop_back();
        visit(u - 1, v);
        visit(u + 1, v);
        visit(u, v - 1);
        visit(u, v + 1);
    }
}

} // namespace quolm
