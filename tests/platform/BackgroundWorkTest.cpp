// Work spread over the workers and the caller: each index once, and nothing left running when
// the call returns, also while the workers are busy with other work.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/BackgroundWork.hpp"
#include "platform/WorkAhead.hpp"

TEST(BackgroundWork, RunInParallelRunsEachIndexOnceAndReturnsWhenAllHaveRun) {
    for (int count : {1, 3, 64}) {
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
        std::atomic<int> finished{0};
        platform::runInParallel(count, [&](int i) {
            runs[static_cast<std::size_t>(i)].fetch_add(1);
            finished.fetch_add(1);
        });
        EXPECT_EQ(finished.load(), count);
        for (int i = 0; i < count; ++i) EXPECT_EQ(runs[static_cast<std::size_t>(i)].load(), 1) << i;
    }
    // Workers held up by other jobs (more than there are workers): the caller does every index
    // itself rather than wait for them.
    std::atomic<bool> release{false};
    std::atomic<int> over{0};
    const int kHeld = static_cast<int>(platform::backgroundWorkerCount()) + 1;
    for (int k = 0; k < kHeld; ++k)
        platform::runInBackground([&] {
            while (!release.load()) std::this_thread::yield();
            over.fetch_add(1);
        });
    std::atomic<int> done{0}, elsewhere{0};
    const auto caller = std::this_thread::get_id();
    platform::runInParallel(16, [&](int) {
        done.fetch_add(1);
        if (std::this_thread::get_id() != caller) elsewhere.fetch_add(1);
    });
    EXPECT_EQ(done.load(), 16);
    EXPECT_EQ(elsewhere.load(), 0);
    release = true;
    while (over.load() < kHeld) std::this_thread::yield();
}

// The first job starts every worker (the first one starts the others): as many jobs as workers
// all run at once, each waiting until all have begun.
TEST(BackgroundWork, AsManyJobsAsWorkersRunAtOnce) {
    const unsigned workers = platform::backgroundWorkerCount();
    ASSERT_GE(workers, 1u);
    std::atomic<unsigned> begun{0}, sawAll{0}, ended{0};
    // Only a bound for a failure, never reached when the workers are there.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (unsigned k = 0; k < workers; ++k)
        platform::runInBackground([&] {
            begun.fetch_add(1);
            while (begun.load() < workers && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::yield();
            if (begun.load() == workers) sawAll.fetch_add(1);
            ended.fetch_add(1);
        });
    while (ended.load() < workers) std::this_thread::yield();
    EXPECT_EQ(sawAll.load(), workers);
}

// Work ahead runs once, by whoever begins it first: a busy pool leaves it to take(), on the calling
// thread; a worker that comes free afterwards does nothing; a cancelled one never begins.
TEST(BackgroundWork, WorkAheadRunsOnceByWhoeverBeginsIt) {
    const int workers = static_cast<int>(platform::backgroundWorkerCount());
    std::atomic<bool> release{false};
    std::atomic<int> freed{0};
    for (int k = 0; k < workers; ++k)
        platform::runInBackground([&] {
            while (!release.load()) std::this_thread::yield();
            freed.fetch_add(1);
        });
    std::atomic<int> runs{0}, byWorker{0};
    auto counted = [&](bool onWorker) {
        runs.fetch_add(1);
        if (onWorker) byWorker.fetch_add(1);
        return 7;
    };
    auto taken = platform::WorkAhead<int>::begin(counted);
    auto cancelled = platform::WorkAhead<int>::begin(counted);
    EXPECT_EQ(taken->take(), 7);
    EXPECT_EQ(runs.load(), 1);
    cancelled->cancel();
    release = true;
    while (freed.load() < workers) std::this_thread::yield();
    // Once every worker has begun a job queued after them, each has finished the two above.
    std::atomic<int> begun{0}, ended{0};
    std::atomic<bool> go{false};
    for (int k = 0; k < workers; ++k)
        platform::runInBackground([&] {
            begun.fetch_add(1);
            while (!go.load()) std::this_thread::yield();
            ended.fetch_add(1);
        });
    while (begun.load() < workers) std::this_thread::yield();
    go = true;
    while (ended.load() < workers) std::this_thread::yield();
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(byWorker.load(), 0);
}
