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

// Item 0 sleeps 1600 microseconds and item 39 only 40, so with several jobs later items tend to
// finish before earlier ones. Delivery must still go from 0 to 39, each item after its own work.
TEST(JobPool, DeliversInOrderWhateverFinishesFirst) {
    for (unsigned jobs : {1u, 2u, 8u, 64u}) {
        std::vector<int> results(40, -1), delivered;
        std::atomic<int> running{0}, most{0};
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
                // No lock is taken: the pool makes its deliveries one at a time, and this vector
                // relies on it.
                delivered.push_back(int(i));
            });
        ASSERT_EQ(delivered.size(), results.size());
        for (std::size_t i = 0; i < delivered.size(); ++i) {
            EXPECT_EQ(delivered[i], int(i));
        }
        EXPECT_LE(most.load(), int(jobs));
        // More than one job must really overlap at some moment, or the pool would be running the
        // items one by one. For a single job the two bounds together leave exactly 1.
        EXPECT_GT(most.load(), jobs > 1 ? 1 : 0) << jobs << " jobs ran at once";
    }
}

TEST(JobPool, AFailureStopsThePoolWhereItWouldBeDelivered) {
    // With four jobs item 5 may fail while earlier items are still at work. Those are delivered
    // first, and the exception leaves the call only when the turn of item 5 comes.
    for (unsigned jobs : {1u, 4u}) {
        std::vector<int> delivered;
        std::atomic<int> worked{0};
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
        // Items 0 to 5 make six starts. With more jobs the count depends on timing, as other
        // threads may have taken later items already, so it is checked for one job only.
        if (jobs == 1) {
            EXPECT_EQ(worked.load(), 6) << "no work after the failure";
        }
    }
}

// The jobs themselves deliver: never two deliveries at once, each after its own work, even
// while later results keep finishing on other threads; a failure in one stops the pool.
TEST(JobPool, DeliveriesRunOneAtATimeAndTheirFailureLeavesThePool) {
    // One flag for each item, false at the start. Atomics can be neither copied nor moved, so the
    // vector gets its full size here and never grows.
    std::vector<std::atomic<bool>> worked(200);
    std::atomic<int> delivering{0};
    std::vector<int> delivered;
    // Plain variables suffice: they are written only inside deliveries and read after RunInOrder
    // has returned.
    bool overlapped = false, early = false;
    RunInOrder(
        worked.size(), 8,
        [&](std::size_t i) {
            // Every seventh item is slow: items 8 to 13 can be finished while item 7 is still at
            // work, and their results have to wait for it.
            std::this_thread::sleep_for(std::chrono::microseconds(i % 7 == 0 ? 300 : 10));
            worked[i] = true;
        },
        [&](std::size_t i) {
            // The counter rises on entry and falls at the end, so a second delivery starting in
            // between would make it 2.
            overlapped = overlapped || ++delivering > 1;
            early = early || !worked[i];
            // Every fifth delivery is slow too, which leaves time for other threads to finish work
            // and try to deliver.
            std::this_thread::sleep_for(std::chrono::microseconds(i % 5 == 0 ? 200 : 0));
            delivered.push_back(int(i));
            --delivering;
        });
    EXPECT_FALSE(overlapped);
    EXPECT_FALSE(early);
    ASSERT_EQ(delivered.size(), worked.size());
    for (std::size_t i = 0; i < delivered.size(); ++i) {
        EXPECT_EQ(delivered[i], int(i));
    }

    std::vector<int> before;
    std::atomic<int> started{0};
    EXPECT_THROW(RunInOrder(
                     4000, 4,
                     [&](std::size_t) {
                         ++started;
                         std::this_thread::sleep_for(std::chrono::microseconds(50));
                     },
                     [&](std::size_t i) {
                         if (i == 3) {
                             throw std::logic_error("stop");
                         }
                         before.push_back(int(i));
                     }),
                 std::logic_error);
    // Item 3 throws before it is recorded, and nothing after it is delivered.
    EXPECT_EQ(before, (std::vector<int>{0, 1, 2}));
    EXPECT_LT(started.load(), 4000) << "no work taken after the failed delivery";
}

// The count found while the jobs start: the work of every item, in order, none before it is
// found; a failure to find it leaves without any work.
TEST(JobPool, WorkFoundWhileTheJobsStart) {
    for (unsigned jobs : {1u, 3u, 16u}) {
        // No items, fewer items than jobs, and more items than jobs.
        for (std::size_t count : {0u, 1u, 2u, 50u}) {
            std::vector<int> items;
            std::atomic<bool> prepared{false}, tooEarly{false};
            std::vector<int> delivered;
            RunInOrder(
                jobs,
                [&] {
                    // The pause gives the other jobs time to start, so that one which did not wait
                    // for the count would be caught by tooEarly.
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    for (std::size_t i = 0; i < count; ++i) {
                        items.push_back(int(i) * 7);
                    }
                    prepared = true;
                    return items.size();
                },
                [&](std::size_t i) {
                    tooEarly = tooEarly || !prepared;
                    items[i] += 1;
                    std::this_thread::sleep_for(std::chrono::microseconds(i % 3 == 0 ? 100 : 5));
                },
                [&](std::size_t i) { delivered.push_back(items[i]); });
            EXPECT_FALSE(tooEarly);
            ASSERT_EQ(delivered.size(), count) << jobs << " jobs";
            for (std::size_t i = 0; i < count; ++i) {
                // Item 2 starts as 14 and must arrive as 15; working on it twice would give 16.
                EXPECT_EQ(delivered[i], int(i) * 7 + 1);
            }
        }
        std::atomic<int> worked{0};
        EXPECT_THROW(RunInOrder(
                         jobs, []() -> std::size_t { throw std::runtime_error("no folder"); },
                         [&](std::size_t) { ++worked; }, [](std::size_t) {}),
                     std::runtime_error);
        EXPECT_EQ(worked.load(), 0);
    }
}

} // namespace
} // namespace quolm::cli

namespace quolm::cli {
namespace {

TEST(MemoryBudget, AShareWaitsUntilItsBytesAreFree) {
    TMemoryBudget budget(100);
    std::atomic<bool> second{false};
    // Declared outside the block because it can be joined only after the first share is given
    // back. Joining inside would wait forever for 50 bytes that are not free.
    std::thread waiting;
    {
        const TMemoryBudget::TShare first(budget, 80);
        waiting = std::thread([&] {
            const TMemoryBudget::TShare share(budget, 50);
            second = true;
        });
        // Gives the other thread time to ask for its share. If it were slow to start, the check
        // below would hold anyway, so this cannot fail by chance.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_FALSE(second.load()) << "80 + 50 do not fit in 100";
        // Together the two shares fill the budget exactly, which is allowed. The request for 50
        // came earlier and is still waiting, but it does not hold up a smaller one that fits.
        const TMemoryBudget::TShare small(budget, 20); // 80 + 20 do
    }
    waiting.join();
    EXPECT_TRUE(second.load());
    // The request is cut to the whole budget of 100, so it needs every other share returned first.
    // That holds here: the first two ended with their block, and the waiting thread has been
    // joined.
    const TMemoryBudget::TShare whole(budget, 1000); // more than all is all, and runs alone
}

} // namespace
} // namespace quolm::cli
