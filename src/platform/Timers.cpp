#include "platform/Timers.hpp"

#include <algorithm>
#include <atomic>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/Clock.hpp"

namespace platform {

namespace {

// A burst of timers cancelled or finished leaves the map's buckets sized for the burst: they are
// given back once the map is an eighth full (each shrink at most halves what the next costs), and
// once a large burst is gone the allocator returns its free pages.
std::atomic<std::size_t> largestSinceTrim{0};

template <class Map>
void giveBackIfSparse(Map& timers) {
    constexpr std::size_t kSmallest = 1024, kBurst = 65536;
    const std::size_t buckets = timers.bucket_count();
    if (buckets <= kSmallest || timers.size() * 8 > buckets) return;
    if (buckets > largestSinceTrim.load(std::memory_order_relaxed))
        largestSinceTrim.store(buckets, std::memory_order_relaxed);
    timers.rehash(0);
#if defined(__GLIBC__)
    if (timers.size() < kSmallest && largestSinceTrim.exchange(0, std::memory_order_relaxed) >= kBurst)
        malloc_trim(0);
#endif
}

}  // namespace

Timers::Timers(const Clock& clock) : clock_(clock) {}
Timers::~Timers() = default;

void Timers::arm(std::uint64_t id, Record& r) {
    disarm(id, r);
    r.order = nextOrder_++;
    queue_.insert({r.due, r.order, id});
}

void Timers::disarm(std::uint64_t id, Record& r) {
    if (r.order == 0) return;
    queue_.erase({r.due, r.order, id});
    r.order = 0;
}

TimerHandle Timers::schedule(double delayMs, Listener listener, int iterations) {
    std::uint64_t id = nextId_++;
    Record r;
    r.delay = std::max(0.0, delayMs);
    r.due = clock_.nowMs() + r.delay;
    r.iterations = std::max(0, iterations);
    r.listener = std::move(listener);
    auto& stored = timers_[id] = std::move(r);
    arm(id, stored);
    return TimerHandle{id};
}

// A listener's captures may cancel other timers as they are destroyed, so listeners are destroyed
// only once the map is consistent again.
bool Timers::cancel(TimerHandle handle) {
    auto it = timers_.find(handle.id);
    if (it == timers_.end()) return false;
    disarm(it->first, it->second);
    Listener doomed = std::move(it->second.listener);
    timers_.erase(it);
    giveBackIfSparse(timers_);
    return true;
}

void Timers::cancelAll() {
    auto doomed = std::move(timers_);
    timers_.clear();
    queue_.clear();
}

double Timers::pause(TimerHandle handle) {
    auto it = timers_.find(handle.id);
    if (it == timers_.end()) return -1;
    Record& r = it->second;
    if (!r.paused) {
        r.paused = true;
        r.remaining = std::max(0.0, r.due - clock_.nowMs());
        disarm(it->first, r);
    }
    return r.remaining;
}

double Timers::resume(TimerHandle handle) {
    auto it = timers_.find(handle.id);
    if (it == timers_.end() || !it->second.paused) return -1;
    Record& r = it->second;
    r.paused = false;
    r.due = clock_.nowMs() + r.remaining;
    arm(handle.id, r);
    return r.remaining;
}

bool Timers::isActive(TimerHandle handle) const {
    return timers_.count(handle.id) > 0;
}

void Timers::process() {
    const double now = clock_.nowMs();
    // Collect what is due first, so timers armed by listeners wait for the next frame. A collected
    // entry is out of the queue; its record keeps the entry's order until it fires, and a listener
    // that cancels, pauses or re-arms it before then changes that.
    std::vector<Due> due;
    while (!queue_.empty() && queue_.begin()->due < now + Clock::kTickMs) {
        due.push_back(*queue_.begin());
        queue_.erase(queue_.begin());
    }
    for (const Due& d : due) {
        auto it = timers_.find(d.id);
        if (it == timers_.end() || it->second.order != d.order) continue;
        Record& r = it->second;
        r.order = 0;
        ++r.count;
        TimerEvent event{TimerHandle{d.id}, now, r.count};
        bool last = r.iterations != 0 && r.count >= r.iterations;
        Listener listener = last ? std::move(r.listener) : r.listener;
        if (last) {
            timers_.erase(it);
            giveBackIfSparse(timers_);
        } else {
            // Next due from the planned time, not from the frame, so intervals do not drift; a timer
            // that has fallen behind fires on the next frame rather than catching up in a burst.
            r.due = std::max(r.due + r.delay, now);
            arm(d.id, r);
        }
        if (listener) listener(event);
    }
}

}  // namespace platform
