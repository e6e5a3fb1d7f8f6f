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

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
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
    if (stat(FolderOf(link).c_str(), &folder) != 0) {
        return false;
    }
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || folder.st_uid == st.st_uid;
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
        path = !to.empty() && to.front() == '/' ? to : FolderOf(path) + "/" + to;
    }
    throw TSaveRefused(ELOOP, NotAFileText(target));
}

std::string SaveRefusal(const std::string& target) {
    try {
        const std::string path = SaveTargetPath(target);
        const TFileKind kind = FileKindOf(path);
        switch (kind) {
        case TFileKind::Regular:
        case TFileKind::Fifo:
        case TFileKind::CharDevice:
            RefuseReadOnly(path);
            return {};
        case TFileKind::Missing:
        case TFileKind::Unknown:
            break;
        default:
            return NotAFileText(target);
        }
    } catch (const TSaveRefused& e) {
        return e.what();
    }
    // A new file: the nearest folder that is there must take it (the others are made in it).
    std::string folder = FolderOf(target);
    struct stat st {};
    while (stat(folder.c_str(), &st) != 0 && folder != "/" && folder != ".") {
        folder = FolderOf(folder);
    }
    if (!S_ISDIR(st.st_mode) || access(folder.c_str(), W_OK | X_OK) != 0) {
        return "'" + target + "' cannot be created: the folder '" + folder + "' may not be written";
    }
    return {};
}

TSaveFile::TSaveFile(const std::string& target, TSaveOptions options) : Target(target) {
    struct stat link {};
    const bool replaceLink =
        !options.FollowLinks && lstat(target.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
    const TFileKind kind = replaceLink ? TFileKind::Missing : FileKindOf(target);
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
    if (options.FollowLinks) {
        Target = SaveTargetPath(target);
    }
    struct stat old {};
    const bool replacing = !replaceLink && kind == TFileKind::Regular &&
                           stat(Target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    const mode_t setIds = S_ISUID | S_ISGID; // never carried over to the new file
    const mode_t mode = options.Mode != 0 ? mode_t(options.Mode)
                        : replacing       ? old.st_mode & 07777 & ~setIds
                                          : DefaultNewFileMode();
    CreateBeside(target, unsigned(mode));
    if (!replacing) {
        return;
    }
    // The new file takes the old one's owner and group (root saving another user's file); where
    // that cannot be, or other hard links share the file, it is rewritten in place instead.
    const bool owned = fchown(Fd, old.st_uid, old.st_gid) == 0 ||
                       (old.st_uid == geteuid() && old.st_gid == getegid());
    fchmod(Fd, mode); // after the change of owner, which may clear bits
    InPlace = old.st_nlink > 1 || !owned;
    TargetDevice = std::uint64_t(old.st_dev);
    TargetInode = std::uint64_t(old.st_ino);
}

void TSaveFile::CreateBeside(const std::string& shownName, unsigned mode) {
    // A fixed short name, so that a target whose name has the longest length allowed saves too.
    const std::string pattern = FolderOf(Target) + "/.quolm-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    Fd = mkostemp(name.data(), O_CLOEXEC);
    if (Fd < 0) {
        ThrowErrno(errno, "Cannot create the file '" + shownName + "'");
    }
    TempPath = name.data();
    fchmod(Fd, mode_t(mode));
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
    if (InPlace) {
        return CommitInPlace();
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
    return CommitByRename();
}

bool TSaveFile::CommitByRename() {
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

// The complete new content is on disk beside the target: it is copied into the target itself,
// which keeps its inode, its links and its owner. Should that fail, the new content stays
// beside it and the message names where.
bool TSaveFile::CommitInPlace() {
    const int to = open(Target.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    struct stat st {};
    if (to < 0 || fstat(to, &st) != 0 || std::uint64_t(st.st_dev) != TargetDevice ||
        std::uint64_t(st.st_ino) != TargetInode) {
        const int error = to < 0 ? errno : EBUSY; // another file took its place meanwhile
        if (to >= 0) {
            close(to);
        }
        ThrowErrno(error, "Cannot write the file '" + Target + "'");
    }
    char buffer[1 << 16];
    off_t at = 0;
    int error = 0;
    for (;;) {
        const ssize_t got = pread(Fd, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            error = got < 0 ? errno : 0;
            break;
        }
        ssize_t done = 0;
        while (done < got) {
            const ssize_t n = pwrite(to, buffer + done, std::size_t(got - done), at + done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                error = n < 0 ? errno : EIO;
                break;
            }
            done += n;
        }
        if (error != 0) {
            break;
        }
        at += got;
    }
    if (error == 0 && (ftruncate(to, at) != 0 || fsync(to) != 0)) {
        error = errno;
    }
    if (close(to) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        // The file may hold part of the new content now: the whole of it stays beside it.
        Committed = true;
        ThrowErrno(error, "Cannot write the file '" + Target + "'; its new content is kept in '" +
                              TempPath + "'");
    }
    close(Fd);
    Fd = -1;
    unlink(TempPath.c_str());
    Committed = true;
    return true;
}

} // namespace quolm
