#pragma once
// One section of a model: its voxel grid and its file records (what an editor shows of it is
// kept beside it, in TSectionEditorState).

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "model/CellAllocator.h"
#include "model/SectionRecords.h"
#include "model/VoxelTypes.h"

namespace quolm {

class TVxlInput;

// A section's grid cells, x outermost. Large grids take large pages, and a cell made without a
// value (resize(n), a vector of n cells) is left unset for the caller to write: give 0 where
// the cells must start empty.
using TSectionCells = std::vector<TVoxelPacked, TCellAllocator<TVoxelPacked>>;

// How many bytes of voxel grid a load may still allocate.
struct TGridBudget {
    std::uint64_t Remaining;
    bool Exceeded = false;    // a grid was larger than what remained
    bool OutOfMemory = false; // the system refused an allocation
    int SpansPastColumn = 0;  // spans that ran past their column's end (read all the same)
    // The voxels are counted, not kept: no grid takes memory, and Voxels adds them up.
    bool CountOnly = false;
    std::uint64_t Voxels = 0;
};

class TVoxelSection {
public:
    // An empty section: every field zero, no grid cells.
    TVoxelSection();
    // A new section, as section insertion makes it.
    TVoxelSection(const std::string& name, std::uint32_t number, int xSize, int ySize, int zSize);
    ~TVoxelSection();
    TVoxelSection(const TVoxelSection&) = delete;
    TVoxelSection& operator=(const TVoxelSection&) = delete;

    // Gives the grid these dimensions, keeping every cell that lies inside both; the tailer's
    // sizes are not touched. Throws std::bad_alloc when the grid cannot be had.
    void Allocate(int xSize, int ySize, int zSize);
    // New dimensions for the section as a whole: grid, tailer sizes and transform.
    void Resize(int xSize, int ySize, int zSize);
    void Clear();
    void ResetTransform();

    // Checked access; an index outside the grid throws std::out_of_range.
    void SetVoxel(int x, int y, int z, const TVoxelUnpacked& v);
    TVoxelUnpacked GetVoxel(int x, int y, int z) const;

    // Unchecked access for loops that stay inside the grid. A grid that has held no voxel since
    // it was sized or cleared takes no memory: reading it (the const forms) reads shared zero
    // cells, and the first writing access (the other forms) allocates it.
    TVoxelPacked& Word(int x, int y, int z) { return WritableCells()[Index(x, y, z)]; }
    TVoxelPacked Word(int x, int y, int z) const { return ReadableCells()[Index(x, y, z)]; }
    TVoxelPacked* Column(int x, int y) { return WritableCells() + Index(x, y, 0); }
    const TVoxelPacked* Column(int x, int y) const { return ReadableCells() + Index(x, y, 0); }
    bool InGrid(int x, int y, int z) const {
        return x >= 0 && y >= 0 && z >= 0 && x < GridX && y < GridY && z < GridZ;
    }

    // The grid's own dimensions (equal to the tailer's sizes except inside Allocate's callers).
    int GridSizeX() const { return GridX; }
    int GridSizeY() const { return GridY; }
    int GridSizeZ() const { return GridZ; }
    std::size_t CellCount() const { return std::size_t(GridX) * std::size_t(GridY) * GridZ; }
    // Every cell, x outermost; the writable form allocates the grid.
    TSectionCells& Cells() {
        AllocateCells();
        return Data;
    }
    std::span<const TVoxelPacked> Cells() const { return {ReadableCells(), CellCount()}; }
    // Whether the grid's cells take memory (false for a grid that has held no voxel yet).
    bool HasGridMemory() const { return !Data.empty(); }

    int XSize() const { return Tailer.XSize; }
    int YSize() const { return Tailer.YSize; }
    int ZSize() const { return Tailer.ZSize; }
    // The size on axis 0 (X), 1 (Y) or 2 (Z).
    int Size(int axis) const;

    void SetName(const std::string& name);
    std::string GetName() const;

    // Reads one section from the absolute positions of its header, of the body block and of
    // its tailer; gives a result code of the reader (0 for success).
    std::uint8_t LoadFromFile(TVxlInput& file, std::int64_t headerPos, std::int64_t bodyStart,
                              std::int64_t tailerPos, TGridBudget& budget);
    // Appends the section's span data to `file`, which ends just after the space of the
    // section's two offset tables, fills in the tables and sets the tailer's offsets
    // (absolute within `file` for now).
    void WriteBody(std::vector<std::uint8_t>& file);

    TVoxelSectionHeader Header{};
    TVoxelSectionTailer Tailer{};

private:
    std::size_t Index(int x, int y, int z) const {
        return (std::size_t(x) * std::size_t(GridY) + std::size_t(y)) * std::size_t(GridZ) +
               std::size_t(z);
    }

    // Allocates the cells of a grid that has none yet (every cell 0).
    void AllocateCells() {
        if (Data.empty()) [[unlikely]] {
            Data.resize(CellCount(), TVoxelPacked(0));
        }
    }
    // Allocates the cells of a grid that has none yet without setting them: for a reader that
    // writes every cell before anything reads one.
    void AllocateCellsUnset() {
        if (Data.empty()) {
            Data.resize(CellCount());
        }
    }
    TVoxelPacked* WritableCells() {
        AllocateCells();
        return Data.data();
    }
    const TVoxelPacked* ReadableCells() const {
        return Data.empty() ? SharedZeroCells() : Data.data();
    }
    static const TVoxelPacked* SharedZeroCells();

    // x outermost, then y; the cells of one z column are contiguous. Empty while every cell is 0.
    TSectionCells Data;
    int GridX = 0, GridY = 0, GridZ = 0;
};

} // namespace quolm
