#include <cstdio>
#include <system_error>

#include "cli/Commands.h"
#include "model/Voxel.h"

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

} // namespace quolm::cli
