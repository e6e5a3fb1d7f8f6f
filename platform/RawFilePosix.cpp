// The system services of platform/RawFile.h and platform/FileStamp.h on POSIX systems.

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/RawFile.h"
#include "platform/WriteFaults.h"

namespace quolm {

namespace {

[[noreturn]] void ThrowErrno(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

TFileStamp StampFrom(const struct stat& st) {
    TFileStamp stamp;
    stamp.Device = std::uint64_t(st.st_dev);
    stamp.Inode = std::uint64_t(st.st_ino);
    stamp.Size = std::uint64_t(st.st_size);
    stamp.ModifiedNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.Links = std::uint64_t(st.st_nlink);
    return stamp;
}

int Fd(std::intptr_t handle) {
    return int(handle);
}

// Opens `path` with `flags` and keeps it only when it is a regular file.
int OpenRegular(const std::string& path, int flags, unsigned mode) {
    // O_NONBLOCK: a FIFO put at the path must not hold the open.
    const int fd = open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode_t(mode));
    if (fd < 0) {
        ThrowErrno(errno, "Cannot open the file '" + path + "'");
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        close(fd);
        ThrowErrno(error, "Cannot open the file '" + path + "': not a regular file");
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace

std::optional<TFileStamp> StampOf(const std::string& path, bool followLinks) {
    struct stat st {};
    if ((followLinks ? stat(path.c_str(), &st) : lstat(path.c_str(), &st)) != 0) {
        return std::nullopt;
    }
    return StampFrom(st);
}

TRawFile::~TRawFile() {
    if (Handle >= 0) {
        close(Fd(Handle));
    }
}

TRawFile::TRawFile(TRawFile&& other) noexcept
    : Handle(other.Handle), Name(std::move(other.Name)), Appended(other.Appended) {
    other.Handle = -1;
}

TRawFile& TRawFile::operator=(TRawFile&& other) noexcept {
    if (this != &other) {
        if (Handle >= 0) {
            close(Fd(Handle));
        }
        Handle = other.Handle;
        Name = std::move(other.Name);
        Appended = other.Appended;
        other.Handle = -1;
    }
    return *this;
}

TRawFile TRawFile::Open(const std::string& path, bool writable, bool followLinks) {
    const int flags = (writable ? O_RDWR : O_RDONLY) | (followLinks ? 0 : O_NOFOLLOW);
    return TRawFile(OpenRegular(path, flags, 0), path);
}

TRawFile TRawFile::OpenOrCreate(const std::string& path, unsigned mode) {
    return TRawFile(OpenRegular(path, O_RDWR | O_CREAT | O_NOFOLLOW, mode), path);
}

TRawFile TRawFile::CreateUnique(const std::string& folder, const std::string& prefix,
                                std::string& path) {
    std::string pattern = folder + "/" + prefix + "XXXXXX";
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        ThrowErrno(errno, "Cannot create a file in '" + folder + "'");
    }
    path = pattern;
    return TRawFile(fd, pattern);
}

TFileStamp TRawFile::Stamp() const {
    struct stat st {};
    if (fstat(Fd(Handle), &st) != 0) {
        ThrowErrno(errno, "Cannot look at the file '" + Name + "'");
    }
    return StampFrom(st);
}

std::size_t TRawFile::ReadAt(std::uint64_t offset, void* data, std::size_t size) const {
    auto* out = static_cast<char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = pread(Fd(Handle), out + done, size - done, off_t(offset + done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ThrowErrno(errno, "Cannot read the file '" + Name + "'");
        }
        if (n == 0) {
            break;
        }
        done += std::size_t(n);
    }
    return done;
}

std::size_t TRawFile::Append(const void* data, std::size_t size, std::error_code& full) {
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const int fault = WriteFaultAt(TWritePhase::NewContent);
        const ssize_t n =
            fault != 0 ? (errno = fault, -1)
                       : pwrite(Fd(Handle), bytes + done, size - done, off_t(Appended + done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && IsFullDisk(std::error_code(errno, std::generic_category()))) {
            full = std::error_code(errno, std::generic_category());
            break;
        }
        if (n < 0) {
            ThrowErrno(errno, "Cannot write the file '" + Name + "'");
        }
        if (n == 0) {
            break;
        }
        done += std::size_t(n);
    }
    Appended += done;
    return done;
}

void TRawFile::WriteAt(std::uint64_t offset, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const int fault = WriteFaultAt(TWritePhase::RewriteInPlace);
        const ssize_t n = fault != 0
                              ? (errno = fault, -1)
                              : pwrite(Fd(Handle), bytes + done, size - done, off_t(offset + done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ThrowErrno(n < 0 ? errno : EIO, "Cannot write the file '" + Name + "'");
        }
        done += std::size_t(n);
    }
}

void TRawFile::Truncate(std::uint64_t size) {
    if (ftruncate(Fd(Handle), off_t(size)) != 0) {
        ThrowErrno(errno, "Cannot write the file '" + Name + "'");
    }
}

std::error_code TRawFile::Sync() {
    if (fsync(Fd(Handle)) == 0) {
        return {};
    }
    const std::error_code error(errno, std::generic_category());
    if (!IsFullDisk(error)) {
        ThrowErrno(errno, "Cannot write the file '" + Name + "'");
    }
    return error;
}

void TRawFile::SetMode(unsigned mode) {
    fchmod(Fd(Handle), mode_t(mode));
}

bool TRawFile::TryLock() {
    return flock(Fd(Handle), LOCK_EX | LOCK_NB) == 0;
}

bool TRawFile::LockWithin(std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    while (!TryLock()) {
        if (std::chrono::steady_clock::now() >= until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::error_code TRawFile::Close() {
    const int fd = Fd(Handle);
    Handle = -1;
    if (close(fd) == 0) {
        return {};
    }
    const std::error_code error(errno, std::generic_category());
    if (!IsFullDisk(error)) {
        ThrowErrno(errno, "Cannot write the file '" + Name + "'");
    }
    return error;
}

void RenameFile(const std::string& from, const std::string& to) {
    if (rename(from.c_str(), to.c_str()) != 0) {
        ThrowErrno(errno, "Cannot replace the file '" + to + "'");
    }
}

bool RemoveFile(const std::string& path) noexcept {
    return unlink(path.c_str()) == 0;
}

void SyncFolder(const std::string& folder) noexcept {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        return names;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    closedir(dir);
    return names;
}

bool IsFullDisk(const std::error_code& error) {
    return error == std::errc::no_space_on_device || error.value() == EDQUOT ||
           error == std::errc::file_too_large;
}

bool IsReadOnlyFolderError(const std::error_code& error) {
    return error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
           error == std::errc::read_only_file_system;
}

std::int64_t FileClockNowNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace quolm
