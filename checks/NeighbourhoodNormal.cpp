/*
 * Picks new normals for chosen voxels by adding up which way the surface faces in the 3 x 3 x 3
 * block around each. The work runs in two passes: the first only reads the section and collects
 * changes, the second writes them, so the result does not depend on the order the voxels are
 * visited in. The surface is found once up front and searched by cell for each neighbour.
 */
#include "checks/NeighbourhoodNormal.h"

#include <algorithm>
#include <vector>

#include "normals/NormalTables.h"
#include "normals/NormalsData.h"
#include "normals/SectionSurface.h"

namespace quolm {

namespace {

constexpr TDirection StraightUp{0, 0, 1};

// The surface voxels in their list's order (x, then y, then z), found by their cell.
class TSurfaceLookup {
public:
    // Keeps a reference, not a copy: the surface must outlive the lookup.
    explicit TSurfaceLookup(const TSectionSurface& surface) : Voxels(surface.Voxels) {}

    // The open faces of the voxel at (x, y, z); 0 when it has none or is not a voxel.
    std::uint8_t OpenFaces(int x, int y, int z) const {
        // Packs a cell into one number that sorts by x, then y, then z: (1, 2, 3) gives 65536 +
        // 512 + 3 = 66051. This holds only while y and z stay below 256, and the binary search
        // relies on the list having that same order.
        const auto key = [](int x, int y, int z) { return (x << 16) | (y << 8) | z; };
        const int wanted = key(x, y, z);
        const auto it =
            std::lower_bound(Voxels.begin(), Voxels.end(), wanted,
                             [&](const TSurfaceVoxel& v, int k) { return key(v.X, v.Y, v.Z) < k; });
        // The search stops at the first key not below the wanted one, which may be another cell,
        // so the key is compared once more.
        return it != Voxels.end() && key(it->X, it->Y, it->Z) == wanted ? it->OpenFaces : 0;
    }

private:
    const std::vector<TSurfaceVoxel>& Voxels;
};

// Each open face adds one unit along its axis, so a voxel open on two opposite sides adds nothing
// on that axis.
void AddOpenFaces(std::uint8_t open, TDirection& sum) {
    double* axes[3] = {&sum.X, &sum.Y, &sum.Z};
    for (int axis = 0; axis < 3; ++axis) {
        if (open & SurfaceFaceBit(axis, false)) {
            *axes[axis] -= 1;
        }
        if (open & SurfaceFaceBit(axis, true)) {
            *axes[axis] += 1;
        }
    }
}

} // namespace

std::uint64_t SetNeighbourhoodNormals(TVoxelSection& section,
                                      const std::function<bool(std::uint8_t normal)>& pick) {
    const TVoxelSection& s = section;
    const std::span<const TNormalVector> table = GameNormals(s.Tailer.NormalsMode);
    if (table.empty() || s.Cells().empty()) {
        return 0;
    }
    const TSectionSurface surface = FindSectionSurface(s);
    const TSurfaceLookup lookup(surface);
    struct TChange {
        int X, Y, Z;
        std::uint8_t Normal;
    };
    std::vector<TChange> changes; // all worked out before any is made, so none sees another
    const int sx = s.GridSizeX(), sy = s.GridSizeY(), sz = s.GridSizeZ();
    for (int x = 0; x < sx; ++x) {
        for (int y = 0; y < sy; ++y) {
            const TVoxelPacked* column = s.Column(x, y);
            for (int z = 0; z < sz; ++z) {
                if (!IsUsed(column[z]) || !pick(PackedNormal(column[z]))) {
                    continue;
                }
                TDirection faces, normals;
                // The ranges are clipped to the grid (x = 0 looks at 0 and 1 only) and include the
                // voxel itself.
                for (int nx = std::max(0, x - 1); nx <= std::min(sx - 1, x + 1); ++nx) {
                    for (int ny = std::max(0, y - 1); ny <= std::min(sy - 1, y + 1); ++ny) {
                        const TVoxelPacked* near = s.Column(nx, ny);
                        for (int nz = std::max(0, z - 1); nz <= std::min(sz - 1, z + 1); ++nz) {
                            if (!IsUsed(near[nz])) {
                                continue;
                            }
                            // In the middle of a flat top, nine voxels open upwards give (0, 0,
                            // 9). On the edge between the top and the +X side of a large block,
                            // six open faces each way give (6, 0, 6), halfway between the two.
                            AddOpenFaces(lookup.OpenFaces(nx, ny, nz), faces);
                            const std::size_t n = PackedNormal(near[nz]);
                            // The size test must come first, as it guards the table access below.
                            // Neighbours that are themselves picked have no say, since their
                            // normals are about to be replaced.
                            if (n < table.size() && !pick(std::uint8_t(n))) {
                                normals.X += table[n].X;
                                normals.Y += table[n].Y;
                                normals.Z += table[n].Z;
                            }
                        }
                    }
                }
                // The open faces add up in whole units, so opposite ones cancel to exactly zero
                // and the neighbours' normals get their turn.
                const TDirection d = !faces.IsZero()     ? faces
                                     : !normals.IsZero() ? normals
                                                         : StraightUp;
                changes.push_back({x, y, z, std::uint8_t(NearestNormalIndex(table, d))});
            }
        }
    }
    for (const TChange& c : changes) {
        TVoxelPacked& cell = section.Word(c.X, c.Y, c.Z);
        // Replaces only the low byte, which holds the normal: 0x1234AB given normal 5 becomes
        // 0x123405.
        cell = (cell & ~TVoxelPacked(0xFF)) | c.Normal;
    }
    return changes.size();
}

} // namespace quolm
