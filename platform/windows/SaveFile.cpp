// The Windows side of the save. What the POSIX side does with owners, modes and protected
// symbolic links has these counterparts here:
// - the new content takes the replaced file's attributes (hidden, system); its security
//   descriptor (owner, permissions) and other streams are carried over by ReplaceFileW;
// - a file with other hard links is rewritten in place once the new content is complete
//   beside it, so that every name keeps seeing the one file;
// - a read-only file (its attribute, or permissions that deny writing) is refused;
// - symbolic links are followed to the file they name; Windows has no sticky shared folders,
//   so the rule about links planted by other users there does not apply;
// - TSaveOptions::Mode does not apply: a new file takes the permissions its folder passes on.

#include "platform/SaveFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <io.h>
#include <random>
#include <thread>

#include "platform/FileKind.h"
#include "platform/RewriteJournal.h"
#include "platform/SaveLeftovers.h"
#include "platform/windows/WinText.h"

namespace quolm {

namespace {

using win::THandle;
using win::Wide;

bool IsFullDiskError(DWORD error) {
    return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL ||
           error == ERROR_FILE_TOO_LARGE;
}

std::size_t LastSeparator(const std::string& path) {
    return path.find_last_of("/\\");
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = LastSeparator(path);
    if (slash == std::string::npos) {
        return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : ".";
    }
    // "C:\" and "\" keep their separator: without it they name another folder.
    const bool root = slash == 0 || (slash == 2 && path[1] == ':');
    return path.substr(0, root ? slash + 1 : slash);
}

std::string Joined(const std::string& folder, const std::string& name) {
    const char last = folder.empty() ? '\\' : folder.back();
    return last == '\\' || last == '/' || last == ':' ? folder + name : folder + "\\" + name;
}

bool IsLink(const std::string& path) {
    const DWORD own = GetFileAttributesW(Wide(path).c_str());
    return own != INVALID_FILE_ATTRIBUTES && (own & FILE_ATTRIBUTE_REPARSE_POINT);
}

// The file's identity and links: the volume and the file index stand for the device and the
// inode.
bool FileIdentity(HANDLE file, BY_HANDLE_FILE_INFORMATION& info) {
    return GetFileInformationByHandle(file, &info) != 0;
}

// A file marked read-only, or one that the user's permissions do not let be written.
void RefuseReadOnly(const std::string& target, TFileKind kind) {
    const std::wstring wide = Wide(target);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (kind == TFileKind::Regular && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_READONLY)) {
        throw TSaveRefused(EACCES, "'" + target + "' is read-only");
    }
    if (kind != TFileKind::Regular) {
        return; // a device or a pipe is opened for writing: that tells
    }
    // Opened for writing without changing a byte; another program that holds the file open
    // does not make it read-only.
    const THandle probe(CreateFileW(wide.c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr));
    if (!probe.Valid()) {
        const DWORD error = GetLastError();
        if (error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT) {
            throw TSaveRefused(win::ErrnoOf(error), "'" + target + "' is read-only");
        }
    }
}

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

// Windows has no ESTALE: a file changed since it was read is told by this code and the text.
constexpr int ChangedSinceRead = EBUSY;

// How long a save waits for a named pipe's server to take one more connection.
constexpr DWORD PipeServerWaitMs = 2000;

HANDLE OpenDirect(const std::string& target, TFileKind kind) {
    const std::wstring wide = Wide(target);
    const auto open = [&] {
        return CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    };
    HANDLE file = open();
    if (file == INVALID_HANDLE_VALUE && kind == TFileKind::Fifo &&
        GetLastError() == ERROR_PIPE_BUSY) {
        if (!WaitNamedPipeW(wide.c_str(), PipeServerWaitMs)) {
            throw TSaveRefused(ENXIO, "'" + target + "' is a named pipe that no program reads");
        }
        file = open();
    }
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        win::ThrowError(error, "Cannot open '" + target + "' for writing");
    }
    return file;
}

// Six letters and digits from a source no other process shares.
std::string RandomSuffix() {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    static std::atomic<unsigned> calls{0};
    std::minstd_rand random(unsigned(GetCurrentProcessId()) * 2654435761u ^
                            unsigned(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                            (calls++ * 40503u));
    std::string suffix;
    for (int i = 0; i < 6; ++i) {
        suffix += letters[random() % (sizeof letters - 1)];
    }
    return suffix;
}

// The final path of an open file, without the "\\?\" the system puts before it.
std::string FinalPath(HANDLE file) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(file, path.data(), DWORD(path.size()),
                                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(length + 1);
    }
    if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) {
        path = L"\\\\" + path.substr(8);
    } else if (path.rfind(L"\\\\?\\", 0) == 0) {
        path = path.substr(4);
    }
    return win::Utf8(path);
}

// The new file takes the attributes of the one it replaces that say how to show or index it
// (hidden, system, not indexed), whichever way it is moved into place; it is marked for
// backup programs as changed, as every written file is.
void KeepAttributes(HANDLE file, DWORD old) {
    FILE_BASIC_INFO basic{}; // times of zero stay as they are
    basic.FileAttributes = (old & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                   FILE_ATTRIBUTE_NOT_CONTENT_INDEXED)) |
                           FILE_ATTRIBUTE_ARCHIVE;
    SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic);
}

} // namespace

TSaveRefused::TSaveRefused(int error, std::string text)
    : std::system_error(error, std::generic_category()), Text(std::move(text)) {}

std::string SaveTargetPath(const std::string& target) {
    if (!IsLink(target)) {
        return target;
    }
    const THandle file(win::OpenForAttributes(Wide(target)));
    if (!file.Valid()) {
        if (GetLastError() == ERROR_CANT_RESOLVE_FILENAME) {
            throw TSaveRefused(ELOOP, NotAFileText(target));
        }
        return target; // dangling: the save tells what it finds there
    }
    const std::string final = FinalPath(file.Get());
    return final.empty() ? target : final;
}

std::string SaveRefusal(const std::string& target) {
    try {
        const std::string path = SaveTargetPath(target);
        const TFileKind kind = FileKindOf(path);
        switch (kind) {
        case TFileKind::Regular:
        case TFileKind::Fifo:
        case TFileKind::CharDevice:
            RefuseReadOnly(path, kind);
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
    while (FileKindOf(folder) == TFileKind::Missing && FolderOf(folder) != folder) {
        folder = FolderOf(folder);
    }
    // Whether a file may be made there is known only by making one.
    const std::string probe = Joined(folder, ".quolm-" + RandomSuffix());
    const THandle made(CreateFileW(Wide(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    const bool refused = !made.Valid() && GetLastError() != ERROR_FILE_EXISTS;
    if (refused || FileKindOf(folder) != TFileKind::Folder) {
        return "'" + target + "' cannot be created: the folder '" + folder + "' may not be written";
    }
    return {};
}

TSaveFile::TSaveFile(const std::string& target, TSaveOptions options)
    : Target(target), Unchanged(options.Unchanged) {
    const bool replaceLink = !options.FollowLinks && IsLink(target);
    const TFileKind kind = replaceLink ? TFileKind::Missing : FileKindOf(target);
    switch (kind) {
    case TFileKind::Missing:
    case TFileKind::Unknown: // creating the new file tells what is wrong
        break;
    case TFileKind::Regular:
    case TFileKind::Fifo:
    case TFileKind::CharDevice:
        RefuseReadOnly(target, kind);
        break;
    default:
        throw TSaveRefused(RefusalCode(kind), NotAFileText(target));
    }
    if (kind == TFileKind::Fifo || kind == TFileKind::CharDevice) {
        Direct = true;
        Fd = win::DescriptorOf(OpenDirect(target, kind));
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
    const bool replacing = !replaceLink && kind == TFileKind::Regular;
    CreateBeside(target, replacing, 0);
    if (!replacing) {
        return;
    }
    const THandle old(win::OpenForAttributes(Wide(Target)));
    BY_HANDLE_FILE_INFORMATION info{};
    if (old.Valid() && FileIdentity(old.Get(), info)) {
        InPlace = info.nNumberOfLinks > 1;
        KeepAttributes(reinterpret_cast<HANDLE>(NewFile.NativeHandle()), info.dwFileAttributes);
    }
    Before = StampOf(Target).value_or(TFileStamp{});
}

void TSaveFile::CheckUnchanged() const {
    if (!Unchanged) {
        return;
    }
    const std::optional<TFileStamp> now = StampOf(Target);
    if (!now || !now->Unchanged(*Unchanged)) {
        throw TSaveRefused(ChangedSinceRead,
                           "'" + Target +
                               "' changed since it was read (another program wrote it); it was "
                               "left as it was");
    }
}

void TSaveFile::CreateBeside(const std::string& shownName, bool exists, unsigned) {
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
        throw std::system_error(e.code(), "Cannot create the file '" + shownName + "'");
    }
    // Held while it is written: a save in this folder then knows its writer lives.
    NewFile.TryLock();
}

TSaveFile::~TSaveFile() {
    if (Fd >= 0) {
        _close(Fd);
    }
    if (!Committed && !TempPath.empty()) {
        RemoveFile(TempPath); // removed once this file's handle closes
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
    const HANDLE file = win::HandleOf(Fd);
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        DWORD wrote = 0;
        const DWORD ask = DWORD(std::min<std::size_t>(size - done, 1u << 30));
        if (!WriteFile(file, bytes + done, ask, &wrote, nullptr)) {
            const DWORD error = GetLastError();
            if (IsFullDiskError(error)) {
                LastError = win::ErrorOf(error);
                break;
            }
            win::ThrowError(error, "Cannot write the file '" + Target + "'");
        }
        if (wrote == 0) {
            break;
        }
        done += wrote;
    }
    return done;
}

bool TSaveFile::Commit() {
    if (Direct) {
        // A pipe or a device holds nothing to flush, and there is nothing to rename.
        const int fd = Fd;
        Fd = -1;
        _close(fd);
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
    const std::wstring from = Wide(TempPath), to = Wide(Target);
    // ReplaceFileW gives the new content the old file's security and other streams.
    const bool exists = GetFileAttributesW(to.c_str()) != INVALID_FILE_ATTRIBUTES;
    const bool replaced = exists && !IsLink(Target) &&
                          ReplaceFileW(to.c_str(), from.c_str(), nullptr,
                                       REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
    // A new file, a link replaced by the file itself, or a replace that the file system does
    // not offer (or that left the old file gone and the new one beside): a plain move.
    if (!replaced && !MoveFileExW(from.c_str(), to.c_str(),
                                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        if (GetFileAttributesW(to.c_str()) == INVALID_FILE_ATTRIBUTES) {
            Committed = true; // the old file is gone: the new content must stay
            win::ThrowError(error, "Cannot replace the file '" + Target +
                                       "'; its new content is kept in '" + TempPath + "'");
        }
        win::ThrowError(error, "Cannot replace the file '" + Target + "'");
    }
    Committed = true;
    return true;
}

// The complete new content becomes the journal of the rewrite, then is copied into the target
// itself, which keeps its file index and its other names. Should the copy fail or stop, the
// journal stays beside it and the next open or save of the file finishes it.
bool TSaveFile::CommitInPlace() {
    CheckUnchanged();
    const std::optional<TFileStamp> now = StampOf(Target);
    if (!now || !now->SameFile(Before)) {
        // Another file took its place meanwhile.
        throw std::system_error(EBUSY, std::generic_category(),
                                "Cannot write the file '" + Target + "'");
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
