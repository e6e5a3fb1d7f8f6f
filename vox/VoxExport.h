#pragma once
// A model as a MagicaVoxel scene: every section a model with its place from the section's
// bounds, the palette in use as the file's colours, colour index i written as i. Index 0 means
// an empty cell in MagicaVoxel, so voxels of colour 0 take the nearest other entry; normals
// are not part of the format.

#include <string>

#include "model/Voxel.h"
#include "resources/HouseColours.h"
#include "vox/VoxFile.h"

namespace quolm {

struct TVoxExportReport {
    TVoxScene Scene;
    int Sections = 0;
    std::size_t Voxels = 0;
    std::size_t ZeroVoxels = 0; // voxels of colour 0, written as ZeroWrittenAs
    int ZeroWrittenAs = 0;
    std::string Message; // what was written, ending with the word on normals
};

TVoxExportReport ExportVox(const TVoxel& model, const TRgbPalette& palette);
// Writes the scene to `path`, replacing it only when every byte was written. False, with the
// reason in `message`, when it cannot be written; otherwise `message` is the report's.
bool ExportVoxFile(const TVoxel& model, const TRgbPalette& palette, const std::string& path,
                   std::string& message);

} // namespace quolm
