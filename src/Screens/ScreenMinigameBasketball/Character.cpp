/*
 * Makes the throwable pet and runs it through its two states. Start turns the body into a sensor,
 * the floor contact then brings it to rest, and turnSolid, called from outside, ends the ghost
 * state; leaving the floor strip after that schedules the pet's removal. isSensorSet_ tells
 * onCollision which of the two floor rules applies, so it must change together with the body's
 * sensor flag. Stop takes the body out of the world, so a stopped pet cannot be started again.
 */
#include "Screens/ScreenMinigameBasketball/Character.hpp"

#include "Character/Character.hpp"
#include "Screens/MinigamePetCopy.hpp"
#include "Screens/ScreenMinigameBasketball/GameConstants.hpp"
#include "Utils/DisplayObjectTarget.hpp"

namespace Screens::ScreenMinigameBasketball {

using platform::Value;
using platform::Values;
namespace C = GameConstants;
namespace physics = platform::physics;

namespace {

// The other body of a contact is the floor strip (a body whose object is named so).
bool isFloor(const physics::Body& body) {
    auto object = Utils::objectOf(body);
    return object && object->name() == C::kBodyFloor;
}

}  // namespace

std::shared_ptr<Character> Character::create(const ::Game::Context& context) {
    auto pet = std::make_shared<Character>();
    pet->setName("basketCharacter");
    pet->grabArea_ = platform::display::Rect::create(-50, -50, 100, 100);
    pet->grabArea_->setName("grabArea");
    pet->grabArea_->setVisible(false);
    // An invisible object would normally be skipped by touches; this keeps the square able to
    // receive them.
    pet->grabArea_->setHitTestable(true);
    pet->insert(pet->grabArea_);
    pet->sprite_ = newMinigamePetCopy(context, kSpriteScale);
    pet->insert(pet->sprite_);
    physics::FixtureDef fixture;
    fixture.radius = kRadius;
    fixture.friction = 5;
    fixture.categoryBits = C::kMaskCharacter;
    fixture.maskBits =
        C::kMaskBasketSensor | C::kMaskHoopCollision | C::kMaskWall | C::kMaskCollectable | C::kMaskCeil;
    pet->body_ = Utils::addBody(pet, physics::BodyDef{physics::BodyType::Dynamic, {fixture}});
    pet->body_->setActive(false);
    pet->setGameObjectFeatures({}, C::gameObjectNotifications());
    return pet;
}

void Character::turnSolid() {
    body_->setSensor(false);
    isSensorSet_ = false;
}

void Character::gameObject_callback(Step step, const Values& arguments) {
    GameObject::gameObject_callback(step, arguments);
    // Holds the pet until the step ends, even if stopping drops the last other reference.
    auto keep = std::static_pointer_cast<Character>(shared_from_this());
    switch (step) {
        case Step::Start: {
            std::weak_ptr<Character> weak = keep;
            collisions_ = body_->addCollisionListener([weak](const physics::CollisionEvent& e) {
                if (auto pet = weak.lock()) pet->onCollision(e);
            });
            body_->setSensor(true);
            isSensorSet_ = true;
            break;
        }
        case Step::Pause:
            sprite_->pauseAllTimers();
            sprite_->pauseAllTransitions();
            break;
        case Step::Resume:
            sprite_->resumeAllTimers();
            sprite_->resumeAllTransitions();
            break;
        case Step::Stop:
            collisions_.reset();
            sprite_->stop();
            isSensorSet_ = false;
            body_->setSensor(false);
            body_->setActive(false);
            // Nothing starts a pet again: its body leaves the world now, whoever still holds it.
            body_->removeSelf();
            break;
    }
}

void Character::onCollision(const physics::CollisionEvent& event) {
    if (!event.other || !isFloor(*event.other)) return;
    if (event.phase == physics::CollisionPhase::Began && isSensorSet_) {
        // The waiting pet settles on the strip.
        body_->setGravityScale(0);
        // With gravity off and no velocity the pet stays put until it is grabbed; a throw sets the
        // gravity scale back to 1.
        body_->setLinearVelocity(0, 0);
    } else if (event.phase == physics::CollisionPhase::Ended && !isSensorSet_ && !gone_) {
        // The flag lets only the first exit schedule a removal. The timer of 0 moves the removal
        // out of the contact callback, so the body is not taken from the world while it is
        // reporting.
        gone_ = true;
        std::weak_ptr<Character> weak = std::static_pointer_cast<Character>(shared_from_this());
        startTimer(Value(kRemoveTimer), 0, [weak](const vxlibrary::TimerEvent&) {
            auto pet = weak.lock();
            if (!pet) return;
            pet->gameObject_stop();
            pet->removeSelf();
        });
    }
}

}  // namespace Screens::ScreenMinigameBasketball
