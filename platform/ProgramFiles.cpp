/*
 * Answers from /proc, the caller's argv and isatty; words and output bytes need no conversion
 * here.
 */
#include "platform/ProgramFiles.h"

#include <filesystem>
#include <unistd.h>

namespace quolm {

std::string ProgramFolder() {
    std::error_code error;
    // The link names the executable itself, whatever argv[0] holds: /opt/q/bin/tool gives
    // /opt/q/bin.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : self.parent_path().string();
}

std::vector<std::string> CommandLineWords(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

std::vector<std::string> ExpandWildcards(const std::vector<std::string>& words) {
    return words;
}

// The bytes go out as they are already.
void UseUtf8Output() {}

bool OutputIsTerminal() {
    return isatty(STDOUT_FILENO) == 1;
}

} // namespace quolm
