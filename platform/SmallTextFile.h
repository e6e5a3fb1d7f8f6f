#pragma once
// Reads a small text file (a setting, a path) only when it is a regular file: a device, a FIFO
// or a file beyond the size limit is refused at once instead of blocking or filling memory.

#include <cstddef>
#include <string>

namespace quolm {

struct TSmallText {
    bool Ok = false;
    std::string Text;  // the whole file when Ok
    std::string Error; // why not, naming the file
};

// Reads `path` whole when it is a regular file of at most `maxBytes`. With `followLinks`
// false, a symbolic link is refused as well.
TSmallText ReadSmallTextFile(const std::string& path, std::size_t maxBytes,
                             bool followLinks = true);

} // namespace quolm
