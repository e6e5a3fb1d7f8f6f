// The Windows side of the save (platform/SaveFileCalls.h, and what a new file takes over from the
// one it replaces). What the POSIX side does with owners, modes and protected symbolic links has
// these counterparts here:
// - the new content takes the replaced file's attributes (hidden, system); its security
//   descriptor (owner, permissions) and other streams are carried over by ReplaceFileW;
// - a file with other hard links is rewritten in place once the new content is complete
//   beside it, so that every name keeps seeing the one file;
// - a read-only file (its attribute, or permissions that deny writing) is refused;
// - symbolic links are followed to the file they name; Windows has no sticky shared folders,
//   so the rule about links planted by other users there does not apply;
// - TSaveOptions::Mode does not apply: a new file takes the permissions its folder passes on.

#include <algorithm>
#include <cerrno>
#include <io.h>

#include "platform/FileNames.h"
#include "platform/SaveFile.h"
#include "platform/SaveFileCalls.h"
#include "platform/SaveLeftovers.h"
#include "platform/windows/WinText.h"

namespace quolm {

namespace {

using win::THandle;
using win::Wide;

// How long a save waits for a named pipe's server to take one more connection.
constexpr DWORD PipeServerWaitMs = 2000;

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

namespace sys {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos) {
        return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : ".";
    }
    // "C:\" and "\" keep their separator: without it they name another folder.
    const bool root = slash == 0 || (slash == 2 && path[1] == ':');
    return path.substr(0, root ? slash + 1 : slash);
}

bool IsSymbolicLink(const std::string& path) {
    const DWORD own = GetFileAttributesW(Wide(path).c_str());
    return own != INVALID_FILE_ATTRIBUTES && (own & FILE_ATTRIBUTE_REPARSE_POINT);
}

// A file marked read-only, or one that the user's permissions do not let be written. A device
// or a pipe is opened for writing: that tells.
int ReadOnlyError(const std::string& target, TFileKind kind) {
    if (kind != TFileKind::Regular) {
        return 0;
    }
    const std::wstring wide = Wide(target);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        return EACCES;
    }
    // Opened for writing without changing a byte; another program that holds the file open
    // does not make it read-only.
    const THandle probe(CreateFileW(wide.c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr));
    if (!probe.Valid()) {
        const DWORD error = GetLastError();
        if (error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT) {
            return win::ErrnoOf(error);
        }
    }
    return 0;
}

bool IsThere(const std::string& path) {
    return FileKindOf(path) != TFileKind::Missing;
}

// Whether a file may be made there is known only by making one.
bool TakesNewFiles(const std::string& folder) {
    const std::string probe = JoinPath(folder, SaveFilePrefix + win::RandomSuffix());
    const THandle made(CreateFileW(Wide(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    const bool refused = !made.Valid() && GetLastError() != ERROR_FILE_EXISTS;
    return !refused && FileKindOf(folder) == TFileKind::Folder;
}

// Windows has no ESTALE: a file changed since it was read is told by this code and the text.
int ChangedSinceReadError() {
    return EBUSY;
}

int OpenThrough(const std::string& target, TFileKind kind, std::error_code& error) {
    const std::wstring wide = Wide(target);
    const auto open = [&] {
        return CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    };
    HANDLE file = open();
    if (file == INVALID_HANDLE_VALUE && kind == TFileKind::Fifo &&
        GetLastError() == ERROR_PIPE_BUSY) {
        if (!WaitNamedPipeW(wide.c_str(), PipeServerWaitMs)) {
            error = std::make_error_code(std::errc::no_such_device_or_address);
            return -1;
        }
        file = open();
    }
    if (file == INVALID_HANDLE_VALUE) {
        error = win::ErrorOf(GetLastError());
        return -1;
    }
    return win::DescriptorOf(file);
}

std::size_t WriteThrough(int target, const void* data, std::size_t size, std::error_code& error) {
    const HANDLE file = win::HandleOf(target);
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        DWORD wrote = 0;
        const DWORD ask = DWORD(std::min<std::size_t>(size - done, 1u << 30));
        if (!WriteFile(file, bytes + done, ask, &wrote, nullptr)) {
            error = win::ErrorOf(GetLastError());
            break;
        }
        if (wrote == 0) {
            break;
        }
        done += wrote;
    }
    return done;
}

// A pipe or a device holds nothing to flush: closing it tells nothing of the bytes written.
std::error_code CloseThrough(int target) {
    _close(target);
    return {};
}

std::error_code MoveIntoPlace(const std::string& from, const std::string& to, bool& fromStays) {
    const std::wstring wideFrom = Wide(from), wideTo = Wide(to);
    // ReplaceFileW gives the new content the old file's security and other streams.
    const bool exists = GetFileAttributesW(wideTo.c_str()) != INVALID_FILE_ATTRIBUTES;
    const bool replaced = exists && !IsSymbolicLink(to) &&
                          ReplaceFileW(wideTo.c_str(), wideFrom.c_str(), nullptr,
                                       REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
    // A new file, a link replaced by the file itself, or a replace that the file system does
    // not offer (or that left the old file gone and the new one beside): a plain move.
    if (replaced || MoveFileExW(wideFrom.c_str(), wideTo.c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return {};
    }
    const DWORD error = GetLastError();
    fromStays = GetFileAttributesW(wideTo.c_str()) == INVALID_FILE_ATTRIBUTES;
    return win::ErrorOf(error);
}

} // namespace sys

std::string SaveTargetPath(const std::string& target) {
    if (!sys::IsSymbolicLink(target)) {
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

bool TSaveFile::CreateNewFile(const std::string& shownName, bool mayReplace, unsigned) {
    CreateBeside(shownName, mayReplace, 0);
    if (!mayReplace) {
        return false;
    }
    // The volume and the file index stand for the device and the inode.
    const THandle old(win::OpenForAttributes(Wide(Target)));
    BY_HANDLE_FILE_INFORMATION info{};
    if (old.Valid() && GetFileInformationByHandle(old.Get(), &info)) {
        InPlace = info.nNumberOfLinks > 1;
        KeepAttributes(reinterpret_cast<HANDLE>(NewFile.NativeHandle()), info.dwFileAttributes);
    }
    return true;
}

} // namespace quolm
