#pragma once

// A dropping: a small avatar of its own with a two-state machine (lying, collected), a random blink and
// a collect animation with a sound. The pet places, counts, saves and collects them.
//
// Every live dropping listens for kPoopStopNotification, which a pet posts with itself as payload when
// it stops; a dropping stops only for the pet that made it, so a short-lived copy of the pet (the
// laboratory's, a minigame's) never freezes the live pet's droppings.

#include <functional>
#include <memory>
#include <string>

#include "Avatar/AvatarFactory.hpp"
#include "Game/Context.hpp"
#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "vxlibrary/TimerControls.hpp"
#include "vxlibrary/VXStateMachine.hpp"

namespace Character {

class Poop;

namespace PoopConstants {
inline constexpr const char* kPoopStateIdle = "kPoopStateIdle";
inline constexpr const char* kPoopStateCollected = "kPoopStateCollected";
inline constexpr const char* kInputCollect = "kInputCollect";
// The notification name, held as kStopNotification in the module's constants.
inline constexpr const char* kStopNotification = "kPoopStopNotification";
}  // namespace PoopConstants

class PoopStateMachine : public vxlibrary::StateMachine {
  public:
    std::weak_ptr<Poop> poop;
};

class Poop : public Avatar::AvatarLevel, public vxlibrary::TimerControls {
    struct Private {
        explicit Private() = default;
    };

  public:
    explicit Poop(Private) {}
    ~Poop() override;

    // params: {configuration = a dropping description, type, color (optional)}; the table becomes data.
    // owner: the pet whose stop notification stops this dropping. Raises for a missing configuration.
    static std::shared_ptr<Poop> create(Game::ContextRef context, const platform::TableRef& params,
                                        const platform::Value& owner);

    std::string typeName() const override { return "group"; }

    const platform::TableRef& data() const { return data_; }
    const platform::TableRef& paths() const { return paths_; }
    std::string type() const;
    PoopStateMachine& machine() { return *machine_; }
    platform::display::DisplayObjectRef elementAt(const char* pathName);

    void startBlinkLoop();
    void stopBlinkLoop();
    // Stops its timers, pauses its sprites and leaves the stop notification.
    void stop();
    // Sends kInputCollect; onComplete runs when the collect animation has ended.
    void collect(std::function<void()> onComplete);

    // Kept by the pet: the touch handler it gave this dropping, and whether a touch holds it.
    platform::Subscription touchListener;
    bool focused = false;

  private:
    friend struct PoopStates;
    void enterIdle();
    void enterCollected(const platform::Value& params);
    void scheduleBlink();

    platform::TableRef data_, paths_;
    std::weak_ptr<platform::Object> owner_;  // only compared, never kept alive
    std::unique_ptr<PoopStateMachine> machine_;
    platform::Subscription bodyEvents_;
    platform::FunctionRef stopHandler_;
    Game::ContextRef context_;
    bool registered_ = false;
};

using PoopRef = std::shared_ptr<Poop>;

}  // namespace Character
