#pragma once
// Paths, and messages that name them, made safe for a terminal: valid UTF-8 stays as it is (the
// system's names are UTF-8), and other bytes and control characters are shown as \xNN, so that
// the real name can be told and nothing drives the terminal. (Section names, which are Latin-1,
// go through TerminalText of cli/Json.h.)

#include <string>

namespace quolm::cli {

std::string TerminalPath(const std::string& bytes);

} // namespace quolm::cli
