#pragma once
// The scene graph of a .vox file: transform, group and shape nodes, and the walk from node 0
// that gives every model its name and translation.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "vox/VoxBytes.h"
#include "vox/VoxFile.h"
#include "vox/VoxRotation.h"

namespace quolm {

struct TVoxNode {
    enum TKind { Transform, Group, Shape } Kind = Transform;
    std::string Name;                    // transform: `_name`
    std::array<int, 3> Translation{};    // transform: `_t` of its first frame
    TVoxRotation Rotation = VoxIdentity; // transform: the `_r` of its first frame
    std::vector<std::int32_t> Children;  // transform: one; group: any; shape: none
    std::vector<std::int32_t> Models;    // shape: the models it shows
};

using TVoxNodes = std::map<std::int32_t, TVoxNode>;

// Parses the content of an nTRN, nGRP or nSHP chunk into `nodes`; false with a message when it
// does not fit its chunk, repeats a node id or has a translation that is not three numbers.
bool ReadVoxNode(const char* id, TVoxCursor content, TVoxNodes& nodes, std::string& error);

// Names and places the models from node 0 down, turning each by the rotations above it (a
// parent's after its child's). A cycle, a missing node or a model id out of range is an error. A
// node reached twice (a shared subtree) is walked once; a model shown by several shapes keeps its
// first place.
bool PlaceVoxModels(const TVoxNodes& nodes, std::vector<TVoxModel>& models, std::string& error);

} // namespace quolm
