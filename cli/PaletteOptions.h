#pragma once
// --palette builtin|model|FILE.pal and --house COLOUR: the colours a command draws or maps with.

#include <optional>
#include <string>

#include "cli/Args.h"
#include "resources/HouseColours.h"

namespace quolm {
class TVoxel;
}

namespace quolm::cli {

// The palette --palette names (`fallback` when not given: "builtin" or "model"). `model` gives
// "model" its header palette (the built-in one when it has none); nullptr makes "model" a wrong
// call. A palette file that cannot be used prints why and gives false.
bool ResolvePalette(const TArgs& args, const TVoxel* model, TRgbPalette& palette,
                    const std::string& fallback = "builtin");

// The player colour --house gives: one of the eight house names or any #RRGGBB; nothing for
// "none" or when not given. Anything else is a wrong call.
std::optional<TRgb> ResolvePlayerColour(const TArgs& args);

// The house colour --house names, for the animation editor's gradients: -1 for none or when not
// given; a name the table does not have is a wrong call. Names are compared without case,
// blanks, hyphens and underscores.
int ResolveHouseColour(const TArgs& args);

} // namespace quolm::cli
