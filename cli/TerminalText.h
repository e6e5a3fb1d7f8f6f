#pragma once
// Text from files (section names, paths) made safe for a terminal: bytes that are not UTF-8 are
// taken as Latin-1, and control characters are shown as \xNN instead of driving the terminal.

#include <string>

namespace quolm::cli {

std::string TerminalText(const std::string& bytes);

} // namespace quolm::cli
