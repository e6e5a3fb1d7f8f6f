#pragma once
// What the fuzz targets assert: a broken promise aborts, so that libFuzzer keeps the input.

#include <cstdlib>

namespace quolm::fuzz {

inline void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace quolm::fuzz
