// quolm-cli check: loads a file and says whether it is a readable model, or, for an animation
// (FILE.hva), a readable animation.

#include <cstdio>
#include <system_error>

#include "cli/Args.h"
#include "cli/Commands.h"
#include "cli/Json.h"
#include "cli/MemoryLimit.h"
#include "hva/HVA.h"
#include "model/ModelMemory.h"
#include "model/Voxel.h"
#include "platform/FileNames.h"
#include "platform/SameText.h"

namespace quolm::cli {

namespace {

struct TCheckOutcome {
    bool Loaded = false;
    bool HasCode = false; // a file that cannot be opened has no result code
    int Code = 0;
    std::string Message;      // the reader's own, or the system's
    std::string Text;         // the line printed when it did not load
    bool ForeignFile = false; // not a file of the kind asked for at all
};

TCheckOutcome CheckModelFile(const std::string& path) {
    TCheckOutcome outcome;
    TVoxel model;
    // A model too large for the memory allowed is not read; its refusal has no result code.
    outcome.Message = MemoryRefusal(path, VxlFileGridBytes(path));
    if (!outcome.Message.empty()) {
        outcome.Text = "error: " + outcome.Message;
        return outcome;
    }
    if (MemoryLimitGiven()) {
        model.GridByteLimit = MemoryLimit();
    }
    const TFileResult read = model.LoadFromFile(path);
    if (read.Kind == TResultKind::CannotOpen) {
        outcome.Message = read.Message;
        outcome.Text = "error: " + read.Message;
        return outcome;
    }
    outcome.Loaded = model.Loaded;
    outcome.HasCode = true;
    outcome.Code = model.ErrorCode;
    outcome.Message = model.ErrorMessage;
    outcome.ForeignFile = !model.Loaded && read.ForeignFile;
    const std::string codeText = "code " + std::to_string(model.ErrorCode) + ": " + outcome.Message;
    outcome.Text =
        outcome.ForeignFile
            ? "'" + path + "' is not a Tiberian Sun or Red Alert 2 voxel file (" + codeText + ")"
            : codeText;
    return outcome;
}

TCheckOutcome CheckAnimationFile(const std::string& path) {
    TCheckOutcome outcome;
    VoxelAnimation animation;
    const THvaResult read = ReadHVAFileExactly(path, animation);
    outcome.Loaded = read.Ok();
    outcome.Message = read.Message;
    outcome.ForeignFile = read.ForeignFile;
    if (read.Kind != TResultKind::CannotOpen) {
        outcome.HasCode = true;
        outcome.Code = read.Code;
        outcome.Text = "code " + std::to_string(read.Code) + ": " + read.Message;
    } else {
        outcome.Text = "error: " + read.Message;
    }
    return outcome;
}

} // namespace

int RunCheck(const TWords& words) {
    const TArgs args(words, {"--json"}, {});
    args.ExpectPositional(1, "FILE");
    const std::string& path = args.Positional[0];
    const bool animation = SameText(ExtractFileExt(path), ".hva");
    const TCheckOutcome outcome = animation ? CheckAnimationFile(path) : CheckModelFile(path);
    if (args.Has("--json")) {
        // A file that cannot be opened has no result code: "code" is null then.
        std::printf("{\"loaded\": %s, \"code\": %s, \"message\": %s, \"kind\": \"%s\", "
                    "\"foreign\": %s}\n",
                    outcome.Loaded ? "true" : "false",
                    outcome.HasCode ? std::to_string(outcome.Code).c_str() : "null",
                    JsonPathString(outcome.Message).c_str(), animation ? "animation" : "model",
                    outcome.ForeignFile ? "true" : "false");
    } else if (outcome.Loaded) {
        std::printf("ok\n");
    } else {
        std::printf("%s\n", outcome.Text.c_str());
    }
    return outcome.Loaded ? ExitOk : ExitFailed;
}

} // namespace quolm::cli
