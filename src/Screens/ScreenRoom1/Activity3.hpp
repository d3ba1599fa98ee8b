#pragma once

// The trampoline ("zuu-bounce"): the pet stands on the bouncing bed. A press makes it crouch and
// the release makes it bounce; a release timed to the landing (from 150 ms before the expected
// landing to 150 ms after it, and always the first of an attempt) makes the next bounce 45 units
// higher, up to 300, and earns a "didAction" when that bounce starts. A landing let pass makes the
// pet bounce by itself 150 ms later at half the height; a bounce lower than 60 units ends the
// attempt at its landing: the pet fails and the activity restarts 1000 ms later.
//
// Heights are the pet's vertical jump offsets in content units, negative upwards (-60 is a
// bounce 60 units high).

#include <memory>
#include <optional>

#include "Screens/ScreenRoom1/Activity.hpp"
#include "Screens/ScreenRoom1/BouncingBed.hpp"
#include "platform/Subscription.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"
#include "vxlibrary/VXStateMachine.hpp"

namespace Screens::ScreenRoom1 {

class Activity3 : public Activity,
                  public vxlibrary::ImprovedTransitionControls,
                  public vxlibrary::StateMachine {
    struct Private {
        explicit Private() = default;
    };

  public:
    static constexpr double jumpHeight = -60;
    static constexpr double jumpHeightProgression = -45;
    static constexpr double minJumpHeight = -300;
    static constexpr double maxJumpHeight = -60;
    static constexpr double jumpTimeWindowBefore = 150;
    static constexpr double jumpTimeWindow = 150;
    static constexpr double kRestartDelay = 1000;
    static constexpr const char* kStateGameStart = "kStateGameStart";
    static constexpr const char* kStateGameOver = "kStateGameOver";
    static constexpr const char* kJumpTimer = "jumpTimer";

    enum class Timing { Early, Good, Late };

    Activity3(Private, ::Game::ContextRef context, Character::CharacterRef character);
    // The group holds the pet (moved into it) and the touch area above it; the bed goes into the
    // pet's Auxiliar element.
    static std::shared_ptr<Activity3> create(::Game::ContextRef context, Character::CharacterRef character);
    std::string typeName() const override { return "Activity3"; }

    void init() override;
    void start() override;
    void finish() override;
    void restart() override;
    void destroy() override;

    double currentJumpHeight() const { return currentJumpHeight_; }
    double nextJumpHeight() const { return nextJumpHeight_; }
    double currentJumpDuration() const { return currentJumpDuration_; }
    const std::optional<double>& lastJumpTime() const { return lastJumpTime_; }
    bool preparedJump() const { return preparedJump_; }
    bool didHit() const { return didHit_; }
    const std::shared_ptr<BouncingBed>& bouncingBed() const { return bouncingBed_; }
    const platform::display::DisplayObjectRef& foreground() const { return foreground_; }
    // A release now, against the expected landing of the bounce under way.
    Timing releaseTiming() const;

    bool touch(const platform::TableRef& event);

  private:
    void prepare();
    void judgeRelease(bool forced);
    void bounce();
    void onLeaveBed();
    void onLanding();
    void onBedBounced();
    void addBed();
    void removeBed();
    double now() const;
    std::weak_ptr<Activity3> weakSelf();

    platform::display::DisplayObjectRef foreground_;
    std::shared_ptr<BouncingBed> bouncingBed_;
    platform::Subscription touches_;
    double currentJumpHeight_ = jumpHeight;
    double nextJumpHeight_ = jumpHeight;
    double currentJumpDuration_ = 0;
    std::optional<double> lastJumpTime_;
    bool preparedJump_ = false;
    bool didHit_ = false;
    bool touchFocus_ = false;
    int touchId_ = 0;
};

}  // namespace Screens::ScreenRoom1
