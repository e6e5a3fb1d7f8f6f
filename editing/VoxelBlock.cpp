/*
 * Copies the selected cells of a section into a standalone block, erases selected voxels, and
 * writes a block back at any position, clipped to the grid. Bit 17 of a stored word marks a member
 * of the block, so a selected empty cell stays distinct from one that was never selected. Copying
 * sets that mark and pasting strips it again, so it never reaches a section. Pasting and measuring
 * share the same clipping helpers, which work out per axis which block cells land, so their counts
 * agree. The inner loops use masks or whole 64-cell stretches instead of a test per cell.
 */
#include "editing/VoxelBlock.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>

#include "editing/Selection.h"

namespace quolm {

namespace {

constexpr int MaxSide = 255;
// PasteBlock turns the mark into a mask with a literal shift by 17, so the two must change
// together.
static_assert(BlockMemberMask == 1u << 17, "the paste reads the member bit as bit 17");

// The part of one axis of a block at `at` (cells 0..size-1) that lands in a grid of n cells:
// block cells From..To, none when From > To.
struct TSpan {
    int From, To;
    bool Empty() const { return From > To; }
};

TSpan Landing(int at, int size, int n) {
    // 64 bits: a block placed far away must not wrap around.
    const long long from = std::max<long long>(0, -(long long)at);
    // With at = -3, size 10 and a grid of 5 cells, from is 3 and to is min(9, 7) = 7: block cells
    // 3..7 land on grid cells 0..4.
    const long long to = std::min<long long>(size - 1, (long long)n - 1 - at);
    if (from > to) {
        // One fixed empty span; far-off bounds are not narrowed to int. A size of 0 ends here too,
        // as to is then at most -1.
        return {0, -1};
    }
    return {int(from), int(to)};
}

struct TLanding {
    TSpan Axis[3];
    // A block that misses the grid on a single axis lands nowhere, whatever the other two spans
    // hold.
    bool Empty() const { return Axis[0].Empty() || Axis[1].Empty() || Axis[2].Empty(); }
};

TLanding LandingOf(const TVoxelSection& section, const TVoxelBlock& block, const TCell& at) {
    return {{Landing(at.X, block.SizeX(), section.GridSizeX()),
             Landing(at.Y, block.SizeY(), section.GridSizeY()),
             Landing(at.Z, block.SizeZ(), section.GridSizeZ())}};
}

bool IsMemberVoxel(TVoxelPacked stored) {
    return (stored & BlockMemberMask) && IsUsed(stored);
}

// The voxels of the block that do not land on the grid.
std::size_t VoxelsOutside(const TVoxelBlock& block, const TLanding& land) {
    std::size_t outside = 0;
    const std::span<const TVoxelPacked> cells = block.StoredCells();
    const int nz = block.SizeZ();
    for (int x = 0; x < block.SizeX(); ++x) {
        // When nothing lands, no column counts as inside, so every voxel of the block is counted
        // as outside.
        const bool xIn = !land.Empty() && x >= land.Axis[0].From && x <= land.Axis[0].To;
        for (int y = 0; y < block.SizeY(); ++y) {
            const bool in = xIn && y >= land.Axis[1].From && y <= land.Axis[1].To;
            const TVoxelPacked* column = cells.data() + block.Index(x, y, 0);
            for (int z = 0; z < nz; ++z) {
                if (in && z == land.Axis[2].From) {
                    // The loop's own ++z then goes on at To + 1. The jump cannot go backwards,
                    // because a landing that is not empty has From <= To on each axis.
                    z = land.Axis[2].To; // the cells that land are counted elsewhere
                    continue;
                }
                outside += IsMemberVoxel(column[z]) ? 1 : 0;
            }
        }
    }
    return outside;
}

TCellBox GridCells(const TLanding& land, const TCell& at) {
    if (land.Empty()) {
        return {};
    }
    // Adding the position turns block cells into grid cells: with at.X = -3 and From = 3 the low X
    // is 0.
    return {{at.X + land.Axis[0].From, at.Y + land.Axis[1].From, at.Z + land.Axis[2].From},
            {at.X + land.Axis[0].To, at.Y + land.Axis[1].To, at.Z + land.Axis[2].To}};
}

// A member keeps colour, normal and used; an empty member is the empty word.
TVoxelPacked MemberOf(TVoxelPacked word) {
    // Bit 16 is stretched into a full mask: a used word keeps its low 17 bits, while one with bit
    // 16 clear becomes just 0x20000, whatever else it held.
    return BlockMemberMask | (word & 0x1FFFFu & (0u - ((word >> 16) & 1)));
}

// The n cells from z0 of one column into a block's column: a stretch of 64 whose cells are all
// selected, or none, is copied without a test per cell.
void CopyColumn(const TVoxelPacked* __restrict from, const std::uint64_t* bits, int z0, int n,
                TVoxelPacked* __restrict to) {
    for (int k = 0; k < n;) {
        const int z = z0 + k, bit = z & 63;
        // Each stretch ends at a 64-bit word boundary, so one word of selection bits covers it.
        // With z0 = 60 and n = 10 the stretches are 4 cells, then 6.
        const int count = std::min(n - k, 64 - bit);
        const std::uint64_t want =
            count == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << count) - 1;
        const std::uint64_t selected = (bits[z >> 6] >> bit) & want;
        if (selected == want) {
            for (int i = 0; i < count; ++i) {
                to[k + i] = MemberOf(from[k + i]);
            }
        } else if (selected == 0) {
            std::fill_n(to + k, count, TVoxelPacked(0));
        } else {
            for (int i = 0; i < count; ++i) {
                // An unselected cell is masked to 0, which drops the member mark as well and so
                // leaves it outside the block.
                to[k + i] = MemberOf(from[k + i]) & (0u - TVoxelPacked((selected >> i) & 1));
            }
        }
        k += count;
    }
}

} // namespace

TVoxelBlock::TVoxelBlock(int xSize, int ySize, int zSize) {
    *this = ForOverwrite(xSize, ySize, zSize);
    // ForOverwrite promises nothing about the contents; 0 has no member mark, so every cell starts
    // outside the block.
    std::fill(Cells.begin(), Cells.end(), 0);
}

TVoxelBlock TVoxelBlock::ForOverwrite(int xSize, int ySize, int zSize) {
    TVoxelBlock block;
    block.Sizes = {xSize, ySize, zSize};
    // Checked before the product below, where a negative size would turn into a huge unsigned
    // count.
    for (int n : block.Sizes) {
        if (n < 0 || n > MaxSide) {
            throw std::invalid_argument("a block is 0 to 255 cells on an axis, not " +
                                        std::to_string(n));
        }
    }
    block.Cells.resize(std::size_t(xSize) * std::size_t(ySize) * std::size_t(zSize));
    return block;
}

std::size_t TVoxelBlock::MemberCount() const {
    // Empty members count too; VoxelCount leaves them out.
    return std::size_t(std::count_if(Cells.begin(), Cells.end(),
                                     [](TVoxelPacked w) { return (w & BlockMemberMask) != 0; }));
}

std::size_t TVoxelBlock::VoxelCount() const {
    return std::size_t(std::count_if(Cells.begin(), Cells.end(), IsMemberVoxel));
}

TVoxelBlock CopySelection(const TVoxelSection& section, const TSelection& selection) {
    if (!selection.SameGrid(section)) {
        throw std::invalid_argument("the selection is not over the section's grid");
    }
    if (selection.Empty()) {
        return {};
    }
    const TCellBox& box = selection.Bounds();
    TVoxelBlock block = TVoxelBlock::ForOverwrite(box.SizeX(), box.SizeY(), box.SizeZ());
    block.Offset = box.Low;
    block.NormalsMode = section.Tailer.NormalsMode;
    TVoxelPacked* to = block.StoredCells().data();
    const int z0 = box.Low.Z, nz = block.SizeZ();
    for (int x = box.Low.X; x <= box.High.X; ++x) {
        // The destination advances one z column per y, with x outermost, which is the order Index
        // uses. Every cell in the bounds gets written, selected or not, as ForOverwrite requires.
        for (int y = box.Low.Y; y <= box.High.Y; ++y, to += nz) {
            CopyColumn(section.Column(x, y) + z0, selection.ColumnBits(x, y), z0, nz, to);
        }
    }
    return block;
}

std::size_t EraseSelection(TVoxelSection& section, const TSelection& selection) {
    // Unlike CopySelection, a selection over another grid is not an error here: nothing is erased
    // and the result is 0.
    if (!selection.SameGrid(section) || selection.Empty() || !section.HasGridMemory()) {
        return 0;
    }
    std::size_t erased = 0;
    const TCellBox& box = selection.Bounds();
    const int words = selection.WordsPerColumn(), nz = section.GridSizeZ();
    for (int x = box.Low.X; x <= box.High.X; ++x) {
        for (int y = box.Low.Y; y <= box.High.Y; ++y) {
            const std::uint64_t* bits = selection.ColumnBits(x, y);
            TVoxelPacked* column = section.Column(x, y);
            for (int w = 0; w < words; ++w) {
                TVoxelPacked* cells = column + w * 64;
                // The last word may cover fewer cells: with nz = 100 the second one has 36. A full
                // word needs its own case below, since shifting a 64-bit value by 64 is undefined.
                const int count = std::min(64, nz - w * 64);
                const std::uint64_t all =
                    count == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << count) - 1;
                // A stretch wholly selected goes without a test per cell.
                if (bits[w] == all) {
                    for (int i = 0; i < count; ++i) {
                        const TVoxelPacked used = 0u - ((cells[i] >> 16) & 1);
                        erased += used & 1;
                        // Only words with bit 16 set are cleared; an empty cell's word stays
                        // exactly as it was.
                        cells[i] &= ~used;
                    }
                    continue;
                }
                // Visits the set bits from the lowest up, b &= b - 1 removing one each time. Each
                // bit becomes a cell index, so the selection must keep no bits beyond the column's
                // end.
                for (std::uint64_t b = bits[w]; b != 0; b &= b - 1) {
                    TVoxelPacked& cell = cells[std::countr_zero(b)];
                    erased += IsUsed(cell) ? 1 : 0;
                    cell = IsUsed(cell) ? 0 : cell;
                }
            }
        }
    }
    return erased;
}

TPasteResult MeasurePaste(const TVoxelSection& section, const TVoxelBlock& block, const TCell& at) {
    const TLanding land = LandingOf(section, block, at);
    TPasteResult result;
    result.Cells = GridCells(land, at);
    result.Clipped = VoxelsOutside(block, land);
    // Each member voxel either lands or is clipped, so the difference equals what PasteBlock
    // counts cell by cell.
    result.Copied = block.VoxelCount() - result.Clipped;
    return result;
}

TPasteResult PasteBlock(TVoxelSection& section, const TVoxelBlock& block, const TCell& at,
                        bool emptyToo) {
    const TLanding land = LandingOf(section, block, at);
    TPasteResult result;
    result.Cells = GridCells(land, at);
    result.Clipped = VoxelsOutside(block, land);
    // Clipped already holds all the block's voxels at this point, and the section has not been
    // touched.
    if (land.Empty()) {
        return result;
    }
    const std::span<const TVoxelPacked> cells = block.StoredCells();
    const int z0 = land.Axis[2].From, nz = land.Axis[2].To - z0 + 1;
    // A grid without memory holds only empty cells: emptying them changes nothing, so it is
    // written (and takes memory) only when voxels land on it.
    if (!section.HasGridMemory() && MeasurePaste(section, block, at).Copied == 0) {
        return result;
    }
    // Members holding a voxel are written, and empty members when asked; without branches, as
    // the cells' contents look random.
    const TVoxelPacked emptiesToo = emptyToo ? ~TVoxelPacked(0) : 0;
    for (int bx = land.Axis[0].From; bx <= land.Axis[0].To; ++bx) {
        for (int by = land.Axis[1].From; by <= land.Axis[1].To; ++by) {
            const TVoxelPacked* from = cells.data() + block.Index(bx, by, z0);
            TVoxelPacked* to = section.Column(at.X + bx, at.Y + by) + at.Z + z0;
            std::size_t copied = 0, changed = 0;
            for (int k = 0; k < nz; ++k) {
                const TVoxelPacked stored = from[k];
                const TVoxelPacked member = 0u - ((stored >> 17) & 1);
                const TVoxelPacked used = 0u - ((stored >> 16) & 1);
                // All ones or all zeros per cell. A member voxel gives ones; an empty member
                // (0x20000) gives ones only with emptyToo, and the cell then becomes 0; a cell
                // outside gives zeros and keeps the target's word.
                const TVoxelPacked write = member & (used | emptiesToo);
                const TVoxelPacked before = to[k];
                const TVoxelPacked after = (stored & ~BlockMemberMask & write) | (before & ~write);
                copied += write & used & 1;
                // Writing a voxel over an identical word adds to Copied but not to Changed;
                // emptying a voxel does the opposite.
                changed += before != after ? 1 : 0;
                to[k] = after;
            }
            result.Copied += copied;
            result.Changed += changed;
        }
    }
    return result;
}

std::unique_ptr<TVoxelSection> BlockAsSection(const TVoxelBlock& block) {
    // True as soon as one side is 0, so the section below is never made with a zero size.
    if (block.CellCount() == 0) {
        throw std::invalid_argument("a block of no cells has no section");
    }
    auto section =
        std::make_unique<TVoxelSection>("Block", 0, block.SizeX(), block.SizeY(), block.SizeZ());
    // Mode 0 means unknown, so the new section then keeps the mode it was constructed with.
    if (block.NormalsMode != 0) {
        section->Tailer.NormalsMode = block.NormalsMode;
    }
    PasteBlock(*section, block, {0, 0, 0}, false);
    return section;
}

} // namespace quolm
