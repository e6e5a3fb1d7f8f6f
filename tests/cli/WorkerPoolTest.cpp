// The threads kept for a command's steps: every task run once a round, on several threads,
// round after round; a failure rethrown once all is done, the pool whole after it.

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "cli/WorkerPool.h"

namespace quolm::cli {
namespace {

TEST(WorkerPool, EveryTaskRunsOnceEachRound) {
    for (const unsigned threads : {0u, 1u, 2u, 8u}) {
        TWorkerPool pool(threads);
        EXPECT_EQ(pool.Threads(), threads == 0 ? 1u : threads);
        const TParallelFor parallelFor = pool.ParallelFor();
        for (int round = 0; round < 200; ++round) {
            const std::size_t count = std::size_t(round % 7 == 0 ? 0 : round % 40);
            std::vector<std::atomic<int>> runs(count);
            parallelFor(count, [&](std::size_t i) { runs[i].fetch_add(1); });
            for (std::size_t i = 0; i < count; ++i) {
                ASSERT_EQ(runs[i].load(), 1)
                    << threads << " threads, round " << round << ", task " << i;
            }
        }
    }
}

TEST(WorkerPool, TasksRunOnSeveralThreadsAtOnce) {
    TWorkerPool pool(4);
    std::mutex mutex;
    std::set<std::thread::id> seen;
    std::atomic<int> running{0}, most{0};
    for (int round = 0; round < 20 && seen.size() < 2; ++round) {
        pool.Run(16, [&](std::size_t) {
            const int now = ++running;
            for (int m = most.load(); now > m && !most.compare_exchange_weak(m, now);) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            --running;
            const std::lock_guard<std::mutex> lock(mutex);
            seen.insert(std::this_thread::get_id());
        });
    }
    EXPECT_GE(seen.size(), 2u);
    EXPECT_LE(seen.size(), 4u);
    EXPECT_GE(most.load(), 2);
    EXPECT_LE(most.load(), 4);
}

TEST(WorkerPool, AFailureIsRethrownAfterTheOtherTasksAndThePoolGoesOn) {
    TWorkerPool pool(4);
    std::atomic<int> ran{0};
    EXPECT_THROW(pool.Run(50,
                          [&](std::size_t i) {
                              ++ran;
                              if (i == 7) {
                                  throw std::runtime_error("task 7");
                              }
                          }),
                 std::runtime_error);
    EXPECT_EQ(ran.load(), 50); // the others were not lost
    ran = 0;
    pool.Run(30, [&](std::size_t) { ++ran; });
    EXPECT_EQ(ran.load(), 30);
}

// Used at once, before its threads may have started, and ended at once after: the tasks are
// all done all the same, and nothing is left running.
TEST(WorkerPool, UsedAndEndedWhileItsThreadsStart) {
    for (int k = 0; k < 50; ++k) {
        std::vector<std::atomic<int>> runs(10);
        {
            TWorkerPool pool(8);
            pool.Run(runs.size(), [&](std::size_t i) { runs[i].fetch_add(1); });
        }
        for (std::size_t i = 0; i < runs.size(); ++i) {
            ASSERT_EQ(runs[i].load(), 1) << "pool " << k << ", task " << i;
        }
    }
}

// Callers on several threads take turns, each round whole; the process's pool is one pool.
TEST(WorkerPool, CallersTakeTurnsAndTheProcessHasOnePool) {
    TWorkerPool& pool = ProcessWorkerPool(4);
    EXPECT_EQ(&ProcessWorkerPool(2), &pool);
    EXPECT_EQ(pool.Threads(), 4u);
    std::vector<std::atomic<int>> runs(6 * 100);
    {
        std::vector<std::jthread> callers;
        for (int c = 0; c < 6; ++c) {
            callers.emplace_back([&, c] {
                for (int round = 0; round < 10; ++round) {
                    pool.Run(10, [&](std::size_t i) {
                        runs[std::size_t(c * 100 + round * 10) + i].fetch_add(1);
                    });
                }
            });
        }
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        ASSERT_EQ(runs[i].load(), 1) << i;
    }
}

} // namespace
} // namespace quolm::cli
