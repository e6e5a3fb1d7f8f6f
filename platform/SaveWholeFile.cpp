#include <cerrno>
#include <system_error>

#include "platform/SaveFile.h"

namespace quolm {

void SaveWholeFile(const std::string& path, const void* data, std::size_t size,
                   TSaveOptions options) {
    TSaveFile file(path, options);
    // A short write or a refused commit means the disk (or a size limit) is full; every other
    // failure has thrown with its own reason already.
    if (file.Write(data, size) != size || !file.Commit()) {
        const std::error_code reason =
            file.Error() ? file.Error() : std::error_code(ENOSPC, std::generic_category());
        throw std::system_error(reason, "Cannot write '" + path + "'");
    }
}

} // namespace quolm
