#pragma once
// The checks of a model and of the animation beside it: what the games would trip over, found
// before the game does. They read the model and never change it, so a window can check the
// model it has open, and many models can be checked at once on other threads.
//
// A window lists the findings of its open model with CheckModel (no file facts: the model in
// memory is what counts) and takes the user to one by making Section active and moving the
// slices to Cell. The command line checks files with CheckModelFile (checks/FileCheck.h).

#include <string>
#include <vector>

#include "checks/Finding.h"

namespace quolm {

class TVoxel;
struct TVxlFileFacts;
struct TAnimationBeside;

struct TCheckOptions {
    // The game the model is for: 0 for either, else its normals mode (2 Tiberian Sun, 4 Red
    // Alert 2). With a game, a section of the other mode is a finding; without one, a model
    // whose sections use both modes is.
    int Game = 0;
};

struct TModelCheckInput {
    const TVoxel* Model = nullptr; // loaded; not changed
    std::string File;              // the model's file, as the findings name it
    // The layout of the file the model was read from; none for a model in memory.
    const TVxlFileFacts* FileFacts = nullptr;
    // The animation beside the model (checks/AnimationBeside.h); none: it is not looked for.
    const TAnimationBeside* Animation = nullptr;
    TCheckOptions Options;
};

// Every finding, model first, then section by section (records, then voxels), then the
// animation.
std::vector<TFinding> CheckModel(const TModelCheckInput& input);

} // namespace quolm
