#include "normals/SectionSurface.h"

#include <algorithm>
#include <bit>

#include "normals/ColumnCells.h"
#include "normals/ExteriorAirSets.h"

namespace quolm {

namespace {

// The cells of one column whose face f is open, and those with any face open (all voxels).
struct TOpenFaces {
    TColumnBits Open[6];
    TColumnBits Any;

    void Gather() {
        Any = Open[0];
        for (int f = 1; f < 6; ++f) {
            Any |= Open[f];
        }
    }
};

// Collects the surface voxels column by column and widens the box around them.
class TSurfaceBuilder {
public:
    // Room for the surface of the grid's outer layer, which a solid section has.
    explicit TSurfaceBuilder(const TVoxelSection& section) : Section(section) {
        const std::size_t x = std::size_t(section.GridSizeX()),
                          y = std::size_t(section.GridSizeY()),
                          z = std::size_t(section.GridSizeZ());
        Cells = x * y * z;
        Surface.Voxels.reserve(std::min(Cells, 2 * (x * y + y * z + x * z)));
    }

    void AddColumn(int x, int y, const TOpenFaces& faces) {
        const TColumnBits& any = faces.Any;
        const TColumnBits(&open)[6] = faces.Open;
        if (!any.Any()) {
            return;
        }
        std::vector<TSurfaceVoxel>& voxels = Surface.Voxels;
        const std::size_t needed = voxels.size() + std::size_t(any.Count());
        if (needed > voxels.capacity()) { // never more room than the grid has cells
            voxels.reserve(std::min(Cells, std::max(needed, 2 * voxels.capacity())));
        }
        const TVoxelPacked* column = Section.Column(x, y);
        const int words = (Section.GridSizeZ() + 63) / 64;
        for (int i = 0; i < words; ++i) {
            const std::uint64_t o0 = open[0].W[i], o1 = open[1].W[i], o2 = open[2].W[i];
            const std::uint64_t o3 = open[3].W[i], o4 = open[4].W[i], o5 = open[5].W[i];
            for (std::uint64_t bits = any.W[i]; bits != 0; bits &= bits - 1) {
                const int b = std::countr_zero(bits);
                const std::uint8_t bitsOpen = std::uint8_t(
                    ((o0 >> b) & 1) | ((o1 >> b) & 1) << 1 | ((o2 >> b) & 1) << 2 |
                    ((o3 >> b) & 1) << 3 | ((o4 >> b) & 1) << 4 | ((o5 >> b) & 1) << 5);
                const TVoxelPacked cell = column[64 * i + b];
                voxels.push_back({std::uint8_t(x), std::uint8_t(y), std::uint8_t(64 * i + b),
                                  PackedColour(cell), PackedNormal(cell), bitsOpen});
            }
        }
        Widen(0, x, x);
        Widen(1, y, y);
        Widen(2, any.Lowest(), any.Highest());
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
    std::size_t Cells = 0;
    TSectionSurface Surface;
    int Low[3] = {255, 255, 255}, High[3] = {0, 0, 0};
};

// Faces open towards exterior air or the grid's edge, from the flooded sets.
TSectionSurface SurfaceFromSets(const TVoxelSection& section, const TExteriorAirSets& sets) {
    TSurfaceBuilder builder(section);
    const int sx = sets.SizeX, sy = sets.SizeY, sz = sets.SizeZ;
    TColumnBits bottom{}, top{};
    bottom.Set(0);
    top.Set(sz - 1);
    TOpenFaces faces;
    for (int x = 0; x < sx; ++x) {
        for (int y = 0; y < sy; ++y) {
            const TColumnBits used = sets.Used(x, y);
            if (!used.Any()) {
                continue;
            }
            const TColumnBits& marked = sets.Marked(x, y);
            faces.Open[0] = used & (x > 0 ? sets.Marked(x - 1, y) : sets.Range);
            faces.Open[1] = used & (x < sx - 1 ? sets.Marked(x + 1, y) : sets.Range);
            faces.Open[2] = used & (y > 0 ? sets.Marked(x, y - 1) : sets.Range);
            faces.Open[3] = used & (y < sy - 1 ? sets.Marked(x, y + 1) : sets.Range);
            faces.Open[4] = used & (ShiftedUp(marked) | bottom);
            faces.Open[5] = used & (ShiftedDown(marked) | top);
            faces.Gather();
            builder.AddColumn(x, y, faces);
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
                   : AndNot(range, UsedCellsOf(section.Column(x, y), sz));
    };
    for (int x = 0; x < sx; ++x) {
        for (int y = 0; y < sy; ++y) {
            const TColumnBits used = UsedCellsOf(section.Column(x, y), sz);
            if (!used.Any()) {
                continue;
            }
            const TColumnBits air = AndNot(range, used);
            TOpenFaces faces;
            faces.Open[0] = used & airOf(x - 1, y);
            faces.Open[1] = used & airOf(x + 1, y);
            faces.Open[2] = used & airOf(x, y - 1);
            faces.Open[3] = used & airOf(x, y + 1);
            faces.Open[4] = used & (ShiftedUp(air) | bottom);
            faces.Open[5] = used & (ShiftedDown(air) | top);
            faces.Gather();
            builder.AddColumn(x, y, faces);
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
