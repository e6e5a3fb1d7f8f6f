/*
 * Loads the normals schemes found in a folder, in order of file name. Names are gathered and
 * sorted before any file is loaded; a folder that cannot be opened gives an empty list.
 */
#include <algorithm>
#include <filesystem>
#include <string_view>

#include "normals/NormalsScheme.h"
#include "normals/TextFile.h"
#include "platform/PathText.h"

namespace quolm {

namespace {

// In any case: file names copied from Windows may be "TS.NORMALS".
bool HasSchemeExtension(std::string_view name) {
    constexpr std::string_view Extension = ".normals";
    // The length test comes first, as the subtraction would wrap for a shorter name.
    return name.size() >= Extension.size() &&
           SameText(name.substr(name.size() - Extension.size()), Extension);
}

} // namespace

std::vector<TNormalsScheme> ScanNormalsSchemes(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(PathOf(folder), error), end; !error && it != end;
         it.increment(error)) {
        std::string name = PathText(it->path().filename());
        // Kept apart from `error`, so that one entry whose type cannot be read is skipped without
        // ending the walk.
        std::error_code typeError;
        if (HasSchemeExtension(name) && it->is_regular_file(typeError)) {
            names.push_back(std::move(name));
        }
    }
    // Directory order is unspecified; this comparison is case-sensitive, putting "B" before "a".
    std::sort(names.begin(), names.end());

    std::vector<TNormalsScheme> schemes;
    for (const std::string& name : names) {
        TNormalsScheme scheme;
        LoadNormalsScheme(PathText(PathOf(folder) / PathOf(name)), scheme);
        if (scheme.SchemeType != -1) {
            schemes.push_back(std::move(scheme));
        }
    }
    return schemes;
}

} // namespace quolm
