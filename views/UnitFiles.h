#pragma once
// The files a unit is drawn from, named as the games name them: the body name.vxl, its turret
// nametur.vxl and its barrel namebarl.vxl in the same folder, each posed by the .hva of its own
// name beside it. Names are matched whatever their case, as the games' archives hold them.

#include <cstdint>
#include <memory>
#include <string>

#include "hva/VoxelAnimation.h"
#include "model/Voxel.h"
#include "views/ModelScene.h"

namespace quolm {

// The file in the folder of `path` named like `name` whatever the case (the exact name first);
// empty when there is none.
std::string FindBeside(const std::string& path, const std::string& name);
// The animation beside a model: its name with ".hva", or empty when there is none.
std::string AnimationBeside(const std::string& model);
// The turret's or the barrel's file beside a body, or empty when there is none (or for the
// body itself).
std::string UnitPartFile(const std::string& body, TUnitPart part);

// One part of a unit read from its files.
struct TUnitPartFiles {
    std::string ModelFile, AnimationFile; // the files found; empty for none
    std::unique_ptr<TVoxel> Model;        // null when the file is not there or cannot be read
    VoxelAnimation Animation;             // empty when there is none, or it does not fit
    std::string Problem; // why the model, or its animation, is left out, for the front end
};

// Reads the turret or the barrel beside `body`, its voxel grids held within `gridByteLimit`
// (0: the machine's own limit), and the animation beside it when it has as many sections.
TUnitPartFiles ReadUnitPart(const std::string& body, TUnitPart part, std::uint64_t gridByteLimit);

} // namespace quolm
