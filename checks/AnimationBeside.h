#pragma once
// The animation that belongs to a model: the HVA file of the same name beside it.

#include <string>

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

// The model's name with the extension ".hva", in any case ("TANK.HVA" beside "tank.vxl").
std::string FindAnimationBeside(const std::string& modelPath);
// Finds and reads it.
TAnimationBeside ReadAnimationBeside(const std::string& modelPath);

} // namespace quolm
