#pragma once
// Comparing names as the programs' file names and keys are compared: without regard to the
// case of the letters A to Z.

#include <string_view>

namespace quolm {

bool SameText(std::string_view a, std::string_view b);

} // namespace quolm
