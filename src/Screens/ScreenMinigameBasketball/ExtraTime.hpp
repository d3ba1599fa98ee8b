#pragma once

// The flying clock: "clocktime" at two thirds in a sensor circle that only pets meet. The pet that
// touches it (ghost or solid) gains 5 seconds, a "+5" label floats up where it was, and the clock
// stops and leaves its group on the next frame. From the end of play it flies on but can no longer
// be taken. A game object on the minigame's pause, resume and teardown names; the game places,
// starts and moves it.

#include <functional>
#include <memory>

#include "Game/Context.hpp"
#include "platform/Subscription.hpp"
#include "platform/display/Group.hpp"
#include "platform/physics/Body.hpp"
#include "vxlibrary/VXGameObject.hpp"

namespace Screens::ScreenMinigameBasketball {

class ExtraTime : public platform::display::Group, public vxlibrary::GameObject, public ::Game::WithContext {
  public:
    explicit ExtraTime(::Game::ContextRef context) : WithContext(std::move(context)) {}
    static constexpr double kSeconds = 5;
    static constexpr const char* kRemoveTimer = "kExtraTimeRemoveTimer";
    // The body is made inactive; gameIncreaseTime(seconds) adds to the round's time.
    static std::shared_ptr<ExtraTime> create(::Game::ContextRef context,
                                             std::function<void(double)> gameIncreaseTime);

    const char* bodyId() const { return "kBodyExtraTime"; }
    const std::shared_ptr<platform::physics::Body>& body() const { return body_; }
    bool taken() const { return taken_; }
    // From the start until it is taken, the end of play or its stop.
    bool takeable() const { return collisions_.active(); }

  protected:
    void gameObject_callback(Step step, const platform::Values& arguments) override;

  private:
    void onFinish();
    void onCollision(const platform::physics::CollisionEvent& event);

    std::function<void(double)> gameIncreaseTime_;
    std::shared_ptr<platform::physics::Body> body_;
    platform::Subscription collisions_;
    bool hearsFinish_ = false;
    bool taken_ = false;
};

}  // namespace Screens::ScreenMinigameBasketball
