#pragma once
// The model as the animation views draw it: per section its bounds, scale, sizes and its
// columns in span form (runs of voxels along z), so that a walk costs nothing for empty cells.
// Built once from a TVoxel when a model is loaded; the views only read it.

#include <cstdint>
#include <vector>

#include "model/Voxel.h"
#include "resources/HouseColours.h"

namespace quolm {

// A run of Count voxels from z = ZStart up; their colours start at Colours[FirstColour].
struct TSpanRun {
    std::uint16_t ZStart = 0;
    std::uint16_t Count = 0;
    std::uint32_t FirstColour = 0;
};

struct TPosedSection {
    float MinBounds[3] = {0, 0, 0};
    float MaxBounds[3] = {0, 0, 0};
    float Scale = 0;
    int Size[3] = {0, 0, 0}; // XSize, YSize, ZSize
    // Runs of column (x, y) are Runs[ColumnStart[c]] .. Runs[ColumnStart[c + 1] - 1] with
    // c = y * XSize + x; ColumnStart has XSize * YSize + 1 entries.
    std::vector<std::uint32_t> ColumnStart;
    std::vector<TSpanRun> Runs;
    std::vector<std::uint8_t> Colours; // palette index of every voxel, run after run

    std::size_t VoxelCount() const { return Colours.size(); }
    // The length of a voxel along axis j: (MaxBounds_j - MinBounds_j) / Size_j.
    float StepLength(int axis) const;
};

struct TPosedModel {
    std::vector<TPosedSection> Sections;
};

TPosedSection PoseSection(const TVoxelSection& section);
TPosedModel PoseModel(const TVoxel& model);

// The model's 256-colour palette; the built-in one when the model's own is all zero.
TRgbPalette ModelPalette(const TVoxel& model);
// Every entry with 48 added to red and green and 16 to blue, each capped at 255: the colours of
// selected sections.
TRgbPalette HighlightPalette(const TRgbPalette& palette);

} // namespace quolm
