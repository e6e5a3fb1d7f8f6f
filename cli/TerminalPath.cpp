/*
 * Converts the bytes to UTF-8 first and then escapes control characters in one pass over the
 * result.
 */
#include "cli/TerminalPath.h"

#include <cstdio>

#include "cli/Json.h"

namespace quolm::cli {

std::string TerminalPath(const std::string& bytes) {
    const std::string utf8 = BytesToUtf8(bytes);
    std::string out;
    out.reserve(utf8.size());
    const auto escape = [&](unsigned code) {
        // Codes stay below 0x100, so the text takes four characters and the closing zero.
        char text[8];
        std::snprintf(text, sizeof text, "\\x%02X", code);
        out += text;
    };
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x20 || c == 0x7F) {
            escape(c);
        } else if (c == 0xC2 && i + 1 < utf8.size() &&
                   static_cast<unsigned char>(utf8[i + 1]) < 0xA0) {
            // The lead byte 0xC2 is dropped and ++i consumes the second one: C2 9B comes out as
            // \x9B, while C2 A0 passes unchanged.
            escape(static_cast<unsigned char>(utf8[++i])); // U+0080 to U+009F, the C1 controls
        } else {
            out += char(c);
        }
    }
    return out;
}

} // namespace quolm::cli
