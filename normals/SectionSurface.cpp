#include "normals/SectionSurface.h"

#include <algorithm>

#include "normals/ColumnBytes.h"
#include "normals/ExteriorAirSets.h"

namespace quolm {

namespace {

// Collects the surface voxels column by column and widens the box around them.
class TSurfaceBuilder {
public:
    explicit TSurfaceBuilder(const TVoxelSection& section) : Section(section) {}

    // `open[f]` holds the cells of column (x, y) whose face f is open; every cell in any of
    // them is a voxel.
    void AddColumn(int x, int y, const TColumnBits (&open)[6]) {
        TColumnBits any{};
        for (const TColumnBits& face : open) {
            any |= face;
        }
        const TVoxelPacked* column = Section.Column(x, y);
        ForEachBit(any, [&](int z) {
            std::uint8_t faces = 0;
            for (int f = 0; f < 6; ++f) {
                faces |= open[f].Test(z) ? std::uint8_t(1u << f) : 0;
            }
            const TVoxelPacked cell = column[z];
            Surface.Voxels.push_back({std::uint8_t(x), std::uint8_t(y), std::uint8_t(z),
                                      PackedColour(cell), PackedNormal(cell), faces});
        });
        if (any.Any()) {
            Widen(0, x, x);
            Widen(1, y, y);
            Widen(2, any.Lowest(), any.Highest());
        }
    }

    TSectionSurface Take() {
        for (int axis = 0; axis < 3 && !Surface.Empty(); ++axis) {
            Surface.Low[axis] = std::uint8_t(Low[axis]);
            Surface.High[axis] = std::uint8_t(High[axis]);
        }
        return std::move(Surface);
    }

private:
    void Widen(int axis, int low, int high) {
        Low[axis] = std::min(Low[axis], low);
        High[axis] = std::max(High[axis], high);
    }

    const TVoxelSection& Section;
    TSectionSurface Surface;
    int Low[3] = {255, 255, 255}, High[3] = {0, 0, 0};
};

TColumnBits UsedCells(const TVoxelPacked* column, int sizeZ) {
    TColumnBytes used{};
    for (int z = 0; z < sizeZ; ++z) {
        used[std::size_t(z)] = (column[z] & UsedMask) != 0 ? 1 : 0;
    }
    return BitsOfBytes(used);
}

// Faces open towards exterior air or the grid's edge, from the flooded sets.
TSectionSurface SurfaceFromSets(const TVoxelSection& section, const TExteriorAirSets& sets) {
    TSurfaceBuilder builder(section);
    const int sx = sets.SizeX, sy = sets.SizeY, sz = sets.SizeZ;
    TColumnBits bottom{}, top{};
    bottom.Set(0);
    top.Set(sz - 1);
    for (int x = 0; x < sx; ++x) {
        for (int y = 0; y < sy; ++y) {
            const TColumnBits used = sets.Used(x, y);
            if (!used.Any()) {
                continue;
            }
            const TColumnBits& marked = sets.Marked(x, y);
            const TColumnBits open[6] = {
                used & (x > 0 ? sets.Marked(x - 1, y) : sets.Range),
                used & (x < sx - 1 ? sets.Marked(x + 1, y) : sets.Range),
                used & (y > 0 ? sets.Marked(x, y - 1) : sets.Range),
                used & (y < sy - 1 ? sets.Marked(x, y + 1) : sets.Range),
                used & (ShiftedUp(marked) | bottom),
                used & (ShiftedDown(marked) | top),
            };
            builder.AddColumn(x, y, open);
        }
    }
    return builder.Take();
}

// Without the sets: a face is open towards any empty cell or the grid's edge.
TSectionSurface SurfaceBesideAnyAir(const TVoxelSection& section) {
    TSurfaceBuilder builder(section);
    const int sx = section.GridSizeX(), sy = section.GridSizeY(), sz = section.GridSizeZ();
    const TColumnBits range = BitRange(0, sz - 1);
    TColumnBits bottom{}, top{};
    bottom.Set(0);
    top.Set(sz - 1);
    const auto airOf = [&](int x, int y) {
        return x < 0 || y < 0 || x >= sx || y >= sy
                   ? range
                   : AndNot(range, UsedCells(section.Column(x, y), sz));
    };
    for (int x = 0; x < sx; ++x) {
        for (int y = 0; y < sy; ++y) {
            const TColumnBits used = UsedCells(section.Column(x, y), sz);
            if (!used.Any()) {
                continue;
            }
            const TColumnBits air = AndNot(range, used);
            const TColumnBits open[6] = {
                used & airOf(x - 1, y),           used & airOf(x + 1, y),
                used & airOf(x, y - 1),           used & airOf(x, y + 1),
                used & (ShiftedUp(air) | bottom), used & (ShiftedDown(air) | top),
            };
            builder.AddColumn(x, y, open);
        }
    }
    return builder.Take();
}

} // namespace

TSectionSurface FindSectionSurface(const TVoxelSection& section) {
    if (section.Cells().empty()) {
        return {};
    }
    const std::optional<TExteriorAirSets> sets = FloodExteriorAir(section);
    return sets ? SurfaceFromSets(section, *sets) : SurfaceBesideAnyAir(section);
}

} // namespace quolm
