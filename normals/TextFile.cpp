/*
 * Reads a small text file into lines within fixed bounds, and offers text helpers for working on
 * such lines. ReadTextFileLines checks the path's kind and size before it opens the file, reads
 * the bytes in one go, then leaves the cutting to SplitLines, whose answer decides between Read
 * and LineTooLong. The trimming, upper-casing and number parsing keep no state and do not depend
 * on the reading.
 */
#include "normals/TextFile.h"
#include "platform/PathText.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace quolm {

namespace {

// Appends to lines and stops at the first line that is too long, keeping those before it. For
// "a\r\n\nb" it gives "a", "" and "b".
bool SplitLines(std::string_view text, std::vector<std::string>& lines) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (end - start > MaxTextLineBytes) {
            return false;
        }
        lines.emplace_back(text.substr(start, end - start));
        const bool crlf = end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n';
        start = end + (crlf ? 2 : 1);
    }
    return true;
}

} // namespace

TTextFileStatus ReadTextFileLines(const std::string& path, std::vector<std::string>& lines) {
    lines.clear();
    std::error_code error;
    const auto status = std::filesystem::status(PathOf(path), error);
    if (error || !std::filesystem::exists(status)) {
        return TTextFileStatus::Missing;
    }
    // Only regular files are opened: opening a pipe would wait for a writer.
    if (!std::filesystem::is_regular_file(status)) {
        return TTextFileStatus::NotReadable;
    }
    const auto size = std::filesystem::file_size(PathOf(path), error);
    if (error) {
        return TTextFileStatus::NotReadable;
    }
    if (size > MaxTextFileBytes) {
        return TTextFileStatus::TooLarge;
    }
    std::ifstream file(PathOf(path), std::ios::binary);
    if (!file) {
        return TTextFileStatus::NotReadable;
    }
    // One byte more than the bound tells a file that grew since it was measured.
    std::string text(MaxTextFileBytes + 1, '\0');
    file.read(text.data(), std::streamsize(text.size()));
    // A file shorter than the buffer ends the read with the eof and fail bits set, so only bad()
    // tells a real error; gcount() below gives the true length.
    if (file.bad()) {
        return TTextFileStatus::NotReadable;
    }
    text.resize(std::size_t(file.gcount()));
    if (text.size() > MaxTextFileBytes) {
        return TTextFileStatus::TooLarge;
    }
    return SplitLines(text, lines) ? TTextFileStatus::Read : TTextFileStatus::LineTooLong;
}

std::string_view TrimText(std::string_view text) {
    // Unsigned, since a plain char may be signed and UTF-8 bytes above 127 would then count as
    // blanks.
    const auto isSpace = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

namespace {

char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

} // namespace

std::string UpperCaseText(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), UpperAscii);
    return upper;
}

std::optional<std::int32_t> ParseDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        // Checked after each digit, so value cannot overflow 64 bits however long the text is. The
        // limit is 2^31 rather than 2^31 - 1 to let -2147483648 through; +2147483648 is refused
        // below.
        if (value > std::int64_t(1) << 31) {
            return std::nullopt;
        }
    }
    value = negative ? -value : value;
    if (value > INT32_MAX) {
        return std::nullopt;
    }
    return std::int32_t(value);
}

} // namespace quolm
