/*
 * Searches the table from the front and returns a pointer into it, so the first of two equal names
 * wins.
 */
#include "EmbeddedBlob.h"

#include "platform/SameText.h"

#include <cstring>

namespace quolm::plugin {

const TEmbeddedBlob* FindEmbeddedBlob(const TEmbeddedBlob* blobs, std::size_t count,
                                      std::string_view name) {
    for (std::size_t i = 0; i < count; ++i) {
        if (SameText(blobs[i].Name, name)) {
            return &blobs[i];
        }
    }
    return nullptr;
}

} // namespace quolm::plugin
