// Blocks: copying the selected cells, erasing them, and pasting with and without empty cells,
// clipped at the grid, with the counts the status bar shows.

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "editing/Selection.h"
#include "editing/VoxelBlock.h"
#include "model/SectionEditorState.h"

namespace quolm {
namespace {

// The normal takes the low byte, the colour the next and the flags the bits from 24 up. Flags are
// cast before the shift, so 128 and above cannot reach a signed int's sign bit. Colour and normal
// are not masked: one above 255 would run into the bits above it.
constexpr TVoxelPacked Voxel(int colour, int normal = 0, int flags = 0) {
    return TVoxelPacked(flags) << 24 | UsedMask | TVoxelPacked(colour << 8) | TVoxelPacked(normal);
}

TEST(VoxelBlock, CopyTakesTheSelectedCellsWithinTheirBounds) {
    TVoxelSection s("S", 0, 6, 6, 6);
    s.Tailer.NormalsMode = 4;
    s.Word(1, 2, 3) = Voxel(10, 3, 0x56);    // the flags stay behind
    s.Word(2, 2, 3) = TVoxelPacked(77 << 8); // an empty cell with a colour: an empty member
    s.Word(3, 4, 3) = Voxel(11, 4);
    s.Word(2, 3, 3) = Voxel(12, 5); // not selected
    TSelection selection(s);
    // Both corners belong to a box: x 1 to 3, y 2 to 4 and z 3 make 9 cells, and taking (2, 3, 3)
    // away leaves the 8 members expected below.
    selection.SelectBox({{1, 2, 3}, {3, 4, 3}}, TCombine::Replace);
    selection.SelectBox(TCellBox::Of({2, 3, 3}), TCombine::Subtract);

    const TVoxelBlock block = CopySelection(s, selection);
    ASSERT_EQ(block.SizesXYZ(), (TBlockSizes{3, 3, 1}));
    EXPECT_EQ(block.Offset, (TCell{1, 2, 3}));
    EXPECT_EQ(block.NormalsMode, 4);
    EXPECT_EQ(block.MemberCount(), 8u);
    EXPECT_EQ(block.VoxelCount(), 2u);
    EXPECT_EQ(block.Word(0, 0, 0), Voxel(10, 3));
    EXPECT_TRUE(block.IsMember(1, 0, 0));
    // The empty member loses its colour 77 and reads 0, as does a cell outside the block, so
    // IsMember is needed to tell the two apart.
    EXPECT_EQ(block.Word(1, 0, 0), 0u);
    EXPECT_FALSE(block.IsMember(1, 1, 0));
    EXPECT_EQ(block.Word(1, 1, 0), 0u);
    EXPECT_EQ(block.Word(2, 2, 0), Voxel(11, 4));

    // Selecting nothing gives a block of no cells, but a selection made for other grid sizes is
    // refused.
    EXPECT_EQ(CopySelection(s, TSelection(s)).CellCount(), 0u);
    EXPECT_THROW(CopySelection(s, TSelection(6, 6, 5)), std::invalid_argument);
}

TEST(VoxelBlock, EraseEmptiesTheSelectedVoxelsOnly) {
    TVoxelSection s("S", 0, 4, 4, 4);
    s.Word(0, 0, 0) = Voxel(1);
    s.Word(1, 1, 1) = Voxel(2);
    s.Word(3, 3, 3) = Voxel(3);
    s.Word(0, 1, 0) = TVoxelPacked(9 << 8); // no voxel: not counted
    TSelection selection(s);
    selection.SelectBox({{0, 0, 0}, {1, 1, 1}}, TCombine::Replace);
    EXPECT_EQ(EraseSelection(s, selection), 2u);
    EXPECT_EQ(s.Word(0, 0, 0), 0u);
    EXPECT_EQ(s.Word(1, 1, 1), 0u);
    EXPECT_EQ(s.Word(3, 3, 3), Voxel(3));
    EXPECT_EQ(EraseSelection(s, selection), 0u);
    selection.SelectAll();
    // The cell (0, 1, 0) lay in both selections yet keeps its colour bits, since erasing passes
    // over cells without a voxel.
    EXPECT_EQ(EraseSelection(s, selection), 1u);
    EXPECT_EQ(s.Word(3, 3, 3), 0u);
    EXPECT_EQ(s.Word(0, 1, 0), TVoxelPacked(9 << 8));

    TVoxelSection blank("B", 0, 4, 4, 4);
    selection.SelectAll();
    EXPECT_EQ(EraseSelection(blank, selection), 0u);
    EXPECT_FALSE(blank.HasGridMemory());
}

// A 3 x 2 x 1 block: voxels A at (0,0) and B at (2,1), an empty member at (1,0), the rest
// outside the block.
TVoxelBlock Fixture() {
    TVoxelBlock block(3, 2, 1);
    block.SetMember(0, 0, 0, Voxel(30, 1));
    block.SetMember(2, 1, 0, Voxel(31, 2));
    // A member of word 0 differs from a cell never set: pasted at (1, 1, 2) with empty cells too,
    // this one clears (2, 1, 2), while the unset (0, 1, 0) leaves (1, 2, 2) as it was.
    block.SetMember(1, 0, 0, 0);
    return block;
}

constexpr TVoxelPacked Under = Voxel(99, 9); // every target cell before the paste

TEST(VoxelBlock, PasteWritesMembersAndClipsAtTheGrid) {
    struct Case {
        const char* Name;
        TCell At;
        bool EmptyToo;
        // Copied and Clipped count voxels only, so they add up to the fixture's 2 in each case.
        // Changed counts the cells whose word becomes another, emptied ones included.
        std::size_t Copied, Clipped, Changed;
        TCellBox Cells;
        std::vector<std::pair<TCell, TVoxelPacked>> Expected; // the cells that change
    };
    // At (2, 3, 0), for example, A lands on (2, 3, 0), the empty member on (3, 3, 0) and B on (4,
    // 4, 0), past the last index 3. So one voxel is copied, one is clipped and two cells change,
    // and Cells is the target box cut to x 2 to 3 and y 3.
    const Case cases[] = {
        {"inside",
         {1, 1, 2},
         false,
         2,
         0,
         2,
         {{1, 1, 2}, {3, 2, 2}},
         {{{1, 1, 2}, Voxel(30, 1)}, {{3, 2, 2}, Voxel(31, 2)}}},
        {"inside, empty cells too",
         {1, 1, 2},
         true,
         2,
         0,
         3,
         {{1, 1, 2}, {3, 2, 2}},
         {{{1, 1, 2}, Voxel(30, 1)}, {{2, 1, 2}, 0}, {{3, 2, 2}, Voxel(31, 2)}}},
        {"clipped at the high edge",
         {2, 3, 0},
         true,
         1,
         1,
         2,
         {{2, 3, 0}, {3, 3, 0}},
         {{{2, 3, 0}, Voxel(30, 1)}, {{3, 3, 0}, 0}}},
        {"clipped at the low edge",
         {-2, -1, 3},
         false,
         1,
         1,
         1,
         {{0, 0, 3}, {0, 0, 3}},
         {{{0, 0, 3}, Voxel(31, 2)}}},
        {"wholly outside", {4, 0, 0}, true, 0, 2, 0, {}, {}},
        {"far away", {-2000000000, 2000000000, 0}, true, 0, 2, 0, {}, {}},
    };
    const TVoxelBlock block = Fixture();
    for (const Case& c : cases) {
        TVoxelSection s("S", 0, 4, 4, 4);
        for (TVoxelPacked& w : s.Cells()) {
            w = Under;
        }
        // Measuring is not told whether empty cells are pasted, yet must foretell the same voxel
        // counts and box as the paste.
        const TPasteResult measured = MeasurePaste(s, block, c.At);
        const TPasteResult result = PasteBlock(s, block, c.At, c.EmptyToo);
        EXPECT_EQ(result.Copied, c.Copied) << c.Name;
        EXPECT_EQ(result.Clipped, c.Clipped) << c.Name;
        EXPECT_EQ(result.Changed, c.Changed) << c.Name;
        EXPECT_EQ(result.Cells, c.Cells) << c.Name;
        EXPECT_EQ(measured.Copied, c.Copied) << c.Name;
        EXPECT_EQ(measured.Clipped, c.Clipped) << c.Name;
        EXPECT_EQ(measured.Cells, c.Cells) << c.Name;
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 4; ++y) {
                for (int z = 0; z < 4; ++z) {
                    TVoxelPacked expected = Under;
                    for (const auto& [cell, word] : c.Expected) {
                        expected = cell == TCell{x, y, z} ? word : expected;
                    }
                    EXPECT_EQ(s.Word(x, y, z), expected) << c.Name << " " << x << y << z;
                }
            }
        }
        // The target already holds these words, so a second paste must report no change even
        // though it copies the same voxels.
        EXPECT_EQ(PasteBlock(s, block, c.At, c.EmptyToo).Changed, 0u) << c.Name << ", again";
    }
}

TEST(VoxelBlock, PasteIntoASectionWithoutVoxelsTakesMemoryOnlyForVoxels) {
    TVoxelBlock empties(2, 2, 2);
    for (int x = 0; x < 2; ++x) {
        for (int y = 0; y < 2; ++y) {
            for (int z = 0; z < 2; ++z) {
                empties.SetMember(x, y, z, 0);
            }
        }
    }
    TVoxelSection s("S", 0, 8, 8, 8);
    // Empty members over empty cells change nothing, so even a paste that includes them must not
    // make the section take its grid.
    const TPasteResult nothing = PasteBlock(s, empties, {1, 1, 1}, true);
    EXPECT_EQ(nothing.Changed, 0u);
    EXPECT_FALSE(s.HasGridMemory());
    const TPasteResult one = PasteBlock(s, Fixture(), {0, 0, 0}, true);
    EXPECT_EQ(one.Copied, 2u);
    EXPECT_TRUE(s.HasGridMemory());
    EXPECT_EQ(s.Word(2, 1, 0), Voxel(31, 2));
}

TEST(VoxelBlock, CopyThenPasteElsewhereMovesTheSelectedVoxels) {
    TVoxelSection from("A", 0, 10, 10, 10);
    std::uint32_t state = 5;
    for (TVoxelPacked& w : from.Cells()) {
        // Unsigned arithmetic wraps, so the grid is the same on each run, with a voxel in about a
        // third of its cells. The top 8 bits give the colour and need no mask, unlike the normal.
        state = state * 1664525u + 1013904223u;
        w = (state >> 9) % 3 == 0 ? Voxel(int(state >> 24), int(state >> 16) & 0xFF) : 0;
    }
    TSelection selection(from);
    selection.SelectBox({{2, 3, 4}, {6, 8, 9}}, TCombine::Replace);
    selection.SelectBox({{3, 3, 4}, {4, 8, 9}}, TCombine::Subtract);
    selection.SelectBox(TCellBox::Of({5, 5, 6}), TCombine::Subtract); // a column partly selected
    const TVoxelBlock block = CopySelection(from, selection);
    TVoxelSection to("B", 0, 7, 7, 7);
    // Cells at x 2 stay selected, so the block still starts at (2, 3, 4), and that corner lands on
    // (1, 0, 1). Its 5 x 6 x 6 cells end at (5, 5, 6), inside the target grid.
    const TPasteResult result = PasteBlock(to, block, {1, 0, 1}, false);
    EXPECT_EQ(result.Copied + result.Clipped, selection.CountVoxels(from));
    for (int x = 0; x < 7; ++x) {
        for (int y = 0; y < 7; ++y) {
            for (int z = 0; z < 7; ++z) {
                // Takes off the paste position and adds the block's offset. Target (4, 2, 3) leads
                // back to (5, 5, 6), which was deselected, so it must stay empty.
                const TCell source{x - 1 + 2, y + 3, z - 1 + 4};
                const bool landed =
                    selection.Contains(source) && source.X < 10 && source.Y < 10 && source.Z < 10;
                EXPECT_EQ(to.Word(x, y, z), landed ? from.Word(source.X, source.Y, source.Z) : 0u)
                    << x << " " << y << " " << z;
            }
        }
    }
}

TEST(VoxelBlock, AsASectionHoldsTheBlocksVoxels) {
    TVoxelBlock block = Fixture();
    block.NormalsMode = 4;
    const auto s = BlockAsSection(block);
    EXPECT_EQ(s->XSize(), 3);
    EXPECT_EQ(s->YSize(), 2);
    EXPECT_EQ(s->ZSize(), 1);
    EXPECT_EQ(s->Tailer.NormalsMode, 4);
    EXPECT_EQ(s->Word(0, 0, 0), Voxel(30, 1));
    EXPECT_EQ(s->Word(1, 0, 0), 0u);
    const TSectionEditorState shown(*s); // drawn as a view draws a section
    EXPECT_EQ(shown.Views[0]->Width, 2);
    EXPECT_EQ(shown.Views[0]->Height, 1);
    // A section needs at least one cell, so an empty block is refused here. A side of 256 already
    // fails when the block is made.
    EXPECT_THROW(BlockAsSection(TVoxelBlock()), std::invalid_argument);
    EXPECT_THROW(TVoxelBlock(1, 256, 1), std::invalid_argument);
}

} // namespace
} // namespace quolm
