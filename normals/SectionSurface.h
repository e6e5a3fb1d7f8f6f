#pragma once
// The surface a section shows: its voxels with an open face, from the same exterior-air flood
// as the normals commands. The model view keeps one per section and finds it again when the
// section changes.

#include "model/SectionSurface.h"
#include "model/VoxelSection.h"

namespace quolm {

// The section's surface voxels with their colour, normal and open faces; the grid is only read.
// Should the flood's memory (4 MiB at most) not be had, every voxel beside any air or the
// grid's edge counts, air shut inside the model included: more voxels to draw, the same
// picture. Throws std::bad_alloc only when the list itself cannot be had.
TSectionSurface FindSectionSurface(const TVoxelSection& section);

} // namespace quolm
