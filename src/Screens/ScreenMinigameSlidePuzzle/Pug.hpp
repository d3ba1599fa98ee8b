#pragma once

// A pug: the minigames' small pet tinted in one of the board's colours, in a group that carries its
// movement state machine. The board decides every move; the pug tells through its state whether it
// may be swiped now (not while sliding), faces right while sliding or bumped to the right, plays a
// slide sound when a slide starts and a bump sound when it ends, and pauses, resumes and stops with
// the game. Board tiles no level uses (holes, goals, teleporters, springs) have states of their own
// with no action.

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "Screens/MiniCharacter/MiniCharacter.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/GameConstants.hpp"
#include "platform/display/Group.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"
#include "vxlibrary/TimerControls.hpp"
#include "vxlibrary/VXStateMachine.hpp"

namespace Screens::ScreenMinigameSlidePuzzle {

class Pug : public platform::display::Group,
            public vxlibrary::TimerControls,
            public vxlibrary::ImprovedTransitionControls,
            public vxlibrary::StateMachine {
    struct Private {
        explicit Private() = default;
    };

  public:
    explicit Pug(Private) {}
    std::string typeName() const override { return "SlidePuzzlePug"; }

    // Idle (entered without parameters, so silently), its pet idling by itself.
    static std::shared_ptr<Pug> create(ColorRef color);

    // True at rest: idle, breathing or in a bump state.
    bool canMove() const;
    // The input with an optional callback, which the idle and bump states run on entering.
    void input(const char* input, std::function<void()> callback = {});
    void pause();
    void resume();
    // Ends every timer and tween (a slide step for good) and the pet's own life.
    void stop();

    const std::shared_ptr<MiniCharacter::MiniCharacter>& sprite() const { return sprite_; }
    const ColorRef& color() const { return color_; }
    bool jumping() const { return jumping_; }

    // The cell the pug is recorded on, set by the board when it places the pug and when each step
    // completes.
    int column = 0, row = 0;
    // The cell a step under way goes into: reserved as the step starts, so that no other pug steps
    // into it meanwhile.
    std::optional<std::pair<int, int>> target;
    double currentScale = 1;

  private:
    friend struct PugStates;
    void mirror();

    std::shared_ptr<MiniCharacter::MiniCharacter> sprite_;
    ColorRef color_;
    bool jumping_ = false;
};

using PugRef = std::shared_ptr<Pug>;

}  // namespace Screens::ScreenMinigameSlidePuzzle
