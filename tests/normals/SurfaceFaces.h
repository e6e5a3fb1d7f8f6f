#pragma once
// What a section's surface should be, worked out cell by cell from the literal exterior marking.

#include <map>
#include <tuple>

#include "ReferenceAnalysis.h"
#include "model/SectionSurface.h"
#include "normals/SurfaceAnalysis.h"

namespace quolm::test {

using TCell = std::tuple<int, int, int>;

inline std::map<TCell, std::uint8_t> FacesByCell(const TSectionSurface& surface) {
    std::map<TCell, std::uint8_t> faces;
    for (const TSurfaceVoxel& v : surface.Voxels) {
        faces[{v.X, v.Y, v.Z}] = v.OpenFaces;
    }
    return faces;
}

// Every voxel with a face whose neighbour is outside the grid, or empty and (with
// `exteriorOnly`) carrying the reference's exterior mark.
inline std::map<TCell, std::uint8_t> ExpectedFaces(const TVoxelSection& section,
                                                   bool exteriorOnly) {
    TVoxelSection marked("Marks", 0, section.XSize(), section.YSize(), section.ZSize());
    marked.Cells().assign(section.Cells().begin(), section.Cells().end());
    test::ReferenceMarkExteriorAir(marked);
    std::map<TCell, std::uint8_t> faces;
    for (int x = 0; x < section.XSize(); ++x) {
        for (int y = 0; y < section.YSize(); ++y) {
            for (int z = 0; z < section.ZSize(); ++z) {
                if (!section.GetVoxel(x, y, z).Used) {
                    continue;
                }
                std::uint8_t open = 0;
                for (int f = 0; f < 6; ++f) {
                    int n[3] = {x, y, z};
                    n[f / 2] += f % 2 ? 1 : -1;
                    const bool outside = !marked.InGrid(n[0], n[1], n[2]);
                    const bool air = !outside && !marked.GetVoxel(n[0], n[1], n[2]).Used;
                    const bool exterior =
                        air && (marked.GetVoxel(n[0], n[1], n[2]).Flags & ExteriorMark) != 0;
                    if (outside || (exteriorOnly ? exterior : air)) {
                        open |= SurfaceFaceBit(f / 2, f % 2 == 1);
                    }
                }
                if (open) {
                    faces[{x, y, z}] = open;
                }
            }
        }
    }
    return faces;
}

} // namespace quolm::test
