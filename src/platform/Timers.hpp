#pragma once

// The platform's delayed calls: call a listener after a delay in milliseconds, a given number of
// times (0: without end). Driven by the frame loop: a timer fires at most once per frame, on the
// first frame at or after its due time, so a delay of 0 fires on the next frame. A due time within
// the clock's tick of a frame's time counts as that frame's (see Clock.hpp).
//
// The queue holds exactly the armed timers: cancelling or pausing one takes its entry out at once,
// so memory follows the live timers.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <unordered_map>

namespace platform {

class Clock;

struct TimerHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(TimerHandle, TimerHandle) = default;
};

struct TimerEvent {
    TimerHandle source;
    double time = 0;  // the frame's millisecond clock
    int count = 0;    // calls made so far, this one included
};

class Timers {
  public:
    using Listener = std::function<void(const TimerEvent&)>;

    explicit Timers(const Clock& clock);
    ~Timers();
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;

    TimerHandle schedule(double delayMs, Listener listener, int iterations = 1);
    // Returns false for a handle that is unknown, finished or already cancelled.
    bool cancel(TimerHandle handle);
    // Pausing keeps the time left; returns it (ms), or a negative number for an unknown handle.
    double pause(TimerHandle handle);
    // Returns the time left at resume, or a negative number when the timer was not paused.
    double resume(TimerHandle handle);
    bool isActive(TimerHandle handle) const;
    void cancelAll();

    // Fires every timer due at the clock's time, each once; called once per frame.
    void process();
    // The timers not finished or cancelled, paused ones included.
    std::size_t pending() const { return timers_.size(); }
    // The entries of the queue: the timers armed and not paused.
    std::size_t queued() const { return queue_.size(); }

  private:
    struct Due {
        double due;
        std::uint64_t order;  // of arming: equal due times fire in that order
        std::uint64_t id;
        bool operator<(const Due& o) const { return due != o.due ? due < o.due : order < o.order; }
    };
    struct Record {
        double delay = 0;
        double due = 0;
        int iterations = 1;
        int count = 0;
        bool paused = false;
        double remaining = 0;
        std::uint64_t order = 0;  // of its queue entry; 0 while it has none
        Listener listener;
    };
    void arm(std::uint64_t id, Record& r);
    void disarm(std::uint64_t id, Record& r);

    const Clock& clock_;
    std::unordered_map<std::uint64_t, Record> timers_;
    std::set<Due> queue_;
    std::uint64_t nextId_ = 1;
    std::uint64_t nextOrder_ = 1;
};

}  // namespace platform
