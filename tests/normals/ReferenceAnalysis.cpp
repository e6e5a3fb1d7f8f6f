/*
 * Slow, plain versions of the voxel analysis that tests compare with the real code. Bit 1 of Flags
 * marks exterior air, the empty cells that air from outside can reach. Face masks, the removal of
 * enclosed voxels and the scheme step set these marks afresh before they use them, while the
 * visibility masks read the flags as they find them. The work goes cell by cell through the
 * section's accessors, trading speed for code that can be checked by reading.
 */
#include "ReferenceAnalysis.h"

namespace quolm::test {

namespace {

// False outside the grid, so callers can probe neighbours without a range check.
bool Marked(const TVoxelSection& s, int x, int y, int z) {
    return s.InGrid(x, y, z) && (s.GetVoxel(x, y, z).Flags & 1) != 0;
}

// True when the 27 cells around and including this one lie in the grid and none is exterior air. A
// sealed cavity has no mark, so a voxel beside one can be enclosed; a cell on the boundary cannot.
bool Enclosed(const TVoxelSection& s, int x, int y, int z) {
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            for (int k = -1; k <= 1; ++k) {
                if (!s.InGrid(x + i, y + j, z + k) || Marked(s, x + i, y + j, z + k)) {
                    return false;
                }
            }
        }
    }
    return true;
}

// Unlike Marked, this counts the outside of the grid as air, so a voxel on the boundary has an
// open face there.
bool Open(const TVoxelSection& s, int x, int y, int z) {
    if (!s.InGrid(x, y, z)) {
        return true;
    }
    const TVoxelUnpacked v = s.GetVoxel(x, y, z);
    return !v.Used && (v.Flags & 1) != 0;
}

// Picks the amount to subtract when both x faces are open. Exterior air all the way down gives 16,
// also at z = 0 with no cells below; failing that, air all the way up gives 8. Otherwise height
// decides: with ZSize 9 the middle is 4, so z = 4 gives 16 and z = 3 gives 8.
int Correction(const TVoxelSection& s, int x, int y, int z) {
    bool below = true;
    for (int k = z - 1; k >= 0 && below; --k) {
        below = Marked(s, x, y, k);
    }
    bool above = true;
    for (int k = z + 1; k < s.ZSize() && above; ++k) {
        above = Marked(s, x, y, k);
    }
    return below ? 16 : above ? 8 : z >= (s.ZSize() - 1) / 2 ? 16 : 8;
}

} // namespace

// Clears the flags, then sweeps the grid until a sweep marks nothing. Empty boundary cells are the
// seeds, and air spreads through faces only, not across edges or corners. Voxels are not marked,
// and cavities closed off by voxels stay 0.
void ReferenceMarkExteriorAir(TVoxelSection& s) {
    for (int x = 0; x < s.XSize(); ++x) {
        for (int y = 0; y < s.YSize(); ++y) {
            for (int z = 0; z < s.ZSize(); ++z) {
                TVoxelUnpacked v = s.GetVoxel(x, y, z);
                v.Flags = 0;
                s.SetVoxel(x, y, z, v);
            }
        }
    }
    bool marked = true;
    while (marked) {
        marked = false;
        for (int x = 0; x < s.XSize(); ++x) {
            for (int y = 0; y < s.YSize(); ++y) {
                for (int z = 0; z < s.ZSize(); ++z) {
                    TVoxelUnpacked v = s.GetVoxel(x, y, z);
                    if (v.Used || (v.Flags & 1) != 0) {
                        continue;
                    }
                    const bool boundary = x == 0 || x == s.XSize() - 1 || y == 0 ||
                                          y == s.YSize() - 1 || z == 0 || z == s.ZSize() - 1;
                    if (boundary || Marked(s, x + 1, y, z) || Marked(s, x, y + 1, z) ||
                        Marked(s, x, y, z + 1) || Marked(s, x - 1, y, z) ||
                        Marked(s, x, y - 1, z) || Marked(s, x, y, z - 1)) {
                        v.Flags = 1;
                        s.SetVoxel(x, y, z, v);
                        marked = true;
                    }
                }
            }
        }
    }
}

int ReferenceRemoveRedundantVoxels(TVoxelSection& s) {
    ReferenceMarkExteriorAir(s);
    int removed = 0;
    for (int x = 0; x < s.XSize(); ++x) {
        for (int y = 0; y < s.YSize(); ++y) {
            for (int z = 0; z < s.ZSize(); ++z) {
                TVoxelUnpacked v = s.GetVoxel(x, y, z);
                // Enclosed looks at marks and not at Used, and a removed voxel gets no mark, so
                // removing during the scan does not change the answer for later cells.
                if (Enclosed(s, x, y, z) && v.Used) {
                    v.Used = 0;
                    s.SetVoxel(x, y, z, v);
                    ++removed;
                }
            }
        }
    }
    return removed;
}

void ReferenceComputeFaceMasks(TVoxelSection& s) {
    ReferenceMarkExteriorAir(s);
    for (int x = 0; x < s.XSize(); ++x) {
        for (int y = 0; y < s.YSize(); ++y) {
            for (int z = 0; z < s.ZSize(); ++z) {
                TVoxelUnpacked v = s.GetVoxel(x, y, z);
                if (!v.Used) {
                    continue;
                }
                // 0 at this point, as the marking cleared the flags and marks only empty cells.
                // The masks written back are even, so no neighbour takes one for an air mark.
                std::uint8_t m = v.Flags;
                m |= Open(s, x - 1, y, z) ? 32 : 0;
                m |= Open(s, x + 1, y, z) ? 64 : 0;
                m |= Open(s, x, y - 1, z) ? 2 : 0;
                m |= Open(s, x, y + 1, z) ? 4 : 0;
                m |= Open(s, x, y, z - 1) ? 16 : 0;
                m |= Open(s, x, y, z + 1) ? 8 : 0;
                // Runs before the y and z steps and subtracts from the whole number: 32 + 64 = 96
                // less 16 is 80, which then reads as 64 + 16.
                if ((m & 32) && (m & 64)) {
                    m = std::uint8_t(m - Correction(s, x, y, z));
                }
                // Of two open y faces the mask keeps 2, and of two open z faces it keeps 8.
                if ((m & 2) && (m & 4)) {
                    m = std::uint8_t(m - 4);
                }
                if ((m & 8) && (m & 16)) {
                    m = std::uint8_t(m - 16);
                }
                v.Flags = m;
                s.SetVoxel(x, y, z, v);
            }
        }
    }
}

// Does not check the scheme type, so the caller must pass a valid one. The three counts add up to
// the number of voxels.
void ReferenceApplyNormalsScheme(TVoxelSection& s, const TNormalsScheme& scheme,
                                 TSchemeApplyCounts& counts) {
    s.Tailer.NormalsMode = std::uint8_t(scheme.SchemeType);
    ReferenceComputeFaceMasks(s);
    counts = TSchemeApplyCounts{};
    for (int x = 0; x < s.XSize(); ++x) {
        for (int y = 0; y < s.YSize(); ++y) {
            for (int z = 0; z < s.ZSize(); ++z) {
                TVoxelUnpacked v = s.GetVoxel(x, y, z);
                if (!v.Used) {
                    continue;
                }
                // Must come before the lookup: an enclosed voxel and one exposed only at a corner
                // both have mask 0, but the enclosed one must not take that entry.
                if (Enclosed(s, x, y, z)) {
                    ++counts.Redundant;
                } else if (scheme.Normals[v.Flags] == -1) {
                    ++counts.Confused;
                } else {
                    v.Normal = std::uint8_t(scheme.Normals[v.Flags]);
                    s.SetVoxel(x, y, z, v);
                    ++counts.Applied;
                }
            }
        }
    }
}

// Returns one mask per cell, with z running fastest, then y, then x. Tests pair the result with
// Cells() by index, so this order must match the section's.
std::vector<std::uint8_t> ReferenceVisibilityMasks(const TVoxelSection& s, bool fillHidden) {
    const int sx = s.XSize(), sy = s.YSize(), sz = s.ZSize();
    std::vector<std::uint8_t> masks(std::size_t(sx) * sy * sz, 0);
    auto mask = [&](int x, int y, int z) -> std::uint8_t& {
        return masks[(std::size_t(x) * sy + y) * sz + z];
    };
    auto used = [&](int x, int y, int z) { return s.GetVoxel(x, y, z).Used != 0; };
    // Walks one line from (x, y, z) in steps of (dx, dy, dz) up to its first voxel.
    auto walk = [&](int x, int y, int z, int dx, int dy, int dz, std::uint8_t bit) {
        for (; s.InGrid(x, y, z); x += dx, y += dy, z += dz) {
            if (used(x, y, z)) {
                // Bits are added with OR, because a voxel can be the first one on lines from
                // several sides.
                mask(x, y, z) |= bit;
                return;
            }
        }
    };
    for (int x = 0; x < sx; ++x) {
        for (int y = 0; y < sy; ++y) {
            walk(x, y, 0, 0, 0, 1, 1);
            walk(x, y, sz - 1, 0, 0, -1, 8);
        }
        for (int z = 0; z < sz; ++z) {
            walk(x, 0, z, 0, 1, 0, 2);
            walk(x, sy - 1, z, 0, -1, 0, 16);
        }
    }
    for (int y = 0; y < sy; ++y) {
        for (int z = 0; z < sz; ++z) {
            walk(0, y, z, 1, 0, 0, 4);
            walk(sx - 1, y, z, -1, 0, 0, 32);
        }
    }
    if (!fillHidden) {
        return masks;
    }
    auto flagged = [&](int x, int y, int z) { return (s.GetVoxel(x, y, z).Flags & 1) != 0; };
    // Leaves out the boundary, where a voxel is the first on the line from its own side and so has
    // a bit already. It also keeps the neighbour reads below inside the grid.
    for (int x = 1; x <= sx - 2; ++x) {
        for (int y = 1; y <= sy - 2; ++y) {
            for (int z = 1; z <= sz - 2; ++z) {
                if (!used(x, y, z) || mask(x, y, z) != 0) {
                    continue;
                }
                // Uses the same bit for a side as the walks do. With no marked neighbour the mask
                // stays 0.
                mask(x, y, z) =
                    std::uint8_t((flagged(x - 1, y, z) ? 4 : 0) | (flagged(x, y - 1, z) ? 2 : 0) |
                                 (flagged(x, y, z - 1) ? 1 : 0) | (flagged(x + 1, y, z) ? 32 : 0) |
                                 (flagged(x, y + 1, z) ? 16 : 0) | (flagged(x, y, z + 1) ? 8 : 0));
            }
        }
    }
    return masks;
}

} // namespace quolm::test
