/*
 * Reads a whole regular file into memory under a byte limit, and reports a failed open, check or
 * read in the result's Error. The type and size are checked on the open descriptor, not the path,
 * so they belong to the very file that is read. Each return after a successful open closes the
 * descriptor first.
 */
#include "platform/SmallTextFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileKind.h"

namespace quolm {

namespace {

TSmallText Refused(const std::string& path, const std::string& why) {
    TSmallText result;
    result.Error = "Cannot read the file '" + path + "': " + why;
    return result;
}

} // namespace

TSmallText ReadSmallTextFile(const std::string& path, std::size_t maxBytes, bool followLinks) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below.
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW);
    const int fd = open(path.c_str(), flags);
    if (fd < 0) {
        // With O_NOFOLLOW, open fails with ELOOP when the last part of the path is a link.
        return Refused(path, errno == ELOOP && !followLinks ? "it is a symbolic link"
                                                            : std::strerror(errno));
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        // The descriptor has already decided the refusal; the path serves only to word it, with a
        // general text when no reason comes back.
        const std::string reason = NotAFileReason(path);
        return Refused(path, reason.empty() ? "it is not a regular file" : "it " + reason);
    }
    if (std::uint64_t(st.st_size) > maxBytes) {
        close(fd);
        return Refused(path, "it is larger than " + std::to_string(maxBytes) + " bytes");
    }
    // One byte more than the limit is asked for: a file that grew meanwhile is refused too.
    TSmallText result;
    result.Text.resize(maxBytes + 1);
    std::size_t done = 0;
    while (done < result.Text.size()) {
        const ssize_t n = read(fd, result.Text.data() + done, result.Text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            // Copied first, since close may overwrite errno.
            const int error = errno;
            close(fd);
            return Refused(path, std::strerror(error));
        }
        if (n == 0) {
            break;
        }
        done += std::size_t(n);
    }
    close(fd);
    // With a limit of 100, up to 101 bytes are read: 100 are accepted, 101 refused.
    if (done > maxBytes) {
        return Refused(path, "it is larger than " + std::to_string(maxBytes) + " bytes");
    }
    // Drops the zero bytes left over from sizing the buffer to the limit.
    result.Text.resize(done);
    result.Ok = true;
    return result;
}

} // namespace quolm
