/*
 * Finds the files that sit beside a unit's body and loads its turret or barrel from them.
 * ReadUnitPart runs the whole path: UnitPartFile makes the part's name from the body's stem,
 * FindBeside looks it up in the folder, the model is loaded, and then AnimationBeside looks for
 * its pose. A model that fails ends the read with Model null; an animation that fails or does not
 * fit is dropped and the model kept.
 */
#include "views/UnitFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "hva/HVA.h"
#include "platform/FileNames.h"
#include "platform/PathText.h"

namespace quolm {

namespace {

namespace fs = std::filesystem;

std::string Lower(std::string text) {
    // Goes through unsigned char because tolower is undefined for negative values, and byte by
    // byte, so the length never changes; FindBeside's size test relies on that.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

} // namespace

// The names keep the folder as it was given ("C:/mods/tank.vxl" gives "C:/mods/tank.hva").
std::string FindBeside(const std::string& path, const std::string& name) {
    const std::string folder = ExtractFilePath(path);
    std::error_code error;
    const std::string exact = folder + name;
    if (fs::is_regular_file(PathOf(exact), error)) {
        return exact;
    }
    const std::string wanted = Lower(name);
    // A bare file name has no folder, so the current one is searched. A folder that cannot be
    // opened sets the error and the loop is skipped.
    fs::directory_iterator it(PathOf(folder.empty() ? "." : folder), error), end;
    for (; !error && it != end; it.increment(error)) {
        const std::string entry = PathText(it->path().filename());
        if (entry.size() == wanted.size() && Lower(entry) == wanted && it->is_regular_file(error)) {
            return folder + entry;
        }
    }
    return {};
}

std::string AnimationBeside(const std::string& model) {
    return FindBeside(model, PathText(PathOf(model).stem()) + ".hva");
}

std::string UnitPartFile(const std::string& body, TUnitPart part) {
    if (part == TUnitPart::Body || body.empty()) {
        return {};
    }
    // Body has already returned, so whatever is not the turret takes the barrel's ending.
    const std::string suffix = part == TUnitPart::Turret ? "tur" : "barl";
    return FindBeside(body, PathText(PathOf(body).stem()) + suffix + ".vxl");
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
        // Clears whatever a failed read may have left here; AnimationFile keeps its name.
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
