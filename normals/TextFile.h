#pragma once
// Reading the small text files of the normals tools (schemes, onormals.ini) with bounds, so
// that a huge, endless or binary file in the program's folder cannot stall the start-up scan
// or exhaust memory: a file over MaxTextFileBytes is not read at all, and reading ends at the
// first line over MaxTextLineBytes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SameText.h"

namespace quolm {

constexpr std::size_t MaxTextFileBytes = 1024 * 1024; // 1 MiB
constexpr std::size_t MaxTextLineBytes = 4096;        // line breaks not counted

enum class TTextFileStatus {
    Read,        // every line is in the list
    Missing,     // nothing at the path
    NotReadable, // not a regular file (folder, device, pipe), or a read failed
    TooLarge,    // over MaxTextFileBytes; nothing read
    LineTooLong, // the list holds the lines before the first line over MaxTextLineBytes
};

// The file's lines, split at CR LF, LF or CR; a final line break adds no empty line.
TTextFileStatus ReadTextFileLines(const std::string& path, std::vector<std::string>& lines);

// The text without the blanks and control characters (bytes up to 32) at both ends.
std::string_view TrimText(std::string_view text);
std::string UpperCaseText(std::string_view text);
// An optional sign followed by decimal digits, within the range of a 32-bit integer.
std::optional<std::int32_t> ParseDecimal(std::string_view text);

} // namespace quolm
