#pragma once
// A block of cells copied from a section: what Copy and Cut take and Paste puts back. Each cell
// either belongs to the block (it was selected), holding a voxel or an empty cell, or lies
// outside it; pasting never touches the target's cells under the cells outside.

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "editing/CellBox.h"
#include "model/CellAllocator.h"
#include "model/VoxelSection.h"

namespace quolm {

class TSelection;

// A block's sizes on x, y and z.
using TBlockSizes = std::array<int, 3>;

// The mark of a block's member cell in its stored word: bit 17, always 0 in a section's words.
constexpr TVoxelPacked BlockMemberMask = 0x20000;

class TVoxelBlock {
public:
    // A block of no cells.
    TVoxelBlock() = default;
    // Every cell outside the block. Throws std::invalid_argument for a size outside 0..255.
    TVoxelBlock(int xSize, int ySize, int zSize);
    // A block whose cells are not set yet, for a routine that writes every one of them.
    static TVoxelBlock ForOverwrite(int xSize, int ySize, int zSize);

    int SizeX() const { return Sizes[0]; }
    int SizeY() const { return Sizes[1]; }
    int SizeZ() const { return Sizes[2]; }
    // The size on axis 0 (x), 1 (y) or 2 (z).
    int Size(int axis) const { return Sizes[std::size_t(axis)]; }
    const TBlockSizes& SizesXYZ() const { return Sizes; }
    std::size_t CellCount() const { return Cells.size(); }

    // Unchecked access within the block.
    bool IsMember(int x, int y, int z) const { return (Cells[Index(x, y, z)] & BlockMemberMask); }
    // The voxel word of a member (0 for an empty member and for a cell outside the block).
    TVoxelPacked Word(int x, int y, int z) const {
        return Cells[Index(x, y, z)] & ~BlockMemberMask;
    }
    // Makes the cell a member holding `word`: its colour and normal when it is a voxel, else
    // an empty cell (the flags are never kept).
    void SetMember(int x, int y, int z, TVoxelPacked word) {
        Cells[Index(x, y, z)] = BlockMemberMask | (IsUsed(word) ? word & 0x1FFFFu : 0);
    }
    void SetOutside(int x, int y, int z) { Cells[Index(x, y, z)] = 0; }

    // How many cells belong to the block, and how many of those hold a voxel.
    std::size_t MemberCount() const;
    std::size_t VoxelCount() const;

    // Every cell, x outermost and the cells of one z column contiguous, as in a section: a
    // member's word with BlockMemberMask set, a cell outside the block 0.
    std::span<const TVoxelPacked> StoredCells() const { return Cells; }
    std::span<TVoxelPacked> StoredCells() { return Cells; }
    std::size_t Index(int x, int y, int z) const {
        return (std::size_t(x) * std::size_t(Sizes[1]) + std::size_t(y)) * std::size_t(Sizes[2]) +
               std::size_t(z);
    }

    // Where the block's cell 0, 0, 0 lay in the section it was copied from (Paste in Place puts
    // it back there); turns and flips keep it.
    TCell Offset{};
    // The normals mode of the section it came from (2 Tiberian Sun, 4 Red Alert 2; 0 unknown).
    std::uint8_t NormalsMode = 0;

    bool operator==(const TVoxelBlock&) const = default;

private:
    TBlockSizes Sizes{0, 0, 0};
    std::vector<TVoxelPacked, TCellAllocator<TVoxelPacked>> Cells;
};

// The selected cells of `section` as a block the size of the selection's bounds, with the
// bounds' low corner as its offset; an empty selection gives a block of no cells. Throws
// std::invalid_argument when the selection is over a grid of other sizes.
TVoxelBlock CopySelection(const TVoxelSection& section, const TSelection& selection);

// Empties the selected cells that hold voxels; gives how many did. A section without a voxel
// is not written at all.
std::size_t EraseSelection(TVoxelSection& section, const TSelection& selection);

struct TPasteResult {
    std::size_t Copied = 0;  // voxels of the block written into the grid
    std::size_t Clipped = 0; // voxels of the block that fell outside the grid
    std::size_t Changed = 0; // cells of the grid whose word changed
    TCellBox Cells;          // the cells of the grid the block covers
};

// Pastes `block` with its cell 0, 0, 0 on cell `at` of the section. Members holding a voxel
// are written (colour and normal, no flags); empty members leave the target as it is, or with
// `emptyToo` empty it; cells outside the block never touch the target; cells beyond the grid
// are clipped. The section is written through its own writing access, and only when something
// is written.
TPasteResult PasteBlock(TVoxelSection& section, const TVoxelBlock& block, const TCell& at,
                        bool emptyToo);

// What PasteBlock would copy and clip at `at` (Changed stays 0), without writing anything: for
// the status bar while a block floats.
TPasteResult MeasurePaste(const TVoxelSection& section, const TVoxelBlock& block, const TCell& at);

// A new section of the block's sizes holding the block's voxels: to draw the block as a view
// draws a section. Throws std::invalid_argument for a block of no cells.
std::unique_ptr<TVoxelSection> BlockAsSection(const TVoxelBlock& block);

} // namespace quolm
