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
#include "vxlibrary/VXShop.hpp"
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
constexpr const char* kNotificationDidBuy = "ShopNotificationDidBuy";
constexpr const char* kReturnTransition = "returnItemTransition";
constexpr const char* kItemPop = "itemPopTransition";
constexpr const char* kButtonPop = "buttonPopTransition";
constexpr double kParticleInterval = 300;
constexpr int kParticleBursts = 6;
// A full pet opens its mouth for one contact in five.
constexpr double kFullPetChance = 0.2;

double number(const char* name, double fallback) {
    return vxlibrary::global(name).numberOr(fallback);
}

std::shared_ptr<ScreenRoom3> ownerOf(const Values& args) {
    return args.empty() ? nullptr : args[0].asObjectOf<ScreenRoom3>();
}

const platform::FunctionRef& dragHandler() {
    static const auto handler = platform::makeFunction([](const Values& args) -> Value {
        auto room = ownerOf(args);
        const auto step = Utils::Draggable::dragStepOf(args);
        auto food = step ? std::dynamic_pointer_cast<Food>(step->object) : nullptr;
        if (!room || !food) return Value();
        return Value(room->onDrag(food, step->phase, step->x, step->y));
    });
    return handler;
}

const platform::FunctionRef& buyHandler() {
    static const auto handler = platform::makeFunction([](const Values& args) -> Value {
        auto room = ownerOf(args);
        const auto name = vxlibrary::shopProductName(args);
        if (room && name) room->onPurchase(Table::record({{"name", *name}}));
        return Value();
    });
    return handler;
}

// The particles of a food's category: the crumb emitter kind, or 0 for none.
int emitterKind(const std::string& category) {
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

std::shared_ptr<Food> ScreenRoom3::currentFood() const {
    return selector_ ? selector_->currentItem.asObjectOf<Food>() : nullptr;
}

void ScreenRoom3::buildRoom(const TableRef&) {
    auto style = vxlibrary::VXStyle::current();
    auto view = roomView();
    const double cx = number("centerX", 160), bottom = number("screenBottom", 480);
    foodData_ = readFoodData();
    std::weak_ptr<ScreenRoom3> weak = std::static_pointer_cast<ScreenRoom3>(shared_from_this());

    auto onEvent = platform::makeFunction([weak](const Values& args) -> Value {
        if (TableRef event = args.empty() ? nullptr : args[0].tableOr()) {
            (void)Utils::dispatchEyeFocusOnButtonEvent(event);
            if ((*event)["phase"].stringOr("") == "release")
                if (auto room = weak.lock()) room->buyReleased();
        }
        return Value(true);
    });
    buyButton_ = style->newButton(Table::record({{"style", 12}, {"onEvent", onEvent}}));
    buyButton_->setName("buyButton");
    buyButton_->setPosition(cx - 100, bottom - 60);
    bottomGroup()->insert(buyButton_);

    selectorLabel_ = style->newText(Table::record({{"style", 6}, {"label", ""}}));
    selectorLabel_->setName("selectorLabel");
    selectorLabel_->setPosition(cx + 60, bottom - 20);
    view->insert(selectorLabel_);

    RoomShelf::Params p;
    p.data = foodData_;
    p.itemX = cx + 60;
    p.itemY = bottom - 60;
    p.width = 90;
    p.leftButtonStyle = Value(10);
    p.rightButtonStyle = Value(11);
    // A stored index past the foods now owned would show nothing: the last food stands in.
    p.startingIndex = startingIndex();
    p.insertionGroup = view;
    p.make = [](const TableRef& record) { return Food::create(record); };
    p.addDragControls = [](const platform::display::DisplayObjectRef& food) {
        return Utils::Draggable::addDragControlsTo(food, 2, 1);
    };
    p.onIndex = [weak](int index) {
        if (auto room = weak.lock()) room->storeSelectorIndex(index);
    };
    p.onShow = [weak](const Value& item) {
        if (auto room = weak.lock()) {
            room->updateSelectorLabel(item);
            room->updateFeedback(item);
        }
    };
    p.onHide = [weak](const Value&) {
        if (auto room = weak.lock()) room->cancelTransition(Value(kReturnTransition));
    };
    shelf_ = RoomShelf::create(contextRef(), std::move(p));
    selector_ = shelf_->buildSelector();
    selector_->setName("selector");
    selector_->setPosition(cx + 60, bottom - 55);
    view->insert(selector_);

    particleGroup_ = platform::display::Group::create();
    particleGroup_->setName("particleGroup");
    view->insert(particleGroup_);
}

const std::vector<std::string>& ScreenRoom3::foodList() const {
    static const std::vector<std::string> none;
    return shelf_ ? shelf_->ids() : none;
}

void ScreenRoom3::updateFoodList() {
    if (shelf_) shelf_->refresh();
}

void ScreenRoom3::updateSelectorLabel(const Value& item) {
    if (!selectorLabel_) return;
    auto food = item.asObjectOf<Food>();
    if (foodList().empty() || !food) {
        selectorLabel_->setText("empty");
        return;
    }
    selectorLabel_->setText(RoomDrag::itemLabel(food->name, food->id));
}

void ScreenRoom3::updateSelectorItem() {
    if (shelf_) shelf_->showClamped();
}

void ScreenRoom3::updateFeedback(Value item) {
    if (item.isNil() && selector_) item = selector_->currentItem;
    auto object = item.asObjectOf<platform::display::DisplayObject>();
    stopPulse(buyButton_, kButtonPop);
    if (object) stopPulse(object, kItemPop);
    if (!statusActive(kStatusHungry)) return;
    if (!foodList().empty()) {
        if (object) startPulse(object, kItemPop);
    } else {
        startPulse(buyButton_, kButtonPop);
    }
}

void ScreenRoom3::roomEntered(const TableRef&) {
    updateFeedback();
    std::weak_ptr<ScreenRoom3> weak = std::static_pointer_cast<ScreenRoom3>(shared_from_this());
    if (auto pet = character())
        if (auto body = Utils::bodyOf(*pet))
            contact_ = body->addCollisionListener([weak](const platform::physics::CollisionEvent& e) {
                if (auto room = weak.lock())
                    room->onContact(e.phase == platform::physics::CollisionPhase::Began);
            });
}

void ScreenRoom3::addRoomListeners() {
    auto centre = vxlibrary::VXNotification::shared();
    const Value owner(shared_from_this());
    centre->registerHandler(Utils::Draggable::kDraggableNotification, owner, dragHandler());
    centre->registerHandler(kNotificationDidBuy, owner, buyHandler());
}

void ScreenRoom3::removeRoomListeners() {
    auto centre = vxlibrary::VXNotification::shared();
    const Value owner(shared_from_this());
    centre->deregister(Utils::Draggable::kDraggableNotification, owner);
    centre->deregister(kNotificationDidBuy, owner);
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

void ScreenRoom3::statusChanged(const std::string& status, bool) {
    if (status == kStatusHungry) updateFeedback();
}

void ScreenRoom3::setCaptureHidden(bool hidden) {
    RoomFrame::setCaptureHidden(hidden);
    if (selector_) selector_->setVisible(!hidden);
    if (auto item =
            selector_ ? selector_->currentItem.asObjectOf<platform::display::DisplayObject>() : nullptr)
        item->setVisible(!hidden);
}

void ScreenRoom3::onContact(bool began) {
    foodOnCharacter_ = began;
    if (!began) {
        petInput("kInputCancelFood");
        return;
    }
    const bool full = needMaxed(kStatusHungry);
    if (!full || platform::Runtime::current().random().uniform() < kFullPetChance)
        petInput("kInputOfferFood");
}

bool ScreenRoom3::onDrag(const std::shared_ptr<Food>& food, const std::string& phase, double x, double y) {
    auto centre = vxlibrary::VXNotification::shared();
    if (phase == "began" || phase == "moved")
        (void)centre->notify("kSetEyeFocusNotification", {Value(Table::record({{"x", x}, {"y", y}}))});
    else
        (void)centre->notify("kResetEyeFocusNotification");
    if (phase == "began") {
        if (selector_) selector_->currentItem = Value();
        stopPulse(food, kItemPop);
    } else if (phase == "ended" || phase == "cancelled") {
        // A cancelled drag ends as a release away from the pet; a food not owned is never eaten.
        auto pet = std::dynamic_pointer_cast<Character::Character>(character());
        const bool onPet = phase == "ended" && foodOnCharacter_ && pet;
        if (onPet && RoomDrag::balance(food->id) > 0 && pet->eatFood(Value(food->item()))) {
            addFoodParticles(food);
            consumeFood(food);
        } else {
            returnFood(food);
        }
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
    startTimer(kParticleInterval, vxlibrary::TimerCallback([name = name](const vxlibrary::TimerEvent&) {
                   Particles::ParticleFood::shared()->startEmitter(name, true);
               }),
               kParticleBursts);
}

void ScreenRoom3::consumeFood(const std::shared_ptr<Food>& food) {
    if (shelf_) shelf_->setDragging(food, false);
    food->removeSelf();
    // The food spent and the hunger and coins it gives reach the wallet's document in one save, so
    // no crash can take the one without the other.
    auto wallet = vxlibrary::VXCredits::current();
    (void)wallet->removeCredits(food->id, 1, true);
    (void)performAction("kActionFeed", {Value(food->item())});
    (void)wallet->saveCredits();
    updateFoodList();
    updateSelectorItem();
}

void ScreenRoom3::returnFood(const std::shared_ptr<Food>& food) {
    std::weak_ptr<ScreenRoom3> weak = std::static_pointer_cast<ScreenRoom3>(shared_from_this());
    std::weak_ptr<Food> weakFood = food;
    if (shelf_)
        shelf_->returnItem(*this, kReturnTransition, food, [weak, weakFood] {
            auto room = weak.lock();
            if (auto f = weakFood.lock(); room && f) room->updateFeedback(Value(f));
        });
}

void ScreenRoom3::onPurchase(const TableRef& product) {
    if (shelf_) shelf_->select(product ? (*product)["name"].stringOr("") : "");
    updateSelectorLabel(selector_ ? selector_->currentItem : Value());
}

void ScreenRoom3::buyReleased() {
    playSound("kSFXButton1");
    playSound("kSFXButton3");
    platform::Runtime::current().scenes().showOverlay(
        Navigation::sceneFile("foodCategoryScreen"),
        Table::record(
            {{"effect", "fromBottom"},
             {"time", 400},
             {"params", Table::record({{"overlayEndedCallbacksReference", overlayEndedCallbacks()}})}}));
}

}  // namespace Screens::ScreenRoom3
