/*
 * Stores a section's voxels and the file records that describe them. An empty Data stands for a
 * grid of zeros: reads then go to a shared zero block, and the first writing access allocates real
 * cells. The grid has dimensions of its own beside the tailer's. Allocate changes just the grid's,
 * while Resize and the sizing constructor set both and then call ResetTransform, which works from
 * the tailer's sizes.
 */
#include "model/VoxelSection.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

#include "platform/ZeroPages.h"

namespace quolm {

namespace {

constexpr std::uint32_t DefaultScaleBits = 0x3F55551D; // 0.83333 in single precision

void ThrowRange(int x, int y, int z) {
    throw std::out_of_range("Range check error: voxel (" + std::to_string(x) + ", " +
                            std::to_string(y) + ", " + std::to_string(z) +
                            ") lies outside the section");
}

} // namespace

TVoxelSection::TVoxelSection() = default;

TVoxelSection::TVoxelSection(const std::string& name, std::uint32_t number, int xSize, int ySize,
                             int zSize) {
    Allocate(xSize, ySize, zSize);
    SetName(name);
    Header.Number = number;
    Header.Unknown1 = 1;
    Header.Unknown2 = 2;
    Tailer.XSize = std::uint8_t(xSize);
    Tailer.YSize = std::uint8_t(ySize);
    Tailer.ZSize = std::uint8_t(zSize);
    Tailer.NormalsMode = 2;
    ResetTransform(); // the new grid is already empty: Allocate starts every cell at 0
}

TVoxelSection::~TVoxelSection() = default;

void TVoxelSection::Allocate(int xSize, int ySize, int zSize) {
    xSize = std::max(xSize, 0);
    ySize = std::max(ySize, 0);
    zSize = std::max(zSize, 0);
    if (xSize == GridX && ySize == GridY && zSize == GridZ) {
        return;
    }
    if (Data.empty()) {
        // Nothing to keep: the new grid takes memory only once a voxel is written to it (or
        // at once when it is larger than the shared zero cells, which it is read from until
        // then).
        GridX = xSize;
        GridY = ySize;
        GridZ = zSize;
        // CellCount uses the dimensions just stored, so they must be set before this test.
        if (CellCount() * sizeof(TVoxelPacked) > SharedZeroByteCount) {
            AllocateCells();
        }
        return;
    }
    // Built beside the old grid, so a failed allocation leaves the cells and dimensions unchanged.
    TSectionCells grid(std::size_t(xSize) * std::size_t(ySize) * std::size_t(zSize),
                       TVoxelPacked(0));
    const int keepX = std::min(xSize, GridX);
    const int keepY = std::min(ySize, GridY);
    const int keepZ = std::min(zSize, GridZ);
    for (int x = 0; x < keepX; ++x) {
        for (int y = 0; y < keepY; ++y) {
            // Index still works with the old dimensions, so GridX, GridY and GridZ may change only
            // after the copy. Growing 2 x 3 x 4 to 2 x 5 x 4 moves cell (1, 2, 0) from (1 * 3 + 2)
            // * 4 = 20 to (1 * 5 + 2) * 4 = 28.
            const TVoxelPacked* from = Data.data() + Index(x, y, 0);
            std::copy(from, from + keepZ,
                      grid.begin() + std::ptrdiff_t((std::size_t(x) * ySize + y) * zSize));
        }
    }
    Data.swap(grid);
    GridX = xSize;
    GridY = ySize;
    GridZ = zSize;
}

void TVoxelSection::Resize(int xSize, int ySize, int zSize) {
    Allocate(xSize, ySize, zSize);
    Tailer.XSize = std::uint8_t(xSize);
    Tailer.YSize = std::uint8_t(ySize);
    Tailer.ZSize = std::uint8_t(zSize);
    ResetTransform();
}

void TVoxelSection::Clear() {
    // The swap releases the memory, which clear() would keep as capacity. The dimensions stay, so
    // the same cells can still be read, as zeros.
    TSectionCells().swap(Data); // an empty grid needs no memory
}

const TVoxelPacked* TVoxelSection::SharedZeroCells() {
    static_assert(SharedZeroByteCount >= 255 * 255 * 255 * sizeof(TVoxelPacked),
                  "the zero block holds the largest grid");
    return static_cast<const TVoxelPacked*>(SharedZeroBytes());
}

void TVoxelSection::ResetTransform() {
    Tailer.Scale = std::bit_cast<float>(DefaultScaleBits);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Tailer.Transform[row][col] = row == col ? 1.0f : 0.0f;
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        // The box is centred on 0: a size of 12 gives 6 * 0.83333, so about -5 to 5.
        Tailer.MaxBounds[axis] = float(Size(axis)) / 2.0f * Tailer.Scale;
        // Subtracting from 0 gives plain 0 for a size of 0, where negating would give -0.
        Tailer.MinBounds[axis] = 0.0f - Tailer.MaxBounds[axis];
    }
}

void TVoxelSection::SetVoxel(int x, int y, int z, const TVoxelUnpacked& v) {
    if (!InGrid(x, y, z)) {
        ThrowRange(x, y, z);
    }
    const TVoxelPacked word = PackVoxel(v);
    // Once the grid has memory a zero must be written too, since it may erase a voxel.
    if (word != 0 || HasGridMemory()) { // an empty cell written into an empty grid changes nothing
        Word(x, y, z) = word;
    }
}

TVoxelUnpacked TVoxelSection::GetVoxel(int x, int y, int z) const {
    if (!InGrid(x, y, z)) {
        ThrowRange(x, y, z);
    }
    // This method is const, so the reading form of Word is chosen and nothing is allocated.
    return UnpackVoxel(Word(x, y, z));
}

int TVoxelSection::Size(int axis) const {
    return axis == 0 ? Tailer.XSize : axis == 1 ? Tailer.YSize : Tailer.ZSize;
}

void TVoxelSection::SetName(const std::string& name) {
    // Clearing the whole field first keeps the end of a longer old name from showing after a
    // shorter new one.
    std::fill(std::begin(Header.Name), std::end(Header.Name), '\0');
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), 16), Header.Name);
}

std::string TVoxelSection::GetName() const {
    return FixedFieldText(Header.Name, 16);
}

} // namespace quolm
