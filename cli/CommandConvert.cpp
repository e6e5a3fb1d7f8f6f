// quolm-cli convert: loads a model and writes it again, exactly as the editor saves it.

#include <cstdio>
#include <system_error>

#include "cli/Args.h"
#include "cli/Commands.h"
#include "model/Voxel.h"

namespace quolm::cli {

int RunConvert(const TWords& words) {
    const TArgs args(words, {}, {});
    args.ExpectPositional(2, "IN and OUT");
    TVoxel model;
    if (!LoadModelOrReport(args.Positional[0], model)) {
        return ExitFailed;
    }
    try {
        model.SaveToFile(args.Positional[1]);
    } catch (const std::system_error& e) {
        std::fprintf(stderr, "quolm-cli: %s\n", e.what());
        return ExitFailed;
    }
    if (model.ErrorCode != 0) {
        std::fprintf(stderr, "quolm-cli: could not write '%s' (code %d: %s)\n",
                     args.Positional[1].c_str(), model.ErrorCode, model.ErrorMessage.c_str());
        return ExitFailed;
    }
    return ExitOk;
}

} // namespace quolm::cli
