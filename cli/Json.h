#pragma once
// Just enough JSON output for the tool's reports.

#include <string>

namespace quolm::cli {

// A JSON string literal of Latin-1 text (the model's bytes), converted to UTF-8.
std::string JsonString(const std::string& latin1);
// A JSON string literal of a file name or a system message: the system's names are UTF-8, so
// valid UTF-8 passes as it is, and any other byte shows as \xHH, so that the real name can be
// told from the text.
std::string JsonPathString(const std::string& bytes);
// A number that reads back as the same single; NaN and infinities become null.
std::string JsonNumber(double value);
// Latin-1 text as UTF-8.
std::string Latin1ToUtf8(const std::string& latin1);
// Latin-1 text (a name from a file) as UTF-8 that cannot drive a terminal: every control
// character (C0, DEL and C1) shows as \xHH, and a backslash as \\.
std::string TerminalText(const std::string& latin1);
// The valid UTF-8 sequences of `bytes` as they are, every other byte as the text \xHH.
std::string BytesToUtf8(const std::string& bytes);

} // namespace quolm::cli
