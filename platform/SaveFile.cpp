#include "platform/SaveFile.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/FileKind.h"

namespace quolm {

namespace {

[[noreturn]] void ThrowErrno(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

bool IsFullDisk(int error) {
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

std::string ResolveLinks(const std::string& target) {
    struct stat st {};
    if (lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(target.c_str(), resolved)) {
            return resolved;
        }
    }
    return target;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

mode_t NewFileMode(const std::string& target) {
    struct stat st {};
    if (stat(target.c_str(), &st) == 0) {
        return st.st_mode & 07777;
    }
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The system's code for a target that is not a file, a pipe or a device.
int RefusalCode(TFileKind kind) {
    switch (kind) {
    case TFileKind::Folder:
        return EISDIR;
    case TFileKind::DanglingLink:
        return ENOENT;
    case TFileKind::LinkLoop:
        return ELOOP;
    default:
        return EINVAL;
    }
}

// Root may write whatever the mode says, so the mode's write bits are looked at as well: a
// file its owner made read-only stays so.
void RefuseReadOnly(const std::string& target) {
    struct stat st {};
    if (stat(target.c_str(), &st) != 0) {
        return;
    }
    int error = (st.st_mode & 0222) == 0 ? EACCES : 0;
    if (error == 0 && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 &&
        (errno == EACCES || errno == EPERM || errno == EROFS)) {
        error = errno;
    }
    if (error != 0) {
        throw TSaveRefused(error, "'" + target + "' is read-only");
    }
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
// and the window with its work would hang. Without a reader within PipeReaderWait the save is
// refused. The descriptor is made blocking again for the writes.
int OpenPipeWithReader(const std::string& target) {
    const auto until = std::chrono::steady_clock::now() + PipeReaderWait;
    for (;;) {
        const int fd = open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd >= 0) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            return fd;
        }
        if (errno != ENXIO) {
            return -1;
        }
        if (std::chrono::steady_clock::now() >= until) {
            throw TSaveRefused(ENXIO, "'" + target + "' is a named pipe that no program reads");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace

TSaveRefused::TSaveRefused(int error, std::string text)
    : std::system_error(error, std::generic_category()), Text(std::move(text)) {}

TSaveFile::TSaveFile(const std::string& target) : Target(target) {
    const TFileKind kind = FileKindOf(target);
    switch (kind) {
    case TFileKind::Missing:
    case TFileKind::Unknown: // creating the new file tells what is wrong
        break;
    case TFileKind::Regular:
    case TFileKind::Fifo:
    case TFileKind::CharDevice:
        RefuseReadOnly(target);
        break;
    default:
        throw TSaveRefused(RefusalCode(kind), NotAFileText(target));
    }
    if (kind == TFileKind::Fifo || kind == TFileKind::CharDevice) {
        Direct = true;
        Fd = kind == TFileKind::Fifo ? OpenPipeWithReader(target)
                                     : open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (Fd < 0) {
            ThrowErrno(errno, "Cannot open '" + target + "' for writing");
        }
        return;
    }
    Target = ResolveLinks(target);
    // A fixed short name, so that a target whose name has the longest length allowed saves too.
    const std::string pattern = FolderOf(Target) + "/.quolm-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    Fd = mkstemp(name.data());
    if (Fd < 0) {
        ThrowErrno(errno, "Cannot create the file '" + target + "'");
    }
    TempPath = name.data();
    fchmod(Fd, NewFileMode(Target));
}

TSaveFile::~TSaveFile() {
    if (Fd >= 0) {
        close(Fd);
    }
    if (!Committed && !TempPath.empty()) {
        unlink(TempPath.c_str());
    }
}

std::size_t TSaveFile::Write(const void* data, std::size_t size) {
    // Only a pipe or a device can lose its reader while being written.
    std::optional<TBrokenPipeAsError> pipeGuard;
    if (Direct) {
        pipeGuard.emplace();
    }
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(Fd, bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (IsFullDisk(errno)) {
                LastError = std::error_code(errno, std::generic_category());
                break;
            }
            ThrowErrno(errno, "Cannot write the file '" + Target + "'");
        }
        if (n == 0) {
            break;
        }
        done += std::size_t(n);
    }
    return done;
}

bool TSaveFile::Commit() {
    // A pipe or a device cannot be synced, and there is nothing to rename.
    if (!Direct && fsync(Fd) != 0) {
        if (IsFullDisk(errno)) {
            LastError = std::error_code(errno, std::generic_category());
            return false;
        }
        ThrowErrno(errno, "Cannot write the file '" + Target + "'");
    }
    const int fd = Fd;
    Fd = -1;
    if (close(fd) != 0) {
        if (IsFullDisk(errno)) {
            LastError = std::error_code(errno, std::generic_category());
            return false;
        }
        ThrowErrno(errno, "Cannot write the file '" + Target + "'");
    }
    if (Direct) {
        Committed = true;
        return true;
    }
    if (rename(TempPath.c_str(), Target.c_str()) != 0) {
        ThrowErrno(errno, "Cannot replace the file '" + Target + "'");
    }
    Committed = true;
    // Makes the rename durable; it cannot be undone any more, so a failure is ignored.
    const int folder = open(FolderOf(Target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}

} // namespace quolm
