// The raw file calls (platform/RawFileCalls.h) and the folder services of platform/RawFile.h and
// platform/FileStamp.h on Windows. A file's volume and index stand for its device and inode; its
// times count from 1970 in nanoseconds, as on POSIX. The advisory lock is a lock of one byte far
// past any content: Windows' locks keep others from the bytes they cover, and this one covers
// none a reader or writer uses.

#include "platform/RawFile.h"

#include <cerrno>

#include "platform/FileKind.h"
#include "platform/RawFileCalls.h"
#include "platform/windows/WinText.h"

namespace quolm {

namespace {

using win::Wide;

TFileStamp StampFrom(const BY_HANDLE_FILE_INFORMATION& info) {
    TFileStamp stamp;
    stamp.Device = info.dwVolumeSerialNumber;
    stamp.Inode = (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    stamp.Size = (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    stamp.ModifiedNs = win::UnixNanoseconds(info.ftLastWriteTime);
    stamp.Links = info.nNumberOfLinks;
    return stamp;
}

HANDLE H(sys::TFileHandle handle) {
    return reinterpret_cast<HANDLE>(handle);
}

sys::TFileHandle Kept(HANDLE handle) {
    return reinterpret_cast<sys::TFileHandle>(handle);
}

std::error_code LastError() {
    return win::ErrorOf(GetLastError());
}

std::error_code Errno(int error) {
    return std::error_code(error, std::generic_category());
}

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A position for one read or write of its own.
OVERLAPPED At(std::uint64_t offset) {
    OVERLAPPED at{};
    at.Offset = DWORD(offset);
    at.OffsetHigh = DWORD(offset >> 32);
    return at;
}

// The byte the advisory lock covers: far past any file's content.
constexpr DWORD LockOffsetLow = 0xFFFFFFFE, LockOffsetHigh = 0x7FFFFFFF;

// A pipe or a device (other than a folder) that opening would take or wait for.
bool IsSpecial(TFileKind kind) {
    return kind != TFileKind::Regular && kind != TFileKind::Missing && kind != TFileKind::Unknown;
}

// Keeps `file` only when it is a regular file (with `refuseLinks`, not a link either).
sys::TFileHandle Regular(HANDLE file, bool refuseLinks, std::error_code& error, bool& notRegular) {
    if (file == INVALID_HANDLE_VALUE) {
        error = LastError();
        return sys::NoFile;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool stated = GetFileInformationByHandle(file, &info) != 0;
    const bool folder = stated && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    const bool link = stated && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
    if (!stated || folder || (refuseLinks && link) || GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        error = Errno(folder ? EISDIR : link ? ELOOP : EINVAL);
        notRegular = true;
        return sys::NoFile;
    }
    return Kept(file);
}

} // namespace

std::optional<TFileStamp> StampOf(const std::string& path, bool followLinks) {
    const win::THandle file(win::OpenForAttributes(Wide(path), followLinks));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file.Valid() || !GetFileInformationByHandle(file.Get(), &info)) {
        return std::nullopt;
    }
    return StampFrom(info);
}

namespace sys {

// Windows has no permission bits: a new file takes what its folder passes on.
TFileHandle OpenRegular(const std::string& path, TOpenAs as, bool followLinks, unsigned,
                        std::error_code& error, bool& notRegular) {
    const DWORD access = GENERIC_READ | (as == TOpenAs::Read ? 0 : GENERIC_WRITE);
    const DWORD disposition = as == TOpenAs::ReadWriteCreate ? OPEN_ALWAYS : OPEN_EXISTING;
    const bool refuseLinks = !followLinks || as == TOpenAs::ReadWriteCreate;
    const DWORD flags = refuseLinks ? FILE_FLAG_OPEN_REPARSE_POINT : 0;
    const HANDLE file =
        CreateFileW(Wide(path).c_str(), access, ShareAll, nullptr, disposition, flags, nullptr);
    return Regular(file, refuseLinks, error, notRegular);
}

TFileHandle CreateUnique(const std::string& folder, const std::string& prefix, std::string& path,
                         std::error_code& error) {
    const char last = folder.empty() ? '\\' : folder.back();
    const std::string start = last == '\\' || last == '/' ? folder : folder + "\\";
    for (int tries = 0; tries < 100; ++tries) {
        const std::string name = start + prefix + win::RandomSuffix();
        const HANDLE file = CreateFileW(Wide(name).c_str(), GENERIC_READ | GENERIC_WRITE, ShareAll,
                                        nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            path = name;
            return Kept(file);
        }
        const DWORD failed = GetLastError();
        if (failed != ERROR_FILE_EXISTS && failed != ERROR_ALREADY_EXISTS) {
            error = win::ErrorOf(failed);
            return NoFile;
        }
    }
    error = Errno(EEXIST);
    return NoFile;
}

TFileHandle OpenForReading(const std::string& path, TFileStamp& stamp, std::error_code& error,
                           bool& notRegular) {
    // A pipe or a device is refused before it is opened: opening a pipe would take its
    // server's connection, and a console would wait for a key.
    const TFileKind kind = FileKindOf(path);
    if (IsSpecial(kind)) {
        error = Errno(kind == TFileKind::Folder ? EISDIR : EINVAL);
        notRegular = true;
        return NoFile;
    }
    // Others may go on reading, writing, renaming or deleting the file meanwhile, as on POSIX.
    const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ, ShareAll, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = LastError();
        return NoFile;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool stated = GetFileInformationByHandle(file, &info) != 0;
    if (!stated || GetFileType(file) != FILE_TYPE_DISK ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = stated ? Errno(EINVAL) : LastError();
        notRegular = stated;
        CloseHandle(file);
        return NoFile;
    }
    stamp = StampFrom(info);
    return Kept(file);
}

TFileHandle OpenWhole(const std::string& path, bool followLinks, std::uint64_t& size,
                      TNotOpened& why, std::error_code& error) {
    const std::wstring wide = Wide(path);
    if (!followLinks) {
        const DWORD own = GetFileAttributesW(wide.c_str());
        if (own != INVALID_FILE_ATTRIBUTES && (own & FILE_ATTRIBUTE_REPARSE_POINT)) {
            why = TNotOpened::Link;
            return NoFile;
        }
    }
    // A pipe or a device is refused unopened (opening a console would wait for a key).
    if (IsSpecial(FileKindOf(path))) {
        why = TNotOpened::NotAFile;
        return NoFile;
    }
    const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, ShareAll, nullptr, OPEN_EXISTING,
                                    followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = LastError();
        why = TNotOpened::Refused;
        return NoFile;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info) || GetFileType(file) != FILE_TYPE_DISK ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
        CloseHandle(file);
        why = (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ? TNotOpened::Link
                                                                     : TNotOpened::NotRegular;
        return NoFile;
    }
    size = (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    return Kept(file);
}

std::size_t ReadAt(TFileHandle file, std::uint64_t offset, void* data, std::size_t size,
                   std::error_code& error) {
    OVERLAPPED at = At(offset);
    DWORD got = 0;
    if (!ReadFile(H(file), data, DWORD(size), &got, &at)) {
        const DWORD failed = GetLastError();
        if (failed != ERROR_HANDLE_EOF) {
            error = win::ErrorOf(failed);
        }
        return 0;
    }
    return got;
}

std::size_t WriteAt(TFileHandle file, std::uint64_t offset, const void* data, std::size_t size,
                    std::error_code& error) {
    OVERLAPPED at = At(offset);
    DWORD wrote = 0;
    if (!WriteFile(H(file), data, DWORD(size), &wrote, &at)) {
        error = LastError();
        return 0;
    }
    return wrote;
}

std::error_code Truncate(TFileHandle file, std::uint64_t size) {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = LONGLONG(size);
    return SetFileInformationByHandle(H(file), FileEndOfFileInfo, &end, sizeof end)
               ? std::error_code()
               : LastError();
}

std::error_code Sync(TFileHandle file) {
    return FlushFileBuffers(H(file)) ? std::error_code() : LastError();
}

std::error_code Close(TFileHandle file) {
    return CloseHandle(H(file)) ? std::error_code() : LastError();
}

std::error_code StampOfOpen(TFileHandle file, TFileStamp& stamp) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(H(file), &info)) {
        return LastError();
    }
    stamp = StampFrom(info);
    return {};
}

// Windows has no permission bits to give a file.
void SetMode(TFileHandle, unsigned) {}

bool TryLock(TFileHandle file) {
    OVERLAPPED at{};
    at.Offset = LockOffsetLow;
    at.OffsetHigh = LockOffsetHigh;
    return LockFileEx(H(file), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) !=
           0;
}

std::error_code Rename(const std::string& from, const std::string& to) {
    return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? std::error_code()
               : LastError();
}

} // namespace sys

bool RemoveFile(const std::string& path) noexcept {
    return DeleteFileW(Wide(path).c_str()) != 0;
}

// The file system keeps its own journal of names: a rename written through is durable.
void SyncFolder(const std::string&) noexcept {}

std::vector<std::string> FolderNames(const std::string& folder) {
    const char last = folder.empty() ? '\\' : folder.back();
    return win::FoundNames((last == '\\' || last == '/' ? folder : folder + "\\") + "*");
}

bool IsFullDisk(const std::error_code& error) {
    return error == std::errc::no_space_on_device || error == std::errc::file_too_large;
}

std::int64_t FileClockNowNs() {
    FILETIME now{};
    GetSystemTimePreciseAsFileTime(&now);
    return win::UnixNanoseconds(now);
}

} // namespace quolm
