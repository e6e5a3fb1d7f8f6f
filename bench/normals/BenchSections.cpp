/*
 * Generates voxel grids whose shapes put different loads on the normals tools: random scatter, one
 * very long air path, and a compact ball. Each function allocates a fresh cube of GridSize cells a
 * side, writes its cells and hands ownership to the caller. Filled cells all get the same value,
 * so only the shape differs.
 */
#include "BenchSections.h"

#include <algorithm>
#include <array>
#include <vector>

namespace quolm::bench {

namespace {

constexpr TVoxelPacked SolidVoxel = UsedMask | 0x0100; // colour 1, normal 0

std::unique_ptr<TVoxelSection> NewSection() {
    return std::make_unique<TVoxelSection>("Bench", 0, GridSize, GridSize, GridSize);
}

} // namespace

std::unique_ptr<TVoxelSection> MakeRandomSection(int percent, std::uint32_t seed) {
    auto s = NewSection();
    std::uint32_t state = seed;
    for (TVoxelPacked& cell : s->Cells()) {
        state = state * 1664525u + 1013904223u;
        // The remainder lies in 0 to 99: a `percent` of 33 fills on 0 to 32, 0 fills nothing and
        // 100 fills everything.
        cell = int((state >> 8) % 100u) < percent ? SolidVoxel : 0;
    }
    return s;
}

std::unique_ptr<TVoxelSection> MakeSerpentineSection() {
    auto s = NewSection();
    std::fill(s->Cells().begin(), s->Cells().end(), SolidVoxel);
    const int n = GridSize;
    // Empties the cells from `from` to `to`, both ends included. `from` is a copy that moves one
    // cell per step on every axis that still differs; the calls below differ on one axis only, so
    // the lines are straight.
    auto carve = [&](std::array<int, 3> from, std::array<int, 3> to) {
        for (;;) {
            s->Word(from[0], from[1], from[2]) = 0;
            if (from == to) {
                return;
            }
            for (int a = 0; a < 3; ++a) {
                from[a] += from[a] < to[a] ? 1 : from[a] > to[a] ? -1 : 0;
            }
        }
    };
    // For 255 this is 127 rows at the odd coordinates 1 to 253. The even ones between them stay
    // solid as walls, and so do the outer faces at 0 and 254.
    const int rows = (n - 1) / 2;
    bool forward = true;
    std::array<int, 3> previous{-1, -1, -1};
    for (int l = 0; l < rows; ++l) {
        for (int i = 0; i < rows; ++i) {
            // Odd layers run through y backwards, so a layer begins at the y where the last one
            // ended: layer 0 ends at y = 253 and layer 1 starts there. The link is then two cells
            // along z and cuts through no other row.
            const int y = 1 + 2 * (l % 2 == 0 ? i : rows - 1 - i), z = 1 + 2 * l;
            const std::array<int, 3> start{forward ? 1 : n - 2, y, z};
            const std::array<int, 3> end{forward ? n - 2 : 1, y, z};
            if (previous[0] >= 0) {
                carve(previous, start);
            }
            carve(start, end);
            previous = end;
            forward = !forward;
        }
    }
    // The last row ends at z = 253; carving on to 254 breaks through the outer face and makes the
    // only opening.
    carve(previous, {previous[0], previous[1], n - 1});
    return s;
}

std::unique_ptr<TVoxelSection> MakeSphereSection(int radius) {
    auto s = NewSection();
    // The centre is cell 127, so a radius of 120 spans 7 to 247 and leaves empty cells on every
    // side.
    const int c = GridSize / 2;
    for (int x = 0; x < GridSize; ++x) {
        for (int y = 0; y < GridSize; ++y) {
            for (int z = 0; z < GridSize; ++z) {
                const int d = (x - c) * (x - c) + (y - c) * (y - c) + (z - c) * (z - c);
                s->Word(x, y, z) = d <= radius * radius ? SolidVoxel : 0;
            }
        }
    }
    return s;
}

} // namespace quolm::bench
