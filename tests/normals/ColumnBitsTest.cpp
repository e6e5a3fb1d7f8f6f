// The column bit sets against a plain walk of the bits, on random columns: the runs a seed
// spreads to (upwards, and downwards through the reversed bits) and the counts.

#include <gtest/gtest.h>

#include "normals/ColumnBits.h"
#include "tests/support/TestRandom.h"

namespace quolm {
namespace {

// The runs of `air` that hold a seed, bit by bit.
TColumnBits PlainRuns(const TColumnBits& air, const TColumnBits& seeds) {
    TColumnBits runs{};
    for (int z = 0; z < 256;) {
        if (!air.Test(z)) {
            ++z;
            continue;
        }
        int end = z;
        bool seeded = false;
        while (end < 256 && air.Test(end)) {
            seeded = seeded || seeds.Test(end);
            ++end;
        }
        if (seeded) {
            for (int k = z; k < end; ++k) {
                runs.Set(k);
            }
        }
        z = end;
    }
    return runs;
}

TEST(ColumnBits, RunsAndCountsAgreeWithAPlainWalkOnRandomColumns) {
    test::TTestRandom random{77};
    for (int round = 0; round < 4000; ++round) {
        // Air in runs of every length, most long, some a single bit, up to bit 254.
        TColumnBits air{}, seeds{};
        const int density = 1 + random.Below(9);
        for (int z = 0; z < 255; ++z) {
            if (random.Below(10) < density) {
                air.Set(z);
                if (random.Below(40) == 0) {
                    seeds.Set(z);
                }
            }
        }
        if (round % 7 == 0 && air.Any()) {
            seeds = TColumnBits{};
            seeds.Set(air.Highest()); // only the top: the run fills downwards
        }
        const TColumnBits expected = PlainRuns(air, seeds);
        const TColumnBits runs = FillRuns(air, seeds);
        for (int w = 0; w < 4; ++w) {
            ASSERT_EQ(runs.W[w], expected.W[w]) << "round " << round << ", word " << w;
        }
        int count = 0;
        for (int z = 0; z < 256; ++z) {
            count += air.Test(z) ? 1 : 0;
        }
        ASSERT_EQ(air.Count(), count) << "round " << round;
    }
}

} // namespace
} // namespace quolm
