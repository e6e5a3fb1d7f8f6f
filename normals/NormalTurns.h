#pragma once
// Normals that turn with their voxels: when voxels are turned or mirrored, or taken into a
// section whose normals come from the other game's table, each normal index becomes the entry
// of the target table nearest to its vector turned the same way. The tables' vectors are in the
// section's own x, y, z, the axes the cells turn in, so a turn of the cells is the same turn of
// the vectors.

#include <string>

#include "model/NormalRemap.h"

namespace quolm {

// Normal n of the table of `fromMode`, turned by `turn`, becomes the nearest entry of the table
// of `toMode`. An index past the table of `fromMode` stays as it is (the game lights it with
// the ambient light alone, whatever the table), and so does every index when either mode has
// no table. Nothing turned within one table gives every index back.
TNormalRemap NormalsRemap(int fromMode, int toMode, const TAxisTurn& turn);

// Within one table: the turner the routines that turn a section's voxels take.
TNormalRemap TurnedNormals(int normalsMode, const TAxisTurn& turn);

// Whether a block of `blockMode` placed in a section of `sectionMode` has its normals taken to
// the section's table: both are the games' modes and they differ.
bool NormalsNeedConverting(int blockMode, int sectionMode);

// "Tiberian Sun" or "Red Alert 2" for modes 2 and 4, "" for any other.
const char* NormalsGameName(int normalsMode);
// "Red Alert 2 normals converted to the nearest Tiberian Sun ones".
std::string NormalsConversionText(int fromMode, int toMode);

} // namespace quolm
