#pragma once

// Matching's animated character (loaded by no screen): a sprite of Sprites.SpriteCharacter driven
// by a five-state machine, with recurring blinks and temporary states that return to the state last
// asked for. An id without an entry in the per-character table takes no offset, specials or sounds.

#include <memory>
#include <optional>
#include <string>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Sprite.hpp"
#include "vxlibrary/TimerControls.hpp"
#include "vxlibrary/VXStateMachine.hpp"

namespace Screens::ScreenMinigameMatch3 {

inline constexpr const char* kCharacterStateIdle = "kCharacterStateIdle";
inline constexpr const char* kCharacterStateHappy = "kCharacterStateHappy";
inline constexpr const char* kCharacterStateCast = "kCharacterStateCast";
inline constexpr const char* kCharacterStateDistress = "kCharacterStateDistress";
inline constexpr const char* kCharacterStateBlink = "kCharacterStateBlink";
inline constexpr const char* kCharacterInputIdle = "kCharacterInputIdle";
inline constexpr const char* kCharacterInputHappy = "kCharacterInputHappy";
inline constexpr const char* kCharacterInputCast = "kCharacterInputCast";
inline constexpr const char* kCharacterInputDistress = "kCharacterInputDistress";
inline constexpr const char* kCharacterInputBlink = "kCharacterInputBlink";
inline constexpr const char* kGameCharacter1 = "kGameCharacter1";
inline constexpr const char* kGameCharacter6 = "kGameCharacter6";

class Character : public platform::display::Group,
                  public vxlibrary::TimerControls,
                  public vxlibrary::StateMachine {
    struct Private {
        explicit Private() = default;
    };

  public:
    struct Offset {
        double x = 0, y = 0;
    };

    static std::shared_ptr<Character> create(const std::string& id = kGameCharacter1);
    explicit Character(Private) {}
    std::string typeName() const override { return "Match3Character"; }

    void playCharacterSequence(const std::string& name);
    // While a temporary state is in force, only records the state to return to.
    void setState(const std::string& state);
    void oldSetState(const std::string& state);
    // Nothing while a temporary state is in force unless force is set.
    void setTemporaryState(const std::string& state, double duration, bool force = false);
    void restoreState();
    void startBlink();
    void stopBlink();
    void pause();
    void resume();
    void stop();

    const std::shared_ptr<platform::display::Sprite>& sprite() const { return sprite_; }
    const Offset& offset() const { return offset_; }
    const platform::Value& specials() const { return specials_; }
    const platform::Value& sounds() const { return sounds_; }
    const std::optional<std::string>& savedState() const { return savedState_; }
    bool listensToSprite() const { return static_cast<bool>(spriteEventListener_); }

  private:
    friend struct CharacterStates;
    std::shared_ptr<platform::display::Sprite> sprite_;
    platform::Subscription spriteEvents_;
    std::function<void(const platform::TableRef&)> spriteEventListener_;
    Offset offset_;
    platform::Value specials_, sounds_;
    std::optional<std::string> savedState_;
};

}  // namespace Screens::ScreenMinigameMatch3
