/*
 * Turns text and numbers into pieces of JSON and into UTF-8 for the terminal. Text comes in two
 * kinds: Latin-1 bytes, where each byte is one character, and system strings that are expected to
 * be UTF-8 but may not be. Each kind is first brought to valid UTF-8 by its own converter, and
 * only then quoted and escaped by the shared literal writer. Choosing the wrong entry point would
 * garble characters outside ASCII. The functions share no state and return new strings.
 */
#include "cli/Json.h"

#include <cmath>
#include <cstdio>

#include "platform/ShownText.h"

namespace quolm::cli {

namespace {

// Latin-1 codes equal the first 256 Unicode code points, so two UTF-8 bytes are the most needed.
// For 0xE9 the upper bits give 0xC3 and the lower six give 0xA9.
void AppendLatin1(std::string& out, unsigned char c) {
    if (c < 0x80) {
        out += char(c);
    } else {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    }
}

// The length of the well-formed UTF-8 sequence at `at` (no overlong forms, no surrogates,
// nothing above U+10FFFF), or 0.
std::size_t Utf8SequenceLength(const std::string& bytes, std::size_t at) {
    // Plain char may be signed, and then no byte from 0x80 up would fall within the ranges below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Only the second byte has a special range. After 0xE0 a value below 0xA0 would be
        // overlong, and after 0xED one above 0x9F would be a surrogate. Below, 0xF0 and 0xF4 are
        // narrowed likewise, against overlong forms and code points past U+10FFFF.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length is tested first, so a sequence cut off by the end of the text gives 0 without
    // reading past it.
    if (at + length > bytes.size() || byte(at + 1) < low || byte(at + 1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// Expects valid UTF-8: bytes from 0x80 up are copied unchanged, so the callers convert first.
std::string JsonLiteral(const std::string& utf8) {
    std::string out = "\"";
    for (char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", u);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

std::string BytesToUtf8(const std::string& bytes) {
    std::string out;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = Utf8SequenceLength(bytes, at);
        // ASCII needs its own branch, since Utf8SequenceLength gives 0 for it too.
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            out += bytes[at++];
        } else if (length > 0) {
            out.append(bytes, at, length);
            at += length;
        } else {
            // Only one byte is consumed, so the next one is tried afresh as the start of a
            // sequence. A lone 0xFF becomes the four characters \xFF; JsonLiteral later doubles
            // the backslash, and a JSON reader gets the same four back.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X",
                          static_cast<unsigned char>(bytes[at++]));
            out += escaped;
        }
    }
    return out;
}

std::string Latin1ToUtf8(const std::string& latin1) {
    std::string out;
    for (unsigned char c : latin1) {
        AppendLatin1(out, c);
    }
    return out;
}

std::string TerminalText(const std::string& latin1) {
    return Latin1ToUtf8(ShownName(latin1)); // as the window's lists show names
}

std::string JsonString(const std::string& latin1) {
    return JsonLiteral(Latin1ToUtf8(latin1));
}

std::string JsonPathString(const std::string& bytes) {
    return JsonLiteral(BytesToUtf8(bytes));
}

std::string JsonNumber(double value) {
    // JSON has no way to write NaN or an infinity as a number.
    if (!std::isfinite(value)) {
        return "null";
    }
    char text[32];
    // Nine significant digits tell any two singles apart: 0.1 held as a single prints as
    // 0.100000001.
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

} // namespace quolm::cli
