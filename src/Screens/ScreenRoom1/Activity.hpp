#pragma once

// What the game room asks of each of its activities: a display group made with the shared pet
// that the room inserts into its pet group, and five operations. init prepares it and loads its
// sounds; start begins play and posts "didStart"; finish ends play, stops its timers and tweens and
// posts "didFinish"; restart is finish, start and "didRestart"; destroy is finish and then the
// sounds stopped and unloaded. After destroy nothing of the activity runs any more: the room may
// drop it at once. The rope and the trampoline move the pet into their own group while they run;
// the room puts it back.

#include <memory>
#include <string>

#include "Character/Character.hpp"
#include "Game/Context.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "vxlibrary/TimerControls.hpp"

namespace Screens::ScreenRoom1 {

class Activity : public platform::display::Group,
                 public vxlibrary::TimerControls,
                 public ::Game::WithContext {
  public:
    virtual void init() = 0;
    virtual void start() = 0;
    virtual void finish() = 0;
    virtual void restart() = 0;
    virtual void destroy() = 0;

    const Character::CharacterRef& character() const { return character_; }

  protected:
    Activity(::Game::ContextRef context, Character::CharacterRef character)
        : WithContext(std::move(context)), character_(std::move(character)) {}
    // Gives the pet an input, when there is a pet.
    void input(const char* name, const platform::Value& params = {});
    platform::Value selfValue() { return platform::Value(shared_from_this()); }
    // The full-screen transparent rectangle that takes the touches (hit-testable, not drawn).
    platform::display::DisplayObjectRef newTouchArea() const;
    // A screen metric published at start-up (centerX, screenWidth ...).
    double screen(const char* name, double fallback) const;

    Character::CharacterRef character_;
};

using ActivityRef = std::shared_ptr<Activity>;

}  // namespace Screens::ScreenRoom1
