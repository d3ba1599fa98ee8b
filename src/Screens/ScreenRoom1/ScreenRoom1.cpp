/*
 * Runs a room where one activity at a time plays with the pet and a minigame list can open on top.
 * buildRoom makes the selector, its label and the minigames button, whose callbacks hold the room
 * weakly and lead to activityButtonEvent or minigamesReleased. The three numbered starters call
 * finishCurrentActivity before initActivity, and that order must stay. A running activity reports
 * back by notification, which either earns coins or ends play. The table of overlay callbacks is
 * handed to the minigame list and worked off here once that overlay has ended.
 */
#include "Screens/ScreenRoom1/ScreenRoom1.hpp"

#include "Care/ApplicationConfiguration.hpp"
#include "Care/Services.hpp"
#include "Character/CharacterConstants.hpp"
#include "ItemsManager/ItemsManager.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Screens/ScreenRoom1/Activity1.hpp"
#include "Screens/ScreenRoom1/Activity2.hpp"
#include "Screens/ScreenRoom1/Activity3.hpp"
#include "Screens/ScreenRoom1/ActivityNotifications.hpp"
#include "Utils/Utils.hpp"
#include "config/Constants.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/LibraryError.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/VXAnalytics.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens::ScreenRoom1 {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

constexpr const char* kModule = "ScreenRoom1";
constexpr double kSelectorWidth = 90;
constexpr double kCoinRise = 70;
constexpr double kOverlayTime = 400;
constexpr double kButtonScale = 0.8;

// Reads a layout constant and takes the fallback when the context has no number under that name.
double number(const ::Game::Context& context, const char* name, double fallback) {
    return context.constant(name).numberOr(fallback);
}

std::shared_ptr<ScreenRoom1> ownerOf(const Values& args) {
    return args.empty() ? nullptr : args[0].asObjectOf<ScreenRoom1>();
}

// One handler for every game room (the owner tells them apart).
const platform::FunctionRef& activityHandler() {
    // One static function serves all rooms, so it must not capture a room. The owner given at
    // registration arrives as the first argument and the payload as the third; a call with fewer
    // arguments, another owner type or a payload that is no table is ignored.
    static const platform::FunctionRef handler = platform::makeFunction([](const Values& args) -> Value {
        auto room = ownerOf(args);
        TableRef payload = args.size() > 2 ? args[2].tableOr() : nullptr;
        if (room && payload) room->onActivityNotification(payload);
        return Value();
    });
    return handler;
}

}  // namespace

void ScreenRoom1::registerScreen(platform::ModuleRegistry& registry, const ::Game::ContextRef& context) {
    // Registered before the constants are published: the table's own value.
    const std::string file = config::Constants::sceneFileValue("screenRoom1LuaFile");
    // Without a scene file there is no name to register under, so the room is left out.
    if (file.empty()) return;
    platform::scenes::registerScene(registry, file,
                                    [context] { return std::make_shared<ScreenRoom1>(context); });
}

// Gives null unless the current scene is a game room and the view is that room's own group. A
// continuation that kept the view of a room since left therefore gets null instead of a room that
// is no longer on screen.
std::shared_ptr<ScreenRoom1> ScreenRoom1::fromView(const ::Game::Context& context, const Value& view) {
    auto room = std::dynamic_pointer_cast<ScreenRoom1>(context.scenes().currentScene());
    auto group = view.asObjectOf<platform::display::Group>();
    return room && group && room->view() == group ? room : nullptr;
}

// Needs the room to be owned by a shared_ptr already, as it is when the registered factory makes
// it. It must not be called from the constructor, where shared_from_this would throw.
std::shared_ptr<ScreenRoom1> ScreenRoom1::self() {
    return std::static_pointer_cast<ScreenRoom1>(shared_from_this());
}

// Builds fresh tables on each call: "order" gives the selector its sequence and "info" finds a
// record by id. The row index only forms the style names, so row 2 yields
// "gameRoomActivity2Enabled" and "gameRoomActivity2Disabled" and unlocks at level 7.
TableRef ScreenRoom1::newItemsData() {
    struct Row {
        const char* id;
        const char* name;
        int index;
        int unlockLevel;
    };
    auto order = Table::make();
    auto info = Table::make();
    for (const Row& r :
         {Row{kPlaygroundActivity1, "zuu-ball", 1, 2}, Row{kPlaygroundActivity2, "zuu-rope", 2, 7},
          Row{kPlaygroundActivity3, "zuu-bounce", 3, 15}}) {
        const std::string n = std::to_string(r.index);
        order->append(r.id);
        info->set(r.id, Table::record({{"id", r.id},
                                       {"name", r.name},
                                       {"enabledButtonStyle", "gameRoomActivity" + n + "Enabled"},
                                       {"disabledButtonStyle", "gameRoomActivity" + n + "Disabled"},
                                       {"unlockLevel", r.unlockLevel}}));
    }
    return Table::record({{"order", order}, {"info", info}});
}

// Null before buildRoom has made the selector, and also when the selector holds something other
// than an activity item.
std::shared_ptr<ActivityItem> ScreenRoom1::currentItem() const {
    return selector_ ? selector_->currentItem.asObjectOf<ActivityItem>() : nullptr;
}

// ---- the room's own steps

void ScreenRoom1::buildRoom(const TableRef&) {
    itemsData_ = newItemsData();
    animations_ = Sprites::Animations::create();
    animationGroup_ = platform::display::Group::create();
    animationGroup_->setName("animationGroup");
    characterGroup()->insert(animationGroup_);

    auto style = context().style();
    const double cx = number(context(), "centerX", 160), bottom = number(context(), "screenBottom", 480);
    const double left = number(context(), "screenLeft", 0);
    // The bar is 86 high: the buttons at 80 % leave room for the label under the selector.
    const double barY = bottom - 50;
    // The callbacks below are kept by objects the room itself owns. A strong pointer in them would
    // form a cycle and the room would never be freed, so each one locks this weak pointer and does
    // nothing much when the room is gone.
    std::weak_ptr<ScreenRoom1> weak = self();

    auto button = style->newButton(
        {.style = "minigamesButton", .onRelease = platform::makeFunction([weak](const Values&) {
                                         if (auto room = weak.lock()) room->minigamesReleased();
                                         return Values{};
                                     })});
    button->setName("minigamesButton");
    button->setPosition(0, 0);
    minigamesButton_ = button;
    // The pulse scales the button itself, so its size is its holder's.
    auto holder = platform::display::Group::create();
    holder->setPosition(left + 52, barY);
    holder->setScale(kButtonScale, kButtonScale);
    holder->insert(minigamesButton_);
    bottomGroup()->insert(holder);

    // With the fallback bottom of 480 the selector is centred at y 430. An item 86 high drawn at
    // 0.8 then ends at about 464, and the label sits below it at 471.
    selectorLabel_ = style->newText({.style = 12, .label = "", .x = cx + 50, .y = bottom - 9});
    selectorLabel_->setName("selectorLabel");
    bottomGroup()->insert(selectorLabel_);

    Utils::Selector::Params p;
    p.width = kSelectorWidth;
    p.leftButtonStyle = Value("gameRoomSelectorLeft");
    p.rightButtonStyle = Value("gameRoomSelectorRight");
    // The count comes from the order table, so a row added in newItemsData reaches the selector
    // without a change here.
    p.rangeOfItems = [weak] {
        auto room = weak.lock();
        return room ? static_cast<int>((*room->itemsData_)["order"].asTable()->length()) : 0;
    };
    p.getItemOfIndex = [weak](int index) {
        auto room = weak.lock();
        return room ? Value(room->itemOfIndex(index)) : Value();
    };
    p.onShowItemOfIndex = [weak](const Value& entry, int) {
        auto room = weak.lock();
        if (!room || !room->selectorLabel_) return;
        auto item = entry.asObjectOf<ActivityItem>();
        std::string name = item ? item->name() : "empty";
        // The cast to unsigned char matters: tolower has undefined behaviour for a negative char
        // other than EOF.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        room->selectorLabel_->setText(name);
    };
    p.onHideItemOfIndex = [weak](const Value& entry, int) {
        if (auto item = entry.asObjectOf<platform::display::DisplayObject>()) item->removeSelf();
        // Turning the selector ends the running activity; the new one waits for its button.
        if (auto room = weak.lock()) room->finishCurrentActivity();
    };
    // The callbacks and the starting index have to be in place before create takes the parameters,
    // since p is moved away there.
    p.startingIndex = startingIndex();
    selector_ = Utils::Selector::create(std::move(p));
    selector_->setName("selector");
    selector_->setPosition(cx + 50, barY);
    bottomGroup()->insert(selector_);
}

// Builds a new button each time the selector asks for one, so the lock is worked out afresh on
// every turn. The index is stored before the lookup, even if the id then turns out to have no
// record and null is returned.
platform::display::DisplayObjectRef ScreenRoom1::itemOfIndex(int index) {
    storeSelectorIndex(index);
    const Value id = (*itemsData_)["order"].asTable()->at(index);
    TableRef record = (*(*itemsData_)["info"].asTable()).get(id).tableOr();
    if (!record) return nullptr;
    std::weak_ptr<ScreenRoom1> weak = self();
    const std::string activity = id.asString();
    // The id is captured by value because the button outlives this call. If the room has gone, the
    // touch still goes to the eye focus but starts nothing.
    auto item = ActivityItem::create(context(), record, [weak, activity](const TableRef& event) {
        auto room = weak.lock();
        return room ? room->activityButtonEvent(activity, event)
                    : Utils::dispatchEyeFocusOnButtonEvent(event);
    });
    item->setLocked(isLocked(record));
    item->setScale(kButtonScale, kButtonScale);
    return item;
}

// Sadness may have begun before the room was entered, and no status change would report it then,
// so the pulse is brought up to date here.
void ScreenRoom1::roomEntered(const TableRef&) {
    if (animationGroup_) animationGroup_->toFront();
    updateFeedback();
}

void ScreenRoom1::addRoomListeners() {
    // The room is registered as the owner, and removeRoomListeners must pass the same name and
    // owner to take the handler off again.
    context().notifications()->registerHandler(ActivityNotifications::kActivityNotification,
                                               Value(shared_from_this()), activityHandler());
    std::weak_ptr<ScreenRoom1> weak = self();
    levelEvents_ = context().events().addEventListener("playerLevel", [weak](const TableRef& e) {
        if (auto room = weak.lock()) room->onPlayerLevel(e);
        return false;
    });
}

void ScreenRoom1::removeRoomListeners() {
    context().notifications()->deregister(ActivityNotifications::kActivityNotification,
                                          Value(shared_from_this()));
    // Dropping the subscription is what ends the "playerLevel" listener.
    levelEvents_.reset();
}

void ScreenRoom1::roomExiting(const TableRef&) {
    finishCurrentActivity();
}

// The flag that comes with the change is not used: updateFeedback asks for the current status
// itself, so it both starts and stops the pulse.
void ScreenRoom1::statusChanged(const std::string& status, bool) {
    if (status == Care::kStatusSad) updateFeedback();
}

// The activity is ended first, so the pet is back in its place before the continuation begins the
// move to another room. The continuation runs at once, within this call.
void ScreenRoom1::beforeNavigation(std::function<void()> continuation) {
    finishCurrentActivity();
    continuation();
}

// Whoever opened the room may pass a "callback" in the scene parameters. It receives the room's
// view, which fromView can turn back into the room.
void ScreenRoom1::afterEnterScene(const TableRef& event) {
    TableRef params = (*event)["params"].tableOr();
    if (Value callback = params ? (*params)["callback"] : Value(); callback.isFunction())
        (void)callback.asFunction()->call({Value(view())});
}

void ScreenRoom1::beforeOverlayEnded(const TableRef&) {
    Utils::enableUI(view());
}

void ScreenRoom1::afterOverlayEnded(const TableRef&) {
    // What the minigame list left here (the chosen minigame's request) runs once it has gone.
    const TableRef& list = overlayEndedCallbacks();
    // The length is read once up front, because the loop empties the slots as it goes and the
    // table's length would shrink under it.
    const std::size_t n = list->length();
    for (std::size_t i = 1; i <= n; ++i) {
        const Value key(static_cast<double>(i));
        const Value f = list->get(key);
        // The slot is cleared before its call, so a request runs once even if the callback opens
        // another overlay whose end leads back here.
        list->set(key, Value());
        if (f.isFunction()) (void)f.asFunction()->call({Value(view())});
    }
}

// ---- activities

bool ScreenRoom1::mayPlay() const {
    return !statusActive(Care::kStatusTired) && !statusActive(Care::kStatusSick);
}

bool ScreenRoom1::mayOpenMinigames() const {
    return !statusActive(Care::kStatusTired);
}

// Without a controller or an items manager there is nothing to test against, and the record counts
// as unlocked.
bool ScreenRoom1::isLocked(const TableRef& record) const {
    auto app = care();
    return app && app->itemsManager() && app->itemsManager()->isItemLocked(record);
}

// Expects the previous activity to be finished already, since the pointer is simply replaced. The
// activity joins the display before init and start, and becomes the current one only after both
// have returned.
void ScreenRoom1::initActivity(const ActivityRef& activity) {
    if (!activity) return;
    characterGroup()->insert(activity);
    activity->init();
    activity->start();
    currentActivity_ = activity;
}

void ScreenRoom1::finishCurrentActivity() {
    if (!currentActivity_) return;
    // The member is emptied before destroy runs, so a nested call to this method returns at the
    // top instead of destroying the same activity twice. The local pointer keeps the object alive
    // until the end.
    ActivityRef activity = std::move(currentActivity_);
    currentActivity_.reset();
    activity->destroy();
    if (const auto& pet = character()) {
        // Directly above the background, under the gifts and the animation group.
        characterGroup()->insert(1, pet);
        // The pet goes back to its resting place before the activity is removed below. A pet still
        // inside the activity's group would otherwise leave the screen with it.
        pet->setPosition(number(context(), "centerX", 160), number(context(), "centerY", 240) + kPetYOffset);
    }
    activity->removeSelf();
}

void ScreenRoom1::initActivity1() {
    finishCurrentActivity();
    initActivity(
        Activity1::create(contextRef(), std::dynamic_pointer_cast<Character::Character>(character())));
}

void ScreenRoom1::initActivity2() {
    finishCurrentActivity();
    initActivity(
        Activity2::create(contextRef(), std::dynamic_pointer_cast<Character::Character>(character())));
}

void ScreenRoom1::initActivity3() {
    finishCurrentActivity();
    initActivity(
        Activity3::create(contextRef(), std::dynamic_pointer_cast<Character::Character>(character())));
}

void ScreenRoom1::showMinigamesOverlay() {
    // Touches are blocked from here until beforeOverlayEnded enables them again, so a second tap
    // cannot open the list twice while it slides in.
    Utils::disableUI(view());
    finishCurrentActivity();
    const std::string overlay = Navigation::sceneFile("minigamesScreen");
    auto& ctx = context();
    if (overlay.empty() || !ctx.modules().hasFactory(overlay)) {
        // Nothing would end the overlay, so nothing may keep the room's touches blocked.
        Utils::enableUI(view());
        platform::warn(kModule, "showMinigamesOverlay", "there is no minigame list to show");
        return;
    }
    ctx.scenes().showOverlay(
        overlay,
        Table::record(
            {{"effect", "fromBottom"},
             {"time", kOverlayTime},
             {"params", Table::record({{"overlayEndedCallbacksReference", overlayEndedCallbacks()}})}}));
}

void ScreenRoom1::updateFeedback() {
    if (statusActive(Care::kStatusSad))
        startPulse(minigamesButton_, "buttonPopTransition");
    else
        stopPulse(minigamesButton_, "buttonPopTransition");
}

// ---- answers

bool ScreenRoom1::activityButtonEvent(const std::string& id, const TableRef& event) {
    (void)Utils::dispatchEyeFocusOnButtonEvent(event);
    // Letting go outside the button counts as a tap too. Other phases only move the pet's eyes.
    const std::string phase = (*event)["phase"].stringOr("");
    if (phase != "release" && phase != "releaseOutside") return true;
    if (!mayPlay()) {
        petInput(Character::CharacterConstants::kInputRefusePlay);
        return true;
    }
    playSound("kSFXButton1");
    if (id == kPlaygroundActivity1)
        initActivity1();
    else if (id == kPlaygroundActivity2)
        initActivity2();
    else if (id == kPlaygroundActivity3)
        initActivity3();
    // Analytics is optional: the event is logged only if the module has been loaded.
    if (auto analytics = context().loaded<vxlibrary::VXAnalytics>())
        analytics->logEvent("kActivityStart", Table::record({{"activityId", id}}));
    return true;
}

void ScreenRoom1::minigamesReleased() {
    if (!mayOpenMinigames()) {
        petInput(Character::CharacterConstants::kInputRefusePlay);
        return;
    }
    playSound("kSFXButton1");
    playSound("kSFXButton3");
    showMinigamesOverlay();
}

// "didAction" asks for the reward first, and a refused action shows no coins. The pet's origin is
// converted to content coordinates because it may sit in another group; at y 240 the coins appear
// at 170.
void ScreenRoom1::onActivityNotification(const TableRef& payload) {
    const std::string phase = (*payload)["phase"].stringOr("");
    if (phase == ActivityNotifications::kDidAction) {
        if (!performAction(Care::kActionActivity).truthy()) return;
        const auto& pet = character();
        if (!pet || !animations_) return;
        const auto at = pet->localToContent({0, 0});
        animations_->playCoinsAnimation(animationGroup_, at.x, at.y - kCoinRise);
    } else if (phase == ActivityNotifications::kDidRestart) {
        // A pet that became tired or sick during play stops at its next failure.
        if (!mayPlay()) finishCurrentActivity();
    }
}

void ScreenRoom1::onPlayerLevel(const TableRef& event) {
    if ((*event)["phase"].stringOr("") != "levelIncrease") return;
    // Only the item on show needs a new lock state, as the others are tested when the selector
    // builds them.
    if (auto item = currentItem()) item->setLocked(isLocked(item->params()));
}

}  // namespace Screens::ScreenRoom1
