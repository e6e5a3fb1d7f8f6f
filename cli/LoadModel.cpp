#include <cstdio>
#include <system_error>

#include "cli/Commands.h"
#include "model/Voxel.h"
#include "views/PngWriter.h"

namespace quolm::cli {

bool LoadModelOrReport(const std::string& path, TVoxel& model) {
    try {
        model.LoadFromFile(path);
    } catch (const std::system_error& e) {
        std::fprintf(stderr, "quolm-cli: %s\n", e.what());
        return false;
    }
    if (!model.Loaded) {
        std::fprintf(stderr, "quolm-cli: '%s' is not a readable model (code %d: %s)\n",
                     path.c_str(), model.ErrorCode, model.ErrorMessage.c_str());
        return false;
    }
    return true;
}

TVoxelSection* SectionOrReport(TVoxel& model, int index) {
    if (index < 0 || index >= int(model.Sections.size())) {
        std::fprintf(stderr, "quolm-cli: the model has %zu sections; --section %d is not one\n",
                     model.Sections.size(), index);
        return nullptr;
    }
    return model.Sections[std::size_t(index)].get();
}

int SavePngOrReport(const TCanvas& picture, const std::string& path) {
    try {
        if (!SavePng(picture, path)) {
            std::fprintf(stderr, "quolm-cli: could not write '%s'\n", path.c_str());
            return ExitFailed;
        }
    } catch (const std::system_error& e) {
        std::fprintf(stderr, "quolm-cli: %s\n", e.what());
        return ExitFailed;
    }
    return ExitOk;
}

} // namespace quolm::cli
