#pragma once

// The device-clock check of every start and resume: a clock set back before a need's period
// restarts that period (no span below zero); set back by more than a day it is also warned about,
// counted in the settings and reported.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Game/Context.hpp"

namespace Care {

class AttributesManager;

inline constexpr const char* kTimeChangedCountKey = "timeChangedCount";

class ClockCheck {
  public:
    // A clock set back by more than this is warned about (s).
    static constexpr double kClockBackLimit = 86400;

    // warn shows the warning (the composition root's pop-up); it may be empty.
    ClockCheck(Game::ContextRef context, std::function<void()> warn)
        : context_(std::move(context)), warn_(std::move(warn)) {}

    // True when the clock lay more than kClockBackLimit before a period.
    bool check(const std::map<std::string, std::shared_ptr<AttributesManager>>& needs);

  private:
    Game::ContextRef context_;
    std::function<void()> warn_;
};

}  // namespace Care
