/*
 * Joins a count and its noun; 0 takes the plural too.
 */
#include "platform/CountText.h"

namespace quolm {

std::string CountText(std::uint64_t n, const std::string& one, const std::string& many) {
    return std::to_string(n) + " " + (n == 1 ? one : many.empty() ? one + "s" : many);
}

} // namespace quolm
