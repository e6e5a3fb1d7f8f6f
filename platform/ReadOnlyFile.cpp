#include "platform/ReadOnlyFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "platform/RewriteJournal.h"

namespace quolm {

namespace {

[[noreturn]] void ThrowErrno(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

} // namespace

TReadOnlyFile::TReadOnlyFile(const std::string& path, bool finishRewrite)
    : FilePath(path), Told(finishRewrite ? FinishUnfinishedRewrite(path) : std::nullopt) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    Fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (Fd < 0) {
        ThrowErrno(errno, "Cannot open file '" + path + "'");
    }
    struct stat st {};
    const bool stated = fstat(Fd, &st) == 0;
    if (!stated || !S_ISREG(st.st_mode)) {
        const int error = !stated ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        close(Fd);
        ThrowErrno(error,
                   "Cannot open file '" + path + "'" + (stated ? ": not a regular file" : ""));
    }
    FileSize = std::uint64_t(st.st_size);
    Opened.Device = std::uint64_t(st.st_dev);
    Opened.Inode = std::uint64_t(st.st_ino);
    Opened.Size = FileSize;
    Opened.ModifiedNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    Opened.Links = std::uint64_t(st.st_nlink);
}

TReadOnlyFile::~TReadOnlyFile() {
    close(Fd);
}

std::int64_t TReadOnlyFile::ReadSome(std::uint64_t offset, void* buffer, std::size_t size) const {
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const std::uint64_t at = offset + done;
        if (at > std::uint64_t(std::numeric_limits<off_t>::max())) {
            break; // past any file
        }
        const ssize_t n =
            pread(Fd, out + done, std::min<std::size_t>(size - done, 1u << 30), off_t(at));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return -1;
        }
        if (n == 0) {
            break;
        }
        done += std::size_t(n);
    }
    return std::int64_t(done);
}

bool TReadOnlyFile::ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const {
    const std::int64_t got = ReadSome(offset, buffer, size);
    if (got < 0) {
        ThrowErrno(errno, "Cannot read file '" + FilePath + "'");
    }
    return std::size_t(got) == size;
}

} // namespace quolm
