#include "platform/UserFolders.h"

#include <cerrno>
#include <filesystem>

#include "platform/PathText.h"
#include "platform/windows/WinText.h"

namespace quolm {

std::string UserStateFolder() {
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", folder, MAX_PATH + 1);
    if (length > 0 && length <= MAX_PATH) {
        return win::Utf8(std::wstring(folder, length));
    }
    return PathText(std::filesystem::temp_directory_path());
}

void MakePrivateFolder(const std::string& folder) {
    const std::wstring wide = win::Wide(folder);
    std::error_code ignored; // creating the folder itself tells what is wrong
    std::filesystem::create_directories(PathOf(folder).parent_path(), ignored);
    if (!CreateDirectoryW(wide.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        const DWORD error = GetLastError();
        win::ThrowError(error, "Cannot create the folder '" + folder + "'");
    }
    // A link or a junction planted in its place would lead the copies elsewhere.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY) ||
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        throw std::system_error(EACCES, std::generic_category(),
                                "'" + folder + "' is not a folder of this user's own");
    }
}

} // namespace quolm
