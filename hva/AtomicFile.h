#pragma once
// Whole-file writes for the HVA library. Qt-free.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quolm {

// Writes `size` bytes as the whole content of the file `path` without ever leaving a damaged
// file under that name (a TSaveFile: a new file beside it, renamed over it once complete).
// Throws std::system_error (the system's error code; the text names `path`) on failure.
void WriteFileAtomically(const std::string& path, const void* data, std::size_t size);

} // namespace quolm
