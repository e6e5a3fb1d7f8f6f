#pragma once
// A model as a MagicaVoxel scene: every section a model with its place from the section's
// bounds, the palette in use as the file's colours, colour index i written as i. Index 0 means
// an empty cell in MagicaVoxel, so voxels of colour 0 take the nearest other entry; normals
// are not part of the format.

#include <string>

#include "model/Voxel.h"
#include "resources/HouseColours.h"
#include "vox/VoxFile.h"

#include "platform/FileResult.h"

namespace quolm {

struct TVoxExportReport {
    TVoxScene Scene;
    int Sections = 0;
    std::size_t Voxels = 0;
    std::size_t ZeroVoxels = 0; // voxels of colour 0, written as ZeroWrittenAs
    int ZeroWrittenAs = 0;
    int SkippedSections = 0; // of size 0 along an axis: MagicaVoxel (and its reader) has none
    std::string Message;     // what was written, ending with the word on normals
};

// A section of size 0 along an axis is left out (the message names it): the reader refuses
// such a model. Without any other section the scene has no model, which the reader refuses as
// well: Sections is 0 then.
TVoxExportReport ExportVox(const TVoxel& model, const TRgbPalette& palette);
// Writes the scene to `path`, replacing it only when every byte was written. A failure (a file
// that cannot be written, a model with nothing to export) says why in its message; a success's
// message is the report's.
TFileResult ExportVoxFile(const TVoxel& model, const TRgbPalette& palette, const std::string& path);

} // namespace quolm
