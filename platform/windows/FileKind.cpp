#include "platform/FileKind.h"

#include "platform/windows/WinText.h"

namespace quolm {

namespace {

bool StartsWith(const std::wstring& path, const std::wstring& prefix) {
    return path.size() > prefix.size() &&
           _wcsnicmp(path.c_str(), prefix.c_str(), prefix.size()) == 0;
}

// Opening a named pipe to look at it would take one of its server's connections.
bool IsPipeName(const std::wstring& path) {
    return StartsWith(path, L"\\\\.\\pipe\\");
}

// The device namespace: a disk there (\\.\C:, \\.\PhysicalDrive0) is the device itself.
bool IsDeviceName(const std::wstring& path) {
    return StartsWith(path, L"\\\\.\\");
}

TFileKind KindOfMissing(const std::wstring& path, DWORD error) {
    if (error == ERROR_CANT_RESOLVE_FILENAME) {
        return TFileKind::LinkLoop;
    }
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND &&
        error != ERROR_INVALID_NAME && error != ERROR_BAD_NETPATH) {
        return TFileKind::Unknown;
    }
    // A symbolic link (or a junction) that is there itself, though what it names is not.
    const DWORD own = GetFileAttributesW(path.c_str());
    return own != INVALID_FILE_ATTRIBUTES && (own & FILE_ATTRIBUTE_REPARSE_POINT)
               ? TFileKind::DanglingLink
               : TFileKind::Missing;
}

} // namespace

TFileKind FileKindOf(const std::string& path) {
    const std::wstring wide = win::Wide(path);
    if (wide.empty()) {
        return TFileKind::Missing;
    }
    if (IsPipeName(wide)) {
        return WaitNamedPipeW(wide.c_str(), 1) || GetLastError() == ERROR_SEM_TIMEOUT
                   ? TFileKind::Fifo
                   : TFileKind::Missing;
    }
    const win::THandle file(win::OpenForAttributes(wide));
    if (!file.Valid()) {
        return KindOfMissing(wide, GetLastError());
    }
    switch (GetFileType(file.Get())) {
    case FILE_TYPE_CHAR:
        return TFileKind::CharDevice;
    case FILE_TYPE_PIPE:
        return TFileKind::Fifo;
    case FILE_TYPE_DISK:
        if (IsDeviceName(wide)) {
            return TFileKind::BlockDevice;
        }
        break;
    default:
        return TFileKind::Unknown;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file.Get(), &info)) {
        return TFileKind::Unknown;
    }
    return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? TFileKind::Folder
                                                              : TFileKind::Regular;
}

const char* NullDevicePath() {
    return "NUL";
}

} // namespace quolm
