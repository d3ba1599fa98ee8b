#pragma once

// The trampoline's bed: the still frame "toy3_0" and, above it, the mat, a sprite of the sheet
// "BouncingBed-sheet". Three states, each entered by the input of its own name: rest (the mat
// still), prepare (the mat sinks and stays down) and bounce (the mat springs back up and settles;
// when that sequence ends the input's `callback` runs and the bed rests again). Inputs a state
// does not list are ignored: the bed bounces only from prepare. Starting its game-object frame
// enters rest afresh.

#include <memory>

#include "Game/Context.hpp"
#include "platform/Subscription.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Sprite.hpp"
#include "vxlibrary/VXGameObject.hpp"
#include "vxlibrary/VXStateMachine.hpp"

namespace Screens::ScreenRoom1 {

class BouncingBed : public platform::display::Group,
                    public vxlibrary::GameObject,
                    public vxlibrary::StateMachine {
  public:
    static constexpr const char* kStateRest = "kStateRest";
    static constexpr const char* kStatePrepare = "kStatePrepare";
    static constexpr const char* kStateBounce = "kStateBounce";
    static constexpr const char* kRestSequence = "kRestSequence";
    static constexpr const char* kPrepareSequence = "kPrepareSequence";
    static constexpr const char* kBounceSequence = "kBounceSequence";

    BouncingBed();
    static std::shared_ptr<BouncingBed> create(const ::Game::Context& context);
    std::string typeName() const override { return "BouncingBed"; }

    const std::shared_ptr<platform::display::Sprite>& sprite() const { return sprite_; }
    // The module's names: kStateRest, kStatePrepare, kStateBounce and the three sequences.
    static platform::TableRef constants();

  private:
    void playSequence(const char* name);
    void endBounce(const platform::Value& params);

    std::shared_ptr<platform::display::Sprite> sprite_;
    platform::Subscription spriteEvents_;
};

}  // namespace Screens::ScreenRoom1
