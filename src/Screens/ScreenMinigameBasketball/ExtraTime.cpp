/*
 * Runs a collectable that pays once and then removes itself. Start registers for the finish
 * notification, subscribes to contacts and activates the body. A pet's first contact pays the
 * seconds, shows the label and sets a timer whose only job is to call stop. Stop and the end of
 * play share onFinish, which ends the finish registration and the contacts, so a clock can no
 * longer pay after either.
 */
#include "Screens/ScreenMinigameBasketball/ExtraTime.hpp"

#include "Screens/ScreenMinigameBasketball/Character.hpp"
#include "Screens/ScreenMinigameBasketball/GameConstants.hpp"
#include "Screens/ScreenMinigameBasketball/GameSheet.hpp"
#include "Screens/ScreenMinigameBasketball/Label.hpp"
#include "Utils/DisplayObjectTarget.hpp"
#include "vxlibrary/VXNotification.hpp"

namespace Screens::ScreenMinigameBasketball {

using platform::Value;
using platform::Values;
namespace C = GameConstants;
namespace physics = platform::physics;

std::shared_ptr<ExtraTime> ExtraTime::create(::Game::ContextRef context,
                                             std::function<void(double)> gameIncreaseTime) {
    auto clock = std::make_shared<ExtraTime>(std::move(context));
    clock->setName("extraTime");
    clock->gameIncreaseTime_ = std::move(gameIncreaseTime);
    if (auto image = gameImage("clocktime")) {
        image->setScale(0.666666666666, 0.666666666666);
        clock->insert(image);
    }
    physics::FixtureDef fixture;
    fixture.radius = 14;
    fixture.density = 1e-15;
    fixture.bounce = 0;
    fixture.friction = 0;
    fixture.isSensor = true;
    fixture.categoryBits = C::kMaskCollectable;
    fixture.maskBits = C::kMaskCharacter;
    clock->body_ = Utils::addBody(clock, physics::BodyDef{physics::BodyType::Dynamic, {fixture}});
    clock->body_->setFixedRotation(true);
    // No gravity: the clock keeps the straight course the game gives it.
    clock->body_->setGravityScale(0);
    clock->body_->setActive(false);
    clock->setGameObjectFeatures({}, C::gameObjectNotifications());
    return clock;
}

void ExtraTime::gameObject_callback(Step step, const Values& arguments) {
    GameObject::gameObject_callback(step, arguments);
    auto keep = std::static_pointer_cast<ExtraTime>(shared_from_this());
    if (step == Step::Start) {
        hearsFinish_ = true;
        context().notifications()->registerHandler(
            C::kFinishNotification, Value(keep), platform::makeFunction([](const Values& a) {
                // The clock registered as the owner comes back as the first argument, so the
                // function itself captures nothing.
                if (auto c = a.empty() ? nullptr : a[0].asObjectOf<ExtraTime>()) c->onFinish();
            }));
        std::weak_ptr<ExtraTime> weak = keep;
        collisions_ = body_->addCollisionListener([weak](const physics::CollisionEvent& e) {
            if (auto c = weak.lock()) c->onCollision(e);
        });
        body_->setActive(true);
    } else if (step == Step::Stop) {
        // Deregisters before the clock goes, for a clock that is stopped while play is still
        // running.
        onFinish();
        body_->setActive(false);
        body_->removeSelf();
        removeSelf();
    }
}

void ExtraTime::onFinish() {
    // Runs twice for a clock that hears the finish and is stopped later; the flag makes the second
    // pass skip the deregistration.
    if (hearsFinish_) {
        context().notifications()->deregister(C::kFinishNotification, Value(shared_from_this()));
        hearsFinish_ = false;
    }
    collisions_.reset();
}

void ExtraTime::onCollision(const physics::CollisionEvent& event) {
    if (event.phase != physics::CollisionPhase::Began || taken_ || !event.other) return;
    if (!std::dynamic_pointer_cast<Character>(Utils::objectOf(*event.other))) return;
    // Set before paying, so a second pet touching in the same step gains nothing.
    taken_ = true;
    collisions_.reset();
    if (gameIncreaseTime_) gameIncreaseTime_(kSeconds);
    if (auto layer = parent()) {
        auto label = Label::newTimeLabel(kSeconds);
        label->setPosition(x(), y());
        layer->insert(label);
        label->gameObject_start();
    }
    std::weak_ptr<ExtraTime> weak = std::static_pointer_cast<ExtraTime>(shared_from_this());
    // Stopping here would remove the body inside its own contact callback; the timer puts it off.
    startTimer(Value("kTakenTimer"), 0, [weak](const vxlibrary::TimerEvent&) {
        if (auto c = weak.lock()) c->gameObject_stop();
    });
}

}  // namespace Screens::ScreenMinigameBasketball
