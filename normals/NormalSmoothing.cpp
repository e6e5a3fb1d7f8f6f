/*
 * Picks a table normal for one voxel at a time from the open faces in the block around it. The
 * constructor floods the exterior air once, and Open answers from that stored result, while
 * SmoothedNormal reads which cells are used from the section passed in. Once cells are filled or
 * emptied the two no longer agree, and a new smoother is needed.
 */
#include "normals/NormalSmoothing.h"

#include "normals/NormalTables.h"
#include "normals/NormalsData.h"

namespace quolm {

namespace {

// The six faces of a voxel: the neighbour's offset, which is also the face's outward direction.
constexpr int Faces[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};

} // namespace

TNormalSmoother::TNormalSmoother(const TVoxelSection& section)
    : SizeX(section.GridSizeX()), SizeY(section.GridSizeY()), SizeZ(section.GridSizeZ()),
      Air(FloodExteriorAir(section)) {}

bool TNormalSmoother::Open(const TVoxelSection& section, int x, int y, int z) const {
    if (!section.InGrid(x, y, z)) {
        return true;
    }
    if (Air) {
        return Air->Marked(x, y).Test(z);
    }
    return !IsUsed(section.Word(x, y, z));
}

int TNormalSmoother::SmoothedNormal(const TVoxelSection& section, int x, int y, int z) const {
    const std::span<const TNormalVector> table = GameNormals(section.Tailer.NormalsMode);
    // The sizes are compared before any lookup because the flooded sets are indexed by the sizes
    // they were made for; a larger grid would read past them.
    if (table.empty() || section.GridSizeX() != SizeX || section.GridSizeY() != SizeY ||
        section.GridSizeZ() != SizeZ || !section.InGrid(x, y, z) ||
        !IsUsed(section.Word(x, y, z))) {
        return -1;
    }
    bool exposed = false;
    for (const auto& f : Faces) {
        exposed = exposed || Open(section, x + f[0], y + f[1], z + f[2]);
    }
    if (!exposed) {
        return -1; // hidden inside the model: nothing lights it
    }
    // In the middle of a flat top, nine voxels each add (0, 0, 1), giving (0, 0, 9). On a straight
    // edge of a thick block, six top faces and six +x faces give (6, 0, 6).
    int sum[3] = {0, 0, 0};
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dz = -1; dz <= 1; ++dz) {
                const int u = x + dx, v = y + dy, w = z + dz;
                if (!section.InGrid(u, v, w) || !IsUsed(section.Word(u, v, w))) {
                    continue;
                }
                for (const auto& f : Faces) {
                    if (Open(section, u + f[0], v + f[1], w + f[2])) {
                        sum[0] += f[0];
                        sum[1] += f[1];
                        sum[2] += f[2];
                    }
                }
            }
        }
    }
    const TDirection direction{double(sum[0]), double(sum[1]), double(sum[2])};
    return direction.IsZero() ? -1 : NearestNormalIndex(table, direction);
}

} // namespace quolm
