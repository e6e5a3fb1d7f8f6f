// quolm-cli convert and builtin: models written exactly as the editor saves them.

#include <cstdio>
#include <system_error>

#include "cli/Args.h"
#include "cli/Commands.h"
#include "model/Voxel.h"
#include "resources/Resources.h"

namespace quolm::cli {

int SaveModelOrReport(TVoxel& model, const std::string& path) {
    try {
        model.SaveToFile(path);
    } catch (const std::system_error& e) {
        std::fprintf(stderr, "quolm-cli: %s\n", e.what());
        return ExitFailed;
    }
    if (model.ErrorCode != 0) {
        std::fprintf(stderr, "quolm-cli: could not write '%s' (code %d: %s)\n", path.c_str(),
                     model.ErrorCode, model.ErrorMessage.c_str());
        return ExitFailed;
    }
    return ExitOk;
}

int RunConvert(const TWords& words) {
    const TArgs args(words, {}, {});
    args.ExpectPositional(2, "IN and OUT");
    TVoxel model;
    if (!LoadModelOrReport(args.Positional[0], model)) {
        return ExitFailed;
    }
    return SaveModelOrReport(model, args.Positional[1]);
}

int RunBuiltin(const TWords& words) {
    const TArgs args(words, {}, {});
    args.ExpectPositional(1, "OUT");
    TVoxel model;
    const std::vector<std::uint8_t>& bytes = BuiltinModel();
    model.LoadFromBytes(bytes.data(), bytes.size());
    return SaveModelOrReport(model, args.Positional[0]);
}

} // namespace quolm::cli
