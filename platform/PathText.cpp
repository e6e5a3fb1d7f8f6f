#include "platform/PathText.h"

#include "platform/FileNames.h"

namespace quolm {

// The system takes a path's bytes as they are.
std::filesystem::path PathOf(const std::string& text) {
    return std::filesystem::path(text);
}

std::string PathText(const std::filesystem::path& path) {
    return path.string();
}

bool IsPathSeparator(char c) {
    return c == '/';
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

} // namespace quolm
