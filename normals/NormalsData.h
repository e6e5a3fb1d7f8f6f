#pragma once
// The data files shipped beside the program, made from the games' normal tables: onormals.ini
// for the automatic normals and one .normals scheme per game.
//
// Every entry is the table normal nearest to the mask's direction: the sum of the unit
// directions of its open faces (LEFT (0,-1,0), RIGHT (0,1,0), TOP (0,0,1), BOTTOM (0,0,-1),
// FRONT (-1,0,0), BACK (1,0,0)) or of the sides it is seen from (the low-Z side (0,0,-1) and so
// on). Where the directions cancel out there is no surface direction to follow:
// - a scheme leaves such masks out (mask 0, FRONT BACK, ...): their voxels keep their normals
//   and count as confused;
// - onormals.ini has no way to leave a voxel alone except entry 0, which is 255; the other
//   cancelling masks (seen from above and below only, from all six sides, ...) get the normal
//   nearest to straight up, (0,0,1).

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "normals/NormalTables.h"

namespace quolm {

struct TDirection {
    double X = 0, Y = 0, Z = 0;
    bool IsZero() const { return X == 0 && Y == 0 && Z == 0; }
};

TDirection FaceMaskDirection(int faceMask);
TDirection VisibilityMaskDirection(int visibilityMask);

// The index of the entry with the largest dot product with `direction` (normalised or not:
// the order is the same); the lowest index among equals. -1 for an empty table.
int NearestNormalIndex(std::span<const TNormalVector> table, TDirection direction);

// Normal index per face mask for mode 2 or 4; -1 where the scheme has no entry. Throws
// std::invalid_argument for another mode.
std::array<int, 256> MakeNormalsSchemeTable(int normalsMode);
// The scheme file: [details] (author Quolm, the game's scheme keyword) and [normals] with one
// line per entry, keys written with the keywords ("LEFT TOP = 12").
std::string MakeNormalsSchemeText(int normalsMode);
// The file name the scheme of a mode is shipped as: "TiberianSun.normals", "RedAlert2.normals".
std::string NormalsSchemeFileName(int normalsMode);

// The normal of mode 2 or 4 per visibility mask, nearest to the sides' directions (straight up
// where they cancel out, mask 0 too). Throws std::invalid_argument for another mode.
std::array<std::uint8_t, 64> MakeVisibilityNormalsTable(int normalsMode);
// Tiberian Sun normal per visibility mask; entry 0 is 255.
std::array<std::uint8_t, 64> MakeOnormalsTable();
std::string MakeOnormalsIniText();

// "LEFT TOP": the keywords of a face mask's bits, in bit order; "" for mask 0.
std::string FaceMaskKey(int faceMask);

} // namespace quolm
