/*
 * Writes the bytes through a TSaveFile and turns a short write or a failed commit into an
 * exception.
 */
#include "hva/AtomicFile.h"

#include "platform/SaveFile.h"

#include <cerrno>
#include <system_error>

namespace quolm {

namespace {

[[noreturn]] void ThrowErrno(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

} // namespace

void WriteFileAtomically(const std::string& path, const void* data, std::size_t size) {
    TSaveFile file(path);
    // Commit runs only after a full write, since || stops at the first failure.
    if (file.Write(data, size) != size || !file.Commit()) {
        ThrowErrno(ENOSPC, "Cannot write '" + path + "'");
    }
}

} // namespace quolm
