/*
 * Runs the scene life that the five rooms have in common, with hooks such as buildRoom,
 * roomEntered and beforeNavigation for what differs. createScene builds a character group with the
 * background and a bottom group with the border; enterScene takes over the pet and the gifts
 * handed along in the event and registers the notification handlers, and exitScene undoes that.
 * While the room listens, notifications reach it through handler functions shared by the rooms,
 * which find their room in the first argument. Navigation goes out as a notification again, after
 * beforeNavigation has been given the step to run.
 */
#include "Screens/RoomFrame.hpp"

#include <array>

#include "Navigation/SceneFiles.hpp"

#include "Care/AttributesManager.hpp"
#include "Care/CarePet.hpp"
#include "Care/Services.hpp"
#include "Character/Character.hpp"
#include "Game/HeaderBar.hpp"
#include "Hud/Hud.hpp"
#include "Sprites/Gift.hpp"

#include "Utils/ScreenCapture.hpp"
#include "Utils/Utils.hpp"
#include "config/Constants.hpp"
#include "platform/LibraryError.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Stage.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAnalytics.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Screens {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::DisplayObjectRef;

namespace {

constexpr const char* kModule = "RoomFrame";

constexpr const char* kNavigationNotification = "kNavigationNotification";
constexpr const char* kScreenNotification = "kScreenNotification";
constexpr const char* kScreenCaptureNotification = "kScreenCaptureNotification";
constexpr const char* kStatusNotification = "kStatusNotification";
constexpr const char* kGoToSceneNotification = "kGoToSceneNotification";
constexpr const char* kGoToNextSceneNotification = "kGoToNextSceneNotification";
constexpr const char* kGoToPreviousSceneNotification = "kGoToPreviousSceneNotification";
constexpr const char* kCameraNotification = "kCameraNotification";
constexpr const char* kEditBackgroundNotification = "kEditBackgroundNotification";

constexpr double kPulseTime = 200;
constexpr double kPulseScale = 0.9;
constexpr double kShiftTime = 200;
constexpr double kOverlayTime = 400;
constexpr double kCaptureHalf = 160;
constexpr double kCameraPointY = -28;

// Row n - 1 must hold room n, because roomInfo indexes by number. The two numbers after the flag
// are the next and the previous room and form a ring: 5 leads on to 1, and 1 leads back to 5. The
// table is static, so pointers into it stay valid.
const std::array<RoomInfo, 5>& rooms() {
    static const std::array<RoomInfo, 5> table = {{
        {1, "screenRoom1", "Game Room", "BackgroundScreenRoom1.json", "kScreenRoom1Data", true, 2, 5,
         "ScreenRoom1", Value("gameRoomBottom")},
        {2, "screenRoom2", "Bedroom", "BackgroundScreenRoom2.json", nullptr, false, 3, 1, "ScreenRoom2",
         Value(3)},
        {3, "screenRoom3", "Kitchen", "BackgroundScreenRoom3.json", "kScreenRoom3Data", true, 4, 2,
         "ScreenRoom3", Value(2)},
        {4, "screenRoom4", "Bathroom", "BackgroundScreenRoom4.json", "kScreenRoom4Data", true, 5, 3,
         "ScreenRoom4", Value("bathroomBottom")},
        {5, "screenRoom5", "Laboratory", "BackgroundScreenRoom5.json", "kScreenRoom5Data", false, 1, 4,
         "ScreenRoom5", Value("laboratoryBottom")},
    }};
    return table;
}

// The catalogue overlays under which the pet group moves up.
constexpr const char* kCatalogues[] = {
    "backgroundSkinCategoryScreen", "backgroundSkinGroupScreen", "backgroundSkinListScreen",
    "skinCategoryScreen",           "skinGroupScreen",           "skinListScreen"};

std::string sceneFileOf(const std::string& name) {
    return Navigation::sceneFile(name);
}

// The owner given at registration comes back as the first argument. The result is null when there
// is no argument or it is not a RoomFrame, and the handlers then do nothing.
std::shared_ptr<RoomFrame> ownerOf(const Values& args) {
    return args.empty() ? nullptr : args[0].asObjectOf<RoomFrame>();
}

// The payload is the third argument; a notification posted without one gives an empty value, which
// the table handlers and goTo ignore.
Value payloadOf(const Values& args) {
    return args.size() > 2 ? args[2] : Value();
}

// One handler function per notification, shared by every room (the owner tells them apart).
struct Handlers {
    platform::FunctionRef screen, editBackground, camera, capture, status, ping, next, previous, goTo;
};

const Handlers& handlers() {
    // Built on first use and kept, so all rooms register the same function objects. The steps
    // capture nothing, which is what lets them pass as plain function pointers.
    static const Handlers h = [] {
        Handlers made;
        auto tableHandler = [](void (*step)(RoomFrame&, const TableRef&)) {
            return platform::makeFunction([step](const Values& args) -> Value {
                auto room = ownerOf(args);
                // A payload that is not a table comes out null and stops the step here, so the
                // dispatch methods may dereference theirs unchecked.
                TableRef payload = payloadOf(args).tableOr();
                if (room && payload) step(*room, payload);
                return Value();
            });
        };
        auto plain = [](void (*step)(RoomFrame&)) {
            return platform::makeFunction([step](const Values& args) -> Value {
                if (auto room = ownerOf(args)) step(*room);
                return Value();
            });
        };
        made.screen = tableHandler([](RoomFrame& r, const TableRef& p) { r.dispatchScreen(p); });
        made.capture = tableHandler([](RoomFrame& r, const TableRef& p) { r.dispatchCapture(p); });
        made.status = tableHandler([](RoomFrame& r, const TableRef& p) { r.dispatchStatus(p); });
        made.editBackground = plain([](RoomFrame& r) { r.editBackground(); });
        made.camera = plain([](RoomFrame& r) { r.takePicture(); });
        made.next = plain([](RoomFrame& r) { r.answerGoToNextScene(); });
        made.previous = plain([](RoomFrame& r) { r.answerGoToPreviousScene(); });
        // The payload here is a scene file name and not a table, so neither of the two helpers
        // fits.
        made.goTo = platform::makeFunction([](const Values& args) -> Value {
            auto room = ownerOf(args);
            const Value file = payloadOf(args);
            if (room && file.isString()) room->answerGoToScene(file.asString());
            return Value();
        });
        // Unlike the other handlers, this one answers with a value: whoever posts the ping gets
        // the room's background back.
        made.ping = platform::makeFunction([](const Values& args) -> Value {
            auto room = ownerOf(args);
            return room ? room->pingBackground() : Value();
        });
        return made;
    }();
    return h;
}

}  // namespace

const RoomInfo& roomInfo(int number) {
    // The check has to come before the index: 0 would turn into a huge unsigned number and 6 would
    // read past the fifth row.
    if (number < 1 || number > 5)
        platform::raise(kModule, "roomInfo", "there is no room " + std::to_string(number));
    return rooms()[static_cast<std::size_t>(number - 1)];
}

std::string roomSceneFile(int number) {
    return sceneFileOf(roomInfo(number).screen);
}

RoomFrame::RoomFrame(::Game::ContextRef context, int number)
    : WithContext(std::move(context)), info_(&roomInfo(number)) {}

RoomFrame::~RoomFrame() = default;

std::shared_ptr<RoomFrame> RoomFrame::create(::Game::ContextRef context, int number) {
    return std::make_shared<RoomFrame>(std::move(context), number);
}

void RoomFrame::registerPlainRoom(platform::ModuleRegistry& registry, const ::Game::ContextRef& context,
                                  int number) {
    // For room 2 the constant looked up is "screenRoom2LuaFile". Without a value there is no name
    // to register the scene under, so the room is left out.
    const std::string file =
        config::Constants::sceneFileValue(std::string(roomInfo(number).screen) + "LuaFile");
    if (file.empty()) return;
    // The factory keeps the context and the number and makes a new room at each call.
    platform::scenes::registerScene(registry, file, [number, context] { return create(context, number); });
}

void RoomFrame::post(const char* phase, const TableRef& event) {
    Utils::dispatchScreenNotification(Value(view()), phase, ownSceneFile(), event);
}

std::function<void()> RoomFrame::whileAlive(std::function<void(RoomFrame&)> step) {
    // shared_from_this needs a room that is already held by a shared pointer, so this cannot be
    // used in the constructor. The weak reference lets a step be stored for later without keeping
    // the room alive; when the room has gone, the step does nothing.
    std::weak_ptr<RoomFrame> weak = std::static_pointer_cast<RoomFrame>(shared_from_this());
    return [weak, step = std::move(step)] {
        if (auto room = weak.lock()) step(*room);
    };
}

int RoomFrame::startingIndex() const {
    const Value last = data_ ? (*data_)["lastIndex"] : Value();
    // The index starts at 1, so a missing value, a non-number or 0 gives 1, and 2.7 is cut to 2.
    // There is no upper limit here, since the length of the list is not known;
    // RoomDrag::clampIndex takes the count for that.
    return last.isNumber() && last.asNumber() >= 1 ? static_cast<int>(last.asNumber()) : 1;
}

void RoomFrame::storeSelectorIndex(int index) {
    // This changes the table in memory; the settings file is written in exitScene. Rooms whose
    // writesSelector is false keep what they read.
    if (data_ && info_->writesSelector) data_->set("lastIndex", index);
}

// ---- the controller

bool RoomFrame::statusActive(const std::string& status) const {
    auto app = care();
    // The record is asked for only once there is a character manager; without one the status
    // counts as not active.
    TableRef record = app && app->characterManager() ? app->statusRecord(status) : nullptr;
    return record && (*record)["isActive"].truthy();
}

bool RoomFrame::needMaxed(const std::string& status) const {
    auto app = care();
    if (!app) return false;
    auto it = app->statusManagers().find(status);
    // Each link may be missing (the app, the manager of that status, its trials), and any gap
    // means not maxed.
    return it != app->statusManagers().end() && it->second->trials() && it->second->trials()->isMaxed();
}

void RoomFrame::petInput(const std::string& input) const {
    if (auto app = care(); app && app->character()) app->character()->transitionWithInput(input);
}

Value RoomFrame::performAction(const std::string& action, const Values& arguments) const {
    auto app = care();
    // Without the care app the action is dropped and the answer is an empty value.
    return app ? app->performAction(Value(action), arguments) : Value();
}

void RoomFrame::playSound(const char* key) const {
    // The catalogue's keys are the values of the sound globals, not their names.
    if (auto audio = context().loaded<vxlibrary::VXAudio>()) (void)audio->playSound(context().constant(key));
}

// ---- scene handlers

void RoomFrame::createScene(const TableRef& event) {
    auto& view = *this->view();
    // Rooms without a selector key leave data_ null, which startingIndex, storeSelectorIndex and
    // exitScene check for. With a key but nothing saved yet, an empty table takes its place, so
    // the first index stored has somewhere to go.
    if (info_->selectorKey) {
        data_ = context().settings()->read(info_->selectorKey).tableOr();
        if (!data_) data_ = Table::make();
    }
    view.setName(info_->name);
    const double cx = context().constant("centerX").numberOr(160),
                 cy = context().constant("centerY").numberOr(240);
    const double sw = context().constant("screenWidth").numberOr(320);
    const double sh = context().constant("screenHeight").numberOr(480);

    // The room is split in two because the halves are treated differently: the character group
    // slides up under a catalogue, while the bottom group is hidden during a screen capture. What
    // a room adds should go into the half whose behaviour it needs.
    characterGroup_ = platform::display::Group::create();
    characterGroup_->setName("characterGroup");
    view.insert(characterGroup_);
    ScreensBackground::Params params;
    params.saveFileName = info_->backgroundFile;
    // Rectangles and tiled images of the decorations span the visible width.
    params.onWillAddElementToPath = [sw](ScreensBackground&, const TableRef& description, const TableRef&) {
        (void)Avatar::AvatarFactory::setAvatarElementDimensions(description, sw, std::nullopt);
    };
    background_ = ScreensBackground::create(contextRef(), std::move(params));
    background_->setName("background");
    background_->setPosition(cx, cy);
    // The background is the group's first child, so the pet and the gifts inserted on entering
    // come after it and are drawn in front.
    characterGroup_->insert(background_);

    bottomGroup_ = platform::display::Group::create();
    bottomGroup_->setName("bottomGroup");
    view.insert(bottomGroup_);
    // The border is 2 units wider than the screen: at a width of 320 around 160 it runs from -1 to
    // 321, one unit past each side.
    if (auto style = context().style())
        bottomGroup_->insert(
            style->newBorder({.style = info_->borderStyle, .width = sw + 2, .height = sh, .x = cx, .y = cy}));

    // The hook runs after both groups, the background and the selector data exist, so a room can
    // build on all of them, and before createScene is announced.
    buildRoom(event);
    post("createScene", event);
}

void RoomFrame::willEnterScene(const TableRef& event) {
    post("willEnterScene", event);
}

void RoomFrame::enterScene(const TableRef& event) {
    // The event itself must not be null; missing params are fine, and the room then opens without
    // a pet or gifts.
    TableRef params = (*event)["params"].tableOr();
    if (auto pet = params ? (*params)["character"].asObjectOf<platform::display::DisplayObject>() : nullptr) {
        pet->setPosition(context().constant("centerX").numberOr(160),
                         context().constant("centerY").numberOr(240) + kPetYOffset);
        characterGroup_->insert(pet);
        character_ = pet;
    }
    auto gifts = params ? (*params)["gifts"].asObjectOf<platform::display::DisplayObject>() : nullptr;
    // Inserted after the pet, so the gifts lie in front of it.
    if (gifts) characterGroup_->insert(gifts);
    // roomEntered runs first so that controls it brings in are counted by keepFloorReachable,
    // which reads roomControls. The listeners go in before enterScene is posted, so the room can
    // already answer whatever that notification sets off.
    roomEntered(event);
    keepFloorReachable(gifts);
    Utils::addSaveOnSystemExit(background_);
    registerListeners();
    post("enterScene", event);
    afterEnterScene(event);
    if (auto analytics = context().loaded<vxlibrary::VXAnalytics>())
        analytics->logEvent("Navigation", Table::record({{"screenName", info_->screenName}}));
}

std::vector<platform::display::Bounds> RoomFrame::controlAreas() const {
    std::vector<platform::display::Bounds> areas;
    if (auto header = context().header()) areas = header->controlAreas();
    for (const auto& control : roomControls()) {
        // A control that is hidden or has no parent takes no touches, so it reserves no floor;
        // empty bounds are left out too.
        if (!control || !control->isVisible() || !control->parent()) continue;
        if (auto b = control->contentBounds(); !b.empty) areas.push_back(b);
    }
    return areas;
}

void RoomFrame::keepFloorReachable(const platform::display::DisplayObjectRef& giftsObject) {
    // The pet and the gifts pass from room to room and keep these callbacks after this one has
    // gone. Weak references therefore stand in for the room, and for pet and gifts too, which
    // would otherwise hold each other alive through their callbacks.
    std::weak_ptr<RoomFrame> weakRoom = std::static_pointer_cast<RoomFrame>(shared_from_this());
    auto gifts = std::dynamic_pointer_cast<Sprites::GiftSpawner>(giftsObject);
    auto pet = std::dynamic_pointer_cast<Character::Character>(character_);
    std::weak_ptr<Sprites::GiftSpawner> weakGifts = gifts;
    std::weak_ptr<Character::Character> weakPet = pet;
    // A room that has gone keeps nothing clear; the next room hands over its own areas.
    if (gifts)
        gifts->setKeepClear([weakRoom, weakPet] {
            auto room = weakRoom.lock();
            if (!room) return std::vector<platform::display::Bounds>{};
            auto areas = room->controlAreas();
            // A box must leave the pet's face and body free, and not hide a dropping.
            if (auto p = weakPet.lock(); p && room->character_ == p) {
                areas.push_back(p->bodyBounds());
                for (const auto& b : p->poopAreas()) areas.push_back(b);
            }
            return areas;
        });
    if (pet)
        pet->setPoopKeepClear([weakRoom, weakGifts] {
            auto room = weakRoom.lock();
            if (!room) return std::vector<platform::display::Bounds>{};
            auto areas = room->controlAreas();
            if (auto g = weakGifts.lock())
                for (const auto& box : g->gifts()) areas.push_back(box->contentBounds());
            return areas;
        });
    // Both callbacks are in place before anything is cleared. The droppings go first, so the areas
    // the gifts ask for afterwards hold the droppings where they then lie.
    if (pet) pet->clearPoopAreas();
    if (gifts) gifts->clearAreas();
}

void RoomFrame::exitScene(const TableRef& event) {
    // The last index must be in data_ by now, since storeSelectorIndex touches only the table. The
    // write comes before the roomExiting hook.
    if (data_ && info_->writesSelector) context().settings()->write(info_->selectorKey, data_, true);
    roomExiting(event);
    // Released after roomExiting, so that hook can still use the pet. From here on takePicture
    // does nothing.
    character_.reset();
    // The check is needed because the background is passed by reference.
    if (background_) Utils::removeSaveOnSystemExit(*background_);
    deregisterListeners();
    post("exitScene", event);
}

void RoomFrame::didExitScene(const TableRef& event) {
    roomDidExit(event);
    post("didExitScene", event);
}

void RoomFrame::destroyScene(const TableRef& event) {
    // Timers and transitions end before the notification goes out, so none of them works on the
    // view while listeners react to its end.
    stopAllTimers();
    cancelAllTransitions();
    post("destroyScene", event);
}

void RoomFrame::overlayBegan(const TableRef& event) {
    post("overlayBegan", event);
}

void RoomFrame::overlayEnded(const TableRef& event) {
    beforeOverlayEnded(event);
    post("overlayEnded", event);
    afterOverlayEnded(event);
}

// ---- listeners

void RoomFrame::registerListeners() {
    // The flag makes a second call harmless: without it, entering twice in a row would register
    // the handlers twice.
    if (listening_) return;
    listening_ = true;
    auto centre = context().notifications();
    // The room registers itself as owner, and ownerOf reads it back out of the arguments. The same
    // owner is what deregister uses to take out this room's handlers and not another's.
    const Value owner(shared_from_this());
    const auto& h = handlers();
    centre->registerHandler(kScreenNotification, owner, h.screen);
    centre->registerHandler(kEditBackgroundNotification, owner, h.editBackground);
    centre->registerHandler(kCameraNotification, owner, h.camera);
    centre->registerHandler(kScreenCaptureNotification, owner, h.capture);
    centre->registerHandler(kStatusNotification, owner, h.status);
    centre->registerHandler(kPingBackgroundNotification, owner, h.ping);
    centre->registerHandler(kGoToNextSceneNotification, owner, h.next);
    centre->registerHandler(kGoToPreviousSceneNotification, owner, h.previous);
    centre->registerHandler(kGoToSceneNotification, owner, h.goTo);
    addRoomListeners();
}

void RoomFrame::deregisterListeners() {
    if (!listening_) return;
    listening_ = false;
    auto centre = context().notifications();
    const Value owner(shared_from_this());
    // This list must name the same notifications as registerListeners; one added there and
    // forgotten here would stay registered after the room is left.
    for (const char* name :
         {kScreenNotification, kEditBackgroundNotification, kCameraNotification, kScreenCaptureNotification,
          kStatusNotification, kPingBackgroundNotification, kGoToNextSceneNotification,
          kGoToPreviousSceneNotification, kGoToSceneNotification})
        centre->deregister(name, owner);
    removeRoomListeners();
}

void RoomFrame::dispatchScreen(const TableRef& payload) {
    const std::string scene = (*payload)["sceneName"].stringOr("");
    const std::string phase = (*payload)["phase"].stringOr("");
    bool catalogue = false;
    // The test for an empty file matters: a payload without a sceneName gives "", which would
    // otherwise match a catalogue that has no file.
    for (const char* name : kCatalogues)
        if (const std::string file = sceneFileOf(name); !file.empty() && file == scene) catalogue = true;
    if (!catalogue || (phase != "willEnterScene" && phase != "exitScene")) return;
    // On the way in the move waits 200 milliseconds and takes another 200, so the group is up
    // after 400; on the way out it starts at once. Both directions use one transition name, so
    // closing a catalogue early replaces the upward move instead of competing with it.
    vxlibrary::TweenParams p;
    p.time = kShiftTime;
    if (phase == "willEnterScene") {
        p.y = kShiftY;
        p.delay = kShiftTime;
    } else {
        p.y = 0;
    }
    (void)startTransition("characterMoveTransition",
                          context().transitions()->to(Value(characterGroup_), std::move(p)));
}

void RoomFrame::dispatchCapture(const TableRef& payload) {
    const std::string phase = (*payload)["phase"].stringOr("");
    // Hiding and showing come as a pair: if didCapture did not follow, the bottom group would stay
    // invisible.
    if (phase == "willCapture") setCaptureHidden(true);
    if (phase == "didCapture") setCaptureHidden(false);
}

void RoomFrame::dispatchStatus(const TableRef& payload) {
    const std::string phase = (*payload)["phase"].stringOr("");
    // Other phases of a status are dropped, so the hook sees plain on or off changes.
    if (phase != "didActivate" && phase != "didDeactivate") return;
    statusChanged((*payload)["status"].stringOr(""), phase == "didActivate");
}

void RoomFrame::setCaptureHidden(bool hidden) {
    if (bottomGroup_) bottomGroup_->setVisible(!hidden);
}

// ---- answers

void RoomFrame::navigate(const std::string& sceneFile, const TableRef& options) {
    (void)context().notifications()->notify(
        kNavigationNotification,
        {Value(Table::record({{"phase", "goToScene"}, {"screenFile", sceneFile}, {"options", options}}))});
}

void RoomFrame::answerGoToScene(const std::string& sceneFile) {
    // The scene's own file is tested twice. Rooms that ignore it first return here, before
    // beforeNavigation; for the others that hook still runs, and the test inside the step then
    // stops the sound and the navigation.
    if (ignoresOwnGoToFirst() && sceneFile == ownSceneFile()) return;
    beforeNavigation(whileAlive([sceneFile](RoomFrame& room) {
        if (sceneFile == room.ownSceneFile()) return;
        room.playSound("kSFXButton1");
        room.navigate(sceneFile, Table::make());
    }));
}

void RoomFrame::answerGoToNextScene() {
    // The step is handed to beforeNavigation, so the sound and the change happen when that hook
    // runs it, and not at all if the room has gone by then. From room 5 this leads to room 1.
    beforeNavigation(whileAlive([](RoomFrame& room) {
        room.playSound("kSFXSwipe");
        room.navigate(roomSceneFile(room.info().next),
                      Table::record({{"time", kOverlayTime}, {"effect", "slideLeft"}}));
    }));
}

void RoomFrame::answerGoToPreviousScene() {
    beforeNavigation(whileAlive([](RoomFrame& room) {
        room.playSound("kSFXSwipe");
        room.navigate(roomSceneFile(room.info().previous),
                      Table::record({{"time", kOverlayTime}, {"effect", "slideRight"}}));
    }));
}

void RoomFrame::takePicture() {
    if (!character_) return;
    // The point lies 28 units from the pet's origin along y, and the picture is a square of 320
    // around it: a point at (160, 240) gives the area from (0, 80) to (320, 400).
    const auto point = character_->localToContent({0, kCameraPointY});
    auto capture = Utils::ScreenCapture::captureBounds(
        {point.x - kCaptureHalf, point.y - kCaptureHalf, point.x + kCaptureHalf, point.y + kCaptureHalf});
    if (!capture) return;
    const std::string overlay = sceneFileOf("pictureScreen");
    // Checked before opening, because by now the capture exists and somebody must take charge of
    // it.
    if (overlay.empty() || !context().modules().hasFactory(overlay)) {
        // Nobody takes the picture: it must not stay on the stage.
        capture->removeSelf();
        platform::warn(kModule, "takePicture", "there is no picture screen to show the picture");
        return;
    }
    context().scenes().showOverlay(
        overlay,
        Table::record(
            {{"effect", "fromBottom"},
             {"time", kOverlayTime},
             {"params", Table::record({{"character", Value(character_)}, {"capture", Value(capture)}})}}));
}

void RoomFrame::editBackground() {
    const std::string overlay = sceneFileOf("backgroundSkinCategoryScreen");
    // The overlay receives the room's background object itself and not a file name, so it can work
    // directly on what is on the screen.
    context().scenes().showOverlay(
        overlay, Table::record({{"effect", "fromBottom"},
                                {"time", kOverlayTime},
                                {"params", Table::record({{"background", Value(background_)}})}}));
}

Value RoomFrame::pingBackground() const {
    // Before createScene there is no background, and the ping gets an empty value.
    return background_ ? Value(background_) : Value();
}

void RoomFrame::startPulse(const DisplayObjectRef& object, const std::string& transition) {
    if (!object) return;
    // A pulse broken off halfway leaves the object smaller than full size; starting from 1 keeps
    // the new one swinging between 1 and 0.9.
    object->setScale(1, 1);
    vxlibrary::TweenParams p;
    p.xScale = kPulseScale;
    p.yScale = kPulseScale;
    p.time = kPulseTime;
    // -1 repeats without end, and Bounce runs each second pass backwards, so a full beat down and
    // up takes 400 milliseconds. It lasts until something replaces it under the same name.
    p.loopCount = -1;
    p.loopDirection = vxlibrary::LoopDirection::Bounce;
    (void)startTransition(transition, context().transitions()->to(Value(object), std::move(p)));
}

void RoomFrame::stopPulse(const DisplayObjectRef& object, const std::string& transition) {
    if (!object) return;
    vxlibrary::TweenParams p;
    p.xScale = 1;
    p.yScale = 1;
    // The transition name must be the one given to startPulse: the tween back to full size then
    // takes the place of the endless one. Under another name the pulse would go on.
    p.time = kPulseTime;
    (void)startTransition(transition, context().transitions()->to(Value(object), std::move(p)));
}

}  // namespace Screens
