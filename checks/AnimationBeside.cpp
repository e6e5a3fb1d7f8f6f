#include "checks/AnimationBeside.h"

#include <filesystem>
#include <system_error>

#include "platform/FileNames.h"
#include "platform/SameText.h"

namespace quolm {

std::string FindAnimationBeside(const std::string& modelPath) {
    const std::string exact = ChangeFileExt(modelPath, ".hva");
    std::error_code error;
    for (const std::string& candidate : {exact, ChangeFileExt(modelPath, ".HVA")}) {
        if (std::filesystem::exists(candidate, error)) {
            return candidate;
        }
    }
    // Another mix of cases: the folder is read only then.
    const std::string wanted = ExtractFileName(exact);
    const std::string folder = ExtractFilePath(modelPath);
    std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        if (SameText(name, wanted)) {
            return folder + name;
        }
    }
    return exact;
}

TAnimationBeside ReadAnimationBeside(const std::string& modelPath) {
    TAnimationBeside beside;
    beside.File = FindAnimationBeside(modelPath);
    std::error_code error;
    if (!std::filesystem::exists(beside.File, error)) {
        return beside;
    }
    beside.Result = ReadHVAFile(beside.File, beside.Animation);
    beside.State =
        beside.Result ? TAnimationBeside::TState::Read : TAnimationBeside::TState::Unreadable;
    return beside;
}

} // namespace quolm
