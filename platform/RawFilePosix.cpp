// The raw file calls (platform/RawFileCalls.h) and the folder services of platform/RawFile.h and
// platform/FileStamp.h on POSIX systems.

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/RawFile.h"
#include "platform/RawFileCalls.h"

namespace quolm {

namespace {

// Must come straight after the failed call, since a later library call may change errno.
std::error_code Errno() {
    return std::error_code(errno, std::generic_category());
}

TFileStamp StampFrom(const struct stat& st) {
    TFileStamp stamp;
    stamp.Device = std::uint64_t(st.st_dev);
    stamp.Inode = std::uint64_t(st.st_ino);
    stamp.Size = std::uint64_t(st.st_size);
    // Seconds scaled up plus the rest: 2 s and 5 ns give 2000000005. FileClockNowNs builds its
    // value the same way, so the two can be compared.
    stamp.ModifiedNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.Links = std::uint64_t(st.st_nlink);
    return stamp;
}

// The handle began as an int descriptor and was only widened, so nothing is lost here.
int Fd(sys::TFileHandle handle) {
    return int(handle);
}

// The count of a read or a write, made again while a signal interrupts it; 0 with `error` set
// when it fails.
template <class TCall> std::size_t Uninterrupted(const TCall& call, std::error_code& error) {
    for (;;) {
        const ssize_t n = call();
        // 0 is a success too, such as the end of the file on a read. Callers tell it from a
        // failure by `error`, which a success leaves untouched and which must therefore start
        // empty.
        if (n >= 0) {
            return std::size_t(n);
        }
        if (errno != EINTR) {
            error = Errno();
            return 0;
        }
    }
}

} // namespace

std::optional<TFileStamp> StampOf(const std::string& path, bool followLinks) {
    struct stat st {};
    // lstat looks at the link itself, so without following, a link gives its own identity, size
    // and time, and a dangling link still has a stamp.
    if ((followLinks ? stat(path.c_str(), &st) : lstat(path.c_str(), &st)) != 0) {
        return std::nullopt;
    }
    return StampFrom(st);
}

namespace sys {

TFileHandle OpenRegular(const std::string& path, TOpenAs as, bool followLinks, unsigned mode,
                        std::error_code& error, bool& notRegular) {
    // Creating refuses a link whatever `followLinks` says; otherwise a dangling link would have
    // its target made.
    const int flags = as == TOpenAs::Read        ? O_RDONLY
                      : as == TOpenAs::ReadWrite ? O_RDWR
                                                 : O_RDWR | O_CREAT | O_NOFOLLOW;
    // O_NONBLOCK: a FIFO put at the path must not hold the open.
    const int fd = open(path.c_str(),
                        flags | (followLinks ? 0 : O_NOFOLLOW) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
                        mode_t(mode));
    if (fd < 0) {
        error = Errno();
        return NoFile;
    }
    // Looks at the open descriptor, not at the path again, so the answer is about the file really
    // opened even if the name has changed hands since.
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = std::error_code(S_ISDIR(st.st_mode) ? EISDIR : EINVAL, std::generic_category());
        notRegular = true;
        close(fd);
        return NoFile;
    }
    // The flag was needed for the open alone; the descriptor goes back to ordinary blocking mode.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

TFileHandle CreateUnique(const std::string& folder, const std::string& prefix, std::string& path,
                         std::error_code& error) {
    std::string pattern = folder + "/" + prefix + "XXXXXX";
    // The six X are overwritten in the buffer itself, so `pattern` holds the real name afterwards.
    // The call fails rather than reuse an existing name, and the new file is open to its owner
    // only until SetMode says otherwise.
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        error = Errno();
        return NoFile;
    }
    path = pattern;
    return fd;
}

TFileHandle OpenForReading(const std::string& path, TFileStamp& stamp, std::error_code& error,
                           bool& notRegular) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = Errno();
        return NoFile;
    }
    struct stat st {};
    const bool stated = fstat(fd, &st) == 0;
    if (!stated || !S_ISREG(st.st_mode)) {
        // errno means something only when fstat failed; otherwise a folder gives EISDIR and a pipe
        // or device EINVAL. The code is taken before close, which could change errno.
        error = !stated ? Errno()
                        : std::error_code(S_ISDIR(st.st_mode) ? EISDIR : EINVAL,
                                          std::generic_category());
        notRegular = stated;
        close(fd);
        return NoFile;
    }
    stamp = StampFrom(st);
    return fd;
}

TFileHandle OpenWhole(const std::string& path, bool followLinks, std::uint64_t& size,
                      TNotOpened& why, std::error_code& error) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below.
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW);
    const int fd = open(path.c_str(), flags);
    if (fd < 0) {
        error = Errno();
        // With O_NOFOLLOW a link as the last part of the path gives ELOOP. When links are
        // followed, the same code means too many of them in a row, and that counts as Refused.
        why = errno == ELOOP && !followLinks ? TNotOpened::Link : TNotOpened::Refused;
        return NoFile;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        // `error` is not set on this way out; the caller has to go by `why`.
        why = TNotOpened::NotAFile;
        return NoFile;
    }
    size = std::uint64_t(st.st_size);
    return fd;
}

std::size_t ReadAt(TFileHandle file, std::uint64_t offset, void* data, std::size_t size,
                   std::error_code& error) {
    // pread carries its own offset and leaves the descriptor's shared position alone, so several
    // threads can read one file at once.
    return Uninterrupted([&] { return pread(Fd(file), data, size, off_t(offset)); }, error);
}

std::size_t WriteAt(TFileHandle file, std::uint64_t offset, const void* data, std::size_t size,
                    std::error_code& error) {
    return Uninterrupted([&] { return pwrite(Fd(file), data, size, off_t(offset)); }, error);
}

std::error_code Truncate(TFileHandle file, std::uint64_t size) {
    return ftruncate(Fd(file), off_t(size)) == 0 ? std::error_code() : Errno();
}

std::error_code Sync(TFileHandle file) {
    return fsync(Fd(file)) == 0 ? std::error_code() : Errno();
}

std::error_code Close(TFileHandle file) {
    // Not made again on EINTR: Linux has let go of the descriptor by then, and a second close
    // could hit a file another thread has just opened.
    return close(Fd(file)) == 0 ? std::error_code() : Errno();
}

std::error_code StampOfOpen(TFileHandle file, TFileStamp& stamp) {
    struct stat st {};
    if (fstat(Fd(file), &st) != 0) {
        return Errno();
    }
    stamp = StampFrom(st);
    return {};
}

void SetMode(TFileHandle file, unsigned mode) {
    fchmod(Fd(file), mode_t(mode));
}

bool TryLock(TFileHandle file) {
    // The lock belongs to this opening of the file, so a second open of the same file is refused
    // even within one process.
    return flock(Fd(file), LOCK_EX | LOCK_NB) == 0;
}

std::error_code Rename(const std::string& from, const std::string& to) {
    return rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : Errno();
}

} // namespace sys

bool RemoveFile(const std::string& path) noexcept {
    return unlink(path.c_str()) == 0;
}

void SyncFolder(const std::string& folder) noexcept {
    // A file's name is kept in its folder, so syncing the file alone need not save a rename; the
    // folder needs an fsync of its own.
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
        // readdir also lists the folder itself and its parent. The other names keep the order it
        // gives, which is not sorted.
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    closedir(dir);
    return names;
}

bool IsFullDisk(const std::error_code& error) {
    // EDQUOT, a used-up quota, has no std::errc name, so its number is compared directly.
    return error == std::errc::no_space_on_device || error.value() == EDQUOT ||
           error == std::errc::file_too_large;
}

std::int64_t FileClockNowNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace quolm
