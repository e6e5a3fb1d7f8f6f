// The POSIX side of the save (platform/SaveFileCalls.h, and what a new file takes over from the
// one it replaces): protected symbolic links, permission bits and owners, pipes whose readers
// may come late or go early.

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/RawFileCalls.h"
#include "platform/SaveFile.h"
#include "platform/SaveFileCalls.h"

namespace quolm {

namespace {

std::error_code Errno() {
    return std::error_code(errno, std::generic_category());
}

mode_t DefaultNewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Whether the kernel's protected-symlinks rule lets the writer follow the link `link` (its
// lstat in `st`): the link is the writer's, or its folder is not sticky and world-writable, or
// the folder's owner owns the link too.
bool MayFollow(const std::string& link, const struct stat& st) {
    if (st.st_uid == geteuid()) {
        return true;
    }
    struct stat folder {};
    if (stat(sys::FolderOf(link).c_str(), &folder) != 0) {
        return false;
    }
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || folder.st_uid == st.st_uid;
}

// A write to a pipe whose reader has gone raises SIGPIPE, which would end the program and lose
// the work. While this lives the signal is held back and dropped, and the write fails with
// EPIPE instead.
class TBrokenPipeAsError {
public:
    TBrokenPipeAsError() {
        sigemptyset(&Pipe);
        sigaddset(&Pipe, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        WasPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &Pipe, &Previous);
    }
    ~TBrokenPipeAsError() {
        sigset_t pending;
        sigpending(&pending);
        if (!WasPending && sigismember(&pending, SIGPIPE) == 1) {
            const timespec now{};
            sigtimedwait(&Pipe, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &Previous, nullptr);
    }
    TBrokenPipeAsError(const TBrokenPipeAsError&) = delete;
    TBrokenPipeAsError& operator=(const TBrokenPipeAsError&) = delete;

private:
    sigset_t Pipe, Previous;
    bool WasPending = false;
};

// How long a save waits for a program to open a named pipe for reading.
constexpr auto PipeReaderWait = std::chrono::seconds(2);

// Opens a named pipe for writing once a program reads it: a plain open would wait for ever,
// and the window with its work would hang. Without a reader within PipeReaderWait it fails with
// ENXIO. The descriptor is made blocking again for the writes.
int OpenPipeWithReader(const std::string& target) {
    const auto until = std::chrono::steady_clock::now() + PipeReaderWait;
    for (;;) {
        const int fd = open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd >= 0) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            return fd;
        }
        if (errno != ENXIO || std::chrono::steady_clock::now() >= until) {
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace

namespace sys {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsSymbolicLink(const std::string& path) {
    struct stat link {};
    return lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
}

// Root may write whatever the mode says, so the mode's write bits are looked at as well: a file
// its owner made read-only stays so. A pipe or a device is looked at as a file is.
int ReadOnlyError(const std::string& target, TFileKind) {
    struct stat st {};
    if (stat(target.c_str(), &st) != 0) {
        return 0;
    }
    if ((st.st_mode & 0222) == 0) {
        return EACCES;
    }
    if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 &&
        (errno == EACCES || errno == EPERM || errno == EROFS)) {
        return errno;
    }
    return 0;
}

bool IsThere(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

bool TakesNewFiles(const std::string& folder) {
    struct stat st {};
    return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           access(folder.c_str(), W_OK | X_OK) == 0;
}

int ChangedSinceReadError() {
    return ESTALE;
}

int OpenThrough(const std::string& target, TFileKind kind, std::error_code& error) {
    const int fd = kind == TFileKind::Fifo ? OpenPipeWithReader(target)
                                           : open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = Errno();
    }
    return fd;
}

std::size_t WriteThrough(int target, const void* data, std::size_t size, std::error_code& error) {
    // Only a pipe or a device can lose its reader while being written.
    const TBrokenPipeAsError pipeGuard;
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(target, bytes + done, size - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = Errno();
            break;
        }
        if (n == 0) {
            break;
        }
        done += std::size_t(n);
    }
    return done;
}

std::error_code CloseThrough(int target) {
    return close(target) == 0 ? std::error_code() : Errno();
}

// A rename replaces the name alone: the new file was given the old one's owner and mode before.
std::error_code MoveIntoPlace(const std::string& from, const std::string& to, bool&) {
    return Rename(from, to);
}

} // namespace sys

std::string SaveTargetPath(const std::string& target) {
    std::string path = target;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return path;
        }
        if (!MayFollow(path, st)) {
            throw TSaveRefused(EACCES, "'" + target +
                                           "' is a symbolic link of another user in a shared "
                                           "folder; it is not followed");
        }
        std::vector<char> text(std::size_t(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
        const ssize_t length = readlink(path.c_str(), text.data(), text.size());
        if (length < 0 || std::size_t(length) >= text.size()) {
            return path; // changed meanwhile: the save tells what it finds there
        }
        const std::string to(text.data(), std::size_t(length));
        path = !to.empty() && to.front() == '/' ? to : sys::FolderOf(path) + "/" + to;
    }
    throw TSaveRefused(ELOOP, NotAFileText(target));
}

bool TSaveFile::CreateNewFile(const std::string& shownName, bool mayReplace, unsigned mode) {
    struct stat old {};
    const bool replacing = mayReplace && stat(Target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    const mode_t setIds = S_ISUID | S_ISGID; // never carried over to the new file
    const mode_t bits = mode != 0   ? mode_t(mode)
                        : replacing ? old.st_mode & 07777 & ~setIds
                                    : DefaultNewFileMode();
    CreateBeside(shownName, replacing, unsigned(bits));
    if (!replacing) {
        return false;
    }
    // The new file takes the old one's owner and group (root saving another user's file); where
    // that cannot be, or other hard links share the file, it is rewritten in place instead.
    const int fd = int(NewFile.NativeHandle());
    const bool owned = fchown(fd, old.st_uid, old.st_gid) == 0 ||
                       (old.st_uid == geteuid() && old.st_gid == getegid());
    fchmod(fd, bits); // after the change of owner, which may clear bits
    InPlace = old.st_nlink > 1 || !owned;
    return true;
}

} // namespace quolm
