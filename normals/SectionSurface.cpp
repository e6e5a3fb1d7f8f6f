#include "normals/SectionSurface.h"

#include <algorithm>
#include <bit>

#include "normals/ColumnCells.h"
#include "normals/ExteriorAirSets.h"

namespace quolm {

namespace {

// Collects the surface voxels column by column and widens the box around them.
class TSurfaceBuilder {
public:
    // Room for the surface of the grid's outer layer, which a solid section has.
    explicit TSurfaceBuilder(const TVoxelSection& section)
        : Section(section), Words((section.GridSizeZ() + 63) / 64) {
        const std::size_t x = std::size_t(section.GridSizeX()),
                          y = std::size_t(section.GridSizeY()),
                          z = std::size_t(section.GridSizeZ());
        Cells = x * y * z;
        Surface.Voxels.reserve(std::min(Cells, 2 * (x * y + y * z + x * z)));
        Bottom.Set(0);
        Top.Set(section.GridSizeZ() - 1);
    }

    // The voxels `used` of column (x, y) with an open face: `here` holds the column's own open
    // cells, `sides` those of the columns at -x, +x, -y and +y (the whole range beyond the
    // grid). Word by word, so that nothing is copied.
    void AddColumn(int x, int y, const TColumnBits& used, const TColumnBits& here,
                   const TColumnBits* const (&sides)[4]) {
        std::vector<TSurfaceVoxel>& voxels = Surface.Voxels;
        if (voxels.size() + 256 > voxels.capacity()) { // a column holds at most 256 voxels;
            // never more room than the grid has cells
            voxels.reserve(std::min(Cells, std::max(voxels.size() + 256, 2 * voxels.capacity())));
        }
        const TVoxelPacked* column = Section.Column(x, y);
        const std::size_t first = voxels.size();
        int low = 256, high = -1;
        for (int i = 0; i < Words; ++i) {
            // The open cells below and above each cell: the own ones moved up and down by one.
            const std::uint64_t below =
                (here.W[i] << 1 | (i > 0 ? here.W[i - 1] >> 63 : 0)) | Bottom.W[i];
            const std::uint64_t above =
                (here.W[i] >> 1 | (i < 3 ? here.W[i + 1] << 63 : 0)) | Top.W[i];
            const std::uint64_t o0 = sides[0]->W[i], o1 = sides[1]->W[i];
            const std::uint64_t o2 = sides[2]->W[i], o3 = sides[3]->W[i];
            std::uint64_t bits = used.W[i] & (o0 | o1 | o2 | o3 | below | above);
            if (bits == 0) {
                continue;
            }
            low = std::min(low, 64 * i + std::countr_zero(bits));
            high = 64 * i + 63 - std::countl_zero(bits);
            for (; bits != 0; bits &= bits - 1) {
                const int b = std::countr_zero(bits);
                const std::uint8_t open = std::uint8_t(
                    ((o0 >> b) & 1) | ((o1 >> b) & 1) << 1 | ((o2 >> b) & 1) << 2 |
                    ((o3 >> b) & 1) << 3 | ((below >> b) & 1) << 4 | ((above >> b) & 1) << 5);
                const TVoxelPacked cell = column[64 * i + b];
                voxels.push_back({std::uint8_t(x), std::uint8_t(y), std::uint8_t(64 * i + b),
                                  PackedColour(cell), PackedNormal(cell), open});
            }
        }
        if (voxels.size() == first) {
            return;
        }
        // A column's lowest and highest surface cells are mostly where the column a few
        // further along has them: its lines are asked for now, to be there when it comes.
        if (y + Ahead < Section.GridSizeY()) {
            __builtin_prefetch(Section.Column(x, y + Ahead) + low);
            __builtin_prefetch(Section.Column(x, y + Ahead) + high);
        }
        Widen(0, x, x);
        Widen(1, y, y);
        Widen(2, low, high);
    }

    TSectionSurface Take() {
        for (int axis = 0; axis < 3 && !Surface.Empty(); ++axis) {
            Surface.Low[axis] = std::uint8_t(Low[axis]);
            Surface.High[axis] = std::uint8_t(High[axis]);
        }
        return std::move(Surface);
    }

private:
    static constexpr int Ahead = 4;

    void Widen(int axis, int low, int high) {
        Low[axis] = std::min(Low[axis], low);
        High[axis] = std::max(High[axis], high);
    }

    const TVoxelSection& Section;
    const int Words;
    TColumnBits Bottom{}, Top{}; // beyond the column's ends is open
    std::size_t Cells = 0;
    TSectionSurface Surface;
    int Low[3] = {255, 255, 255}, High[3] = {0, 0, 0};
};

// Faces open towards exterior air or the grid's edge, from the flooded sets.
TSectionSurface SurfaceFromSets(const TVoxelSection& section, const TExteriorAirSets& sets) {
    TSurfaceBuilder builder(section);
    const int sx = sets.SizeX, sy = sets.SizeY;
    for (int x = 0; x < sx; ++x) {
        for (int y = 0; y < sy; ++y) {
            const TColumnBits used = sets.Used(x, y);
            if (!used.Any()) {
                continue;
            }
            const TColumnBits* const sides[4] = {x > 0 ? &sets.Marked(x - 1, y) : &sets.Range,
                                                 x < sx - 1 ? &sets.Marked(x + 1, y) : &sets.Range,
                                                 y > 0 ? &sets.Marked(x, y - 1) : &sets.Range,
                                                 y < sy - 1 ? &sets.Marked(x, y + 1) : &sets.Range};
            builder.AddColumn(x, y, used, sets.Marked(x, y), sides);
        }
    }
    return builder.Take();
}

// Without the sets: a face is open towards any empty cell or the grid's edge. Nothing more is
// allocated, so each column is read a few times.
TSectionSurface SurfaceBesideAnyAir(const TVoxelSection& section) {
    TSurfaceBuilder builder(section);
    const int sx = section.GridSizeX(), sy = section.GridSizeY();
    const TColumnBits range = BitRange(0, section.GridSizeZ() - 1);
    const auto airOf = [&](int x, int y) {
        return x < 0 || y < 0 || x >= sx || y >= sy ? range
                                                    : AndNot(range, UsedCellsOf(section, x, y));
    };
    for (int x = 0; x < sx; ++x) {
        for (int y = 0; y < sy; ++y) {
            const TColumnBits used = UsedCellsOf(section, x, y);
            if (!used.Any()) {
                continue;
            }
            const TColumnBits air[4] = {airOf(x - 1, y), airOf(x + 1, y), airOf(x, y - 1),
                                        airOf(x, y + 1)};
            const TColumnBits* const sides[4] = {&air[0], &air[1], &air[2], &air[3]};
            builder.AddColumn(x, y, used, AndNot(range, used), sides);
        }
    }
    return builder.Take();
}

} // namespace

TSectionSurface FindSectionSurface(const TVoxelSection& section) {
    if (section.CellCount() == 0 || !section.HasGridMemory()) {
        return {}; // no grid, or one that has held no voxel yet
    }
    const std::optional<TExteriorAirSets> sets = FloodExteriorAir(section);
    return sets ? SurfaceFromSets(section, *sets) : SurfaceBesideAnyAir(section);
}

} // namespace quolm
