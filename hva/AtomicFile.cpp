#include "hva/AtomicFile.h"

#include "platform/SaveFile.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace quolm {

namespace {

[[noreturn]] void ThrowErrno(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

} // namespace

void WriteFileAtomically(const std::string& path, const void* data, std::size_t size) {
    TSaveFile file(path);
    if (file.Write(data, size) != size || !file.Commit()) {
        ThrowErrno(ENOSPC, "Cannot write '" + path + "'");
    }
}

ReadOnlyFile::ReadOnlyFile(const std::string& path) : Path_(path) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    Fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (Fd_ < 0) {
        ThrowErrno(errno, "Cannot open '" + path + "'");
    }
    struct stat st {};
    if (fstat(Fd_, &st) != 0) {
        const int error = errno;
        close(Fd_);
        ThrowErrno(error, "Cannot open '" + path + "'");
    }
    if (!S_ISREG(st.st_mode)) {
        close(Fd_);
        ThrowErrno(S_ISDIR(st.st_mode) ? EISDIR : EINVAL,
                   "Cannot open '" + path + "': not a regular file");
    }
    Size_ = static_cast<std::uint64_t>(st.st_size);
}

ReadOnlyFile::~ReadOnlyFile() {
    close(Fd_);
}

bool ReadOnlyFile::ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const {
    auto* out = static_cast<unsigned char*>(buffer);
    while (size > 0) {
        if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) {
            return false;
        }
        const ssize_t n =
            pread(Fd_, out, std::min<std::size_t>(size, 1u << 30), static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ThrowErrno(errno, "Cannot read '" + Path_ + "'");
        }
        if (n == 0) {
            return false;
        }
        out += n;
        offset += static_cast<std::uint64_t>(n);
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace quolm
