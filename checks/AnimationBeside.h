#pragma once
// The animation that belongs to a model: the HVA file of the same name beside it.

#include <string>
#include <utility>
#include <vector>

#include "hva/HVA.h"
#include "hva/VoxelAnimation.h"

namespace quolm {

struct TAnimationBeside {
    enum class TState { Missing, Unreadable, Read };
    TState State = TState::Missing;
    std::string File;  // the file read, or the name looked for when there is none
    THvaResult Result; // why it could not be read; the bytes after its last matrix
    VoxelAnimation Animation;
};

// The names in one folder, as a walk through it read them, to look names up in any case
// without reading the folder again for every model in it.
// It does not change once made, so the jobs of a run can share it.
class TFolderListing {
public:
    explicit TFolderListing(const std::vector<std::string>& names);
    // The name as the folder has it, in any case; empty when there is none.
    std::string Find(const std::string& name) const;

private:
    std::vector<std::pair<std::string, std::string>> Names; // lower case, as it is; sorted
};

// The model's name with the extension ".hva", in any case ("TANK.HVA" beside "tank.vxl"),
// looked up in `listing` (the model's folder) when given, else in the folder itself; that
// name with ".hva" when there is none.
std::string FindAnimationBeside(const std::string& modelPath,
                                const TFolderListing* listing = nullptr);
// Finds and reads it.
TAnimationBeside ReadAnimationBeside(const std::string& modelPath,
                                     const TFolderListing* listing = nullptr);

} // namespace quolm
