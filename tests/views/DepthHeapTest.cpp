// The 3-D preview's depth order against the heap written out here step by step: the points at
// positions 1..n, built bottom-up, a sift taking the right child only when strictly smaller and
// stopping at the first child that is not smaller, a pop moving the last entry to the root.
// Ties are where orders of a heap differ, so the cases are full of them: layers of one depth,
// runs of equal depths, both zeros, depths that fall, and depths that are not numbers.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "views/DepthHeap.h"

namespace quolm {
namespace {

std::vector<std::uint32_t> HeapWrittenOut(const std::vector<double>& depths) {
    std::vector<std::size_t> at(depths.size() + 1); // position p holds the point at[p]
    for (std::size_t p = 1; p <= depths.size(); ++p) {
        at[p] = p - 1;
    }
    std::size_t size = depths.size();
    const auto siftDown = [&](std::size_t p) {
        for (;;) {
            std::size_t child = 2 * p;
            if (child > size) {
                return;
            }
            if (child + 1 <= size && depths[at[child + 1]] < depths[at[child]]) {
                child = child + 1;
            }
            if (!(depths[at[child]] < depths[at[p]])) {
                return;
            }
            std::swap(at[p], at[child]);
            p = child;
        }
    };
    for (std::size_t p = size / 2; p >= 1; --p) {
        siftDown(p);
    }
    std::vector<std::uint32_t> order;
    while (size > 0) {
        order.push_back(std::uint32_t(at[1]));
        at[1] = at[size];
        --size;
        siftDown(1);
    }
    return order;
}

TDepthList ListOf(const std::vector<double>& depths) {
    return {reinterpret_cast<const std::uint8_t*>(depths.data()), sizeof(double), depths.size()};
}

struct TRandom {
    std::uint32_t State;
    std::uint32_t Next() {
        State = State * 1664525u + 1013904223u;
        return State >> 8;
    }
};

struct TCase {
    std::string Name;
    std::vector<double> Depths;
};

std::vector<TCase> Cases() {
    std::vector<TCase> cases;
    cases.push_back({"none", {}});
    cases.push_back({"one", {3}});
    cases.push_back({"two equal", {1, 1}});
    cases.push_back({"three in a row at one depth", {0, 0, 0}});
    TRandom random{7};
    // Layers as an unturned section gives them, of uneven sizes, with both zeros in one layer.
    std::vector<double> layers;
    for (int layer = 0; layer < 40; ++layer) {
        const int count = 1 + int(random.Next() % 300);
        for (int i = 0; i < count; ++i) {
            layers.push_back(layer == 3 ? (i % 2 ? -0.0 : 0.0) : 2.0 * layer - 6);
        }
    }
    cases.push_back({"rising layers", layers});
    // More depths than fit beside the index in 32 bits: every depth its own rank.
    std::vector<double> distinct(70000);
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        distinct[i] = double(i) * 0.5;
    }
    cases.push_back({"rising, each its own", distinct});
    std::vector<double> falling(layers.rbegin(), layers.rend());
    cases.push_back({"falling layers", falling});
    std::vector<double> scattered(5000), tied(5000);
    for (std::size_t i = 0; i < scattered.size(); ++i) {
        scattered[i] = double(random.Next()) / 7.0 - 1e6;
        tied[i] = double(random.Next() % 9) - 4;
    }
    cases.push_back({"turned", scattered});
    cases.push_back({"few depths in any order", tied});
    std::vector<double> rising = layers;
    rising.insert(rising.begin() + 100, std::numeric_limits<double>::quiet_NaN());
    cases.push_back({"rising with one not a number", rising});
    cases.push_back({"first not a number", {std::nan(""), 1, 1, 2}});
    return cases;
}

TEST(DepthOrder, IsTheOrderOfTheHeapWrittenOutTiesIncluded) {
    for (const TCase& c : Cases()) {
        const std::vector<std::uint32_t> want = HeapWrittenOut(c.Depths);
        EXPECT_EQ(DepthOrder(ListOf(c.Depths)), want) << c.Name;
        EXPECT_EQ(PlainDepthOrder(ListOf(c.Depths)), want) << c.Name;
    }
}

// The preview reads the depths out of its packed points.
TEST(DepthOrder, ReadsDepthsOutOfRecordsOfAnyStride) {
    std::vector<std::uint8_t> records(5 * 27, 0xEE);
    const double depths[5] = {2, 1, 1, 0, 1};
    for (int i = 0; i < 5; ++i) {
        std::memcpy(records.data() + 27 * i + 3, &depths[i], sizeof(double));
    }
    const TDepthList list{records.data() + 3, 27, 5};
    EXPECT_EQ(DepthOrder(list), HeapWrittenOut({depths, depths + 5}));
}

} // namespace
} // namespace quolm
