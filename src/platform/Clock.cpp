#include "platform/Clock.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {

Clock::Clock(Mode mode, double wallStartSeconds)
    : mode_(mode),
      wallStart_(wallStartSeconds < 0 ? machineWallSeconds() : wallStartSeconds),
      realStart_(std::chrono::steady_clock::now()) {}

double Clock::machineWallSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double Clock::nowMs() const {
    if (mode_ == Mode::Virtual) return virtualMs_;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - realStart_).count();
}

double Clock::wallSeconds() const {
    return wallStart_ + wallOffset_ + nowMs() / 1000.0;
}

void Clock::advanceMs(double ms) {
    if (mode_ != Mode::Virtual) throw std::logic_error("Clock::advanceMs on a real clock");
    if (ms > 0) virtualMs_ += ms;
}

void Clock::jumpWall(double seconds) {
    if (std::isnan(seconds)) return;
    const double now = wallSeconds();
    wallOffset_ += std::clamp(now + seconds, 0.0, std::max(now, kMaxWallSeconds)) - now;
}

void Clock::setWall(double unixSeconds) {
    wallOffset_ = unixSeconds - wallStart_ - nowMs() / 1000.0;
}

}  // namespace platform
