#include "Screens/ScreenRoom4/ScreenRoom4.hpp"

#include <algorithm>
#include <cmath>

#include "Navigation/SceneFiles.hpp"
#include "Particles/CareParticles.hpp"
#include "Screens/RoomDrag.hpp"
#include "Screens/RoomShelf.hpp"
#include "Sprites/Animations.hpp"
#include "Utils/DisplayObjectTarget.hpp"
#include "Utils/Utils.hpp"
#include "assets/ApplicationShapes.hpp"
#include "config/Constants.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXParticles.hpp"
#include "vxlibrary/VXShop.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTable.hpp"

namespace Screens::ScreenRoom4 {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::DisplayObjectRef;

namespace {

constexpr const char* kStatusSick = "kStatusSick";
constexpr const char* kStatusDirty = "kStatusDirty";
constexpr const char* kPotionRemedy = "kPotionRemedy";
constexpr const char* kNotificationDidBuy = "ShopNotificationDidBuy";
constexpr const char* kCharacterNotification = "kCharacterNotification";
constexpr const char* kReturnTransition = "returnItemTransition";
constexpr const char* kItemPop = "itemPopTransition";
constexpr const char* kButtonPop = "buttonPopTransition";
constexpr const char* kSpongePop = "spongePopTransition";
constexpr const char* kReturnSponge = "returnSpongeTransition";
constexpr const char* kKeepShowerAliveTimer = "keepShowerAliveTimer";

double number(const char* name, double fallback) {
    return vxlibrary::global(name).numberOr(fallback);
}

std::shared_ptr<ScreenRoom4> ownerOf(const Values& args) {
    return args.empty() ? nullptr : args[0].asObjectOf<ScreenRoom4>();
}

const platform::FunctionRef& dragHandler() {
    static const auto handler = platform::makeFunction([](const Values& args) -> Value {
        auto room = ownerOf(args);
        const auto step = Utils::Draggable::dragStepOf(args);
        if (!room || !step || !step->object) return Value();
        if (room->onDrag(step->object, step->phase, step->x, step->y)) return Value(true);
        return Value();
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

const platform::FunctionRef& characterHandler() {
    static const auto handler = platform::makeFunction([](const Values& args) -> Value {
        auto room = ownerOf(args);
        TableRef payload = args.size() > 2 ? args[2].tableOr() : nullptr;
        // The phase alone decides, whichever pet posted it.
        if (room && payload) room->onCharacterPhase((*payload)["phase"].stringOr(""));
        return Value();
    });
    return handler;
}

// The sound of a potion used.
const char* potionSound(const std::string& id) {
    if (id == "kPotionEnergy") return "kSFXEnergyGain";
    if (id == "kPotionHungry") return "kSFXFoodGain";
    if (id == "kPotionAffection") return "kSFXLoveGain";
    if (id == "kPotionLvlup") return "kSFXExperienceGain";
    return "kSFXUsePotion";
}

// The sponge: one sprite element "Sponge", at rest (sequence 1) or pressed (sequence 2).
TableRef spongeDescription() {
    auto sequence = [](int name, const char* frame, double time, const char* direction) {
        return Value(Table::record({{"name", name},
                                    {"frameNames", Table::list({Value(frame)})},
                                    {"time", time},
                                    {"loopCount", 1},
                                    {"loopDirection", direction}}));
    };
    auto params =
        Table::record({{"imageSheet", "assets/Sponge/Sponge1-sheet.png"},
                       {"sheetInfo", "assets.Sponge.Sponge1-sheet"},
                       {"sequenceData", Table::list({sequence(1, "bt_sponge_notpressed", 0, "forward"),
                                                     sequence(2, "bt_sponge_pressed", 1000, "bounce")})}});
    return Table::record(
        {{"elements",
          Table::list({Value(Table::record(
              {{"id", Avatar::kAvatarElementSprite}, {"name", "Sponge"}, {"params", params}}))})}});
}

}  // namespace

void ScreenRoom4::registerScreen(platform::ModuleRegistry& registry, const ::Game::ContextRef& context) {
    platform::scenes::registerScene(registry, config::Constants::sceneFileValue("screenRoom4LuaFile"),
                                    [context] { return std::make_shared<ScreenRoom4>(context); });
}

std::shared_ptr<Potion> ScreenRoom4::currentPotion() const {
    return selector_ ? selector_->currentItem.asObjectOf<Potion>() : nullptr;
}

void ScreenRoom4::buildRoom(const TableRef&) {
    auto style = vxlibrary::VXStyle::current();
    auto view = roomView();
    const double cx = number("centerX", 160), bottom = number("screenBottom", 480);
    const double left = number("screenLeft", 0), right = number("screenRight", 320);
    itemsData_ = readPotionData();
    std::weak_ptr<ScreenRoom4> weak = std::static_pointer_cast<ScreenRoom4>(shared_from_this());

    bubbleGroup_ = platform::display::Group::create();
    bubbleGroup_->setName("bubbleGroup");
    view->insert(bubbleGroup_);
    auto [emitter, emitterName] = Particles::ParticleBubble::shared()->retrieveEmitter();
    bubbleEmitterId_ = emitterName;
    if (emitter) bubbleGroup_->insert(emitter);

    sponge_ = Avatar::AvatarFactory::newAvatar(spongeDescription());
    sponge_->setName("sponge");
    auto spongeBody = Utils::addBody(
        sponge_, {platform::physics::BodyType::Dynamic, assets::ApplicationShapes::fixtures("sponge")});
    spongeBody->setGravityScale(0);

    animationGroup_ = platform::display::Group::create();
    animationGroup_->setName("animationGroup");
    animations_ = Sprites::Animations::create();

    auto onEvent = platform::makeFunction([weak](const Values& args) -> Value {
        TableRef event = args.empty() ? nullptr : args[0].tableOr();
        if (!event) return Value(true);
        (void)Utils::dispatchEyeFocusOnButtonEvent(event);
        if ((*event)["phase"] == Value("release"))
            if (auto room = weak.lock()) room->buyReleased();
        return Value(true);
    });
    buyButton_ = style->newButton(Table::record({{"style", 17}, {"onEvent", onEvent}}));
    buyButton_->setName("buyButton");

    selectorLabel_ = style->newText(Table::record({{"style", 12}, {"label", ""}}));
    selectorLabel_->setName("selectorLabel");
    selectorLabel_->setPosition(cx, bottom - 20);
    view->insert(selectorLabel_);

    RoomShelf::Params p;
    p.data = itemsData_;
    p.itemX = cx + 3;
    p.itemY = bottom - 60;
    p.width = 50;
    p.leftButtonStyle = Value("bathroomSelectorLeft");
    p.rightButtonStyle = Value("bathroomSelectorRight");
    p.startingIndex = startingIndex();
    p.insertionGroup = view;
    p.make = [](const TableRef& record) { return Potion::create(record); };
    p.addDragControls = [](const platform::display::DisplayObjectRef& potion) {
        return Utils::Draggable::addDragControlsTo(potion);
    };
    p.onIndex = [weak](int index) {
        if (auto room = weak.lock()) room->storeSelectorIndex(index);
    };
    p.onShow = [weak](const Value& item) {
        auto room = weak.lock();
        if (!room) return;
        if (auto potion = item.asObjectOf<Potion>()) room->watchPotion(potion);
        room->updateSelectorLabel(item);
        room->updateItemFeedback(item);
    };
    p.onHide = [weak](const Value& item) {
        auto room = weak.lock();
        if (!room) return;
        if (item.asObjectOf<Potion>()) room->potionContact_.reset();
        room->cancelTransition(Value(kReturnTransition));
    };
    shelf_ = RoomShelf::create(contextRef(), std::move(p));
    selector_ = shelf_->buildSelector();
    selector_->setName("selector");
    selector_->setPosition(cx, bottom - 55);
    view->insert(selector_);

    // Sponge and buy button stand halfway between the selector's ends and the screen's edges.
    const auto bounds = selector_->contentBounds();
    const double selectorLeft = bounds.xMin, selectorRight = bounds.xMax;
    initialX_ = right - 5 - (right - selectorRight) * 0.5;
    initialY_ = bottom - 55;
    sponge_->setPosition(initialX_, initialY_);
    view->insert(sponge_);
    view->insert(animationGroup_);
    // The buy button keeps clear of the selector's left arrow: centred in the room left of it, and
    // shrunk when its picture is wider than that room.
    const double room = selectorLeft - left - 8, wide = buyButton_->width();
    if (wide > room && wide > 0) buyButton_->setScale(room / wide, room / wide);
    buyButton_->setPosition((left + selectorLeft) / 2, bottom - 55);
    bottomGroup()->insert(buyButton_);
}

void ScreenRoom4::watchPotion(const std::shared_ptr<Potion>& potion) {
    potionContact_.reset();
    auto body = Utils::bodyOf(*potion);
    if (!body) return;
    std::weak_ptr<ScreenRoom4> weak = std::static_pointer_cast<ScreenRoom4>(shared_from_this());
    potionContact_ = body->addCollisionListener([weak](const platform::physics::CollisionEvent& e) {
        if (auto room = weak.lock())
            room->itemOnCharacter_ = e.phase == platform::physics::CollisionPhase::Began;
    });
}

const std::vector<std::string>& ScreenRoom4::itemList() const {
    static const std::vector<std::string> none;
    return shelf_ ? shelf_->ids() : none;
}

void ScreenRoom4::updateItemList() {
    if (shelf_) shelf_->refresh();
}

void ScreenRoom4::updateSelectorLabel(const Value& item) {
    if (!selectorLabel_) return;
    auto potion = item.asObjectOf<Potion>();
    selectorLabel_->setText(itemList().empty() || !potion ? "empty"
                                                          : RoomDrag::itemLabel(potion->name, potion->id));
}

void ScreenRoom4::updateSelectorItem() {
    if (shelf_) shelf_->showClamped();
}

void ScreenRoom4::updateItemFeedback(Value item) {
    if (item.isNil() && selector_) item = selector_->currentItem;
    auto potion = item.asObjectOf<Potion>();
    stopPulse(buyButton_, kButtonPop);
    if (potion) stopPulse(potion, kItemPop);
    if (!statusActive(kStatusSick)) return;
    if (!itemList().empty() && RoomDrag::balance(kPotionRemedy) > 0) {
        if (potion && potion->id == kPotionRemedy) startPulse(potion, kItemPop);
    } else {
        startPulse(buyButton_, kButtonPop);
    }
}

void ScreenRoom4::updateDirtyFeedback() {
    if (statusActive(kStatusDirty))
        startPulse(sponge_, kSpongePop);
    else
        stopPulse(sponge_, kSpongePop);
}

void ScreenRoom4::roomEntered(const TableRef&) {
    spongeControls_ = Utils::Draggable::addDragControlsTo(sponge_);
    std::weak_ptr<ScreenRoom4> weak = std::static_pointer_cast<ScreenRoom4>(shared_from_this());
    if (auto body = Utils::bodyOf(*sponge_))
        spongeContact_ = body->addCollisionListener([weak](const platform::physics::CollisionEvent& e) {
            auto room = weak.lock();
            if (!room) return;
            if (e.phase == platform::physics::CollisionPhase::Began) {
                room->didCollide_ = true;
            } else if (e.phase == platform::physics::CollisionPhase::Ended) {
                room->didCollide_ = false;
                room->petInput("kInputNotShower");
            }
        });
    vxlibrary::VXParticles::load()->SetEmitterTarget(bubbleEmitterId_, sponge_);
    updateItemFeedback();
    updateDirtyFeedback();
}

void ScreenRoom4::addRoomListeners() {
    auto centre = vxlibrary::VXNotification::shared();
    const Value owner(shared_from_this());
    centre->registerHandler(Utils::Draggable::kDraggableNotification, owner, dragHandler());
    centre->registerHandler(kNotificationDidBuy, owner, buyHandler());
    centre->registerHandler(kCharacterNotification, owner, characterHandler());
}

void ScreenRoom4::removeRoomListeners() {
    auto centre = vxlibrary::VXNotification::shared();
    const Value owner(shared_from_this());
    for (const char* name :
         {Utils::Draggable::kDraggableNotification, kNotificationDidBuy, kCharacterNotification})
        centre->deregister(name, owner);
}

void ScreenRoom4::roomExiting(const TableRef&) {
    Particles::ParticleBubble::shared()->deleteEmitters();
    spongeContact_.reset();
    potionContact_.reset();
    stopTimer(Value(kKeepShowerAliveTimer));
    // A shower running as the room goes ends with it.
    petInput("kInputNotShower");
}

void ScreenRoom4::statusChanged(const std::string& status, bool) {
    if (status == kStatusSick) updateItemFeedback();
    if (status == kStatusDirty) updateDirtyFeedback();
}

void ScreenRoom4::setCaptureHidden(bool hidden) {
    RoomFrame::setCaptureHidden(hidden);
    if (selector_) selector_->setVisible(!hidden);
    if (auto item =
            selector_ ? selector_->currentItem.asObjectOf<platform::display::DisplayObject>() : nullptr)
        item->setVisible(!hidden);
    // A sponge in use shows in the picture; one at home does not.
    if (sponge_) sponge_->setVisible(!hidden || startedDrag_);
}

// ---- drags

bool ScreenRoom4::onDrag(const DisplayObjectRef& object, const std::string& phase, double x, double y) {
    RoomDrag::postEyeFocus(phase, x, y);
    if (object == sponge_) return onSponge(phase);
    if (auto potion = std::dynamic_pointer_cast<Potion>(object)) return onPotion(potion, phase);
    return false;
}

bool ScreenRoom4::onPotion(const std::shared_ptr<Potion>& potion, const std::string& phase) {
    if (phase == "began") {
        if (selector_) selector_->currentItem = Value();
        return true;
    }
    // A drag the system cancels ends as a release away from the pet.
    if (phase == "ended" || phase == "cancelled") {
        if (phase == "ended" && itemOnCharacter_)
            useItem(potion);
        else
            returnItem(potion);
        itemOnCharacter_ = false;
        return true;
    }
    return false;
}

void ScreenRoom4::setSpongeSequence(const char* sequence) {
    if (auto sprite =
            std::dynamic_pointer_cast<platform::display::Sprite>(sponge_->getElementByName("Sponge"))) {
        sprite->setSequence(sequence);
        sprite->play();
    }
}

bool ScreenRoom4::onSponge(const std::string& phase) {
    if (phase == "began") {
        startedDrag_ = true;
        setSpongeSequence("2");
        stopPulse(sponge_, kSpongePop);
        return true;
    }
    if (phase == "moved") {
        if (didCollide_) {
            petInput("kInputShower");
            auto body = Utils::bodyOf(*sponge_);
            const auto v = body ? body->linearVelocity() : platform::physics::Vec{};
            const double speed = std::hypot(v.x, v.y);
            vxlibrary::VXParticles::load()->ChangeEmissionRate(
                bubbleEmitterId_, Particles::kBubbleParticle1Id,
                std::min(kMaxBubbleRate, kBubblesPerUnit * speed));
            resetKeepShowerAliveTimer();
        } else {
            petInput("kInputNotShower");
        }
        return true;
    }
    // A drag the system cancels ends as a release: the sponge goes home rather than staying held.
    if (phase == "ended" || phase == "cancelled") {
        setSpongeSequence("1");
        petInput("kInputNotShower");
        returnSponge();
        return true;
    }
    return false;
}

void ScreenRoom4::returnSponge() {
    if (spongeControls_) spongeControls_->setDragControlsActive(false);
    std::weak_ptr<ScreenRoom4> weak = std::static_pointer_cast<ScreenRoom4>(shared_from_this());
    RoomDrag::flyTo(*this, kReturnSponge, sponge_, initialX_, initialY_, [weak] {
        auto room = weak.lock();
        if (!room) return;
        room->startedDrag_ = false;
        if (room->spongeControls_) room->spongeControls_->setDragControlsActive(true);
        room->updateDirtyFeedback();
    });
}

void ScreenRoom4::resetKeepShowerAliveTimer() {
    std::weak_ptr<ScreenRoom4> weak = std::static_pointer_cast<ScreenRoom4>(shared_from_this());
    startTimer(Value(kKeepShowerAliveTimer), kKeepShowerAliveTime,
               vxlibrary::TimerCallback([weak](const vxlibrary::TimerEvent&) {
                   if (auto room = weak.lock()) room->petInput("kInputNotShower");
               }));
}

void ScreenRoom4::onCharacterPhase(const std::string& phase) {
    auto bubbles = Particles::ParticleBubble::shared();
    if (phase == "showerStart") {
        playSound("kSFXShower");
        bubbles->startEmitter(bubbleEmitterId_);
        resetKeepShowerAliveTimer();
    } else if (phase == "showerStop") {
        stopTimer(Value(kKeepShowerAliveTimer));
        bubbles->stopEmitter(bubbleEmitterId_);
        // After the handler: a shower starting again in the same step keeps its sound.
        startTimer(0, vxlibrary::TimerCallback([](const vxlibrary::TimerEvent&) {
                       if (auto audio = vxlibrary::global("VXAudio").asObjectOf<vxlibrary::VXAudio>())
                           (void)audio->stopSound(vxlibrary::global("kSFXShower"));
                   }));
    }
}

// ---- potions

void ScreenRoom4::useItem(const std::shared_ptr<Potion>& potion) {
    // Nothing is spent on a potion that changes nothing, nor on one no longer owned.
    if (!potion->isUsable(currentPotionFacts(context())) || RoomDrag::balance(potion->id) <= 0) {
        petInput("kInputRefuseFood");
        returnItem(potion);
        return;
    }
    const auto at = potion->localToContent({0, 0});
    if (shelf_) shelf_->setDragging(potion, false);
    potionContact_.reset();
    potion->removeSelf();
    const auto local = animationGroup_->contentToLocal(at).value_or(at);
    animations_->playShineAnimation(animationGroup_, local.x, local.y);
    playSound(potionSound(potion->id));
    // Spent and granted in one save of the wallet, as a food is.
    auto wallet = vxlibrary::VXCredits::current();
    (void)wallet->removeCredits(potion->id, 1, true);
    (void)performAction("kActionUseItem", {Value(potion->item())});
    (void)wallet->saveCredits();
    petInput("kInputSmile");
    updateItemList();
    updateSelectorItem();
}

void ScreenRoom4::returnItem(const std::shared_ptr<Potion>& potion) {
    if (shelf_) shelf_->returnItem(*this, kReturnTransition, potion, nullptr);
}

void ScreenRoom4::onPurchase(const TableRef& product) {
    if (shelf_) shelf_->select(product ? (*product)["name"].stringOr("") : "");
    updateSelectorLabel(selector_ ? selector_->currentItem : Value());
}

void ScreenRoom4::buyReleased() {
    playSound("kSFXButton1");
    playSound("kSFXButton3");
    const std::string scene = Navigation::sceneFile("potionListScreen");
    TableRef info = itemsData_ ? (*itemsData_)["info"].tableOr() : nullptr;
    TableRef order = itemsData_ ? (*itemsData_)["order"].tableOr() : nullptr;
    platform::Runtime::current().scenes().showOverlay(
        scene,
        Table::record(
            {{"effect", "fromBottom"},
             {"time", 400},
             {"params", Table::record({{"itemsInfo", vxlibrary::VXTable::copy(info)},
                                       {"itemsOrder", vxlibrary::VXTable::copy(order)},
                                       {"name", "Potions"},
                                       {"overlayEndedCallbacksReference", overlayEndedCallbacks()}})}}));
}

}  // namespace Screens::ScreenRoom4
