#pragma once
// Just enough JSON output for the tool's reports.

#include <string>

namespace quolm::cli {

// A JSON string literal of Latin-1 text (the model's bytes), converted to UTF-8.
std::string JsonString(const std::string& latin1);
// A number that reads back as the same single; NaN and infinities become null.
std::string JsonNumber(double value);
// Latin-1 text as UTF-8 for the terminal.
std::string Latin1ToUtf8(const std::string& latin1);

} // namespace quolm::cli
