#pragma once

// The engine's clocks: milliseconds since start (frame and animation time) and wall-clock seconds
// (needs, prizes, reminders). Nothing else in the program reads the system clock.
//
// The millisecond clock is a frame clock: it stands at the current frame's time, derived from the
// frame count rather than summed frame by frame, and kept in whole ticks of 1/1024 ms. Frame times
// therefore do not drift (frame 120 at 60 a second is 2000 ms exactly), and sums and differences of
// clock times and delays of whole (or binary-fraction) milliseconds are exact, so a timer or tween
// due at a frame's time is due in that frame. Virtual clocks (headless runs and tests) move only by
// frames and when told; real ones (the window) move by frames too, paced by the frame loop, and skip
// whole frames when the machine's time has run far ahead (a stall, a minimised window). The wall
// clock of a real clock follows the machine.

#include <chrono>
#include <cstdint>
#include <functional>

namespace platform {

class Clock {
  public:
    enum class Mode { Virtual, Real };

    static constexpr double kTicksPerMs = 1024;
    static constexpr double kTickMs = 1 / kTicksPerMs;
    // A real clock this far behind the machine's skips frames to catch up.
    static constexpr double kCatchUpMs = 100;

    // wallStartSeconds: the wall clock at start, in Unix seconds; a negative value takes the machine's.
    // framesPerSecond: anything but a positive finite number gives 60. machineMs: a real clock's
    // source of the machine's milliseconds (a steady clock from construction by default).
    Clock(Mode mode, double wallStartSeconds, double framesPerSecond = 60,
          std::function<double()> machineMs = {});

    Mode mode() const { return mode_; }
    bool isVirtual() const { return mode_ == Mode::Virtual; }
    double framesPerSecond() const { return fps_; }
    double frameMs() const { return 1000 / fps_; }

    // Milliseconds since the engine started: the current frame's time.
    double nowMs() const { return static_cast<double>(ticks()) / kTicksPerMs; }
    // Unix time in seconds, with a fraction.
    double wallSeconds() const;
    // The frames the clock has moved on by (a real clock counts those it skipped).
    std::uint64_t frames() const { return frames_; }

    // One frame on; a real clock that is far behind the machine skips frames first.
    void stepFrame();
    // Virtual clocks only: both clocks move on by ms, rounded to the tick; nothing for ms <= 0.
    void advanceMs(double ms);
    // The latest wall time the game handles (the last second of the year 9999).
    static constexpr double kMaxWallSeconds = 253402300799.0;

    // The wall clock jumps by seconds (as when the game was closed or the device clock was set);
    // the millisecond clock does not move. A jump stops at 0 and at kMaxWallSeconds.
    void jumpWall(double seconds);
    void setWall(double unixSeconds);

    static double machineWallSeconds();

  private:
    std::int64_t ticks() const;
    // Milliseconds the wall clock has run since start: the machine's for a real clock.
    double runMs() const;

    Mode mode_;
    double fps_ = 60;
    std::uint64_t frames_ = 0;
    std::int64_t extraTicks_ = 0;  // what advanceMs added between frames
    double wallStart_ = 0;
    double wallOffset_ = 0;
    std::function<double()> machineMs_;
};

}  // namespace platform
