#include "platform/SmallTextFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/FileKind.h"
#include "platform/windows/WinText.h"

namespace quolm {

namespace {

TSmallText Refused(const std::string& path, const std::string& why) {
    TSmallText result;
    result.Error = "Cannot read the file '" + path + "': " + why;
    return result;
}

TSmallText RefusedFor(const std::string& path, DWORD error) {
    return Refused(path, std::strerror(win::ErrnoOf(error)));
}

} // namespace

TSmallText ReadSmallTextFile(const std::string& path, std::size_t maxBytes, bool followLinks) {
    const std::wstring wide = win::Wide(path);
    if (!followLinks) {
        const DWORD own = GetFileAttributesW(wide.c_str());
        if (own != INVALID_FILE_ATTRIBUTES && (own & FILE_ATTRIBUTE_REPARSE_POINT)) {
            return Refused(path, "it is a symbolic link");
        }
    }
    // A pipe or a device is refused unopened (opening a console would wait for a key).
    const TFileKind kind = FileKindOf(path);
    if (kind != TFileKind::Regular && kind != TFileKind::Missing && kind != TFileKind::Unknown) {
        const std::string reason = NotAFileReason(path);
        return Refused(path, reason.empty() ? "it is not a regular file" : "it " + reason);
    }
    const win::THandle file(CreateFileW(
        wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.Valid()) {
        return RefusedFor(path, GetLastError());
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file.Get(), &info) ||
        GetFileType(file.Get()) != FILE_TYPE_DISK ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
        return Refused(path, (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
                                 ? "it is a symbolic link"
                                 : "it is not a regular file");
    }
    const std::uint64_t size = (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if (size > maxBytes) {
        return Refused(path, "it is larger than " + std::to_string(maxBytes) + " bytes");
    }
    // One byte more than the limit is asked for: a file that grew meanwhile is refused too.
    TSmallText result;
    result.Text.resize(maxBytes + 1);
    std::size_t done = 0;
    while (done < result.Text.size()) {
        DWORD got = 0;
        const DWORD ask = DWORD(std::min<std::size_t>(result.Text.size() - done, 1u << 30));
        if (!ReadFile(file.Get(), result.Text.data() + done, ask, &got, nullptr)) {
            return RefusedFor(path, GetLastError());
        }
        if (got == 0) {
            break;
        }
        done += got;
    }
    if (done > maxBytes) {
        return Refused(path, "it is larger than " + std::to_string(maxBytes) + " bytes");
    }
    result.Text.resize(done);
    result.Ok = true;
    return result;
}

} // namespace quolm
