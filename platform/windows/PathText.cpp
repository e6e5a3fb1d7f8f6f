#include "platform/PathText.h"

#include "platform/FileNames.h"

#include "platform/windows/WinText.h"

namespace quolm {

// The standard library would read the bytes in the system's ANSI code page.
std::filesystem::path PathOf(const std::string& text) {
    return std::filesystem::path(win::Wide(text));
}

std::string PathText(const std::filesystem::path& path) {
    return win::Utf8(path.native());
}

bool IsPathSeparator(char c) {
    return c == '/' || c == '\\';
}

// Names keep the style they were given in: "C:/mods" gives "C:/mods/a.vxl", "C:\\mods" and
// "." give "C:\\mods\\a.vxl" and ".\\a.vxl".
std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || IsPathSeparator(folder.back()) ||
        (folder.size() == 2 && folder[1] == ':')) {
        return folder + name;
    }
    const bool forward =
        folder.find('/') != std::string::npos && folder.find('\\') == std::string::npos;
    return folder + (forward ? "/" : "\\") + name;
}

} // namespace quolm
