#pragma once

// Background workers made late, as on a loaded machine where they wake long after they are asked:
// hold() gives every worker a job that sleeps `us` microseconds from now, so work handed out by
// platform::runInParallel meanwhile is left to its caller (0: the workers as they are).

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/BackgroundWork.hpp"

namespace bench {

class LateWorkers {
  public:
    explicit LateWorkers(int us = 0) : us_(std::max(0, us)) {}

    // Before the work measured.
    void hold() {
        if (us_ == 0) return;
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(us_);
        auto left = left_;
        left->store(workers(), std::memory_order_relaxed);
        for (int i = 0; i < workers(); ++i)
            platform::runInBackground([until, left] {
                std::this_thread::sleep_until(until);
                left->fetch_sub(1);
            });
    }

    // After it, outside the time measured: until every worker is free again.
    void release() const {
        while (left_->load() > 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }

    int us() const { return us_; }

  private:
    // As many as the process has.
    static int workers() { return static_cast<int>(platform::backgroundWorkerCount()); }

    int us_;
    std::shared_ptr<std::atomic<int>> left_ = std::make_shared<std::atomic<int>>(0);
};

}  // namespace bench
