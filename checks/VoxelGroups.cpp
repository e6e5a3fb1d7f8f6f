#include "checks/VoxelGroups.h"

#include "platform/Processor.h"

namespace quolm {

namespace {

struct TPending {
    std::uint32_t Column;
    TColumnBits Cells; // the cells this column has just joined to the group
};

// Grows the group from its first voxel: a column's new cells reach, in the eight columns
// around, the cells one below, beside and one above them, and take each whole run they meet.
[[gnu::always_inline]] inline std::uint64_t GrowGroup(std::vector<TColumnBits>& left, int sizeX,
                                                      int sizeY, std::size_t firstColumn,
                                                      int firstZ, std::vector<TPending>& pending) {
    TColumnBits seed{};
    seed.Set(firstZ);
    const TColumnBits run = FillRuns(left[firstColumn], seed);
    left[firstColumn].Remove(run);
    std::uint64_t voxels = std::uint64_t(run.Count());
    pending.assign(1, TPending{std::uint32_t(firstColumn), run});
    while (!pending.empty()) {
        const TPending p = pending.back();
        pending.pop_back();
        const int x = int(p.Column) / sizeY, y = int(p.Column) % sizeY;
        const TColumnBits reach = p.Cells | ShiftedUp(p.Cells) | ShiftedDown(p.Cells);
        for (int nx = x - 1; nx <= x + 1; ++nx) {
            for (int ny = y - 1; ny <= y + 1; ++ny) {
                if (nx < 0 || ny < 0 || nx >= sizeX || ny >= sizeY) {
                    continue;
                }
                const std::size_t c = std::size_t(nx) * std::size_t(sizeY) + std::size_t(ny);
                const TColumnBits met = reach & left[c];
                if (!met.Any()) {
                    continue;
                }
                const TColumnBits runs = FillRuns(left[c], met);
                left[c].Remove(runs);
                voxels += std::uint64_t(runs.Count());
                pending.push_back(TPending{std::uint32_t(c), runs});
            }
        }
    }
    return voxels;
}

// The search, built into each of the two functions below: counting the voxels of the runs is
// most of its arithmetic, and the processor's popcount instruction does it best.
[[gnu::always_inline]] inline std::vector<TVoxelGroup>
FindGroups(const std::vector<TColumnBits>& used, int sizeX, int sizeY) {
    std::vector<TColumnBits> left = used;
    std::vector<TPending> pending;
    std::vector<TVoxelGroup> groups;
    for (int x = 0; x < sizeX; ++x) {
        for (int y = 0; y < sizeY; ++y) {
            const std::size_t c = std::size_t(x) * std::size_t(sizeY) + std::size_t(y);
            while (left[c].Any()) {
                const int z = left[c].Lowest();
                TVoxelGroup& group = groups.emplace_back();
                group.First = TCell{x, y, z};
                group.Voxels = GrowGroup(left, sizeX, sizeY, c, z, pending);
            }
        }
    }
    return groups;
}

QUOLM_WITH_POPCOUNT std::vector<TVoxelGroup>
FindGroupsWithPopcount(const std::vector<TColumnBits>& used, int sizeX, int sizeY) {
    return FindGroups(used, sizeX, sizeY);
}

std::vector<TVoxelGroup> FindGroupsPlain(const std::vector<TColumnBits>& used, int sizeX,
                                         int sizeY) {
    return FindGroups(used, sizeX, sizeY);
}

} // namespace

std::vector<TVoxelGroup> FindVoxelGroups(const std::vector<TColumnBits>& used, int sizeX,
                                         int sizeY) {
    return ProcessorHasPopcount() ? FindGroupsWithPopcount(used, sizeX, sizeY)
                                  : FindGroupsPlain(used, sizeX, sizeY);
}

} // namespace quolm
