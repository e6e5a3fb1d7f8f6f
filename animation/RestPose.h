#pragma once
// A new animation that keeps the model's pose: every frame places each section as the model
// itself does, by the matrix its tailer carries. That matrix has the layout of an animation
// frame's (rotation and scaling in columns 0 to 2, the translation in column 3, counted in
// units of 1 / Scale as the animation's are), so it is the section's frame matrix as it stands.
// Qt-free.

#include <cstdint>

#include "hva/VoxelAnimation.h"
#include "model/Voxel.h"

namespace quolm {

// The section's own matrix as an animation frame holds it. One whose rotation and scaling part
// is all zero (the built-in model's) places the section unturned by its translation, as the
// model view does; one holding a value that is not finite cannot place it at all: the identity.
TMatrix RestMatrix(const TVoxelSectionTailer& tailer);

// An animation for `model` with an empty header name, one section per model section (named
// with its name, cut at a zero byte) and `frames` frames, each holding every section's
// RestMatrix.
VoxelAnimation RestPoseAnimation(const TVoxel& model, std::uint32_t frames = 1);

} // namespace quolm
