/*
 * Runs feeding from the drag to the wallet. buildRoom sets up the shelf of foods and the particle
 * layer, and roomEntered listens for contacts on the pet's body. A contact only moves the mouth
 * and sets foodOnCharacter_; nothing is eaten until onDrag sees the release and finds that flag
 * set. The pet may still refuse then, so the food either goes through addFoodParticles and
 * consumeFood or flies back. roomExiting ends the timers, emitters, transitions and contact
 * listener that a visit may have left running.
 */
#include "Screens/ScreenRoom3/ScreenRoom3.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Character/Character.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Particles/CareParticles.hpp"
#include "Screens/RoomDrag.hpp"
#include "Screens/RoomShelf.hpp"
#include "Utils/DisplayObjectTarget.hpp"
#include "Utils/Utils.hpp"
#include "config/Constants.hpp"
#include "platform/Format.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/Runtime.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Screens::ScreenRoom3 {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::DisplayObjectRef;

namespace {

constexpr const char* kStatusHungry = "kStatusHungry";
constexpr const char* kItemPop = "itemPopTransition";
constexpr double kParticleInterval = 300;
constexpr int kParticleBursts = 6;
// A full pet opens its mouth for one contact in five.
constexpr double kFullPetChance = 0.2;

double number(const char* name, double fallback) {
    return vxlibrary::global(name).numberOr(fallback);
}

// The particles of a food's category: the crumb emitter kind, or 0 for none.
int emitterKind(const std::string& category) {
    // Utils::caseOf runs the function filed under the category, and that function writes into this
    // local. The captured reference holds only because the call happens before the return.
    // "kFoodCategorySweet" gives 4; a category with no entry leaves 0, and an empty one skips the
    // lookup.
    int kind = 0;
    auto set = [&kind](int k) {
        return platform::makeFunction([&kind, k](const Values&) -> Value {
            kind = k;
            return Value();
        });
    };
    auto cases = Table::record({{"kFoodCategoryVegetable", Value(set(1))},
                                {"kFoodCategorySweet", Value(set(4))},
                                {"kFoodCategorySushi", Value(set(2))},
                                {"kFoodCategoryFruit", Value(set(2))},
                                {"kFoodCategoryMeal", Value(set(2))},
                                {"kFoodCategoryDrink", Value(set(3))}});
    if (!category.empty()) (void)Utils::caseOf(Value(category), cases);
    return kind;
}

}  // namespace

void ScreenRoom3::registerScreen(platform::ModuleRegistry& registry, const ::Game::ContextRef& context) {
    platform::scenes::registerScene(registry, config::Constants::sceneFileValue("screenRoom3LuaFile"),
                                    [context] { return std::make_shared<ScreenRoom3>(context); });
}

void ScreenRoom3::buildRoom(const TableRef&) {
    // With the fallbacks 160 and 480, layout.x is 220 and the buy button stands at 60, 420.
    const double cx = number("centerX", 160), bottom = number("screenBottom", 480);
    Layout layout;
    layout.data = readFoodData();
    layout.x = cx + 60;
    layout.width = 90;
    layout.buyButtonStyle = Value(12);
    layout.labelStyle = Value(6);
    layout.leftButtonStyle = Value(10);
    layout.rightButtonStyle = Value(11);
    layout.make = [](const TableRef& record) { return Food::create(record); };
    layout.addDragControls = [](const platform::display::DisplayObjectRef& food) {
        return Utils::Draggable::addDragControlsTo(food, 2, 1);
    };
    buildShelf(std::move(layout));
    // The buy button can be placed only now, as buildShelf makes it from the layout.
    buyButton()->setPosition(cx - 100, bottom - 60);
    bottomGroup()->insert(buyButton());

    particleGroup_ = platform::display::Group::create();
    particleGroup_->setName("particleGroup");
    roomView()->insert(particleGroup_);
}

std::string ScreenRoom3::shopScene() const {
    return Navigation::sceneFile("foodCategoryScreen");
}

void ScreenRoom3::roomEntered(const TableRef&) {
    updateItemFeedback();
    // The listener holds the room weakly: the room owns the subscription, and a callback that
    // comes after the room is gone does nothing.
    std::weak_ptr<ScreenRoom3> weak = std::static_pointer_cast<ScreenRoom3>(shared_from_this());
    if (auto pet = character())
        if (auto body = Utils::bodyOf(*pet))
            contact_ = body->addCollisionListener([weak](const platform::physics::CollisionEvent& e) {
                if (auto room = weak.lock())
                    room->onContact(e.phase == platform::physics::CollisionPhase::Began);
            });
}

void ScreenRoom3::roomExiting(const TableRef&) {
    // A meal's later bursts would find their emitter gone.
    stopAllTimers();
    Particles::ParticleFood::shared()->deleteEmitters();
    cancelAllTransitions();
    contact_.reset();
    // A mouth left open closes.
    petInput("kInputCancelFood");
}

void ScreenRoom3::onContact(bool began) {
    foodOnCharacter_ = began;
    if (!began) {
        petInput("kInputCancelFood");
        return;
    }
    const bool full = needMaxed(kStatusHungry);
    // A pet that is not full opens its mouth on each contact, since the draw is skipped. For a
    // full one a draw of 0.15 opens it and 0.6 does not. The flag set above stays true either way,
    // so a drop can still reach eatFood.
    if (!full || platform::Runtime::current().random().uniform() < kFullPetChance)
        petInput("kInputOfferFood");
}

bool ScreenRoom3::onDrag(const DisplayObjectRef& object, const std::string& phase, double x, double y) {
    auto food = std::dynamic_pointer_cast<Food>(object);
    if (!food) return false;
    auto centre = vxlibrary::VXNotification::shared();
    if (phase == "began" || phase == "moved")
        (void)centre->notify("kSetEyeFocusNotification", {Value(Table::record({{"x", x}, {"y", y}}))});
    else
        (void)centre->notify("kResetEyeFocusNotification");
    if (phase == "began") {
        if (selector()) selector()->currentItem = Value();
        stopPulse(food, kItemPop);
    } else if (phase == "ended" || phase == "cancelled") {
        // A cancelled drag ends as a release away from the pet; a food not owned is never eaten.
        auto pet = std::dynamic_pointer_cast<Character::Character>(character());
        const bool onPet = phase == "ended" && foodOnCharacter_ && pet;
        // The tests run from left to right with eatFood last, so the pet is never asked to eat a
        // food that is not on it or not owned.
        if (onPet && RoomDrag::balance(food->id) > 0 && pet->eatFood(Value(food->item()))) {
            addFoodParticles(food);
            consumeFood(food);
        } else {
            returnItem(food, true);
        }
        // Cleared once the release is handled, so that a contact with this food cannot count for
        // the next one.
        foodOnCharacter_ = false;
    }
    return true;
}

void ScreenRoom3::addFoodParticles(const std::shared_ptr<Food>& food) {
    const int kind = emitterKind(food->category);
    auto pet = character();
    if (kind == 0 || !pet) return;
    auto [emitter, name] = Particles::ParticleFood::shared()->retrieveEmitter(kind);
    if (!emitter) return;
    emitter->setPosition(pet->x(), pet->y() + 5);
    particleGroup_->insert(emitter);
    // The timer keeps a copy of the emitter's name, not the emitter, and starts it by that name at
    // each burst. Six bursts at an interval of 300 take 1800 in all.
    startTimer(kParticleInterval, vxlibrary::TimerCallback([name = name](const vxlibrary::TimerEvent&) {
                   Particles::ParticleFood::shared()->startEmitter(name, true);
               }),
               kParticleBursts);
}

void ScreenRoom3::consumeFood(const std::shared_ptr<Food>& food) {
    takeItem(food);
    spendItem(food, "kActionFeed");
    // Both refreshes follow the spend, so that the list and the selector see the balance the meal
    // leaves.
    updateItemList();
    updateSelectorItem();
}

}  // namespace Screens::ScreenRoom3
