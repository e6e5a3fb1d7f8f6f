#pragma once
// The programs a plug-in library carries: byte blobs placed into it when it is built.

#include <cstddef>
#include <string_view>

namespace quolm::plugin {

struct TEmbeddedBlob {
    const char* Name;
    const unsigned char* Data;
    std::size_t Size;
};

// The blobs of this library, defined by the source its build generates.
extern const TEmbeddedBlob EmbeddedBlobs[];
extern const std::size_t EmbeddedBlobCount;

// The blob called `name`, compared without regard to case; nullptr when there is none.
const TEmbeddedBlob* FindEmbeddedBlob(const TEmbeddedBlob* blobs, std::size_t count,
                                      std::string_view name);

} // namespace quolm::plugin
