/*
 * Builds one row's target from two linked bodies and turns contacts into points. The group's body
 * carries the dunk sensors and the hoop sprite's body carries the rims; both stay inactive until
 * Start, which subscribes the contact listeners first. onCollision remembers pets that met the
 * upper sensor and calls dunk when the same pet meets the lower one, while onHoopCollision handles
 * rim hits and gives way to a running dunk sequence. Contacts name fixtures by their 1-based place
 * in the body, so the order of the fixture lists is part of the logic.
 */
#include "Screens/ScreenMinigameBasketball/Backboard.hpp"

#include <algorithm>
#include <cmath>

#include "Screens/MinigameFrame.hpp"
#include "Screens/ScreenMinigameBasketball/Character.hpp"
#include "Screens/ScreenMinigameBasketball/GameConstants.hpp"
#include "Screens/ScreenMinigameBasketball/GameSheet.hpp"
#include "Screens/ScreenMinigameBasketball/Label.hpp"
#include "Utils/DisplayObjectTarget.hpp"
#include "platform/Runtime.hpp"
#include "platform/physics/World.hpp"

namespace Screens::ScreenMinigameBasketball {

using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::SpriteSequence;
namespace C = GameConstants;
namespace physics = platform::physics;

namespace {

physics::FixtureDef box(double x1, double y1, double x2, double y2) {
    physics::FixtureDef f;
    f.shape = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    return f;
}

physics::FixtureDef rim(std::vector<physics::Vec> triangle) {
    physics::FixtureDef f;
    f.shape = std::move(triangle);
    // The huge density makes the hoop so heavy that a pet's hit barely changes the velocity the
    // game gave it.
    f.density = 1e15;
    f.bounce = 0.7;
    f.friction = 8;
    f.categoryBits = C::kMaskHoopCollision;
    f.maskBits = C::kMaskCharacter;
    return f;
}

// A solid pet of the play, or nothing.
std::shared_ptr<Character> solidPet(const physics::CollisionEvent& event) {
    // Only the beginning of a contact counts, and a pet that is still a ghost passes without
    // effect.
    if (event.phase != physics::CollisionPhase::Began || !event.other) return nullptr;
    auto pet = std::dynamic_pointer_cast<Character>(Utils::objectOf(*event.other));
    return pet && !pet->isSensorSet() ? pet : nullptr;
}

}  // namespace

std::shared_ptr<Backboard> Backboard::create(IncreaseScore gameIncreaseScore) {
    auto b = std::make_shared<Backboard>();
    b->setName("backboard");
    b->gameIncreaseScore_ = std::move(gameIncreaseScore);
    if (auto image = gameImage("basket_aim")) b->insert(image);

    b->hoop_ = platform::display::Sprite::create(
        gameSheet(),
        {SpriteSequence{kSequenceIdle, {}, {"basket1"}, 500, 1, {}},
         SpriteSequence{kSequenceDunk, {}, {"basket2", "basket3", "basket2", "basket1"}, 400, 1, {}},
         SpriteSequence{
             kSequenceBounce, {}, {"basket4", "basket5", "basket4", "basket5", "basket1"}, 700, 1, {}}});
    b->hoop_->setName("hoop");

    auto sensor = [](double y1, double y2) {
        // Both sensors are 20 wide and centred on the backboard; the upper spans y 4 to 8 and the
        // lower y 34 to 38, since y grows downwards.
        auto f = box(-10, y1, 10, y2);
        f.isSensor = true;
        f.density = 1e-15;
        f.friction = 0;
        f.bounce = 0;
        f.categoryBits = C::kMaskBasketSensor;
        f.maskBits = C::kMaskCharacter;
        return f;
    };
    // The upper sensor must stay first: onCollision reads selfElement 1 as the upper and 2 as the
    // lower.
    b->body_ =
        Utils::addBody(b, physics::BodyDef{physics::BodyType::Dynamic, {sensor(4, 8), sensor(34, 38)}});

    // Reaches 60 to each side of the hoop's centre, outside the rims at 41, so the walls meet it
    // first; its mask admits only the wall category.
    auto side = box(-60, -10, 60, 10);
    side.isSensor = true;
    side.density = 1e-15;
    side.categoryBits = C::kMaskBasketSensor;
    side.maskBits = C::kMaskWall;
    physics::FixtureDef dot;
    dot.radius = 1;
    dot.isSensor = true;
    dot.density = 1e-15;
    // With no category and no mask the dot meets nothing.
    dot.categoryBits = 0;
    dot.maskBits = 0;
    b->hoopBody_ =
        Utils::addBody(b->hoop_, physics::BodyDef{physics::BodyType::Dynamic,
                                                  {rim({{-41, 11}, {-41, 0}, {-30, 11}}),
                                                   rim({{41, 11}, {30, 11}, {41, 0}}), side, dot}});
    for (const auto& body : {b->body_, b->hoopBody_}) {
        body->setGravityScale(0);
        body->setFixedRotation(true);
        body->setActive(false);
    }
    auto& world = platform::Runtime::current().physics();
    // Each joint allows sliding only along its own axis; with one vertical and one horizontal axis
    // no sliding is left, so the backboard follows the hoop.
    b->pistons_.push_back(world.newPistonJoint(b->hoopBody_, b->body_, 0, 0, 0, 1));
    b->pistons_.push_back(world.newPistonJoint(b->hoopBody_, b->body_, 0, 0, 1, 0));
    b->setGameObjectFeatures({}, C::gameObjectNotifications());
    return b;
}

Backboard::~Backboard() = default;

// Call it once both objects are in their group: the bodies are placed in content coordinates,
// taken from where the objects then stand.
void Backboard::placeAt(double x, double y) {
    setPosition(x, y);
    hoop_->setPosition(x, y);
    for (const auto& object :
         {platform::display::DisplayObjectRef(selfGroup()), platform::display::DisplayObjectRef(hoop_)}) {
        if (auto body = Utils::bodyOf(*object)) {
            const auto at = object->localToContent({0, 0});
            body->setPosition(at.x, at.y);
        }
    }
}

void Backboard::gameObject_callback(Step step, const Values& arguments) {
    GameObject::gameObject_callback(step, arguments);
    if (step == Step::Start) {
        std::weak_ptr<Backboard> weak = std::static_pointer_cast<Backboard>(shared_from_this());
        collisions_ = body_->addCollisionListener([weak](const physics::CollisionEvent& e) {
            if (auto b = weak.lock()) b->onCollision(e);
        });
        hoopCollisions_ = hoopBody_->addCollisionListener([weak](const physics::CollisionEvent& e) {
            if (auto b = weak.lock()) b->onHoopCollision(e);
        });
        // When a sequence ends the hoop idles again, so a dunk stops holding back rim bounces.
        hoopSprite_ = hoop_->addEventListener("sprite", [weak](const TableRef& e) {
            auto b = weak.lock();
            if (b && (*e)["phase"] == Value("ended")) b->play(kSequenceIdle);
            return false;
        });
        body_->setActive(true);
        hoopBody_->setActive(true);
    } else if (step == Step::Stop) {
        collisions_.reset();
        hoopCollisions_.reset();
        hoopSprite_.reset();
        body_->setActive(false);
        hoopBody_->setActive(false);
    }
}

void Backboard::removeBodies() {
    // The joints go before the bodies they link.
    for (const auto& p : pistons_) p->removeSelf();
    pistons_.clear();
    body_->removeSelf();
    hoopBody_->removeSelf();
}

void Backboard::play(const char* sequence) {
    hoop_->setSequence(sequence);
    hoop_->play();
}

std::size_t Backboard::waitingCharacters() const {
    return static_cast<std::size_t>(std::count_if(currentCharacters_.begin(), currentCharacters_.end(),
                                                  [](const auto& w) { return !w.expired(); }));
}

void Backboard::onCollision(const physics::CollisionEvent& event) {
    auto pet = solidPet(event);
    if (!pet) return;
    auto same = [&](const std::weak_ptr<Character>& w) { return w.lock() == pet; };
    // Removed pets drop out of the set.
    std::erase_if(currentCharacters_, [](const auto& w) { return w.expired(); });
    const auto it = std::find_if(currentCharacters_.begin(), currentCharacters_.end(), same);
    // A pet that touches the lower sensor without an entry from the upper one scores nothing.
    // Scoring erases the entry, so the pet must pass the upper sensor again before its next dunk.
    if (event.selfElement == 1) {
        if (it == currentCharacters_.end()) currentCharacters_.push_back(pet);
    } else if (event.selfElement == 2 && it != currentCharacters_.end()) {
        currentCharacters_.erase(it);
        dunk(*pet);
    }
}

void Backboard::dunk(Character& pet) {
    play(kSequenceDunk);
    // The pet's hoop count sets the points: a second hoop gives 200, and a fourth would give 400
    // but is capped at 300.
    const double points = std::min(300, 100 * pet.addCombo());
    if (gameIncreaseScore_) gameIncreaseScore_(points);
    if (auto layer = parent()) {
        auto label = Label::newPointsLabel(points);
        label->setPosition(x(), y() - 10);
        layer->insert(label);
        label->gameObject_start();
    }
}

void Backboard::onHoopCollision(const physics::CollisionEvent& event) {
    // Elements 1 and 2 are the rims; the side sensor and the dot come third and fourth and are
    // ignored.
    if (!solidPet(event) || (event.selfElement != 1 && event.selfElement != 2)) return;
    if (hoop_->sequence() == kSequenceDunk) return;
    play(kSequenceBounce);
    playSoundNamed("kSFXBowlingHitWall");
}

}  // namespace Screens::ScreenMinigameBasketball
