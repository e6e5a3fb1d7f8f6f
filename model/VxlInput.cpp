#include "model/VxlInput.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace quolm {

TVxlFileInput::TVxlFileInput(const std::string& name) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; only regular files are read.
    Fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (Fd < 0) {
        throw std::system_error(errno, std::generic_category(), "Cannot open file '" + name + "'");
    }
    struct stat st {};
    const bool stated = fstat(Fd, &st) == 0;
    if (!stated || !S_ISREG(st.st_mode)) {
        const int error = !stated ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        close(Fd);
        Fd = -1;
        throw std::system_error(error, std::generic_category(), "Cannot open file '" + name + "'");
    }
    FileSize = std::int64_t(st.st_size);
}

TVxlFileInput::~TVxlFileInput() {
    if (Fd >= 0) {
        close(Fd);
    }
}

std::int64_t TVxlFileInput::ReadAt(std::int64_t position, void* buffer, std::size_t size) {
    if (position < 0) {
        return -1;
    }
    std::size_t done = 0;
    char* out = static_cast<char*>(buffer);
    while (done < size) {
        const ssize_t n = pread(Fd, out + done, size - done, off_t(position + std::int64_t(done)));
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

std::int64_t TVxlMemoryInput::ReadAt(std::int64_t position, void* buffer, std::size_t size) {
    if (position < 0 || position > std::int64_t(Length)) {
        return position < 0 ? -1 : 0;
    }
    const std::size_t n = std::min(size, Length - std::size_t(position));
    if (n > 0) {
        std::memcpy(buffer, Data + position, n);
    }
    return std::int64_t(n);
}

} // namespace quolm
