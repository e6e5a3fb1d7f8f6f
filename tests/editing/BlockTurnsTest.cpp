// Turns and flips of blocks against cells worked out by hand, and the rules they must keep:
// four quarter turns and two flips give the block back, and the cell functions agree with the
// blocks.

#include <gtest/gtest.h>

#include <stdexcept>

#include "editing/BlockTurns.h"

namespace quolm {
namespace {

constexpr TVoxelPacked Voxel(int colour, int normal) {
    return UsedMask | TVoxelPacked(colour << 8) | TVoxelPacked(normal);
}

// A 2 x 3 x 4 block whose every cell holds a voxel of its own (colour x * 16 + y * 4 + z, the
// normal its z), except (1, 2, 3), which lies outside the block.
TVoxelBlock Distinct() {
    TVoxelBlock block(2, 3, 4);
    block.Offset = {5, 6, 7};
    block.NormalsMode = 4;
    for (int x = 0; x < 2; ++x) {
        for (int y = 0; y < 3; ++y) {
            for (int z = 0; z < 4; ++z) {
                block.SetMember(x, y, z, Voxel(x * 16 + y * 4 + z, z));
            }
        }
    }
    block.SetOutside(1, 2, 3);
    return block;
}

TVoxelPacked SourceWord(int x, int y, int z) {
    return Voxel(x * 16 + y * 4 + z, z);
}

TEST(BlockTurns, QuarterTurnsMoveCellsAsWorkedOut) {
    struct Case {
        const char* Name;
        int Axis;
        TBlockSizes Sizes;
        TCell From, To; // a source cell and where it must land
    };
    const Case cases[] = {
        // About z, x goes to y: (x, y, z) -> (2 - y, x, z).
        {"z: x end", 2, {3, 2, 4}, {1, 0, 0}, {2, 1, 0}},
        {"z: y end", 2, {3, 2, 4}, {0, 2, 3}, {0, 0, 3}},
        {"z: corner", 2, {3, 2, 4}, {1, 1, 2}, {1, 1, 2}},
        // About x, y goes to z: (x, y, z) -> (x, 3 - z, y).
        {"x: y end", 0, {2, 4, 3}, {0, 1, 0}, {0, 3, 1}},
        {"x: far corner", 0, {2, 4, 3}, {1, 2, 2}, {1, 1, 2}},
        // About y, z goes to x: (x, y, z) -> (z, y, 1 - x).
        {"y: x end", 1, {4, 3, 2}, {1, 0, 0}, {0, 0, 0}},
        {"y: z end", 1, {4, 3, 2}, {0, 2, 3}, {3, 2, 1}},
    };
    const TVoxelBlock block = Distinct();
    for (const Case& c : cases) {
        const TVoxelBlock turned = TurnBlock(block, c.Axis);
        EXPECT_EQ(turned.SizesXYZ(), c.Sizes) << c.Name;
        EXPECT_EQ(turned.Word(c.To.X, c.To.Y, c.To.Z), SourceWord(c.From.X, c.From.Y, c.From.Z))
            << c.Name;
        EXPECT_EQ(TurnedCell(c.From, block.SizesXYZ(), c.Axis), c.To) << c.Name;
        EXPECT_EQ(TurnedSizes(block.SizesXYZ(), c.Axis), c.Sizes) << c.Name;
        EXPECT_EQ(turned.Offset, block.Offset) << c.Name;
        EXPECT_EQ(turned.NormalsMode, 4) << c.Name;
        EXPECT_EQ(turned.MemberCount(), block.MemberCount()) << c.Name;
    }
}

TEST(BlockTurns, FlipsMoveCellsAsWorkedOut) {
    const TVoxelBlock block = Distinct();
    const TVoxelBlock x = FlipBlock(block, 0), y = FlipBlock(block, 1), z = FlipBlock(block, 2);
    EXPECT_EQ(x.SizesXYZ(), block.SizesXYZ());
    EXPECT_EQ(x.Word(1, 0, 0), SourceWord(0, 0, 0));
    EXPECT_FALSE(x.IsMember(0, 2, 3)); // the cell outside the block moved too
    EXPECT_EQ(y.Word(0, 0, 1), SourceWord(0, 2, 1));
    EXPECT_FALSE(y.IsMember(1, 0, 3));
    EXPECT_EQ(z.Word(1, 1, 0), SourceWord(1, 1, 3));
    EXPECT_EQ(FlippedCell({0, 2, 1}, block.SizesXYZ(), 1), (TCell{0, 0, 1}));
}

// Every cell of the turned block is where TurnedCell says, for every count of turns.
TEST(BlockTurns, CellFunctionsAgreeWithTheBlocks) {
    const TVoxelBlock block = Distinct();
    const TBlockSizes sizes = block.SizesXYZ();
    for (int axis = 0; axis < 3; ++axis) {
        for (int turns = -5; turns <= 5; ++turns) {
            const TVoxelBlock turned = TurnBlock(block, axis, turns);
            const TVoxelBlock flipped = FlipBlock(block, axis);
            ASSERT_EQ(turned.SizesXYZ(), TurnedSizes(sizes, axis, turns));
            for (int x = 0; x < 2; ++x) {
                for (int y = 0; y < 3; ++y) {
                    for (int z = 0; z < 4; ++z) {
                        const TCell t = TurnedCell({x, y, z}, sizes, axis, turns);
                        EXPECT_EQ(turned.StoredCells()[turned.Index(t.X, t.Y, t.Z)],
                                  block.StoredCells()[block.Index(x, y, z)]);
                        const TCell f = FlippedCell({x, y, z}, sizes, axis);
                        EXPECT_EQ(flipped.StoredCells()[flipped.Index(f.X, f.Y, f.Z)],
                                  block.StoredCells()[block.Index(x, y, z)]);
                    }
                }
            }
        }
    }
}

TEST(BlockTurns, FourQuarterTurnsAndTwoFlipsGiveTheBlockBack) {
    const TVoxelBlock block = Distinct();
    for (int axis = 0; axis < 3; ++axis) {
        TVoxelBlock turned = block;
        for (int i = 0; i < 4; ++i) {
            turned = TurnBlock(turned, axis);
            EXPECT_EQ(turned == block, i == 3) << axis << " after " << i + 1;
        }
        EXPECT_EQ(TurnBlock(TurnBlock(block, axis, 1), axis, -1), block) << axis;
        EXPECT_EQ(TurnBlock(block, axis, -1), TurnBlock(block, axis, 3)) << axis;
        EXPECT_EQ(FlipBlock(FlipBlock(block, axis), axis), block) << axis;
    }
    // Two quarter turns about z are the flips of x and y together.
    EXPECT_EQ(TurnBlock(block, 2, 2), FlipBlock(FlipBlock(block, 0), 1));
    EXPECT_THROW(TurnBlock(block, 3), std::invalid_argument);
    EXPECT_THROW(FlipBlock(block, -1), std::invalid_argument);
}

// The followed cell keeps its word through the moves, and the block is the moves one by one.
TEST(BlockTurns, MovesApplyInOrderAndFollowACell) {
    const TVoxelBlock block = Distinct();
    const TBlockMove moves[] = {{true, 2}, {false, 0}, {true, 0, -1}, {false, 2}, {true, 1, 2}};
    TVoxelBlock moved = block;
    const TCell followed = MoveBlock(moved, moves, {1, 2, 0});
    const TVoxelBlock byHand =
        TurnBlock(FlipBlock(TurnBlock(FlipBlock(TurnBlock(block, 2), 0), 0, -1), 2), 1, 2);
    EXPECT_EQ(moved, byHand);
    EXPECT_EQ(moved.Word(followed.X, followed.Y, followed.Z), SourceWord(1, 2, 0));
    for (const TCell c : {TCell{0, 0, 0}, TCell{1, 1, 3}}) {
        TVoxelBlock again = block;
        const TCell to = MoveBlock(again, moves, c);
        EXPECT_EQ(again.Word(to.X, to.Y, to.Z), SourceWord(c.X, c.Y, c.Z));
    }
}

} // namespace
} // namespace quolm
