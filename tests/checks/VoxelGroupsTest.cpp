// The groups of touching voxels, against a plain flood over the cells.

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

#include "checks/VoxelGroups.h"

namespace quolm {
namespace {

// A small grid that serves both sides of the comparison: Bits packs it into the columns
// FindVoxelGroups takes, and Reference floods the same cells one by one. One char for each cell
// lets At hand out a plain reference to write through.
struct TGrid {
    int X, Y, Z;
    std::vector<char> Cells;
    TGrid(int x, int y, int z) : X(x), Y(y), Z(z), Cells(std::size_t(x * y * z), 0) {}
    // Z runs fastest, then y, then x: in a 3 x 3 x 3 grid the cell (1, 1, 1) is number (1 * 3 + 1)
    // * 3 + 1 = 13. Nothing checks the range, so callers keep the coordinates inside the grid.
    char& At(int x, int y, int z) { return Cells[std::size_t((x * Y + y) * Z + z)]; }
    std::vector<TColumnBits> Bits() {
        std::vector<TColumnBits> bits(std::size_t(X * Y), TColumnBits{});
        for (int x = 0; x < X; ++x) {
            for (int y = 0; y < Y; ++y) {
                for (int z = 0; z < Z; ++z) {
                    if (At(x, y, z)) {
                        bits[std::size_t(x * Y + y)].Set(z);
                    }
                }
            }
        }
        return bits;
    }
    // Flood by the 26 neighbours, groups in the order of their first cells.
    std::vector<TVoxelGroup> Reference() {
        std::vector<char> seen(Cells.size(), 0);
        std::vector<TVoxelGroup> groups;
        for (int x = 0; x < X; ++x) {
            for (int y = 0; y < Y; ++y) {
                for (int z = 0; z < Z; ++z) {
                    if (!At(x, y, z) || seen[std::size_t((x * Y + y) * Z + z)]) {
                        continue;
                    }
                    // The scan goes up in x, y, z order, so the first unseen cell of a group is
                    // its lowest in that order. The count starts at 0 because this cell is counted
                    // when it comes off the stack.
                    TVoxelGroup g{0, TCell{x, y, z}};
                    std::vector<TCell> stack{{x, y, z}};
                    seen[std::size_t((x * Y + y) * Z + z)] = 1;
                    while (!stack.empty()) {
                        const TCell c = stack.back();
                        stack.pop_back();
                        ++g.Voxels;
                        for (int i = -1; i <= 1; ++i) {
                            for (int j = -1; j <= 1; ++j) {
                                for (int k = -1; k <= 1; ++k) {
                                    const int nx = c.X + i, ny = c.Y + j, nz = c.Z + k;
                                    if (nx < 0 || ny < 0 || nz < 0 || nx >= X || ny >= Y ||
                                        nz >= Z || !At(nx, ny, nz)) {
                                        continue;
                                    }
                                    char& s = seen[std::size_t((nx * Y + ny) * Z + nz)];
                                    if (!s) {
                                        // Marking on the push, not on the pop, keeps a cell with
                                        // several used neighbours from entering the stack twice
                                        // and being counted twice.
                                        s = 1;
                                        stack.push_back({nx, ny, nz});
                                    }
                                }
                            }
                        }
                    }
                    groups.push_back(g);
                }
            }
        }
        return groups;
    }
};

void ExpectSameGroups(TGrid& grid, const char* what) {
    const std::vector<TVoxelGroup> found = FindVoxelGroups(grid.Bits(), grid.X, grid.Y);
    const std::vector<TVoxelGroup> expected = grid.Reference();
    ASSERT_EQ(found.size(), expected.size()) << what;
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].Voxels, expected[i].Voxels) << what << " group " << i;
        EXPECT_EQ(found[i].First, expected[i].First) << what << " group " << i;
    }
}

TEST(VoxelGroups, TouchingByCornerEdgeOrFaceIsOnePiece) {
    TGrid corner(3, 3, 3);
    corner.At(0, 0, 0) = corner.At(1, 1, 1) = 1;
    EXPECT_EQ(FindVoxelGroups(corner.Bits(), 3, 3).size(), 1u);
    TGrid gap(3, 1, 1);
    gap.At(0, 0, 0) = gap.At(2, 0, 0) = 1;
    EXPECT_EQ(FindVoxelGroups(gap.Bits(), 3, 1).size(), 2u);
    // A column's two runs meet only through the next column: the walk must come back.
    TGrid u(2, 1, 5);
    // Column 0 holds z = 0 and z = 4, column 1 holds z = 1 to 3. The ends touch diagonally, 0 with
    // 1 and 3 with 4, which makes one piece of 5 voxels.
    u.At(0, 0, 0) = u.At(1, 0, 1) = u.At(1, 0, 2) = u.At(1, 0, 3) = u.At(0, 0, 4) = 1;
    const std::vector<TVoxelGroup> groups = FindVoxelGroups(u.Bits(), 2, 1);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].Voxels, 5u);
    EXPECT_TRUE(FindVoxelGroups(TGrid(4, 4, 4).Bits(), 4, 4).empty());
}

TEST(VoxelGroups, AgreeWithAPlainFloodOnRandomGrids) {
    // The fixed seed brings a failing round back on the next run of the same build.
    std::mt19937 random(24);
    for (int round = 0; round < 40; ++round) {
        TGrid grid(1 + int(random() % 12), 1 + int(random() % 12), 1 + int(random() % 70));
        const unsigned density = 1 + random() % 5; // one cell in 1 to 5
        for (char& c : grid.Cells) {
            c = random() % density == 0;
        }
        ExpectSameGroups(grid, ("round " + std::to_string(round)).c_str());
    }
    TGrid tall(2, 2, 255); // runs across the words of a column's bit set
    for (int z = 0; z < 255; ++z) {
        // Each step in z moves to another of the four columns, all of which touch. The empty cells
        // at z = 0, 67, 134 and 201 cut the chain into four groups of 66, 66, 66 and 53 voxels.
        tall.At(z % 2, (z / 2) % 2, z) = z % 67 != 0;
    }
    ExpectSameGroups(tall, "tall");
}

} // namespace
} // namespace quolm
