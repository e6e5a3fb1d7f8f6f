#pragma once
// --palette builtin|model|FILE.pal and --house COLOUR: the colours a command draws or maps with.

#include <string>

#include "cli/Args.h"
#include "resources/HouseColours.h"

namespace quolm {
class TVoxel;
}

namespace quolm::cli {

// The palette --palette names ("builtin" when not given). `model` gives "model" its header
// palette (the built-in one when it has none); nullptr makes "model" a wrong call. A palette
// file that cannot be used prints why and gives false.
bool ResolvePalette(const TArgs& args, const TVoxel* model, TRgbPalette& palette);

// The house colour --house names: -1 for none or when not given; a name the table does not
// have is a wrong call. Names are compared without case, blanks, hyphens and underscores.
int ResolveHouseColour(const TArgs& args);

} // namespace quolm::cli
