/*
 * Derives the frame time from two counters, whole frames and extra ticks, each time it is asked
 * for. Wall time is a start value plus an offset plus the run time, so jumpWall and setWall change
 * only the offset. A Virtual clock runs on frame time alone; a Real one reads machineMs_ for its
 * wall time and to decide how many frames to skip.
 */
#include "platform/Clock.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {

namespace {

// Far beyond any run (about 30 years), and well inside what a tick count and a double hold exactly.
constexpr double kMaxAdvanceMs = 1e12;

}  // namespace

Clock::Clock(Mode mode, double wallStartSeconds, double framesPerSecond, std::function<double()> machineMs)
    : mode_(mode),
      fps_(std::isfinite(framesPerSecond) && framesPerSecond > 0 ? framesPerSecond : 60),
      wallStart_(wallStartSeconds < 0 ? machineWallSeconds() : wallStartSeconds),
      machineMs_(std::move(machineMs)) {
    if (!machineMs_) {
        const auto start = std::chrono::steady_clock::now();
        machineMs_ = [start] {
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        };
    }
}

double Clock::machineWallSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// At 60 frames a second, frame 1 is 1024000 / 60 = 17066.67, which rounds to 17067 ticks.
std::int64_t Clock::ticks() const {
    // Rounded once from the count, never summed: no error builds up.
    return extraTicks_ + std::llround(static_cast<double>(frames_) * (1000 * kTicksPerMs) / fps_);
}

double Clock::runMs() const {
    return mode_ == Mode::Virtual ? nowMs() : machineMs_();
}

double Clock::wallSeconds() const {
    return wallStart_ + wallOffset_ + runMs() / 1000.0;
}

void Clock::stepFrame() {
    ++frames_;
    if (mode_ != Mode::Real) return;
    const double machine = machineMs_();
    // At 60 frames a second, with the clock at 500 ms and the machine at 1000 ms, frames_ becomes
    // 60.
    if (machine - nowMs() > kCatchUpMs) {
        // The last whole frame at or before the machine's time.
        const auto behind = static_cast<std::uint64_t>(
            std::floor((machine - static_cast<double>(extraTicks_) / kTicksPerMs) * fps_ / 1000));
        frames_ = std::max(frames_, behind);
    }
}

void Clock::advanceMs(double ms) {
    if (mode_ != Mode::Virtual) throw std::logic_error("Clock::advanceMs on a real clock");
    if (ms > 0) extraTicks_ += std::llround(std::min(ms, kMaxAdvanceMs) * kTicksPerMs);
}

void Clock::jumpWall(double seconds) {
    if (std::isnan(seconds)) return;
    const double now = wallSeconds();
    // The upper bound is never below now, so a clock already past the limit is not pulled back by
    // a forward jump.
    wallOffset_ += std::clamp(now + seconds, 0.0, std::max(now, kMaxWallSeconds)) - now;
}

void Clock::setWall(double unixSeconds) {
    wallOffset_ = unixSeconds - wallStart_ - runMs() / 1000.0;
}

}  // namespace platform
