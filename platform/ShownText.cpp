/*
 * Copies a name byte by byte, replacing the control bytes and doubling backslashes.
 */
#include "platform/ShownText.h"

#include <cstdio>

namespace quolm {

std::string ShownName(const std::string& latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (unsigned char c : latin1) {
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else if (c == '\\') {
            // Doubled so that a name spelling out \x0A differs from one holding a line feed.
            out += "\\\\";
        } else {
            out += char(c);
        }
    }
    return out;
}

} // namespace quolm
