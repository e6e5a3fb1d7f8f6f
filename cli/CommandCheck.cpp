// quolm-cli check: loads a file and says whether it is a readable model.

#include <cstdio>
#include <system_error>

#include "cli/Args.h"
#include "cli/Commands.h"
#include "cli/Json.h"
#include "cli/MemoryLimit.h"
#include "model/ModelMemory.h"
#include "model/Voxel.h"

namespace quolm::cli {

int RunCheck(const TWords& words) {
    const TArgs args(words, {"--json"}, {});
    args.ExpectPositional(1, "FILE");
    const bool json = args.Has("--json");
    TVoxel model;
    const std::string& path = args.Positional[0];
    // A model too large for the memory allowed is not read; its refusal has no result code.
    std::string systemError = MemoryRefusal(path, VxlFileGridBytes(path));
    if (MemoryLimitGiven()) {
        model.GridByteLimit = MemoryLimit();
    }
    if (systemError.empty()) {
        const TFileResult read = model.LoadFromFile(path);
        if (read.Kind == TResultKind::CannotOpen) {
            systemError = read.Message;
        }
    }
    if (json) {
        // A file that cannot be opened has no result code: "code" is null then.
        const std::string code = systemError.empty() ? std::to_string(model.ErrorCode) : "null";
        const std::string& message = systemError.empty() ? model.ErrorMessage : systemError;
        std::printf("{\"loaded\": %s, \"code\": %s, \"message\": %s}\n",
                    model.Loaded ? "true" : "false", code.c_str(), JsonPathString(message).c_str());
    } else if (model.Loaded) {
        std::printf("ok\n");
    } else if (!systemError.empty()) {
        std::printf("error: %s\n", systemError.c_str());
    } else {
        std::printf("code %d: %s\n", model.ErrorCode, model.ErrorMessage.c_str());
    }
    return model.Loaded ? ExitOk : ExitFailed;
}

} // namespace quolm::cli
