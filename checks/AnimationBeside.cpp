/*
 * Finds the HVA file that goes with a model and reads it, reporting a missing, unreadable or read
 * file as a state instead of throwing. The search takes one of two paths: a listing made
 * beforehand answers from its sorted names, while without one the disk is asked for two spellings
 * and then walked. Both compare names without regard to case and return the name as the folder
 * spells it.
 */
#include "checks/AnimationBeside.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/FileNames.h"
#include "platform/PathText.h"
#include "platform/SameText.h"

namespace quolm {

namespace {

// Folds only A to Z; other bytes, such as those of UTF-8 letters, stay as they are. Keys and
// lookups both pass through here, so they agree.
std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = char(c - 'A' + 'a');
        }
    }
    return text;
}

} // namespace

TFolderListing::TFolderListing(const std::vector<std::string>& names) {
    Names.reserve(names.size());
    for (const std::string& name : names) {
        Names.emplace_back(Lower(name), name);
    }
    // Find's binary search needs this order. Names that differ only in case stay side by side,
    // capitals first.
    std::sort(Names.begin(), Names.end());
}

std::string TFolderListing::Find(const std::string& name) const {
    const std::string key = Lower(name);
    // The empty second half sorts before any real name, so the search lands on the first entry of
    // that key: with "TANK.HVA" and "tank.hva" both present, "TANK.HVA" is returned.
    const auto it = std::lower_bound(Names.begin(), Names.end(), std::pair{key, std::string()});
    return it != Names.end() && it->first == key ? it->second : std::string();
}

std::string FindAnimationBeside(const std::string& modelPath, const TFolderListing* listing) {
    const std::string exact = ChangeFileExt(modelPath, ".hva");
    const std::string folder = ExtractFilePath(modelPath);
    if (listing) {
        const std::string found = listing->Find(ExtractFileName(exact));
        return found.empty() ? exact : folder + found;
    }
    std::error_code error;
    for (const std::string& candidate : {exact, ChangeFileExt(modelPath, ".HVA")}) {
        if (std::filesystem::exists(PathOf(candidate), error)) {
            return candidate;
        }
    }
    // Another mix of cases: the folder is read only then.
    const std::string wanted = ExtractFileName(exact);
    // A model path without a folder means the current directory. A folder that cannot be opened
    // sets the error and skips the loop.
    std::filesystem::directory_iterator entries(PathOf(folder.empty() ? "." : folder), error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::string name = PathText(entries->path().filename());
        if (SameText(name, wanted)) {
            return folder + name;
        }
    }
    return exact;
}

TAnimationBeside ReadAnimationBeside(const std::string& modelPath, const TFolderListing* listing) {
    TAnimationBeside beside;
    beside.File = FindAnimationBeside(modelPath, listing);
    std::error_code error;
    // The search returns a name even when nothing was found, and a listing may be out of date, so
    // the disk decides here whether the state stays Missing.
    if (!std::filesystem::exists(PathOf(beside.File), error)) {
        return beside;
    }
    beside.Result = ReadHVAFile(beside.File, beside.Animation);
    beside.State =
        beside.Result ? TAnimationBeside::TState::Read : TAnimationBeside::TState::Unreadable;
    return beside;
}

} // namespace quolm
