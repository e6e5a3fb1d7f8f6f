#pragma once
// The parts CheckModel is made of, one concern each.

#include "checks/FindingList.h"
#include "checks/ModelChecks.h"

namespace quolm {

class TVoxel;
class TVoxelSection;
struct TAnimationBeside;

// file-type, no-sections, header-counts, palette-zero, normals-mixed.
void CheckModelHeader(const TVoxel& model, const TCheckOptions& options, TFindingList& list);
// normals-mode, normals-game, size-zero, bounds-*, scale-invalid, transform-not-finite, name-*.
void CheckSectionRecords(const TVoxel& model, int index, const TCheckOptions& options,
                         TFindingList& list);
// normal-past-table, colour-zero, hidden-voxels, floating-voxels.
void CheckSectionVoxels(const TVoxelSection& section, int index, TFindingList& list);
// The hva-* checks.
void CheckAnimation(const TVoxel& model, const TAnimationBeside& animation,
                    const std::string& modelFile, std::vector<TFinding>& findings);

} // namespace quolm
