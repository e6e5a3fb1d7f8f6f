#pragma once
// A MagicaVoxel scene as a model: every model a section, turned by the scene's rotations and
// placed by its translations into the section's bounds at one unit per cell, its colours mapped to
// the palette in use. The normals are the caller's (normals/ShippedNormals.h): the sections only
// take the game's normals mode.

#include <cstdint>
#include <string>

#include "model/Voxel.h"
#include "resources/Palettes.h"
#include "vox/VoxFile.h"

namespace quolm {

struct TVoxImportOptions {
    TRgbPalette Palette{}; // the palette in use; it also becomes the model's header palette
    int NormalsMode = 4;   // 2 Tiberian Sun, 4 Red Alert 2
    std::uint64_t GridByteLimit = MaxModelGridBytes;
};

// The one file result of the import (Message: the failure, or what was imported), with its
// counts.
struct TVoxImportReport : TFileResult {
    TVoxImportReport() { Kind = TResultKind::NotAModel; }
    int Sections = 0;
    std::size_t Voxels = 0;
    int ExactColours = 0;          // colours of the file found exactly in the palette
    int NearestColours = 0;        // colours that took the nearest entry
    int DroppedVoxels = 0;         // outside their model or of colour 0, left out by the reader
    int RotatedModels = 0;         // turned by the scene's rotations
    std::uint64_t NeededBytes = 0; // the memory the models' grids take
    bool TooLarge = false;         // refused: NeededBytes is beyond the options' GridByteLimit
};

// Replaces `model` with the import (a loaded model on the built-in header, not yet saved).
// Fails, leaving `model` not loaded, for a model larger than 255 cells along an axis (the
// message names it), for a scene without models and beyond the grid byte limit.
TVoxImportReport ImportVox(const TVoxScene& scene, const TVoxImportOptions& options, TVoxel& model);
TVoxImportReport ImportVoxBytes(const std::uint8_t* data, std::size_t size,
                                const TVoxImportOptions& options, TVoxel& model);
// Reads the file (a missing or unreadable file, or a folder, fails with a message).
TVoxImportReport ImportVoxFile(const std::string& path, const TVoxImportOptions& options,
                               TVoxel& model);

} // namespace quolm
