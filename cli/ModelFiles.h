#pragma once
// The model files that paths name: files as they are given, folders for the *.vxl files in
// them (in their subfolders too when recursive; links to folders are not followed, so no walk
// goes round in circles). Sorted by name, each file once, by whichever name or hard link it was
// reached first.

#include <memory>
#include <string>
#include <vector>

#include "checks/AnimationBeside.h"

namespace quolm::cli {

struct TModelPath {
    std::string Path;
    std::string Problem; // why it cannot be looked at (a folder that cannot be read); or empty
    // The names in its folder, for a file a walk found.
    std::shared_ptr<const TFolderListing> Folder;
};

std::vector<TModelPath> CollectModelFiles(const std::vector<std::string>& paths, bool recursive);

} // namespace quolm::cli
