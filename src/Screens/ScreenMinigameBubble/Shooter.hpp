#pragma once

// Bubble Pop's shooter: no cannon, only the dotted aiming line (20 dots in the colour of the bubble
// about to go, shrinking and fading with distance, reflected at the sides the way the bubble will be)
// and the short reload timer after a shot. The cannon is an empty group whose rotation records the
// aim in degrees (0 straight up, positive to the right).

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/Group.hpp"
#include "vxlibrary/TimerControls.hpp"

namespace Screens::ScreenMinigameBubble {

inline constexpr const char* kAnimationIdle = "kAnimationIdle";
inline constexpr const char* kAnimationFever = "kAnimationFever";
inline constexpr const char* kAnimationVictory = "kAnimationVictory";
inline constexpr const char* kAnimationSad = "kAnimationSad";
inline constexpr const char* kAnimationHappy = "kAnimationHappy";
inline constexpr const char* kAnimationReload = "kAnimationReload";
inline constexpr const char* kReloadTimer = "dragon";
inline constexpr double kReloadTime = 200;

class Shooter : public platform::display::Group, public vxlibrary::TimerControls {
  public:
    static std::shared_ptr<Shooter> create();
    std::string typeName() const override { return "BubbleShooter"; }

    // Turns the cannon and redraws the trace at that angle.
    void rotateShooter(double angle, const std::optional<std::vector<double>>& colour);
    // colour: red, green, blue (0 to 255) and optionally alpha; without it the dots keep the default fill.
    void newTrace(double angle, const std::optional<std::vector<double>>& colour);
    // The timer "dragon", 200 ms, once, then onDone; a new reload cancels the one running.
    void animationReload(std::function<void()> onDone);
    void animationIdle() {}
    void animationFever() {}
    void play() { resumeAllTimers(); }
    void pause() { pauseAllTimers(); }

    const platform::display::GroupRef& cannon() const { return cannon_; }
    const platform::display::GroupRef& traceGroup() const { return traceGroup_; }
    int traceLenght = 20;

  private:
    platform::display::GroupRef cannon_;
    platform::display::GroupRef traceGroup_;
};

}  // namespace Screens::ScreenMinigameBubble
