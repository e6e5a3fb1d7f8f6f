#pragma once
// A set of cells of one section's grid, a bit per cell: what the Select tool and the selection
// commands choose, and what Delete, Cut and Copy act on. It keeps its count and bounding box
// up to date after every operation.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "editing/CellBox.h"

namespace quolm {

class TVoxelBlock;
class TVoxelSection;
class TVoxelView;

// How an operation meets what is selected already.
enum class TCombine { Replace, Add, Subtract };

// Where select by colour spreads from its seed: to the six neighbours of a cell in the whole
// section, or to the four neighbours within the slice through the seed.
enum class TRegionScope { Section, Slice };

// Which cells of a plane have a selected cell anywhere along the axis across it.
struct TSelectionMask {
    int Width = 0, Height = 0;
    std::vector<std::uint8_t> Cells; // column-major: Cells[column * Height + row]; 1: selected

    bool At(int column, int row) const {
        return Cells[std::size_t(column) * std::size_t(Height) + std::size_t(row)] != 0;
    }
};

class TSelection {
public:
    // Over a grid of no cells.
    TSelection() = default;
    // Over a grid of these sizes (each 0..255), nothing selected.
    TSelection(int xSize, int ySize, int zSize);
    // Over the section's grid, nothing selected.
    explicit TSelection(const TVoxelSection& section);

    int SizeX() const { return NX; }
    int SizeY() const { return NY; }
    int SizeZ() const { return NZ; }
    // Whether the selection is over a grid of the section's sizes.
    bool SameGrid(const TVoxelSection& section) const;

    std::size_t Count() const { return Selected; }
    bool Empty() const { return Selected == 0; }
    // The smallest box holding every selected cell (an empty box when none is).
    const TCellBox& Bounds() const { return Box; }
    // Whether the cell is selected; false outside the grid.
    bool Contains(int x, int y, int z) const;
    bool Contains(const TCell& c) const { return Contains(c.X, c.Y, c.Z); }
    // How many selected cells of the section hold a voxel (the section has the selection's
    // sizes).
    std::size_t CountVoxels(const TVoxelSection& section) const;

    // The cells of `box`, cut down to the grid.
    void SelectBox(const TCellBox& box, TCombine how);
    void SelectAll(TCombine how = TCombine::Replace);
    // The cells the block's members cover with its cell 0, 0, 0 on `at`, cut down to the grid.
    void SelectBlock(const TVoxelBlock& block, const TCell& at, TCombine how);
    // The cells connected to `seed` that hold voxels of exactly the seed's colour: six-connected
    // in the whole section, or four-connected within the slice across `sliceAxis` (0 x, 1 y,
    // 2 z) through the seed. Gives how many cells the region has: none when the seed lies
    // outside the grid or holds no voxel (Replace then leaves nothing selected). Throws
    // std::invalid_argument when the section's sizes are not the selection's.
    std::size_t SelectColourRegion(const TVoxelSection& section, const TCell& seed,
                                   TRegionScope scope, int sliceAxis, TCombine how);
    // Every cell of the grid changes sides.
    void Invert();
    void Clear();
    // Combines another selection over a grid of the same sizes; throws std::invalid_argument
    // for another grid.
    void Combine(const TSelection& other, TCombine how);

    // Which cells of the plane across `axis` (0 x, 1 y, 2 z) have a selected cell along it.
    // Columns and rows run along the section axes a view across `axis` takes them from (y and
    // z across x, x and z across y, x and y across z), each from 0 upwards.
    TSelectionMask ProjectAlong(int axis) const;
    // The same in the columns and rows of `view` (its reversals applied), for its outline.
    TSelectionMask ProjectFor(const TVoxelView& view) const;
    // Which cells of the one slice across the view's axis at `slice` are selected, in the
    // view's columns and rows: where a selection has holes that do not go through every slice,
    // the projection covers them and this shows them. A slice outside the grid has none.
    TSelectionMask SliceFor(const TVoxelView& view, int slice) const;

    // The selected bits of the z column (x, y), z = 0 in bit 0 of the first word; the column
    // has WordsPerColumn() words and the bits above SizeZ() are 0.
    const std::uint64_t* ColumnBits(int x, int y) const {
        return Bits.data() + (std::size_t(x) * std::size_t(NY) + std::size_t(y)) * Words;
    }
    int WordsPerColumn() const { return Words; }

    bool operator==(const TSelection& other) const {
        return NX == other.NX && NY == other.NY && NZ == other.NZ && Bits == other.Bits;
    }

private:
    std::uint64_t* ColumnBits(int x, int y) {
        return Bits.data() + (std::size_t(x) * std::size_t(NY) + std::size_t(y)) * Words;
    }
    void Set(int x, int y, int z) { ColumnBits(x, y)[z >> 6] |= std::uint64_t(1) << (z & 63); }
    // The bits of word `w` of a column that lie within z = low..high.
    std::uint64_t WordMask(int w, int low, int high) const;
    // Works the count and the bounds out again from the bits.
    void Recount();

    int NX = 0, NY = 0, NZ = 0;
    int Words = 0; // 64-bit words a column takes
    std::vector<std::uint64_t> Bits;
    std::size_t Selected = 0;
    TCellBox Box;
};

} // namespace quolm
