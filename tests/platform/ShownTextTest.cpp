#include <gtest/gtest.h>

#include "platform/ShownText.h"

namespace quolm {
namespace {

TEST(ShownName, ControlCharactersAndBackslashesAreEscapedOthersKept) {
    const std::pair<std::string, std::string> cases[] = {
        {"Turret", "Turret"},
        {"\x1b[2JBody", "\\x1B[2JBody"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"tab\there\n", "tab\\x09here\\x0A"},
        {"del\x7f c1\x85", "del\\x7F c1\\x85"},
        {"T\xfcrm \xa0", "T\xfcrm \xa0"}, // Latin-1 letters and the no-break space stay
        {"back\\x41", "back\\\\x41"},     // so that no name passes for an escaped one
    };
    for (const auto& [name, shown] : cases) {
        EXPECT_EQ(ShownName(name), shown);
    }
}

} // namespace
} // namespace quolm
