#include "Application/Application.hpp"

#include <limits>
#include <memory>

#include "Care/ApplicationConfiguration.hpp"
#include "Care/CharacterPet.hpp"
#include "Character/CharacterConstants.hpp"
#include "Character/CharacterNotification.hpp"
#include "config/VXAudioConfig.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/physics/World.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXRequire.hpp"
#include "vxlibrary/VXTableToFile.hpp"

namespace Application {

// The controller builds the care layer and uses its names throughout.
using namespace Care;

namespace CharacterConstants = Character::CharacterConstants;
namespace CharacterNotification = Character::CharacterNotification;

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

constexpr const char* kCharacterNotification = CharacterNotification::kCharacterNotification;

std::shared_ptr<Application> self(const Value& owner) {
    return owner.asObjectOf<Application>();
}

// The handlers of the centre, one per name, shared by every controller (the owner tells them apart).
platform::FunctionRef handler(void (Application::*method)(const TableRef&)) {
    return platform::makeFunction([method](const Values& args) {
        auto app = args.empty() ? nullptr : self(args[0]);
        TableRef payload = args.size() > 2 ? args[2].tableOr() : nullptr;
        if (app && payload) ((*app).*method)(payload);
    });
}

}  // namespace

void Application::loadModule() {
    std::weak_ptr<Application> weak = std::static_pointer_cast<Application>(shared_from_this());
    // The screens reach the care services through the context from the module's load on.
    context_->setCare(weak);
    // Placed before every other listener, whenever those registered: the suspend step's rates and
    // loss count must be in the slot data and the settings document when their owners write them.
    systemEvents_ =
        platform::Runtime::current().events().prependEventListener("system", [weak](const TableRef& e) {
            auto app = weak.lock();
            if (app && app->initialised_) app->onSystemEvent((*e)["type"].stringOr(""));
            return false;
        });
    // The rooms' foods, potions and sponge touch the pet's body in this world.
    platform::Runtime::current().physics().start();
    configuration_ = vxlibrary::require(ApplicationConfiguration::kModulePath).tableOr();
    if (!configuration_) configuration_ = ApplicationConfiguration::build();
    characterManager_ = CharacterManager::create(configuration_);
    session_ = std::make_shared<AnalyticsSession>(context_, document_, characterManager_);
    // The rules post their status changes with the controller as the target.
    rules_ = std::make_shared<CareRules>(context_, configuration_, characterManager_,
                                         std::weak_ptr<platform::Object>(shared_from_this()));
    grants_ = std::make_shared<ActionGrants>(
        context_, ActionGrants::Parts{configuration_, document_, session_, characterManager_, rules_, [weak] {
                                          auto app = weak.lock();
                                          if (app && app->hud_) app->hud_->updateCoinsHolder();
                                      }});
    reminders_ = std::make_shared<Reminders>(context_, configuration_, characterManager_);
    // The warning is the controller's pop-up; the check holds the controller weakly.
    clockCheck_ = std::make_shared<ClockCheck>(context_, [weak] {
        if (auto app = weak.lock()) app->showTimeTravelWarning();
    });
}

void Application::onSystemEvent(const std::string& type) {
    if (type == platform::kApplicationStart || type == platform::kApplicationResume) {
        suspended_ = false;
        onStartOrResume();
    } else if (type == platform::kApplicationSuspend || type == platform::kApplicationExit) {
        onSuspendOrExit();
        suspended_ = true;
    }
}

void Application::init(TableRef launchArguments) {
    launchArguments_ = std::move(launchArguments);
    // The pet's sounds and the house's load below: their files are looked for meanwhile.
    if (auto audio = context_->loaded<vxlibrary::VXAudio>())
        audio->examineGroupsAhead({config::VXAudioConfig::kCharacterSoundGroup,
                                   context_->constant("kGeneralSoundGroup").stringOr("kGeneralSoundGroup")});
    // 1-3. The controller's document, the launching notification, the items manager.
    document_->read();
    if (launchArguments_) matchLaunchingNotification((*launchArguments_)["notification"].tableOr());
    std::weak_ptr<CharacterManager> slots = characterManager_;
    itemsManager_ = ItemsManager::ItemsManager::create([slots] {
        auto manager = slots.lock();
        return manager ? manager->getHighestLevel() : 1.0;
    });
    // 4-5. The need managers and the pet.
    rules_->makeNeeds();
    makePetLayer();
    loadPet();
    // 8. The game clock, not started yet.
    chronometer_ = vxlibrary::VXChronometer::newChronometer(
        Table::record({{"tick", 100},
                       {"countdown", false},
                       {"initialTime", 0},
                       {"minTime", 0},
                       {"maxTime", std::numeric_limits<double>::infinity()}}));
    initNavigation();
    // 10-14. The touch layer, the listeners and every status once more.
    makeTouchLayer();
    addEventListeners();
    for (const char* status : kStatusKeys)
        rules_->postStatus(status, (*statusRecord(status))["isActive"].truthy());
    initialised_ = true;
    // 17 comes first: going to the room plays the house music, which is of this group.
    if (auto audio = vxlibrary::global("VXAudio").asObjectOf<vxlibrary::VXAudio>())
        audio->loadSoundGroup(vxlibrary::global("kGeneralSoundGroup").stringOr("kGeneralSoundGroup"));
    // 15. The room shown last, or the game room.
    goToFirstRoom();
    // 16. The first-run chain over it; the clock starts 3000 ms after the chain has ended.
    std::weak_ptr<Application> weak = std::static_pointer_cast<Application>(shared_from_this());
    navigation_->runFirstRunChain([weak] {
        auto app = weak.lock();
        if (!app) return;
        app->startTimer(kClockStartDelayMs, vxlibrary::TimerCallback([weak](const vxlibrary::TimerEvent&) {
                            if (auto a = weak.lock()) a->startClock();
                        }));
    });
}

void Application::loadPet() {
    if (character()) character()->detach();
    std::shared_ptr<CarePet> pet;
    if (petFactory_) {
        pet = petFactory_();
    } else {
        const double x = vxlibrary::global("centerX").numberOr(160);
        const double y = vxlibrary::global("centerY").numberOr(240);
        pet = CharacterPet::create(context_, characterManager_->characterParams(), petLayer_, x, y);
    }
    loadCharacter(std::move(pet));
    if (navigation_) navigation_->setCharacter(petDisplay());
    (void)vxlibrary::VXNotification::shared()->notify(
        kLoadCharacterNotification, {Table::record({{"target", Value(shared_from_this())}})});
}

void Application::loadCharacter(std::shared_ptr<CarePet> pet) {
    rules_->setPet(std::move(pet));
    if (const auto& live = character()) {
        updateCharacterStatuses(*live);
        live->updateInputs();
        live->setLevel(currentLevel());
    }
    reEvaluate(true);
    (void)performAction(kActionResume);
    rules_->setInitialUpdate(false);
}

double Application::currentLevel() const {
    auto levels = characterManager_ ? characterManager_->levelManager() : nullptr;
    return levels ? levels->getLevel() : 1;
}

void Application::makeTouchLayer() {
    auto number = [](const char* name, double fallback) {
        return vxlibrary::global(name).numberOr(fallback);
    };
    auto layer = platform::display::Rect::create(number("screenLeft", 0), number("screenTop", 0),
                                                 number("screenWidth", 320), number("screenHeight", 480));
    layer->setName("touchLayer");
    layer->setFillColor(0, 0, 0, 0);
    layer->setHitTestable(true);
    // Under the scenes, so that every screen's controls lie above it.
    auto& rt = platform::Runtime::current();
    (void)rt.scenes().layer();
    rt.stage().root()->insert(layer);
    layer->toBack();
    touchLayer_ = layer;
}

void Application::startClock() {
    if (prizeManager_) prizeManager_->update();
    if (chronometer_) chronometer_->start();
}

void Application::addEventListeners() {
    if (listening_) return;
    listening_ = true;
    std::weak_ptr<Application> weak = std::static_pointer_cast<Application>(shared_from_this());
    if (touchLayer_)
        touchLayerEvents_ = touchLayer_->addEventListener("touch", [weak](const TableRef& e) {
            auto app = weak.lock();
            return app ? app->touchLayerTouch(e) : false;
        });
    clockEvents_ =
        platform::Runtime::current().events().addEventListener("chronometer", [weak](const TableRef& e) {
            auto app = weak.lock();
            if (app && app->chronometer_ && (*e)["target"] == Value(app->chronometer_)) app->clockTick();
            return false;
        });
    static const auto attributes = handler(&Application::onAttributesManagerNotification);
    static const auto character = handler(&Application::onCharacterNotification);
    static const auto didLoad = platform::makeFunction([](const Values& args) {
        if (auto app = args.empty() ? nullptr : self(args[0])) app->loadPet();
    });
    // Opened from a notification while in the background.
    notificationEvents_ =
        platform::Runtime::current().events().addEventListener("notification", [weak](const TableRef& e) {
            auto app = weak.lock();
            if (app && app->suspended_ && (*e)["type"] == Value("local")) app->matchLaunchingNotification(e);
            return false;
        });
    auto centre = vxlibrary::VXNotification::shared();
    Value owner(shared_from_this());
    centre->registerHandler(kAttributesManagerNotification, owner, attributes);
    centre->registerHandler(kCharacterNotification, owner, character);
    centre->registerHandler(CharacterManager::kDidLoadNotification, owner, didLoad);
    if (hud_) hud_->addEventListeners();
}

void Application::removeEventListeners() {
    if (!listening_) return;
    listening_ = false;
    clockEvents_.reset();
    touchLayerEvents_.reset();
    notificationEvents_.reset();
    auto centre = vxlibrary::VXNotification::shared();
    Value owner(shared_from_this());
    for (const char* name :
         {kAttributesManagerNotification, kCharacterNotification, CharacterManager::kDidLoadNotification})
        centre->deregister(name, owner);
    if (hud_) hud_->removeEventListeners();
}

void Application::onStartOrResume() {
    rules_->setInitialUpdate(true);
    if (const auto& live = character()) {
        live->updateInputs();
        live->setLevel(currentLevel());
    }
    checkDeviceClock();
    reEvaluate(false);
    startAnalyticsSession();
    (void)performAction(kActionResume);
    rules_->setInitialUpdate(false);
}

void Application::onSuspendOrExit() {
    (void)performAction(kActionSuspend);
    suspendAnalyticsSession();
    logApplicationStarted();
    save();
    reconfigureLocalNotifications();
}

void Application::save() {
    if (!document_->data()) return;
    lossCount();
    document_->save();
}

// A new pet waits here until the room on screen takes it.
void Application::makePetLayer() {
    petLayer_ = platform::display::Group::create();
    petLayer_->setName("petLayer");
    platform::Runtime::current().stage().root()->insert(petLayer_);
}

platform::Value load(Game::ContextRef context) {
    auto application = std::make_shared<Application>(std::move(context));
    application->loadModule();
    return application;
}

}  // namespace Application
