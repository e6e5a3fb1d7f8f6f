#pragma once
// The whole-section geometric commands: transform, flip, mirror, nudge and full resize.
//
// Each routine builds its result in a temporary grid before it touches the section, so when that
// grid cannot be had it throws std::bad_alloc and the section is exactly as it was. None of them
// refreshes the section's views: the caller does that.
//
// The routines that mirror voxels take a turner (normals' TurnedNormals): given one, the normals
// of the voxels they mirror are mirrored with them, each to the nearest entry of the section's
// table; without one the normal indices stay as they were.

#include <array>

#include "model/NormalRemap.h"
#include "model/VoxelSection.h"
#include "model/VoxelView.h"

namespace quolm {

// Moves every cell (x, y, z) to round(x * scale[0] + offset[0]), ... (single precision, halves
// away from zero); cells that land outside the grid are dropped and cells nothing reached are
// empty. With `relative`, each offset is first taken as a fraction of the size:
// max(0, size * offset - 1), so 1 means the far edge. A negative scale mirrors the normals
// along that axis.
void TransformSection(TVoxelSection& section, const std::array<float, 3>& scale,
                      const std::array<float, 3>& offset, bool relative,
                      TNormalTurner normals = nullptr);

// Replaces the lower half along `axis` (0 X, 1 Y, 2 Z) by the mirror image of the upper half;
// the upper half and, for an odd size, the middle slice stay. Throws std::invalid_argument for
// another axis.
void MirrorSection(TVoxelSection& section, int axis, TNormalTurner normals = nullptr);

// Reverses the section along `axis`: cell (x, y, z) of Flip X goes to (X - 1 - x, y, z). Throws
// std::invalid_argument for another axis.
void FlipSectionAxis(TVoxelSection& section, int axis, TNormalTurner normals = nullptr);

// The Mirror commands as the editing view of orientation `orient` shows the section:
// `horizontal` mirrors across the screen's horizontal middle line (replacing the top or the
// bottom half), otherwise across its vertical middle line (replacing the left or right half).
void MirrorForView(TVoxelSection& section, TVoxelViewOrient orient, bool horizontal,
                   bool replaceTopOrLeft, TNormalTurner normals = nullptr);

// The Nudge directions, in the order of the menu items.
enum TNudgeDirection : int { NudgeLeft = 0, NudgeRight = 1, NudgeUp = 2, NudgeDown = 3 };

// Moves the content one cell in `direction` (a TNudgeDirection) on the screen of the editing
// view of orientation `orient`. Content pushed past the edge is lost; the vacated cells are
// empty. Throws std::invalid_argument for another direction or orientation.
void NudgeForView(TVoxelSection& section, TVoxelViewOrient orient, int direction);

// Section > Resize: the grid gets the new sizes (cells keep their coordinates; see the
// section's Resize), the views are rebuilt and the cursor centred, and the section keeps its
// place in the game: Scale, the whole transform and MinBounds stay, and MaxBounds moves so that
// every cell keeps its size, min + (max - min) / old size * new size on each axis.
void ResizeSection(TVoxelSection& section, int xSize, int ySize, int zSize);

// Full resize: multiplies the sizes by `factor` and turns every cell into a factor^3 block,
// rebuilding the views and centring the cursor. Scale, the transform and the bounds stay: the
// same box in the game, with finer cells. Throws std::invalid_argument, changing nothing, when
// the factor is below 1 or a scaled size would exceed 255.
void ScaleSectionContent(TVoxelSection& section, int factor);

} // namespace quolm
