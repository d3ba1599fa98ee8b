#include "platform/BackgroundWork.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace platform {

namespace {

constexpr unsigned kMaxWorkers = 8;

class Workers {
  public:
    ~Workers() {
        std::unique_lock lock(mutex_);
        stopping_ = true;
        jobs_.clear();
        wake_.notify_all();
        // A worker may still be making the next one: every thread begun is there before the joins.
        made_.wait(lock, [this] { return madeCount_ == begunCount_; });
        lock.unlock();
        for (auto& thread : threads_)
            if (thread.joinable()) thread.join();
    }

    void add(std::function<void()> job) {
        bool first = false;
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            first = std::exchange(begunCount_, std::max(begunCount_, 1u)) == 0;
        }
        // Each worker makes the next, outside the lock: the caller (the start-up, on the main
        // thread) waits for one thread to be made, never for the others.
        if (first) make(0);
        wake_.notify_one();
    }

    static unsigned threadCount() {
        static const unsigned count = [] {
            const unsigned cores = std::thread::hardware_concurrency();
            return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, kMaxWorkers);
        }();
        return count;
    }

  private:
    void make(unsigned slot) {
        threads_[slot] = std::jthread([this] { work(); });
        {
            std::lock_guard lock(mutex_);
            ++madeCount_;
        }
        made_.notify_all();
    }

    void work() {
        unsigned next = 0;
        {
            std::lock_guard lock(mutex_);
            if (!stopping_ && begunCount_ < threadCount()) next = begunCount_++;
        }
        if (next) make(next);
        std::unique_lock lock(mutex_);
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
    std::condition_variable wake_, made_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    unsigned begunCount_ = 0, madeCount_ = 0;        // threads asked for, and made into their slots
    std::array<std::jthread, kMaxWorkers> threads_;  // each slot written once, by who began it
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
