#pragma once
// Surface analysis of a section: which empty cells are exterior air, which voxels are hidden
// inside the model, and on which faces each voxel touches the air around the model.
//
// The routines loop over the grid's own dimensions, which equal the tailer's sizes for every
// section the model holds. They change the section in place; the marks they leave live in the
// cells' Flags:
// - an empty cell with bit 0 (ExteriorMark) is air connected to the outside through faces;
// - after ComputeFaceMasks, a used voxel's Flags hold its face mask (bits 1 to 6).

#include <cstdint>

#include "model/VoxelSection.h"

namespace quolm {

constexpr std::uint8_t ExteriorMark = 1;
// ExteriorMark where it sits in a packed cell.
constexpr TVoxelPacked ExteriorMarkBit = TVoxelPacked(ExteriorMark) << 24;
constexpr TVoxelPacked FlagsBits = 0xFF000000;

// Face mask bits: the neighbour on that side is open (outside the grid, or exterior air).
enum TFaceBit : std::uint8_t {
    FaceLeft = 2,    // (x, y - 1, z)
    FaceRight = 4,   // (x, y + 1, z)
    FaceTop = 8,     // (x, y, z + 1)
    FaceBottom = 16, // (x, y, z - 1)
    FaceFront = 32,  // (x - 1, y, z)
    FaceBack = 64,   // (x + 1, y, z)
};

// Flags := 0 in every cell, used or not.
void ClearVoxelFlags(TVoxelSection& section);

// ClearVoxelFlags, then ExteriorMark on every empty cell that is face-connected through empty
// cells to an empty cell of the grid's outer layer. Never fails (see normals/ExteriorAir.h).
void MarkExteriorAir(TVoxelSection& section);

// True if all 27 positions of the 3 x 3 x 3 block around (x, y, z) lie in the grid and none
// carries ExteriorMark; Used is not looked at. Needs the marks of a MarkExteriorAir.
bool IsEnclosedVoxel(const TVoxelSection& section, int x, int y, int z);

// For every cell of column (x, y): whether IsEnclosedVoxel holds there (1) or not (0).
// `enclosed` receives the grid's Z size of entries. Columns in the outer layer have none.
void FindEnclosedInColumn(const TVoxelSection& section, int x, int y, std::uint8_t* enclosed);

// MarkExteriorAir, then empties (Used := false, colour, normal and flags kept) every used voxel
// that is enclosed. Returns how many voxels it removed.
int RemoveRedundantVoxels(TVoxelSection& section);

// 16 or 8: what a mask with both FRONT and BACK open loses, judged from the marks along the
// voxel's own Z column. Throws std::out_of_range for a position outside the grid.
int FrontBackCorrection(const TVoxelSection& section, int x, int y, int z);

// MarkExteriorAir, then stores in every used voxel's Flags its face mask with the opposite
// pairs reduced (FRONT/BACK by an arithmetic subtraction of FrontBackCorrection, then RIGHT
// dropped beside LEFT, then BOTTOM dropped beside TOP).
void ComputeFaceMasks(TVoxelSection& section);

// FrontBackCorrection of the voxel at height z, from how many cells of its column carry
// ExteriorMark without a break from the bottom up and from the top down.
int FrontBackCorrectionFor(int markedFromBottom, int markedFromTop, int z, int sizeZ);

// The reduction of the opposite pairs on a raw face mask, treated as an unsigned byte.
std::uint8_t ReduceFaceMask(std::uint8_t mask, int frontBackCorrection);

} // namespace quolm
