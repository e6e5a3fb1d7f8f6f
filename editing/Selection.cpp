/*
 * Keeps a set of grid cells as bit columns along z, 64 cells to a word, so that whole words are
 * filled, united and counted at once. The operations that change the set write the bits first and
 * then have Recount derive the count and the bounding box; Clear resets both directly. Set writes
 * a bit without recounting, so the colour fill uses it on a scratch selection and merges the
 * result through Combine. The plane masks are read from the same bits, in grid order or turned to
 * a view's columns and rows.
 */
#include "editing/Selection.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>

#include "editing/VoxelBlock.h"
#include "model/VoxelSection.h"
#include "model/VoxelView.h"

namespace quolm {

namespace {

constexpr int MaxSide = 255;

// The column source and row source axes of a plane across `axis`, as a view takes them.
constexpr int ColumnAxis[3] = {1, 0, 0};
// Indexed by the axis across the plane: for axis 1 the columns run along x (0) and the rows along
// z (2). Together with the axis itself they name all three grid axes once.
constexpr int RowAxis[3] = {2, 2, 1};

void CheckSide(int n) {
    if (n < 0 || n > MaxSide) {
        throw std::invalid_argument("a selection is 0 to 255 cells on an axis, not " +
                                    std::to_string(n));
    }
}

void CheckAxis(int axis) {
    if (axis < 0 || axis > 2) {
        throw std::invalid_argument("section axis " + std::to_string(axis) + " is not 0, 1 or 2");
    }
}

} // namespace

TSelection::TSelection(int xSize, int ySize, int zSize) : NX(xSize), NY(ySize), NZ(zSize) {
    // The sizes are checked before the multiplication below, where a negative one would turn into
    // a huge std::size_t.
    CheckSide(xSize);
    CheckSide(ySize);
    CheckSide(zSize);
    // Rounded up to whole words: 64 cells take one word, 65 take two and 255 take four. The spare
    // bits of the last word must stay 0, as counting, bounds and comparison read whole words.
    Words = (NZ + 63) / 64;
    Bits.assign(std::size_t(NX) * std::size_t(NY) * std::size_t(Words), 0);
}

TSelection::TSelection(const TVoxelSection& section)
    : TSelection(section.GridSizeX(), section.GridSizeY(), section.GridSizeZ()) {}

bool TSelection::SameGrid(const TVoxelSection& section) const {
    return NX == section.GridSizeX() && NY == section.GridSizeY() && NZ == section.GridSizeZ();
}

bool TSelection::Contains(int x, int y, int z) const {
    // The range test has to come first, since the word lookup below does no checking of its own.
    if (x < 0 || y < 0 || z < 0 || x >= NX || y >= NY || z >= NZ) {
        return false;
    }
    // z >> 6 picks the word and z & 63 the bit in it: z = 70 is bit 6 of word 1.
    return (ColumnBits(x, y)[z >> 6] >> (z & 63)) & 1;
}

// Cuts low..high down to the 64 cells of word w. For z = 60..70, word 0 gets its top four bits (60
// to 63) and word 1 its lowest seven (64 to 70). A range that misses the word, or has low above
// high, gives 0.
std::uint64_t TSelection::WordMask(int w, int low, int high) const {
    const int from = std::max(low, w * 64), to = std::min(high, w * 64 + 63);
    if (from > to) {
        return 0;
    }
    const int n = to - from + 1;
    // Shifting a 64-bit value by 64 is undefined, so the full word is a case of its own.
    const std::uint64_t ones = n == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << n) - 1;
    return ones << (from - w * 64);
}

// Scans the whole grid, as removing cells can shrink the box in ways the old box does not tell.
// Columns with a bit set give the x and y bounds, and the union of all columns gives the z bounds.
void TSelection::Recount() {
    Selected = 0;
    Box = TCellBox{};
    int lowX = NX, highX = -1, lowY = NY, highY = -1;
    std::vector<std::uint64_t> any(std::size_t(Words), 0); // the union of every column
    for (int x = 0; x < NX; ++x) {
        for (int y = 0; y < NY; ++y) {
            const std::uint64_t* column = ColumnBits(x, y);
            std::uint64_t bits = 0;
            for (int w = 0; w < Words; ++w) {
                bits |= column[w];
                any[std::size_t(w)] |= column[w];
                Selected += std::size_t(std::popcount(column[w]));
            }
            if (bits != 0) {
                lowX = std::min(lowX, x);
                // x only rises, so the latest one is the highest; y starts again for each x and
                // needs the max.
                highX = x;
                lowY = std::min(lowY, y);
                highY = std::max(highY, y);
            }
        }
    }
    // With no bits set the low and high values are still their starting ones, so the box stays the
    // default one.
    if (Selected == 0) {
        return;
    }
    int lowZ = NZ, highZ = -1;
    for (int w = 0; w < Words; ++w) {
        if (const std::uint64_t bits = any[std::size_t(w)]; bits != 0) {
            lowZ = std::min(lowZ, w * 64 + std::countr_zero(bits));
            // The highest set bit is 63 less the leading zeros: word 1 with bits 6 and 10 set has
            // 53 of them, which gives 64 + 63 - 53 = 74, and the line above gives 70.
            highZ = w * 64 + 63 - std::countl_zero(bits);
        }
    }
    Box = TCellBox{{lowX, lowY, lowZ}, {highX, highY, highZ}};
}

std::size_t TSelection::CountVoxels(const TVoxelSection& section) const {
    // A section of other sizes counts as 0 here instead of throwing, and one without grid memory
    // has no cells to read.
    if (!SameGrid(section) || Empty() || !section.HasGridMemory()) {
        return 0;
    }
    std::size_t voxels = 0;
    for (int x = Box.Low.X; x <= Box.High.X; ++x) {
        for (int y = Box.Low.Y; y <= Box.High.Y; ++y) {
            const std::uint64_t* column = ColumnBits(x, y);
            const TVoxelPacked* cells = section.Column(x, y);
            for (int w = 0; w < Words; ++w) {
                // bits &= bits - 1 drops the lowest set bit, so the loop runs once for each
                // selected cell. The spare bits being 0 keeps the index below NZ.
                for (std::uint64_t bits = column[w]; bits != 0; bits &= bits - 1) {
                    voxels += IsUsed(cells[w * 64 + std::countr_zero(bits)]) ? 1 : 0;
                }
            }
        }
    }
    return voxels;
}

void TSelection::SelectBox(const TCellBox& box, TCombine how) {
    // Replace is an Add onto cleared bits, so the loop below has only to tell Subtract from the
    // rest.
    if (how == TCombine::Replace) {
        std::fill(Bits.begin(), Bits.end(), 0);
    }
    // A box wholly off the grid ends with a low above its high: the loops do not run or the mask
    // is 0, and Replace then leaves nothing selected.
    const int x0 = std::max(box.Low.X, 0), x1 = std::min(box.High.X, NX - 1);
    const int y0 = std::max(box.Low.Y, 0), y1 = std::min(box.High.Y, NY - 1);
    const int z0 = std::max(box.Low.Z, 0), z1 = std::min(box.High.Z, NZ - 1);
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            std::uint64_t* column = ColumnBits(x, y);
            for (int w = 0; w < Words; ++w) {
                const std::uint64_t mask = WordMask(w, z0, z1);
                column[w] = how == TCombine::Subtract ? column[w] & ~mask : column[w] | mask;
            }
        }
    }
    Recount();
}

void TSelection::SelectBlock(const TVoxelBlock& block, const TCell& at, TCombine how) {
    if (how == TCombine::Replace) {
        std::fill(Bits.begin(), Bits.end(), 0);
    }
    // Only the part of the block over the grid.
    const int x0 = std::max(0, -at.X), x1 = std::min(block.SizeX(), NX - at.X);
    // The limits are in the block's own cells: with at.Y = -2 the first y is 2, which lands on
    // grid y 0; with at.Y = 250 and NY = 255 the last y is 4.
    const int y0 = std::max(0, -at.Y), y1 = std::min(block.SizeY(), NY - at.Y);
    const int z0 = std::max(0, -at.Z), z1 = std::min(block.SizeZ(), NZ - at.Z);
    for (int x = x0; x < x1; ++x) {
        for (int y = y0; y < y1; ++y) {
            std::uint64_t* column = ColumnBits(x + at.X, y + at.Y);
            for (int z = z0; z < z1; ++z) {
                // Cells that are not members leave the selection's bits as they are, for Subtract
                // as well.
                if (!block.IsMember(x, y, z)) {
                    continue;
                }
                const int cz = z + at.Z;
                const std::uint64_t bit = std::uint64_t(1) << (cz & 63);
                column[cz >> 6] =
                    how == TCombine::Subtract ? column[cz >> 6] & ~bit : column[cz >> 6] | bit;
            }
        }
    }
    Recount();
}

void TSelection::SelectAll(TCombine how) {
    // An axis of size 0 makes the high corner -1, which SelectBox treats as an empty range.
    SelectBox(TCellBox{{0, 0, 0}, {NX - 1, NY - 1, NZ - 1}}, how);
}

void TSelection::Invert() {
    for (std::size_t c = 0; c < std::size_t(NX) * std::size_t(NY); ++c) {
        for (int w = 0; w < Words; ++w) {
            // Flipping through the mask keeps the spare bits 0: with NZ = 70 only bits 0 to 5 of
            // word 1 change. A plain complement would add cells beyond the grid to the count.
            Bits[c * std::size_t(Words) + std::size_t(w)] ^= WordMask(w, 0, NZ - 1);
        }
    }
    Recount();
}

void TSelection::Clear() {
    std::fill(Bits.begin(), Bits.end(), 0);
    Selected = 0;
    Box = TCellBox{};
}

void TSelection::Combine(const TSelection& other, TCombine how) {
    // Equal sizes make both bit arrays the same length and layout, which the word by word loops
    // rely on. The throw comes before anything is changed.
    if (NX != other.NX || NY != other.NY || NZ != other.NZ) {
        throw std::invalid_argument("selections over grids of different sizes");
    }
    switch (how) {
    case TCombine::Replace:
        Bits = other.Bits;
        break;
    case TCombine::Add:
        for (std::size_t i = 0; i < Bits.size(); ++i) {
            Bits[i] |= other.Bits[i];
        }
        break;
    case TCombine::Subtract:
        for (std::size_t i = 0; i < Bits.size(); ++i) {
            Bits[i] &= ~other.Bits[i];
        }
        break;
    }
    Recount();
}

// A span fill: each pending seed grows into the run of matching cells along the run axis that
// holds it, and the runs beside that one, on each spreading axis, become seeds in turn. The
// region's own bits tell which cells it has reached.
std::size_t TSelection::SelectColourRegion(const TVoxelSection& section, const TCell& seed,
                                           TRegionScope scope, int sliceAxis, TCombine how) {
    // The fill limits its steps by the selection's sizes while reading the section, so the two
    // must agree.
    if (!SameGrid(section)) {
        throw std::invalid_argument("the selection is not over the section's grid");
    }
    if (scope == TRegionScope::Slice) {
        CheckAxis(sliceAxis);
    }
    // The region is gathered apart from this selection, so cells selected already do not stop the
    // fill, and `how` is applied once at the end.
    TSelection region(NX, NY, NZ);
    std::size_t found = 0;
    if (section.InGrid(seed.X, seed.Y, seed.Z) && IsUsed(section.Word(seed.X, seed.Y, seed.Z))) {
        // The colour is compared in place under the mask, without unpacking; other bits may differ
        // between cells of one region, as long as IsUsed holds.
        const TVoxelPacked colourOf = section.Word(seed.X, seed.Y, seed.Z) & 0xFF00u;
        // Runs go along z (the grid's contiguous axis), or along y in a slice across z.
        int runAxis = 2;
        int spread[2] = {0, 1};
        int spreadAxes = 2;
        if (scope == TRegionScope::Slice) {
            // A slice across x runs along z and spreads along y, one across y runs along z and
            // spreads along x, and one across z runs along y and spreads along x.
            runAxis = sliceAxis == 2 ? 1 : 2;
            spread[0] = sliceAxis == 0 ? 1 : 0;
            spreadAxes = 1;
        }
        const int sizes[3] = {NX, NY, NZ};
        auto matches = [&](const int c[3]) {
            const TVoxelPacked w = section.Word(c[0], c[1], c[2]);
            // A cell already in the region no longer matches, which is what makes the fill end.
            return IsUsed(w) && (w & 0xFF00u) == colourOf && !region.Contains(c[0], c[1], c[2]);
        };
        std::vector<TCell> pending{seed};
        while (!pending.empty()) {
            const TCell s = pending.back();
            pending.pop_back();
            int c[3] = {s.X, s.Y, s.Z};
            // A run filled since this seed was pushed may have covered it already.
            if (!matches(c)) {
                continue;
            }
            const int at = c[runAxis];
            int low = at, high = at;
            // The limit is tested before matches, which reads the section's word without a check.
            for (c[runAxis] = at - 1; c[runAxis] >= 0 && matches(c); --c[runAxis]) {
                low = c[runAxis];
            }
            for (c[runAxis] = at + 1; c[runAxis] < sizes[runAxis] && matches(c); ++c[runAxis]) {
                high = c[runAxis];
            }
            for (c[runAxis] = low; c[runAxis] <= high; ++c[runAxis]) {
                region.Set(c[0], c[1], c[2]);
            }
            // Runs are made of cells not yet in the region, so no cell is counted twice.
            found += std::size_t(high - low + 1);
            for (int k = 0; k < spreadAxes; ++k) {
                const int axis = spread[k];
                for (const int step : {-1, 1}) {
                    int n[3] = {s.X, s.Y, s.Z};
                    n[axis] += step;
                    if (n[axis] < 0 || n[axis] >= sizes[axis]) {
                        continue;
                    }
                    bool inRun = false; // one seed for each run of matching cells beside
                    // If the run is 3..9 and cells 3, 4 and 7 beside it match, the seeds are 3 and
                    // 7. A neighbouring run that reaches past low or high is grown to its full
                    // length when its seed is taken.
                    for (n[runAxis] = low; n[runAxis] <= high; ++n[runAxis]) {
                        const bool m = matches(n);
                        if (m && !inRun) {
                            pending.push_back({n[0], n[1], n[2]});
                        }
                        inRun = m;
                    }
                }
            }
        }
    }
    // Also reached with an empty region: Replace then clears the selection, while Add and Subtract
    // leave it as it was.
    Combine(region, how);
    return found;
}

TSelectionMask TSelection::ProjectAlong(int axis) const {
    CheckAxis(axis);
    const int sizes[3] = {NX, NY, NZ};
    TSelectionMask mask;
    mask.Width = sizes[ColumnAxis[axis]];
    mask.Height = sizes[RowAxis[axis]];
    mask.Cells.assign(std::size_t(mask.Width) * std::size_t(mask.Height), 0);
    auto any = [&](const std::uint64_t* column) {
        std::uint64_t bits = 0;
        for (int w = 0; w < Words; ++w) {
            bits |= column[w];
        }
        return bits != 0;
    };
    // Across z each mask cell is one bit column, so it only matters whether any of its words is
    // not 0.
    if (axis == 2) {
        for (int x = 0; x < NX; ++x) {
            for (int y = 0; y < NY; ++y) {
                mask.Cells[std::size_t(x) * std::size_t(NY) + std::size_t(y)] =
                    any(ColumnBits(x, y)) ? 1 : 0;
            }
        }
        return mask;
    }
    // Across x the union of the columns of every x gives each (y, z); across y the union of
    // the columns of every y gives each (x, z).
    const int outer = axis == 0 ? NY : NX;
    std::vector<std::uint64_t> united(static_cast<std::size_t>(Words));
    for (int o = 0; o < outer; ++o) {
        std::fill(united.begin(), united.end(), 0);
        for (int i = 0; i < (axis == 0 ? NX : NY); ++i) {
            const std::uint64_t* column = axis == 0 ? ColumnBits(i, o) : ColumnBits(o, i);
            for (int w = 0; w < Words; ++w) {
                united[std::size_t(w)] |= column[w];
            }
        }
        std::uint8_t* row = mask.Cells.data() + std::size_t(o) * std::size_t(NZ);
        for (int w = 0; w < Words; ++w) {
            for (std::uint64_t bits = united[std::size_t(w)]; bits != 0; bits &= bits - 1) {
                row[w * 64 + std::countr_zero(bits)] = 1;
            }
        }
    }
    return mask;
}

TSelectionMask TSelection::SliceFor(const TVoxelView& view, int slice) const {
    const int axis = view.GetAxis();
    CheckAxis(axis);
    const int sizes[3] = {NX, NY, NZ};
    const int columnAxis = ColumnAxis[axis], rowAxis = RowAxis[axis];
    const bool reversed[3] = {view.ReverseX, view.ReverseY, view.ReverseZ};
    TSelectionMask mask;
    mask.Width = sizes[columnAxis];
    mask.Height = sizes[rowAxis];
    mask.Cells.assign(std::size_t(mask.Width) * std::size_t(mask.Height), 0);
    // A slice off the grid still gives a mask of full size, all 0.
    if (slice < 0 || slice >= sizes[axis]) {
        return mask;
    }
    int cell[3];
    cell[axis] = slice;
    for (int p = 0; p < mask.Width; ++p) {
        cell[columnAxis] = p;
        // Reversal mirrors the place written, not the cell read: in a mask 10 wide, p = 0 goes to
        // column 9.
        const int column = reversed[columnAxis] ? mask.Width - 1 - p : p;
        for (int q = 0; q < mask.Height; ++q) {
            cell[rowAxis] = q;
            const int row = reversed[rowAxis] ? mask.Height - 1 - q : q;
            mask.Cells[std::size_t(column) * std::size_t(mask.Height) + std::size_t(row)] =
                Contains(cell[0], cell[1], cell[2]) ? 1 : 0;
        }
    }
    return mask;
}

TSelectionMask TSelection::ProjectFor(const TVoxelView& view) const {
    const int axis = view.GetAxis();
    const TSelectionMask plain = ProjectAlong(axis);
    const bool reversed[3] = {view.ReverseX, view.ReverseY, view.ReverseZ};
    const bool flipColumns = reversed[ColumnAxis[axis]], flipRows = reversed[RowAxis[axis]];
    // Copied for its sizes; the loops overwrite every cell. They read from `plain`, as mirroring
    // within one array would overwrite cells still to be read.
    TSelectionMask mask = plain;
    for (int p = 0; p < plain.Width; ++p) {
        const int column = flipColumns ? plain.Width - 1 - p : p;
        for (int q = 0; q < plain.Height; ++q) {
            const int row = flipRows ? plain.Height - 1 - q : q;
            mask.Cells[std::size_t(column) * std::size_t(mask.Height) + std::size_t(row)] =
                plain.Cells[std::size_t(p) * std::size_t(plain.Height) + std::size_t(q)];
        }
    }
    return mask;
}

} // namespace quolm
