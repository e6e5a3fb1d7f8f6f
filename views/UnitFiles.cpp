#include "views/UnitFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "hva/HVA.h"

namespace quolm {

namespace {

namespace fs = std::filesystem;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

} // namespace

std::string FindBeside(const std::string& path, const std::string& name) {
    const fs::path folder = fs::path(path).parent_path();
    std::error_code error;
    const fs::path exact = folder / name;
    if (fs::is_regular_file(exact, error)) {
        return exact.string();
    }
    const std::string wanted = Lower(name);
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error), end;
    for (; !error && it != end; it.increment(error)) {
        const std::string entry = it->path().filename().string();
        if (entry.size() == wanted.size() && Lower(entry) == wanted && it->is_regular_file(error)) {
            return (folder / entry).string();
        }
    }
    return {};
}

std::string AnimationBeside(const std::string& model) {
    return FindBeside(model, fs::path(model).stem().string() + ".hva");
}

std::string UnitPartFile(const std::string& body, TUnitPart part) {
    if (part == TUnitPart::Body || body.empty()) {
        return {};
    }
    const std::string suffix = part == TUnitPart::Turret ? "tur" : "barl";
    return FindBeside(body, fs::path(body).stem().string() + suffix + ".vxl");
}

TUnitPartFiles ReadUnitPart(const std::string& body, TUnitPart part, std::uint64_t gridByteLimit) {
    TUnitPartFiles files;
    files.ModelFile = UnitPartFile(body, part);
    if (files.ModelFile.empty()) {
        return files;
    }
    auto model = std::make_unique<TVoxel>();
    if (gridByteLimit != 0) {
        model->GridByteLimit = gridByteLimit;
    }
    const TFileResult read = model->LoadFromFile(files.ModelFile);
    if (!read.Ok() || !model->Loaded) {
        files.Problem =
            read.Message.empty() ? "'" + files.ModelFile + "' cannot be read" : read.Message;
        return files;
    }
    files.Model = std::move(model);
    files.AnimationFile = AnimationBeside(files.ModelFile);
    if (files.AnimationFile.empty()) {
        return files;
    }
    const THvaResult animation = ReadHVAFile(files.AnimationFile, files.Animation);
    if (!animation.Ok()) {
        files.Problem = animation.Message + "; drawn without it";
        files.Animation = VoxelAnimation();
    } else if (files.Animation.SectionCount() != files.Model->Sections.size()) {
        files.Problem = "'" + files.AnimationFile + "' has " +
                        std::to_string(files.Animation.SectionCount()) + " sections but '" +
                        files.ModelFile + "' has " + std::to_string(files.Model->Sections.size()) +
                        "; drawn without it";
        files.Animation = VoxelAnimation();
    }
    return files;
}

} // namespace quolm
