#pragma once

// Work begun on a worker thread for a result the caller wants a little later: whoever begins it
// first does it, the worker or take(), so take() never waits for a job no worker has begun. The
// work must not touch a runtime, the display tree or the log (see BackgroundWork.hpp); a worker
// that begins after the last holder let go does nothing.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/BackgroundWork.hpp"

namespace platform {

template <class T>
class WorkAhead {
  public:
    // work(true) on a worker, work(false) by take(): a worker may do more than the caller would
    // (warm what is used next), so long as both give the same result.
    using Work = std::function<T(bool onWorker)>;

    static std::shared_ptr<WorkAhead> begin(Work work) {
        auto ahead = std::shared_ptr<WorkAhead>(new WorkAhead(std::move(work)));
        runInBackground([weak = std::weak_ptr<WorkAhead>(ahead)] {
            if (auto a = weak.lock()) a->run(true);
        });
        return ahead;
    }

    // The result, once: the worker's (waiting for it to finish), or the work done now.
    T take() {
        run(false);
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return result_.has_value(); });
        return std::move(*result_);
    }

    // No worker begins it after this; one that has begun is waited for.
    void cancel() {
        std::unique_lock lock(mutex_);
        cancelled_ = true;
        done_.wait(lock, [this] { return !begun_ || result_.has_value(); });
    }

  private:
    explicit WorkAhead(Work work) : work_(std::move(work)) {}

    void run(bool onWorker) {
        {
            std::lock_guard lock(mutex_);
            if (begun_ || (onWorker && cancelled_)) return;
            begun_ = true;
        }
        T result = work_(onWorker);
        {
            std::lock_guard lock(mutex_);
            result_ = std::move(result);
            work_ = nullptr;
        }
        done_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable done_;
    Work work_;
    bool begun_ = false, cancelled_ = false;
    std::optional<T> result_;
};

}  // namespace platform
