#include "EmbeddedBlob.h"

#include <cctype>
#include <cstring>

namespace quolm::plugin {

namespace {

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

} // namespace

const TEmbeddedBlob* FindEmbeddedBlob(const TEmbeddedBlob* blobs, std::size_t count,
                                      std::string_view name) {
    for (std::size_t i = 0; i < count; ++i) {
        if (SameTextIgnoringCase(blobs[i].Name, name)) {
            return &blobs[i];
        }
    }
    return nullptr;
}

} // namespace quolm::plugin
