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
#include "platform/RewriteJournal.h"
#include "platform/SaveLeftovers.h"

namespace quolm {

namespace {

[[noreturn]] void ThrowErrno(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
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

TSaveFile::TSaveFile(const std::string& target, TSaveOptions options)
    : Target(target), Unchanged(options.Unchanged) {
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
    if (kind == TFileKind::Regular && !replaceLink) {
        // The file is old or new before it is saved again, never torn.
        if (std::optional<std::string> finished = FinishUnfinishedRewrite(Target)) {
            Told.push_back(std::move(*finished));
        }
    }
    CheckUnchanged();
    RemoveSaveLeftovers(FolderOf(Target));
    struct stat old {};
    const bool replacing = !replaceLink && kind == TFileKind::Regular &&
                           stat(Target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    const mode_t setIds = S_ISUID | S_ISGID; // never carried over to the new file
    const mode_t mode = options.Mode != 0 ? mode_t(options.Mode)
                        : replacing       ? old.st_mode & 07777 & ~setIds
                                          : DefaultNewFileMode();
    CreateBeside(target, replacing, unsigned(mode));
    if (!replacing) {
        return;
    }
    // The new file takes the old one's owner and group (root saving another user's file); where
    // that cannot be, or other hard links share the file, it is rewritten in place instead.
    const int fd = int(NewFile.NativeHandle());
    const bool owned = fchown(fd, old.st_uid, old.st_gid) == 0 ||
                       (old.st_uid == geteuid() && old.st_gid == getegid());
    fchmod(fd, mode); // after the change of owner, which may clear bits
    InPlace = old.st_nlink > 1 || !owned;
    Before = StampOf(Target).value_or(TFileStamp{});
}

void TSaveFile::CheckUnchanged() const {
    if (!Unchanged) {
        return;
    }
    const std::optional<TFileStamp> now = StampOf(Target);
    if (!now || !now->Unchanged(*Unchanged)) {
        throw TSaveRefused(ESTALE, "'" + Target +
                                       "' changed since it was read (another program wrote it); "
                                       "it was left as it was");
    }
}

void TSaveFile::CreateBeside(const std::string& shownName, bool exists, unsigned mode) {
    // A fixed short name, so that a target whose name has the longest length allowed saves too.
    const std::string folder = FolderOf(Target);
    try {
        NewFile = TRawFile::CreateUnique(folder, SaveFilePrefix, TempPath);
    } catch (const std::system_error& e) {
        if (IsReadOnlyFolderError(e.code())) {
            throw TSaveRefused(e.code().value(),
                               exists ? "Cannot save '" + shownName + "': the folder '" + folder +
                                            "' is read-only, so no new file can be made beside "
                                            "it; the file was left as it was"
                                      : "Cannot create the file '" + shownName + "': the folder '" +
                                            folder + "' is read-only");
        }
        ThrowErrno(e.code().value(), "Cannot create the file '" + shownName + "'");
    }
    // Held while it is written: a save in this folder then knows its writer lives.
    NewFile.TryLock();
    NewFile.SetMode(mode);
}

TSaveFile::~TSaveFile() {
    if (Fd >= 0) {
        close(Fd);
    }
    if (!Committed && !TempPath.empty()) {
        RemoveFile(TempPath);
    }
}

std::size_t TSaveFile::Write(const void* data, std::size_t size) {
    if (!Direct) {
        std::error_code full;
        const std::size_t done = NewFile.Append(data, size, full);
        if (full) {
            LastError = full;
        }
        return done;
    }
    // Only a pipe or a device can lose its reader while being written.
    const TBrokenPipeAsError pipeGuard;
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(Fd, bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (IsFullDisk(std::error_code(errno, std::generic_category()))) {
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
    if (Direct) {
        // A pipe or a device cannot be synced, and there is nothing to rename.
        const int fd = Fd;
        Fd = -1;
        if (close(fd) != 0) {
            if (IsFullDisk(std::error_code(errno, std::generic_category()))) {
                LastError = std::error_code(errno, std::generic_category());
                return false;
            }
            ThrowErrno(errno, "Cannot write the file '" + Target + "'");
        }
        Committed = true;
        return true;
    }
    if (const std::error_code full = NewFile.Sync()) {
        LastError = full;
        return false;
    }
    if (InPlace) {
        return CommitInPlace();
    }
    if (const std::error_code full = NewFile.Close()) {
        LastError = full;
        return false;
    }
    return CommitByRename();
}

bool TSaveFile::CommitByRename() {
    CheckUnchanged();
    RenameFile(TempPath, Target);
    Committed = true;
    // Makes the rename durable; it cannot be undone any more, so a failure is ignored.
    SyncFolder(FolderOf(Target));
    return true;
}

// The complete new content becomes the journal of the rewrite, then is copied into the target
// itself, which keeps its inode, its links and its owner. Should the copy fail or stop, the
// journal stays beside it and the next open or save of the file finishes it.
bool TSaveFile::CommitInPlace() {
    CheckUnchanged();
    const std::optional<TFileStamp> now = StampOf(Target);
    if (!now || !now->SameFile(Before)) {
        ThrowErrno(EBUSY, "Cannot write the file '" + Target + "'"); // another file took its place
    }
    std::string journal;
    try {
        journal = ArmRewrite(NewFile, TempPath, Target, *now);
    } catch (const std::system_error& e) {
        if (IsFullDisk(e.code())) {
            LastError = e.code();
            return false; // the target is untouched
        }
        throw;
    }
    TempPath.clear(); // the journal is no leftover: it stays until the rewrite is done
    Committed = true;
    try {
        CompleteRewrite(NewFile, journal, Target);
    } catch (const std::system_error& e) {
        throw std::system_error(e.code(), "Cannot write the file '" + Target +
                                              "'; its new content is kept in '" + journal +
                                              "' and goes into it when it is next opened or saved");
    }
    NewFile = TRawFile();
    return true;
}

} // namespace quolm
