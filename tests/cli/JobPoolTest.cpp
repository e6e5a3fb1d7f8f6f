// The pool of jobs: results delivered in order whatever finishes first, failures where they
// belong; and the memory budget the jobs share.

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

#include "cli/JobPool.h"
#include "cli/MemoryBudget.h"

namespace quolm::cli {
namespace {

// Exercises the job pool with items that finish out of order and with one that throws, then the
// memory budget with shares that do not fit together. The work callbacks may run on several
// threads at once, so what they share is atomic or has one element per item. Deliveries go into a
// plain vector, so the tests count on them coming one at a time.
TEST(JobPool, DeliversInOrderWhateverFinishesFirst) {
    // One job, a few, and 64, which is more than the 40 items.
    for (unsigned jobs : {1u, 2u, 8u, 64u}) {
        // Results start at -1, which no item produces, so a delivery made before its work is done
        // is noticed.
        std::vector<int> results(40, -1), delivered;
        std::atomic<int> running{0}, most{0};
        // Item 0 sleeps 40 * 40 = 1600 microseconds and item 39 only 40, so with several jobs
        // later items tend to finish first.
        RunInOrder(
            results.size(), jobs,
            [&](std::size_t i) {
                most = std::max(most.load(), ++running);
                // The early ones take longest.
                std::this_thread::sleep_for(std::chrono::microseconds(40 * (40 - i)));
                results[i] = int(i) * 3;
                --running;
            },
            [&](std::size_t i) {
                EXPECT_EQ(results[i], int(i) * 3);
                delivered.push_back(int(i));
            });
        ASSERT_EQ(delivered.size(), results.size());
        for (std::size_t i = 0; i < delivered.size(); ++i) {
            EXPECT_EQ(delivered[i], int(i));
        }
        EXPECT_LE(most.load(), int(jobs));
        EXPECT_GT(most.load(), jobs > 1 ? 1 : 0) << jobs << " jobs ran at once";
    }
}

TEST(JobPool, AFailureStopsThePoolWhereItWouldBeDelivered) {
    for (unsigned jobs : {1u, 4u}) {
        std::vector<int> delivered;
        std::atomic<int> worked{0};
        // The exception is thrown in the work callback but must reach the caller of RunInOrder,
        // whichever thread ran the item.
        EXPECT_THROW(RunInOrder(
                         100, jobs,
                         [&](std::size_t i) {
                             ++worked;
                             if (i == 5) {
                                 throw std::runtime_error("five");
                             }
                         },
                         [&](std::size_t i) { delivered.push_back(int(i)); }),
                     std::runtime_error);
        EXPECT_EQ(delivered, (std::vector<int>{0, 1, 2, 3, 4})) << jobs;
        // One job does items 0 to 5 and stops, which makes 6. With four jobs others may already
        // have begun, so no exact count is expected.
        if (jobs == 1) {
            EXPECT_EQ(worked.load(), 6) << "no work after the failure";
        }
    }
}

} // namespace
} // namespace quolm::cli

namespace quolm::cli {
namespace {

TEST(MemoryBudget, AShareWaitsUntilItsBytesAreFree) {
    TMemoryBudget budget(100);
    std::atomic<bool> second{false};
    // Declared outside the block, so that it can be joined after the block's end has released the
    // first share.
    std::thread waiting;
    {
        const TMemoryBudget::TShare first(budget, 80);
        waiting = std::thread([&] {
            const TMemoryBudget::TShare share(budget, 50);
            second = true;
        });
        // Gives the thread time to reach its wait. A slow start cannot fail the test, as the flag
        // is false then too.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_FALSE(second.load()) << "80 + 50 do not fit in 100";
        // Fills the budget exactly while the share of 50 is still waiting, so a waiting share must
        // not hold up a smaller one that fits.
        const TMemoryBudget::TShare small(budget, 20); // 80 + 20 do
    }
    waiting.join();
    EXPECT_TRUE(second.load());
    const TMemoryBudget::TShare whole(budget, 1000); // more than all is all, and runs alone
}

} // namespace
} // namespace quolm::cli
