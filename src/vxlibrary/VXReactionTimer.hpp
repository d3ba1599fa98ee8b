#pragma once

// Measures how fast a player reacts to a signal: started, it waits timegoal ms until the goal, then
// measures from the planned goal (start + timegoal + time paused) to the stop; an early stop gives
// a negative time, and timeout ms after the goal it stops by itself. Each step is posted as a
// "reactionTimer" event (phase "start", "goal" or "stop"). An input given from a listener runs
// after the current transition. Destroying the timer cancels its timers.

#include <memory>
#include <optional>
#include <string>

#include "platform/Value.hpp"
#include "vxlibrary/TimerControls.hpp"
#include "vxlibrary/VXStateMachine.hpp"

namespace vxlibrary {

class VXReactionTimer : public platform::Object, public StateMachine, public TimerControls {
  public:
    static constexpr const char* kStateStoped = "kReactionTimerStateStoped";
    static constexpr const char* kStateStarted = "kReactionTimerStateStarted";
    static constexpr const char* kStateGoal = "kReactionTimerStateGoal";
    static constexpr const char* kStateStartedPaused = "kReactionTimerStateStartedPaused";
    static constexpr const char* kStateGoalPaused = "kReactionTimerStateGoalPaused";
    static constexpr const char* kInputStart = "kReactionTimerInputStart";
    static constexpr const char* kInputReachGoal = "kReactionTimerInputReachGoal";
    static constexpr const char* kInputPause = "kReactionTimerInputPause";
    static constexpr const char* kInputResumeStart = "kReactionTimerInputResumeStart";
    static constexpr const char* kInputStop = "kReactionTimerInputStop";
    static constexpr const char* kInputReset = "kReactionTimerInputReset";

    // Publishes the module record {new}.
    static void load();
    // params: timegoal (ms, default 0) and timeout (ms, default 5000).
    static std::shared_ptr<VXReactionTimer> create(platform::TableRef params = nullptr);

    std::string typeName() const override { return "VXReactionTimer"; }

    void start();
    void strikeGoal();
    void stop();
    void pause();
    void resume();
    void reset();

    double timegoal() const { return timegoal_; }
    double timeout() const { return timeout_; }
    double startTime() const { return startTime_; }
    double stopTime() const { return stopTime_; }
    double reactionTime() const { return reactionTime_; }
    double pausedTime() const { return pausedTime_; }
    std::optional<double> pauseStartTime() const { return pauseStartTime_; }

  private:
    VXReactionTimer() = default;
    static MachineDefinitionRef definition();
    static double now();
    // A timer listener that reaches this timer only while it lives.
    TimerCallback input(const char* which);
    void onStart();
    void onGoal();
    void onStop();
    void onPause();
    void onResume();
    void onReset();
    void post(const char* phase);

    double timegoal_ = 0;
    double timeout_ = 5000;
    double startTime_ = 0;
    double stopTime_ = 0;
    double reactionTime_ = 0;
    double pausedTime_ = 0;
    std::optional<double> pauseStartTime_;
};

}  // namespace vxlibrary
