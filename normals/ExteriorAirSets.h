#pragma once
// The exterior-air flood on bit sets, kept for the routines that go on from its result (face
// masks, enclosed voxels). Per column it holds the air not reached and the air marked; a mark
// spreads along a column over the whole run of air it lies in, so a run is all one or the
// other. 4 MiB for the largest section.

#include <cstdint>
#include <optional>
#include <vector>

#include "model/VoxelSection.h"
#include "normals/ColumnBits.h"

namespace quolm {

class TExteriorAirSets {
public:
    // Sizes the sets for the section's grid. Throws std::bad_alloc, before anything is read.
    explicit TExteriorAirSets(const TVoxelSection& section);

    // Reads the grid's voxels and marks the exterior air in the sets; the grid is not changed.
    // Allocates nothing.
    void Flood(const TVoxelSection& section);

    std::size_t Index(int x, int y) const { return std::size_t(x) * std::size_t(SizeY) + y; }
    const TColumnBits& Marked(int x, int y) const { return State[Index(x, y)].Marked; }
    TColumnBits Used(int x, int y) const {
        const TColumnState& s = State[Index(x, y)];
        return AndNot(Range, s.Open | s.Marked);
    }

    const int SizeX, SizeY, SizeZ;
    const TColumnBits Range; // the bits of the z values 0 .. SizeZ - 1
    const TColumnBits Inner; // 1 .. SizeZ - 2

private:
    // Both halves of a column share one cache line: spreading into a neighbour needs both.
    struct alignas(64) TColumnState {
        TColumnBits Open, Marked;

        // Marks the open runs that meet `marks`; true if there were any.
        bool Take(const TColumnBits& marks) {
            const TColumnBits seeds = marks & Open;
            if (!seeds.Any()) {
                return false;
            }
            const TColumnBits runs = FillRuns(Open, seeds);
            Open.Remove(runs);
            Marked |= runs;
            return true;
        }
    };

    void ReadAir(const TVoxelSection& section);
    void SeedFromTheBoundary();
    void Sweep();
    void Drain();
    void Enqueue(int x, int y);

    std::vector<TColumnState> State;
    std::vector<std::uint8_t> Queued;
    std::vector<std::uint32_t> Pending; // x << 8 | y; never more than one entry per column
};

// The flooded sets of the section; none for a grid without cells, or when their memory cannot
// be had (the caller then falls back on the routines that work cell by cell).
std::optional<TExteriorAirSets> FloodExteriorAir(const TVoxelSection& section);

// Flags := ExteriorMark on the marked cells, 0 on every other cell.
void WriteExteriorMarks(TVoxelSection& section, const TExteriorAirSets& sets);

// Flags := ExteriorMark on the marked cells and the reduced face mask on every voxel, as
// ComputeFaceMasks leaves them.
void WriteFaceMasks(TVoxelSection& section, const TExteriorAirSets& sets);

// ComputeFaceMasks, handing on the flooded sets it worked from (none if it had to work cell
// by cell).
std::optional<TExteriorAirSets> ComputeFaceMasksKeepingSets(TVoxelSection& section);

// The cells of column (x, y) that IsEnclosedVoxel finds enclosed, used or not.
TColumnBits EnclosedCells(const TExteriorAirSets& sets, int x, int y);

} // namespace quolm
