#include <cerrno>
#include <system_error>

#include "platform/SaveFile.h"

namespace quolm {

void SaveWholeFile(const std::string& path, const void* data, std::size_t size) {
    TSaveFile file(path);
    // A short write or a refused commit means the disk (or a size limit) is full; every other
    // failure has thrown with its own reason already.
    if (file.Write(data, size) != size || !file.Commit()) {
        throw std::system_error(ENOSPC, std::generic_category(), "Cannot write '" + path + "'");
    }
}

} // namespace quolm
