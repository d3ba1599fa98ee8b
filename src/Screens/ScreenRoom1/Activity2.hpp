#pragma once

// The rope ("zuu-rope"): a skipping rope swings around the pet, behind it on the way up and in
// front of it on the way down. A tap makes the pet jump (at most once per jump delay); the pet must
// be in the air when the rope reaches its feet. A clear pass earns a "didAction" and makes the
// rope, the jump and the jump delay shorter with the time played; a miss makes the pet fail and the
// activity restarts 1000 ms later. Times in milliseconds of the platform clock.

#include <memory>
#include <optional>

#include "Screens/ScreenRoom1/Activity.hpp"
#include "platform/Subscription.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"

namespace Screens::ScreenRoom1 {

class Activity2 : public Activity, public vxlibrary::ImprovedTransitionControls {
    struct Private {
        explicit Private() = default;
    };

  public:
    static constexpr double initialDelay = 1000;
    static constexpr double ropePeriod = 2000;
    static constexpr double minRopePeriod = 500;
    static constexpr double ropePeriodVariation = 0.1;
    static constexpr double ropeProgressionTime = -100;
    static constexpr double jumpProgressionTime = -100.0 / 6;
    static constexpr double jumpDuration = 500;
    static constexpr double minJumpDuration = 250;
    static constexpr double jumpDelay = 1.5 * jumpDuration;
    static constexpr double minJumpDelay = 1.5 * minJumpDuration;
    static constexpr double maxRopeScale = 1.15;
    static constexpr double minRopeScale = 0.85;
    static constexpr double restRopeScale = (maxRopeScale + minRopeScale) / 2;
    static constexpr double kRestartDelay = 1000;

    Activity2(Private, ::Game::ContextRef context, Character::CharacterRef character);
    // The group holds the pet (moved into it), the rope and the touch area above them.
    static std::shared_ptr<Activity2> create(::Game::ContextRef context, Character::CharacterRef character);
    std::string typeName() const override { return "Activity2"; }

    void init() override;
    void start() override;
    void finish() override;
    void restart() override;
    void destroy() override;

    double initialTime() const { return initialTime_; }
    double currentRopePeriod() const { return currentRopePeriod_; }
    double currentJumpDuration() const { return currentJumpDuration_; }
    double currentJumpDelay() const { return currentJumpDelay_; }
    const std::optional<double>& lastJumpTime() const { return lastJumpTime_; }
    // The swing under way: when it began and how long it lasts (the rope is at the feet at its end).
    double swingStartTime() const { return swingStart_; }
    double swingPeriod() const { return swingPeriod_; }
    const platform::display::DisplayObjectRef& rope() const { return rope_; }
    const platform::display::DisplayObjectRef& foreground() const { return foreground_; }

    // A touch on the foreground (every phase handled; "began" jumps when allowed).
    bool touch(const platform::TableRef& event);

  private:
    void jump();
    void swing();
    // Quarter k (0 to 3) of the swing; each ends on its share of the period, so frame rounding
    // does not add up over the swing.
    void quarter(int k);
    void judgePass();
    void updateTimes();
    void ropeBehindPet();
    void ropeInFrontOfPet();
    double now() const;

    platform::display::DisplayObjectRef rope_, foreground_;
    platform::Subscription touches_;
    double initialTime_ = 0;
    double currentRopePeriod_ = ropePeriod;
    double currentJumpDuration_ = jumpDuration;
    double currentJumpDelay_ = jumpDelay;
    std::optional<double> lastJumpTime_;
    double swingStart_ = 0;
    double swingPeriod_ = 0;
};

}  // namespace Screens::ScreenRoom1
