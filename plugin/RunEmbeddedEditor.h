#pragma once
// Running one of the programs this library carries on one file, until the user closes it.

#include <string>
#include <string_view>

namespace quolm::plugin {

// Runs the blob `resourceName` of this library (its name compared without regard to case) as
// RunProgramImage does; throws std::runtime_error when the library has no such blob.
void RunEmbeddedEditor(std::string_view resourceName, const std::string& argument,
                       const std::string& workingFolder);

} // namespace quolm::plugin
