#pragma once
// The data compiled into the program: the display palette and the built-in model.

#include <array>
#include <cstdint>
#include <vector>

namespace quolm {

// "PALETTE": 256 entries of (red, green, blue), each component 0..63.
const std::array<std::uint8_t, 768>& ProgramPalette();

// "VXLDATA": the complete 1736-byte VXL file from which a new model starts.
const std::vector<std::uint8_t>& BuiltinModel();

} // namespace quolm
