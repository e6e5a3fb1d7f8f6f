#pragma once
// A number with its noun in the form that agrees with it: "1 section", "3 sections".

#include <cstdint>
#include <string>

namespace quolm {

// `many` defaults to `one` with an "s".
std::string CountText(std::uint64_t n, const std::string& one, const std::string& many = {});

} // namespace quolm
