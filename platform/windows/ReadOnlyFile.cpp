/*
 * Opens a regular file for reading, records its size and identity from the open handle, and reads
 * at explicit offsets. The constructor either leaves a usable descriptor in Fd or throws, and the
 * destructor closes it. ReadSome does the reading and reports failure through errno, which ReadAt
 * turns into an exception.
 */
#include "platform/ReadOnlyFile.h"

#include <algorithm>
#include <cerrno>
#include <io.h>

#include "platform/FileKind.h"
#include "platform/RewriteJournal.h"
#include "platform/windows/WinText.h"

namespace quolm {

// An unfinished rewrite is dealt with in the initialiser list, before the body looks at the file,
// so the size and stamp are taken afterwards.
TReadOnlyFile::TReadOnlyFile(const std::string& path, bool finishRewrite)
    : FilePath(path), Told(finishRewrite ? FinishUnfinishedRewrite(path) : std::nullopt) {
    const std::wstring wide = win::Wide(path);
    // A pipe or a device is refused before it is opened: opening a pipe would take its
    // server's connection, and a console would wait for a key.
    const TFileKind kind = FileKindOf(path);
    // Missing and Unknown go on to CreateFileW, whose error then gives the exact reason.
    if (kind != TFileKind::Regular && kind != TFileKind::Missing && kind != TFileKind::Unknown) {
        throw std::system_error(kind == TFileKind::Folder ? EISDIR : EINVAL,
                                std::generic_category(),
                                "Cannot open file '" + path + "': not a regular file");
    }
    // Others may go on reading, writing, renaming or deleting the file meanwhile, as on POSIX.
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        win::ThrowError(error, "Cannot open file '" + path + "'");
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool stated = GetFileInformationByHandle(file, &info) != 0;
    // Checked again on the handle, as the name may have come to mean something else since
    // FileKindOf looked.
    if (!stated || GetFileType(file) != FILE_TYPE_DISK ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        // Taken before CloseHandle, which may change the last error. The handle is closed by hand
        // because the destructor does not run when a constructor throws.
        const DWORD error = GetLastError();
        CloseHandle(file);
        if (!stated) {
            win::ThrowError(error, "Cannot open file '" + path + "'");
        }
        throw std::system_error(EINVAL, std::generic_category(),
                                "Cannot open file '" + path + "': not a regular file");
    }
    // The size comes in two 32-bit halves: high 1 and low 5 make 4294967301.
    FileSize = (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    Opened.Device = info.dwVolumeSerialNumber;
    Opened.Inode = (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    Opened.Size = FileSize;
    Opened.ModifiedNs = win::UnixNanoseconds(info.ftLastWriteTime);
    Opened.Links = info.nNumberOfLinks;
    Fd = win::DescriptorOf(file);
}

TReadOnlyFile::~TReadOnlyFile() {
    _close(Fd);
}

std::int64_t TReadOnlyFile::ReadSome(std::uint64_t offset, void* buffer, std::size_t size) const {
    auto* out = static_cast<char*>(buffer);
    const HANDLE file = win::HandleOf(Fd);
    std::size_t done = 0;
    // Goes on after a short read until the request is met or the file ends: 8 bytes asked at
    // offset 6 of a 10-byte file give 4, then the read at 10 finds the end, and 4 is returned.
    while (done < size) {
        const std::uint64_t at = offset + done;
        if (at > std::uint64_t(INT64_MAX)) {
            break; // past any file
        }
        // A position of its own for each read: reads from several threads do not meet.
        OVERLAPPED where{};
        where.Offset = DWORD(at);
        where.OffsetHigh = DWORD(at >> 32);
        DWORD got = 0;
        // ReadFile counts in 32 bits, so a large request goes in steps of at most 1 GiB; 3 GiB
        // takes at least three.
        const DWORD ask = DWORD(std::min<std::size_t>(size - done, 1u << 30));
        if (!ReadFile(file, out + done, ask, &got, &where)) {
            const DWORD error = GetLastError();
            // With an explicit position, a read starting at the end fails with this error, which
            // is an ordinary end here.
            if (error == ERROR_HANDLE_EOF) {
                break;
            }
            // Bytes read in earlier rounds are not reported once a later one fails.
            errno = win::ErrnoOf(error);
            return -1;
        }
        if (got == 0) {
            break;
        }
        done += got;
    }
    return std::int64_t(done);
}

bool TReadOnlyFile::ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const {
    const std::int64_t got = ReadSome(offset, buffer, size);
    if (got < 0) {
        throw std::system_error(errno, std::generic_category(),
                                "Cannot read file '" + FilePath + "'");
    }
    // False means the file ended early, with the buffer filled only in part; a size of 0 gives
    // true.
    return std::size_t(got) == size;
}

} // namespace quolm
