#include "platform/BackgroundWork.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {

class Workers {
  public:
    ~Workers() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            jobs_.clear();
        }
        wake_.notify_all();
        threads_.clear();  // joins each
    }

    void add(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            // The first worker starts the others: the caller (the start-up, on the main thread)
            // does not wait for a thread to be made more than once.
            if (threads_.empty()) threads_.emplace_back([this] { work(true); });
        }
        wake_.notify_one();
    }

    static unsigned threadCount() {
        static const unsigned count = [] {
            const unsigned cores = std::thread::hardware_concurrency();
            return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 8u);
        }();
        return count;
    }

  private:
    void work(bool first = false) {
        std::unique_lock lock(mutex_);
        if (first && !stopping_) {
            for (unsigned i = 1; i < threadCount(); ++i) threads_.emplace_back([this] { work(); });
            // Each new worker takes a job of the ones already waiting.
            wake_.notify_all();
        }
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            job = nullptr;  // what it held goes before the lock is taken again
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::jthread> threads_;  // last: joined before the rest goes
};

Workers& workers() {
    static Workers all;
    return all;
}

}  // namespace

unsigned backgroundWorkerCount() {
    return Workers::threadCount();
}

void runInBackground(std::function<void()> job) {
    if (job) workers().add(std::move(job));
}

void runInParallel(int count, const std::function<void(int)>& job) {
    if (count <= 0) return;
    // Held by the workers' jobs too: one that begins after the last index was taken touches only
    // this, never job, which lives as long as the caller waits.
    struct Shared {
        std::atomic<int> next{0}, done{0};
        const std::function<void(int)>* job = nullptr;
        int count = 0;
    };
    auto shared = std::make_shared<Shared>();
    shared->job = &job;
    shared->count = count;
    auto take = [](Shared& s) {
        for (int i; (i = s.next.fetch_add(1)) < s.count;) {
            (*s.job)(i);
            if (s.done.fetch_add(1) + 1 == s.count) s.done.notify_all();
        }
    };
    const int helpers = std::min<int>(count - 1, static_cast<int>(Workers::threadCount()));
    for (int k = 0; k < helpers; ++k) workers().add([shared, take] { take(*shared); });
    take(*shared);
    for (int d = shared->done.load(); d < count; d = shared->done.load()) shared->done.wait(d);
}

}  // namespace platform
