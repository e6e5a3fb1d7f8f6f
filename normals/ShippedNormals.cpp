/*
 * Gets one game's scheme, from its file or else from the built-in table, and applies it to a whole
 * model, loading it once for all sections.
 */
#include "normals/ShippedNormals.h"

#include "normals/NormalsData.h"

namespace quolm {

TNormalsScheme ShippedNormalsScheme(int normalsMode, const std::string& folder) {
    TNormalsScheme scheme;
    const std::string path = folder + "/" + NormalsSchemeFileName(normalsMode);
    LoadNormalsScheme(path, scheme);
    if (scheme.SchemeType != normalsMode) {
        // Starts afresh so that nothing from the rejected file remains.
        scheme = TNormalsScheme{};
        scheme.FileName = path;
        scheme.SchemeType = normalsMode;
        scheme.Normals = MakeNormalsSchemeTable(normalsMode);
    }
    return scheme;
}

TSchemeApplyCounts ApplyShippedNormals(TVoxel& model, int normalsMode, const std::string& folder) {
    const TNormalsScheme scheme = ShippedNormalsScheme(normalsMode, folder);
    TSchemeApplyCounts total;
    for (const auto& section : model.Sections) {
        // ApplyNormalsScheme resets the counts it is given, so each section needs its own before
        // they are summed.
        TSchemeApplyCounts counts;
        ApplyNormalsScheme(*section, scheme, counts);
        total.Applied += counts.Applied;
        total.Redundant += counts.Redundant;
        total.Confused += counts.Confused;
    }
    return total;
}

} // namespace quolm
