/*
 * Splits a file name at its last separator and the last dot after it, by position alone and
 * without touching the disk.
 */
#include "FileNames.h"

namespace quolm {

namespace {

// The position just after the folder part.
std::size_t NameStart(const std::string& name) {
    for (std::size_t i = name.size(); i > 0; --i) {
        if (IsPathSeparator(name[i - 1])) {
            return i;
        }
    }
    return 0;
}

// The position of the extension's dot, or npos.
std::size_t ExtensionStart(const std::string& name) {
    const std::size_t dot = name.find_last_of('.');
    // In "a.b/c" the dot at 1 lies before the name's start at 4, so there is no extension.
    return dot == std::string::npos || dot < NameStart(name) ? std::string::npos : dot;
}

} // namespace

std::string ExtractFilePath(const std::string& name) {
    return name.substr(0, NameStart(name));
}

std::string ExtractFileName(const std::string& name) {
    return name.substr(NameStart(name));
}

std::string ExtractFileExt(const std::string& name) {
    const std::size_t dot = ExtensionStart(name);
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string ChangeFileExt(const std::string& name, const std::string& extension) {
    // Without an extension the count is npos, so substr keeps the whole name.
    return name.substr(0, ExtensionStart(name)) + extension;
}

} // namespace quolm
