/*
 * Finds a program in the library's own table by name and runs it, returning only when it has
 * ended.
 */
#include "RunEmbeddedEditor.h"

#include <stdexcept>

#include "plugin/EmbeddedBlob.h"
#include "plugin/ProgramRunner.h"

namespace quolm::plugin {

void RunEmbeddedEditor(std::string_view resourceName, const std::string& argument,
                       const std::string& workingFolder) {
    const TEmbeddedBlob* blob = FindEmbeddedBlob(EmbeddedBlobs, EmbeddedBlobCount, resourceName);
    if (!blob) {
        // Not a TStartError, so QUOLM_Link_HVA answers a missing name with -1.
        throw std::runtime_error("Resource " + std::string(resourceName) + " not found");
    }
    RunProgramImage(blob->Data, blob->Size, argument, workingFolder);
}

} // namespace quolm::plugin
