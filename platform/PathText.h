#pragma once
// The program keeps every path as UTF-8 text. The standard library's paths take the system's
// own form (UTF-16 on Windows), so paths go into and out of std::filesystem through these.

#include <filesystem>
#include <string>

namespace quolm {

std::filesystem::path PathOf(const std::string& text);
std::string PathText(const std::filesystem::path& path);

} // namespace quolm
