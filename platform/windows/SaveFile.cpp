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
#include "platform/windows/WinText.h"

namespace quolm {

namespace {

using win::THandle;
using win::Wide;

bool IsFullDisk(DWORD error) {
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

std::uint64_t FileIndex(const BY_HANDLE_FILE_INFORMATION& info) {
    return (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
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

TSaveFile::TSaveFile(const std::string& target, TSaveOptions options) : Target(target) {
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
    CreateBeside(target, 0);
    if (replaceLink || kind != TFileKind::Regular) {
        return;
    }
    const THandle old(win::OpenForAttributes(Wide(Target)));
    BY_HANDLE_FILE_INFORMATION info{};
    if (old.Valid() && FileIdentity(old.Get(), info)) {
        InPlace = info.nNumberOfLinks > 1;
        TargetDevice = info.dwVolumeSerialNumber;
        TargetInode = FileIndex(info);
        KeepAttributes(win::HandleOf(Fd), info.dwFileAttributes);
    }
}

void TSaveFile::CreateBeside(const std::string& shownName, unsigned) {
    // A fixed short name, so that a target whose name has the longest length allowed saves too.
    const std::string folder = FolderOf(Target);
    for (int tries = 0; tries < 100; ++tries) {
        const std::string name = Joined(folder, ".quolm-" + RandomSuffix());
        HANDLE file =
            CreateFileW(Wide(name).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ,
                        nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            TempPath = name;
            Fd = win::DescriptorOf(file);
            return;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            win::ThrowError(error, "Cannot create the file '" + shownName + "'");
        }
    }
    win::ThrowError(ERROR_FILE_EXISTS, "Cannot create the file '" + shownName + "'");
}

TSaveFile::~TSaveFile() {
    if (Fd >= 0) {
        _close(Fd);
    }
    if (!Committed && !TempPath.empty()) {
        DeleteFileW(Wide(TempPath).c_str());
    }
}

std::size_t TSaveFile::Write(const void* data, std::size_t size) {
    const HANDLE file = win::HandleOf(Fd);
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        DWORD wrote = 0;
        const DWORD ask = DWORD(std::min<std::size_t>(size - done, 1u << 30));
        if (!WriteFile(file, bytes + done, ask, &wrote, nullptr)) {
            const DWORD error = GetLastError();
            if (IsFullDisk(error)) {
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
    // A pipe or a device holds nothing to flush, and there is nothing to rename.
    if (!Direct && !FlushFileBuffers(win::HandleOf(Fd))) {
        const DWORD error = GetLastError();
        if (IsFullDisk(error)) {
            LastError = win::ErrorOf(error);
            return false;
        }
        win::ThrowError(error, "Cannot write the file '" + Target + "'");
    }
    if (InPlace) {
        return CommitInPlace();
    }
    const int fd = Fd;
    Fd = -1;
    _close(fd);
    if (Direct) {
        Committed = true;
        return true;
    }
    return CommitByRename();
}

bool TSaveFile::CommitByRename() {
    const std::wstring from = Wide(TempPath), to = Wide(Target);
    // ReplaceFileW gives the new content the old file's security, attributes and streams.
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

// The complete new content is on disk beside the target: it is copied into the target itself,
// which keeps its file index and its links. Should that fail, the new content stays beside it
// and the message names where.
bool TSaveFile::CommitInPlace() {
    const THandle to(CreateFileW(Wide(Target).c_str(), GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!to.Valid() || !FileIdentity(to.Get(), info) || info.dwVolumeSerialNumber != TargetDevice ||
        FileIndex(info) != TargetInode) {
        // Another file took its place meanwhile.
        const int error = to.Valid() ? EBUSY : win::ErrnoOf(GetLastError());
        throw std::system_error(error, std::generic_category(),
                                "Cannot write the file '" + Target + "'");
    }
    const HANDLE from = win::HandleOf(Fd);
    char buffer[1 << 16];
    LARGE_INTEGER start{};
    DWORD error = SetFilePointerEx(from, start, nullptr, FILE_BEGIN) ? 0 : GetLastError();
    while (error == 0) {
        DWORD got = 0;
        if (!ReadFile(from, buffer, sizeof buffer, &got, nullptr)) {
            error = GetLastError();
            break;
        }
        if (got == 0) {
            break;
        }
        DWORD wrote = 0;
        if (!WriteFile(to.Get(), buffer, got, &wrote, nullptr) || wrote != got) {
            error = wrote != got && GetLastError() == 0 ? ERROR_WRITE_FAULT : GetLastError();
        }
    }
    if (error == 0 && (!SetEndOfFile(to.Get()) || !FlushFileBuffers(to.Get()))) {
        error = GetLastError();
    }
    if (error != 0) {
        // The file may hold part of the new content now: the whole of it stays beside it.
        Committed = true;
        win::ThrowError(error, "Cannot write the file '" + Target +
                                   "'; its new content is kept in '" + TempPath + "'");
    }
    _close(Fd);
    Fd = -1;
    DeleteFileW(Wide(TempPath).c_str());
    Committed = true;
    return true;
}

} // namespace quolm
