// Applying a normals scheme: face masks first, then every exposed voxel takes the scheme's
// normal for its mask.

#include <array>
#include <optional>
#include <stdexcept>

#include "normals/ExteriorAirSets.h"
#include "normals/NormalTables.h"
#include "normals/NormalsScheme.h"
#include "normals/SurfaceAnalysis.h"

namespace quolm {

namespace {

// One voxel: left alone when enclosed or when the scheme has no normal for its face mask.
void ApplySchemeToVoxel(TVoxelPacked& cell, bool enclosed, const TNormalsScheme& scheme,
                        TSchemeApplyCounts& counts) {
    if (enclosed) {
        ++counts.Redundant;
        return;
    }
    const int normal = scheme.Normals[std::size_t(cell >> 24)];
    if (normal < 0 || normal > 255) {
        ++counts.Confused; // no entry (a normal must fit the voxel's byte)
        return;
    }
    cell = (cell & ~TVoxelPacked(0xFF)) | TVoxelPacked(normal);
    ++counts.Applied;
}

} // namespace

void ApplyNormalsScheme(TVoxelSection& section, const TNormalsScheme& scheme,
                        TSchemeApplyCounts& counts) {
    if (scheme.SchemeType != NormalsModeTiberianSun && scheme.SchemeType != NormalsModeRedAlert2) {
        throw std::invalid_argument("not a valid normals scheme");
    }
    section.Tailer.NormalsMode = std::uint8_t(scheme.SchemeType);
    const std::optional<TExteriorAirSets> sets = ComputeFaceMasksKeepingSets(section);
    counts = TSchemeApplyCounts{};
    const int sx = section.GridSizeX(), sy = section.GridSizeY(), sz = section.GridSizeZ();
    std::array<std::uint8_t, 256> enclosed{};
    for (int x = 0; x < sx; ++x) {
        for (int y = 0; y < sy; ++y) {
            TVoxelPacked* column = section.Column(x, y);
            if (sets) {
                const TColumnBits inside = EnclosedCells(*sets, x, y);
                ForEachBit(sets->Used(x, y), [&](int z) {
                    ApplySchemeToVoxel(column[z], inside.Test(z), scheme, counts);
                });
                continue;
            }
            FindEnclosedInColumn(section, x, y, enclosed.data());
            for (int z = 0; z < sz; ++z) {
                if (IsUsed(column[z])) {
                    ApplySchemeToVoxel(column[z], enclosed[std::size_t(z)] != 0, scheme, counts);
                }
            }
        }
    }
}

} // namespace quolm
