#pragma once
// The automatic normals of a game's shipped scheme (TiberianSun.normals, RedAlert2.normals in
// the program's folder) over every section of a model: what makes an imported model ready.

#include <string>

#include "model/Voxel.h"
#include "normals/NormalsScheme.h"

namespace quolm {

// The scheme of mode 2 or 4 from `folder`; when the file is missing or not a valid scheme of
// that game, the same scheme made from the game's normal table.
TNormalsScheme ShippedNormalsScheme(int normalsMode, const std::string& folder);

// Applies that scheme to every section; gives the counts summed over the sections.
TSchemeApplyCounts ApplyShippedNormals(TVoxel& model, int normalsMode, const std::string& folder);

} // namespace quolm
