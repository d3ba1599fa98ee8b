// Work spread over the workers and the caller: each index once, and nothing left running when
// the call returns, also while the workers are busy with other work.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/BackgroundWork.hpp"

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
    constexpr int kHeld = 8;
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
