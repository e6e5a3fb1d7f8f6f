#pragma once
// The Smooth brush's normals: a voxel's normal from the surface around it, by the same analysis
// the normals commands make (which faces meet the air outside the model), only for the voxels
// the brush passes over.
//
// The voxels in the 3 x 3 x 3 block around a voxel (itself among them) each add the outward
// direction of every open face they have (a face whose neighbour is outside the grid or air
// joined to the outside); the voxel takes the entry of its section's table nearest that sum.
// On a flat face that is the face's own direction; along an edge or a slope it blends the faces
// around, which is what makes the light run smoothly over them.

#include <optional>

#include "model/VoxelSection.h"
#include "normals/ExteriorAirSets.h"

namespace quolm {

class TNormalSmoother {
public:
    // Floods the section's exterior air; the grid is only read. A stroke changes no voxel's
    // place, only normals, so the flood holds while it lasts. Should its memory (4 MiB at most)
    // not be had, every empty neighbour counts as open, air shut inside the model too.
    explicit TNormalSmoother(const TVoxelSection& section);

    // The normal the voxel at (x, y, z) takes; -1 to keep its own: an empty cell or one
    // outside the grid, a voxel with no open face, faces whose directions cancel out (a wall one
    // voxel thin), a normals mode without a table, or a grid of other sizes than the flood's.
    int SmoothedNormal(const TVoxelSection& section, int x, int y, int z) const;

private:
    bool Open(const TVoxelSection& section, int x, int y, int z) const;

    int SizeX, SizeY, SizeZ;
    std::optional<TExteriorAirSets> Air;
};

} // namespace quolm
