/*
 * Runs a room whose lamp button fades a dark overlay in and out and puts the pet to sleep or wakes
 * it. The closet and menu buttons, and navigation to another room, first fade the dark away and go
 * on from the end of that fade. showingOverlay_ holds the direction last chosen, while the
 * overlay's alpha tells how far the fade has come. Status changes, attribute notifications and the
 * lamp itself all lead to updateLamp, which decides whether the lamp pulses.
 */
#include "Screens/ScreenRoom2/ScreenRoom2.hpp"

#include "Care/CarePet.hpp"
#include "Care/Services.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Utils/Utils.hpp"
#include "config/Constants.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/Runtime.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Screens::ScreenRoom2 {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::DisplayObjectRef;

namespace {

constexpr const char* kStatusTired = "kStatusTired";
constexpr const char* kStatusSleep = "kStatusSleep";
constexpr const char* kAttributesManagerNotification = "kAttributesManagerNotification";
constexpr const char* kLampTransition = "lampPopTransition";
constexpr const char* kFadeTransition = "darkOverlayAlphaTransition";

// Shared by all rooms of this type, so it captures none: the room comes back as the first
// argument, the owner it was registered with.
const platform::FunctionRef& attributesHandler() {
    static const auto handler = platform::makeFunction([](const Values& args) -> Value {
        if (auto room = args.empty() ? nullptr : args[0].asObjectOf<ScreenRoom2>()) room->updateLamp();
        return Value();
    });
    return handler;
}

}  // namespace

void ScreenRoom2::registerScreen(platform::ModuleRegistry& registry, const ::Game::ContextRef& context) {
    platform::scenes::registerScene(registry, config::Constants::sceneFileValue("screenRoom2LuaFile"),
                                    [context] { return std::make_shared<ScreenRoom2>(context); });
}

void ScreenRoom2::buildRoom(const TableRef&) {
    auto style = context().style();
    auto view = roomView();
    const double cx = context().constant("centerX").numberOr(160),
                 cy = context().constant("centerY").numberOr(240);
    const double left = context().constant("screenLeft").numberOr(0),
                 right = context().constant("screenRight").numberOr(320);
    const double y = context().constant("screenBottom").numberOr(480) - 55;
    std::weak_ptr<ScreenRoom2> weak = std::static_pointer_cast<ScreenRoom2>(shared_from_this());
    // Every button looks at the finger while pressed and acts on its release.
    auto button = [&](const Value& buttonStyle, void (ScreenRoom2::*release)()) {
        auto onEvent = platform::makeFunction([weak, release](const Values& args) -> Value {
            if (TableRef event = args.empty() ? nullptr : args[0].tableOr()) {
                (void)Utils::dispatchEyeFocusOnButtonEvent(event);
                // Only "release" acts, so a finger that slides off the button and lifts there
                // triggers nothing.
                if ((*event)["phase"].stringOr("") == "release")
                    if (auto room = weak.lock()) ((*room).*release)();
            }
            return Value(true);
        });
        return DisplayObjectRef(style->newButton({.style = buttonStyle, .onEvent = onEvent}));
    };

    lampButton_ = button(19, &ScreenRoom2::lampReleased);
    lampButton_->setName("lampButton");
    lampButton_->setPosition(cx, y);
    // The lamp goes into the room view itself and not into bottomGroup, so that it can later be
    // raised above the dark overlay.
    view->insert(lampButton_);
    // The bounds are read after the lamp has been placed, because both side buttons are centred in
    // the gaps beside it, each pushed 3 outwards. With a screen from 0 to 320 and a lamp from 130
    // to 190, the closet lands at x 62 and the menu at 258.
    const auto lamp = lampButton_->contentBounds();
    closetButton_ = button(18, &ScreenRoom2::closetReleased);
    closetButton_->setName("closetButton");
    closetButton_->setPosition(left - 3 + (lamp.xMin - left) * 0.5, y);
    bottomGroup()->insert(closetButton_);
    menuButton_ = button(20, &ScreenRoom2::menuReleased);
    menuButton_->setName("menuButton");
    menuButton_->setPosition(right + 3 - (right - lamp.xMax) * 0.5, y);
    bottomGroup()->insert(menuButton_);

    darkOverlay_ = style->newBackground(Table::record({{"style", 2}}));
    darkOverlay_->setName("darkOverlay");
    darkOverlay_->setPosition(cx, cy);
    // The overlay exists from the start but is fully clear, so fadeTo can rely on darkOverlay_
    // once the room is built.
    darkOverlay_->setAlpha(0);
    view->insert(darkOverlay_);
    // The lamp stays bright and usable in the dark.
    lampButton_->toFront();
}

void ScreenRoom2::roomEntered(const TableRef&) {
    // A pet that was already asleep is met in the dark. This takes the same path as a tap on the
    // lamp, so the sleep action is performed again.
    if (statusActive(kStatusSleep)) showDarkOverlay();
    updateLamp();
}

void ScreenRoom2::addRoomListeners() {
    context().notifications()->registerHandler(kAttributesManagerNotification, Value(shared_from_this()),
                                               attributesHandler());
}

void ScreenRoom2::removeRoomListeners() {
    context().notifications()->deregister(kAttributesManagerNotification, Value(shared_from_this()));
}

void ScreenRoom2::roomDidExit(const TableRef&) {
    // The fade and the pulse work on this room's objects, so they are stopped once the room has
    // left.
    cancelAllTransitions();
}

void ScreenRoom2::statusChanged(const std::string& status, bool) {
    if (status == kStatusTired) updateLamp();
}

void ScreenRoom2::setCaptureHidden(bool hidden) {
    RoomFrame::setCaptureHidden(hidden);
    // The lamp is outside bottomGroup and gets its own switch here. The check covers a call before
    // buildRoom.
    if (lampButton_) lampButton_->setVisible(!hidden);
}

// The continuation is handed on and runs when the fade completes, not before this method returns.
void ScreenRoom2::beforeNavigation(std::function<void()> continuation) {
    hideDarkOverlay(std::move(continuation));
}

// The time is worked out from the distance still to go, so a fade turned round halfway takes less
// time than a full one. From 0.25 to 1 the difference passed on is 0.75, and from 1 to 0 it is -1.
void ScreenRoom2::fadeTo(double alpha, std::function<void()> onComplete) {
    vxlibrary::TweenParams p;
    p.alpha = alpha;
    p.time = Utils::timeForSpeedAlpha(kFadeSpeed, alpha - darkOverlay_->alpha());
    if (onComplete) p.onComplete = [k = std::move(onComplete)](const Value&) { k(); };
    (void)startTransition(kFadeTransition, context().transitions()->to(Value(darkOverlay_), std::move(p)));
}

void ScreenRoom2::showDarkOverlay() {
    fadeTo(1, {});
    (void)performAction("kActionSleep");
    updateLamp();
    showingOverlay_ = true;
}

void ScreenRoom2::hideDarkOverlay(std::function<void()> continuation) {
    fadeTo(0, std::move(continuation));
    petInput("kInputNotSleep");
    (void)performAction("kActionNotSleep");
    updateLamp();
    // The flag changes as soon as the fade begins. A tap during the fade therefore turns it round
    // from the alpha reached so far.
    showingOverlay_ = false;
}

// The lamp pulses in two cases: the pet is tired and awake, as a hint to switch the light off, or
// the dark is showing and the need behind tiredness is full, as a hint to switch it on. A missing
// controller or pet counts as not sleeping.
void ScreenRoom2::updateLamp() {
    auto app = care();
    const bool sleeping = app && app->character() && app->character()->isSleeping();
    const bool pulse =
        (!sleeping && statusActive(kStatusTired)) || (showingOverlay_ && needMaxed(kStatusTired));
    pulse ? startPopLamp() : stopPopLamp();
}

void ScreenRoom2::startPopLamp() {
    // updateLamp runs on every attribute notification, so without this flag the pulse would be
    // started again each time.
    if (lampAnimated_) return;
    lampAnimated_ = true;
    startPulse(lampButton_, kLampTransition);
}

void ScreenRoom2::stopPopLamp() {
    if (!lampAnimated_) return;
    lampAnimated_ = false;
    stopPulse(lampButton_, kLampTransition);
}

void ScreenRoom2::lampReleased() {
    playSound("kSFXButtonLamp");
    showingOverlay_ ? hideDarkOverlay() : showDarkOverlay();
}

void ScreenRoom2::openOverlay(const char* screen) {
    playSound("kSFXButton1");
    playSound("kSFXButton3");
    // The overlay opens only when the dark has faded. The callback keeps its own copy of the
    // screen name and the context and does not refer to the room.
    hideDarkOverlay([file = std::string(screen), context = contextRef()] {
        context->scenes().showOverlay(
            Navigation::sceneFile(file),
            Table::record({{"effect", "fromBottom"}, {"time", 400}, {"params", Table::make()}}));
    });
}

void ScreenRoom2::closetReleased() {
    openOverlay("skinCategoryScreen");
}

void ScreenRoom2::menuReleased() {
    openOverlay("menuScreen");
}

}  // namespace Screens::ScreenRoom2
