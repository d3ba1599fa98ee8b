/*
 * Washes the pet with a sponge and gives it potions. onDrag is the common entry: it posts the eye
 * focus, then passes the phase to onSponge or onPotion by the object dragged. Rubbing does not
 * start the shower effects itself: onSponge sends the pet an input, the pet's phase comes back as
 * a notification, and onCharacterPhase turns bubbles and sound on or off. For potions, itemShown's
 * listener sets itemOnCharacter_, and a release with that flag set goes to useItem. The sponge has
 * its own flags: didCollide_ while it touches the pet, startedDrag_ until it is home again.
 */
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
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTable.hpp"

namespace Screens::ScreenRoom4 {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::DisplayObjectRef;

namespace {

constexpr const char* kStatusDirty = "kStatusDirty";
constexpr const char* kCharacterNotification = "kCharacterNotification";
constexpr const char* kSpongePop = "spongePopTransition";
constexpr const char* kReturnSponge = "returnSpongeTransition";
constexpr const char* kKeepShowerAliveTimer = "keepShowerAliveTimer";

double number(const char* name, double fallback) {
    return vxlibrary::global(name).numberOr(fallback);
}

std::shared_ptr<ScreenRoom4> ownerOf(const Values& args) {
    return args.empty() ? nullptr : args[0].asObjectOf<ScreenRoom4>();
}

const platform::FunctionRef& characterHandler() {
    // One static handler serves each room of this type and holds none: the owner given at
    // registration comes back as the first argument, and the payload is the third.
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
    // Both sequences have one frame and play once. They are named with the numbers 1 and 2 here,
    // while setSpongeSequence is given the strings "1" and "2".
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

void ScreenRoom4::buildRoom(const TableRef&) {
    auto view = roomView();
    const double cx = number("centerX", 160), bottom = number("screenBottom", 480);
    const double left = number("screenLeft", 0), right = number("screenRight", 320);
    // Kept in a member because shopParams needs the same document later; it is null when the file
    // could not be read.
    itemsData_ = readPotionData();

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
    // The sponge needs a dynamic body for its contacts and for the velocity that sets the bubble
    // rate. Without gravity it stays where it is put instead of falling.
    spongeBody->setGravityScale(0);

    animationGroup_ = platform::display::Group::create();
    animationGroup_->setName("animationGroup");
    animations_ = Sprites::Animations::create();

    Layout layout;
    layout.data = itemsData_;
    layout.x = cx;
    layout.itemNudge = 3;
    layout.width = 50;
    layout.buyButtonStyle = Value(17);
    layout.labelStyle = Value(12);
    layout.leftButtonStyle = Value("bathroomSelectorLeft");
    layout.rightButtonStyle = Value("bathroomSelectorRight");
    layout.make = [](const TableRef& record) { return Potion::create(record); };
    layout.addDragControls = [](const platform::display::DisplayObjectRef& potion) {
        return Utils::Draggable::addDragControlsTo(potion);
    };
    // Must come before the sponge and the buy button are placed, since their positions depend on
    // the selector's measured bounds.
    buildShelf(std::move(layout));

    // Sponge and buy button stand halfway between the selector's ends and the screen's edges.
    const auto bounds = selector()->contentBounds();
    const double selectorLeft = bounds.xMin, selectorRight = bounds.xMax;
    // With the right edge at 320 and the selector ending at 220, x is 320 - 5 - 50 = 265. The spot
    // is stored as the home that returnSponge flies to.
    initialX_ = right - 5 - (right - selectorRight) * 0.5;
    initialY_ = bottom - 55;
    sponge_->setPosition(initialX_, initialY_);
    view->insert(sponge_);
    view->insert(animationGroup_);
    // The buy button keeps clear of the selector's left arrow: centred in the room left of it, and
    // shrunk when its picture is wider than that room.
    const auto& buy = buyButton();
    // With the left edge at 0 and the selector starting at 70 there is room for 62: a button 80
    // wide is scaled to 0.775, and one 60 wide is left alone.
    const double room = selectorLeft - left - 8, wide = buy->width();
    if (wide > room && wide > 0) buy->setScale(room / wide, room / wide);
    buy->setPosition((left + selectorLeft) / 2, bottom - 55);
    bottomGroup()->insert(buy);
}

void ScreenRoom4::itemShown(const Value& item) {
    // Only the potion on show may report contacts, so the former listener goes first, even if the
    // new item turns out to be no potion or to have no body.
    potionContact_.reset();
    auto potion = item.asObjectOf<Potion>();
    auto body = potion ? Utils::bodyOf(*potion) : nullptr;
    if (!body) return;
    std::weak_ptr<ScreenRoom4> weak = std::static_pointer_cast<ScreenRoom4>(shared_from_this());
    potionContact_ = body->addCollisionListener([weak](const platform::physics::CollisionEvent& e) {
        if (auto room = weak.lock())
            room->itemOnCharacter_ = e.phase == platform::physics::CollisionPhase::Began;
    });
}

void ScreenRoom4::itemHidden(const Value& item) {
    if (item.asObjectOf<Potion>()) potionContact_.reset();
}

// Works from the current status and not from an event, so it can be called on entering, on a
// status change and when the sponge is home again.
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
            // A contact that begins just raises the flag, and the shower waits for the next move.
            // One that ends also tells the pet at once, as the sponge may not move again.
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
    ShelfRoom::addRoomListeners();
    vxlibrary::VXNotification::shared()->registerHandler(kCharacterNotification, Value(shared_from_this()),
                                                         characterHandler());
}

void ScreenRoom4::removeRoomListeners() {
    ShelfRoom::removeRoomListeners();
    vxlibrary::VXNotification::shared()->deregister(kCharacterNotification, Value(shared_from_this()));
}

void ScreenRoom4::roomExiting(const TableRef&) {
    Particles::ParticleBubble::shared()->deleteEmitters();
    // The contact listeners are dropped before the last input, so that no contact can start
    // anything more in a room that is closing.
    spongeContact_.reset();
    potionContact_.reset();
    stopTimer(Value(kKeepShowerAliveTimer));
    // A shower running as the room goes ends with it.
    petInput("kInputNotShower");
}

void ScreenRoom4::statusChanged(const std::string& status, bool active) {
    ShelfRoom::statusChanged(status, active);
    if (status == kStatusDirty) updateDirtyFeedback();
}

void ScreenRoom4::setCaptureHidden(bool hidden) {
    ShelfRoom::setCaptureHidden(hidden);
    // A sponge in use shows in the picture; one at home does not.
    if (sponge_) sponge_->setVisible(!hidden || startedDrag_);
}

// ---- drags

bool ScreenRoom4::onDrag(const DisplayObjectRef& object, const std::string& phase, double x, double y) {
    // Comes before the objects are told apart, so the eye focus is posted for sponge and potion
    // alike.
    RoomDrag::postEyeFocus(phase, x, y);
    if (object == sponge_) return onSponge(phase);
    if (auto potion = std::dynamic_pointer_cast<Potion>(object)) return onPotion(potion, phase);
    return false;
}

bool ScreenRoom4::onPotion(const std::shared_ptr<Potion>& potion, const std::string& phase) {
    if (phase == "began") {
        if (selector()) selector()->currentItem = Value();
        return true;
    }
    // A drag the system cancels ends as a release away from the pet.
    if (phase == "ended" || phase == "cancelled") {
        if (phase == "ended" && itemOnCharacter_)
            useItem(potion);
        else
            returnItem(potion, false);
        // Cleared only after the choice above has read it; left set, it could let the next potion
        // be used without touching the pet.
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
        // Stays true through the flight home, until returnSponge's callback clears it, so that
        // setCaptureHidden still shows a sponge on its way back.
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
            // Direction does not matter: a velocity of 3 and 4 gives the speed 5, and so 5 times
            // kBubblesPerUnit, up to kMaxBubbleRate. A sponge without a body has speed 0 and gives
            // no bubbles.
            const double speed = std::hypot(v.x, v.y);
            vxlibrary::VXParticles::load()->ChangeEmissionRate(
                bubbleEmitterId_, Particles::kBubbleParticle1Id,
                std::min(kMaxBubbleRate, kBubblesPerUnit * speed));
            // Moves keep the shower alive. A sponge held still against the pet sends none, and the
            // timer then ends the shower although the contact lasts.
            resetKeepShowerAliveTimer();
        } else {
            petInput("kInputNotShower");
        }
        return true;
    }
    // A drag the system cancels ends as a release: the sponge goes home rather than staying held.
    if (phase == "ended" || phase == "cancelled") {
        setSpongeSequence("1");
        // Ends the shower before the sponge flies off, without waiting for the contact to end.
        petInput("kInputNotShower");
        returnSponge();
        return true;
    }
    return false;
}

void ScreenRoom4::returnSponge() {
    // The sponge cannot be caught in flight: its controls stay off until the callback below. That
    // callback also starts the pulse again if the pet is still dirty, since the drag had stopped
    // it.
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
        // Started here too, so that the shower ends even if no further rub follows the one that
        // began it.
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
        returnItem(potion, false);
        return;
    }
    // The place is read in content coordinates while the potion still hangs in its parent, before
    // takeItem. It is then converted to the animation group's space, or used as it is when no
    // conversion can be had.
    const auto at = potion->localToContent({0, 0});
    // Stops listening before the potion is taken, so that its going cannot change the contact
    // flag.
    potionContact_.reset();
    takeItem(potion);
    const auto local = animationGroup_->contentToLocal(at).value_or(at);
    animations_->playShineAnimation(animationGroup_, local.x, local.y);
    playSound(potionSound(potion->id));
    spendItem(potion, "kActionUseItem");
    petInput("kInputSmile");
    // These follow the spend, so that the list and the selector show what is left.
    updateItemList();
    updateSelectorItem();
}

std::string ScreenRoom4::shopScene() const {
    return Navigation::sceneFile("potionListScreen");
}

TableRef ScreenRoom4::shopParams() const {
    TableRef info = itemsData_ ? (*itemsData_)["info"].tableOr() : nullptr;
    TableRef order = itemsData_ ? (*itemsData_)["order"].tableOr() : nullptr;
    // The shop is given copies because itemsData_ is also the table the shelf was built from.
    return Table::record({{"itemsInfo", vxlibrary::VXTable::copy(info)},
                          {"itemsOrder", vxlibrary::VXTable::copy(order)},
                          {"name", "Potions"}});
}

}  // namespace Screens::ScreenRoom4
