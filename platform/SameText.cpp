/*
 * Compares two strings byte by byte with a to z raised to capitals; other bytes must match
 * exactly.
 */
#include "platform/SameText.h"

#include <algorithm>

namespace quolm {

namespace {

char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

} // namespace

bool SameText(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char p, char q) {
               return UpperAscii(p) == UpperAscii(q);
           });
}

} // namespace quolm
