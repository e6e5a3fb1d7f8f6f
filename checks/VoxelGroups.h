#pragma once
// The groups of voxels of a section that touch one another, by a face, an edge or a corner:
// what the games draw as one piece. Groups of comparable size are parts of the section (the
// two halves of a barrel); a group much smaller than the largest is a stray that floats.

#include <cstdint>
#include <vector>

#include "checks/Finding.h"
#include "normals/ColumnBits.h"

namespace quolm {

struct TVoxelGroup {
    std::uint64_t Voxels = 0;
    TCell First; // its first voxel in the order x, then y, then z
};

// A group floats when the largest group holds more than this many times its voxels.
inline constexpr std::uint64_t StrayGroupShare = 10;

inline bool IsStrayGroup(std::uint64_t voxels, std::uint64_t largest) {
    return voxels * StrayGroupShare < largest;
}

// The groups of the voxels in `used` (one bit set per column, column x * sizeY + y), in the
// order of their first voxels. Costs a few operations per run of voxels in a column.
std::vector<TVoxelGroup> FindVoxelGroups(const std::vector<TColumnBits>& used, int sizeX,
                                         int sizeY);

} // namespace quolm
