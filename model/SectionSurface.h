#pragma once
// The voxels of a section that can be seen from outside it: every voxel with at least one open
// face, that is a face whose neighbour lies outside the grid or is exterior air (air joined to
// the outside through faces). Found by the surface analysis (normals/SectionSurface.h) and drawn
// by the model view, which need never look at the hidden inside of a solid model.

#include <cstdint>
#include <vector>

namespace quolm {

// The bit of the face on the low (-) or high (+) side of an axis: 1 << (2 * axis + high).
constexpr std::uint8_t SurfaceFaceBit(int axis, bool high) {
    return std::uint8_t(1u << (2 * axis + (high ? 1 : 0)));
}
constexpr std::uint8_t AllSurfaceFaces = 0x3F;

struct TSurfaceVoxel {
    std::uint8_t X, Y, Z;
    std::uint8_t Colour, Normal;
    std::uint8_t OpenFaces; // SurfaceFaceBit of every open face
};

struct TSectionSurface {
    // Column by column (x outermost, then y), each column upwards.
    std::vector<TSurfaceVoxel> Voxels;
    // The smallest box of cells that holds them all, both corners included; meaningless when
    // there are none.
    std::uint8_t Low[3] = {0, 0, 0};
    std::uint8_t High[3] = {0, 0, 0};

    bool Empty() const { return Voxels.empty(); }
};

} // namespace quolm
