#pragma once

// The engine's clocks: milliseconds since start (frame and animation time) and wall-clock seconds
// (needs, prizes, reminders). Virtual clocks move only when told (headless runs and tests);
// real ones follow the machine. Nothing else in the program reads the system clock.

#include <chrono>

namespace platform {

class Clock {
  public:
    enum class Mode { Virtual, Real };

    // wallStartSeconds: the wall clock at start, in Unix seconds; a negative value takes the machine's.
    Clock(Mode mode, double wallStartSeconds);

    Mode mode() const { return mode_; }
    bool isVirtual() const { return mode_ == Mode::Virtual; }

    // Milliseconds since the engine started.
    double nowMs() const;
    // Unix time in seconds, with a fraction.
    double wallSeconds() const;

    // Virtual clocks only: both clocks move on by ms.
    void advanceMs(double ms);
    // The latest wall time the game handles (the last second of the year 9999).
    static constexpr double kMaxWallSeconds = 253402300799.0;

    // The wall clock jumps by seconds (as when the game was closed or the device clock was set);
    // the millisecond clock does not move. A jump stops at 0 and at kMaxWallSeconds.
    void jumpWall(double seconds);
    void setWall(double unixSeconds);

    static double machineWallSeconds();

  private:
    Mode mode_;
    double virtualMs_ = 0;
    double wallStart_ = 0;
    double wallOffset_ = 0;
    std::chrono::steady_clock::time_point realStart_;
};

}  // namespace platform
