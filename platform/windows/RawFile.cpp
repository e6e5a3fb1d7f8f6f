// The system services of platform/RawFile.h and platform/FileStamp.h on Windows. A file's
// volume and index stand for its device and inode; its times count from 1970 in nanoseconds,
// as on POSIX. The advisory lock is a lock of one byte far past any content: Windows' locks
// keep others from the bytes they cover, and this one covers none a reader or writer uses.

#include "platform/RawFile.h"

#include <algorithm>
#include <cerrno>
#include <random>
#include <thread>

#include "platform/WriteFaults.h"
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

HANDLE H(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

std::intptr_t Kept(HANDLE handle) {
    return reinterpret_cast<std::intptr_t>(handle);
}

[[noreturn]] void ThrowLast(const std::string& what) {
    const DWORD error = GetLastError();
    win::ThrowError(error, what);
}

[[noreturn]] void ThrowErrno(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Keeps `file` only when it is a regular file (with `followLinks` false, not a link either).
HANDLE Regular(HANDLE file, const std::string& path, bool refuseLinks) {
    if (file == INVALID_HANDLE_VALUE) {
        ThrowLast("Cannot open the file '" + path + "'");
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool stated = GetFileInformationByHandle(file, &info) != 0;
    const bool folder = stated && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    const bool link = stated && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
    if (!stated || folder || (refuseLinks && link) || GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        ThrowErrno(folder ? EISDIR
                   : link ? ELOOP
                          : EINVAL,
                   "Cannot open the file '" + path + "': not a regular file");
    }
    return file;
}

// A position for one read or write of its own.
OVERLAPPED At(std::uint64_t offset) {
    OVERLAPPED at{};
    at.Offset = DWORD(offset);
    at.OffsetHigh = DWORD(offset >> 32);
    return at;
}

DWORD Chunk(std::size_t left) {
    return DWORD(std::min<std::size_t>(left, 1u << 30));
}

// The byte the advisory lock covers: far past any file's content.
constexpr DWORD LockOffsetLow = 0xFFFFFFFE, LockOffsetHigh = 0x7FFFFFFF;

std::string RandomCharacters() {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::minstd_rand random(std::random_device{}());
    std::string text;
    for (int i = 0; i < 6; ++i) {
        text += letters[random() % (sizeof letters - 1)];
    }
    return text;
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

TRawFile::~TRawFile() {
    if (Handle != -1) {
        CloseHandle(H(Handle));
    }
}

TRawFile::TRawFile(TRawFile&& other) noexcept
    : Handle(other.Handle), Name(std::move(other.Name)), Appended(other.Appended) {
    other.Handle = -1;
}

TRawFile& TRawFile::operator=(TRawFile&& other) noexcept {
    if (this != &other) {
        if (Handle != -1) {
            CloseHandle(H(Handle));
        }
        Handle = other.Handle;
        Name = std::move(other.Name);
        Appended = other.Appended;
        other.Handle = -1;
    }
    return *this;
}

TRawFile TRawFile::Open(const std::string& path, bool writable, bool followLinks) {
    const DWORD access = GENERIC_READ | (writable ? GENERIC_WRITE : 0);
    const DWORD flags = followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT;
    const HANDLE file =
        CreateFileW(Wide(path).c_str(), access, ShareAll, nullptr, OPEN_EXISTING, flags, nullptr);
    return TRawFile(Kept(Regular(file, path, !followLinks)), path);
}

// Windows has no permission bits: a new file takes what its folder passes on.
TRawFile TRawFile::OpenOrCreate(const std::string& path, unsigned) {
    const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, ShareAll,
                                    nullptr, OPEN_ALWAYS, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    return TRawFile(Kept(Regular(file, path, true)), path);
}

TRawFile TRawFile::CreateUnique(const std::string& folder, const std::string& prefix,
                                std::string& path) {
    const char last = folder.empty() ? '\\' : folder.back();
    const std::string start = last == '\\' || last == '/' ? folder : folder + "\\";
    for (int tries = 0; tries < 100; ++tries) {
        const std::string name = start + prefix + RandomCharacters();
        const HANDLE file = CreateFileW(Wide(name).c_str(), GENERIC_READ | GENERIC_WRITE, ShareAll,
                                        nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            path = name;
            return TRawFile(Kept(file), name);
        }
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            win::ThrowError(error, "Cannot create a file in '" + folder + "'");
        }
    }
    ThrowErrno(EEXIST, "Cannot create a file in '" + folder + "'");
}

TFileStamp TRawFile::Stamp() const {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(H(Handle), &info)) {
        ThrowLast("Cannot look at the file '" + Name + "'");
    }
    return StampFrom(info);
}

std::size_t TRawFile::ReadAt(std::uint64_t offset, void* data, std::size_t size) const {
    auto* out = static_cast<char*>(data);
    std::size_t done = 0;
    while (done < size) {
        OVERLAPPED at = At(offset + done);
        DWORD got = 0;
        if (!ReadFile(H(Handle), out + done, Chunk(size - done), &got, &at)) {
            if (GetLastError() == ERROR_HANDLE_EOF) {
                break;
            }
            ThrowLast("Cannot read the file '" + Name + "'");
        }
        if (got == 0) {
            break;
        }
        done += got;
    }
    return done;
}

std::size_t TRawFile::Append(const void* data, std::size_t size, std::error_code& full) {
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const int fault = WriteFaultAt(TWritePhase::NewContent);
        OVERLAPPED at = At(Appended + done);
        DWORD wrote = 0;
        const bool ok =
            fault == 0 && WriteFile(H(Handle), bytes + done, Chunk(size - done), &wrote, &at);
        if (!ok) {
            const std::error_code error = fault != 0
                                              ? std::error_code(fault, std::generic_category())
                                              : win::ErrorOf(GetLastError());
            if (IsFullDisk(error)) {
                full = error;
                break;
            }
            throw std::system_error(error, "Cannot write the file '" + Name + "'");
        }
        if (wrote == 0) {
            break;
        }
        done += wrote;
    }
    Appended += done;
    return done;
}

void TRawFile::WriteAt(std::uint64_t offset, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const int fault = WriteFaultAt(TWritePhase::RewriteInPlace);
        if (fault != 0) {
            ThrowErrno(fault, "Cannot write the file '" + Name + "'");
        }
        OVERLAPPED at = At(offset + done);
        DWORD wrote = 0;
        if (!WriteFile(H(Handle), bytes + done, Chunk(size - done), &wrote, &at)) {
            ThrowLast("Cannot write the file '" + Name + "'");
        }
        if (wrote == 0) {
            ThrowErrno(EIO, "Cannot write the file '" + Name + "'");
        }
        done += wrote;
    }
}

void TRawFile::Truncate(std::uint64_t size) {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = LONGLONG(size);
    if (!SetFileInformationByHandle(H(Handle), FileEndOfFileInfo, &end, sizeof end)) {
        ThrowLast("Cannot write the file '" + Name + "'");
    }
}

std::error_code TRawFile::Sync() {
    if (FlushFileBuffers(H(Handle))) {
        return {};
    }
    const std::error_code error = win::ErrorOf(GetLastError());
    if (!IsFullDisk(error)) {
        throw std::system_error(error, "Cannot write the file '" + Name + "'");
    }
    return error;
}

// Windows has no permission bits to give a file.
void TRawFile::SetMode(unsigned) {}

bool TRawFile::TryLock() {
    OVERLAPPED at{};
    at.Offset = LockOffsetLow;
    at.OffsetHigh = LockOffsetHigh;
    return LockFileEx(H(Handle), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                      &at) != 0;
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
    const HANDLE file = H(Handle);
    Handle = -1;
    if (CloseHandle(file)) {
        return {};
    }
    const std::error_code error = win::ErrorOf(GetLastError());
    if (!IsFullDisk(error)) {
        throw std::system_error(error, "Cannot write the file '" + Name + "'");
    }
    return error;
}

void RenameFile(const std::string& from, const std::string& to) {
    if (!MoveFileExW(Wide(from).c_str(), Wide(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ThrowLast("Cannot replace the file '" + to + "'");
    }
}

bool RemoveFile(const std::string& path) noexcept {
    return DeleteFileW(Wide(path).c_str()) != 0;
}

// The file system keeps its own journal of names: a rename written through is durable.
void SyncFolder(const std::string&) noexcept {}

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    const char last = folder.empty() ? '\\' : folder.back();
    const std::string pattern = (last == '\\' || last == '/' ? folder : folder + "\\") + "*";
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileExW(Wide(pattern).c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") {
            names.push_back(win::Utf8(name));
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

bool IsFullDisk(const std::error_code& error) {
    return error == std::errc::no_space_on_device || error == std::errc::file_too_large;
}

bool IsReadOnlyFolderError(const std::error_code& error) {
    return error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
           error == std::errc::read_only_file_system;
}

std::int64_t FileClockNowNs() {
    FILETIME now{};
    GetSystemTimePreciseAsFileTime(&now);
    return win::UnixNanoseconds(now);
}

} // namespace quolm
