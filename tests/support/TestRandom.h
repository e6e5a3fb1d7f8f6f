#pragma once
// A small deterministic generator, so that the random grids of the tests are the same in every
// run.

#include <cstdint>

namespace quolm::test {

struct TTestRandom {
    std::uint32_t State;
    std::uint32_t Next() {
        State = State * 1664525u + 1013904223u;
        return State >> 8;
    }
    int Below(int n) { return int(Next() % std::uint32_t(n)); }
};

} // namespace quolm::test
