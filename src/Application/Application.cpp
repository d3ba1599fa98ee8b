#include "Application/Application.hpp"

#include <limits>
#include <memory>

#include "Application/ApplicationConfiguration.hpp"
#include "Character/CharacterConstants.hpp"
#include "Character/CharacterNotification.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Text.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXRequire.hpp"
#include "vxlibrary/VXTableToFile.hpp"


namespace Application {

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
    systemEvents_ =
        platform::Runtime::current().events().addEventListener("system", [weak](const TableRef& e) {
            auto app = weak.lock();
            if (!app || !app->initialised_) return false;
            const std::string type = (*e)["type"].stringOr("");
            if (type == "applicationStart" || type == "applicationResume") app->onStartOrResume();
            if (type == "applicationSuspend" || type == "applicationExit") app->onSuspendOrExit();
            return false;
        });
    configuration_ = vxlibrary::require(ApplicationConfiguration::kModulePath).tableOr();
    if (!configuration_) configuration_ = ApplicationConfiguration::build();
    characterManager_ = CharacterManager::create(configuration_);
}

void Application::init(TableRef launchArguments) {
    launchArguments_ = std::move(launchArguments);
    data_ = vxlibrary::VXTableToFile::read(
        kApplicationDataFile, platform::Folder::Documents,
        vxlibrary::VXTableToFile::DefaultDocument{kApplicationDataDefault, platform::Folder::Resource});
    if (!data_) data_ = Table::make();
    if (!(*data_)["actions"].isTable()) data_->set("actions", Table::make());
    makeStatusManagers();
    loadCharacter(character_);
    chronometer_ = vxlibrary::VXChronometer::newChronometer(
        Table::record({{"tick", 100},
                       {"countdown", false},
                       {"initialTime", 0},
                       {"minTime", 0},
                       {"maxTime", std::numeric_limits<double>::infinity()}}));
    initNavigation();
    makeTouchLayer();
    addEventListeners();
    for (const char* status : kStatusKeys) postStatus(status, (*statusRecord(status))["isActive"].truthy());
    initialised_ = true;
    showPlaceholderScene();
    // The first-run overlays are not built yet: the clock starts after the delay that follows them.
    std::weak_ptr<Application> weak = std::static_pointer_cast<Application>(shared_from_this());
    startTimer(kClockStartDelayMs, vxlibrary::TimerCallback([weak](const vxlibrary::TimerEvent&) {
                   if (auto app = weak.lock()) app->startClock();
               }));
}

void Application::makeStatusManagers() {
    statusManagers_.clear();
    statusTresholds_.clear();
    TableRef attributes = (*configuration_)["attributes"].asTable();
    for (const auto& key : attributes->keys()) {
        TableRef attribute = attributes->get(key).asTable();
        const std::string status = key.toString();
        auto manager = AttributesManager::create((*attribute)["manager"].asTable(), status);
        statusRecord(status)->set("lastStatus", manager->trials()->getCurrentTrials());
        manager->trials()->init();
        statusManagers_[status] = manager;
        statusTresholds_[status] = (*attribute)["activationTreshold"].numberOr(10);
    }
}

void Application::loadCharacter(std::shared_ptr<CarePet> pet) {
    if (pet != character_) {
        // Droppings asked of the pet that goes are never added.
        pendingDroppings_ = 0;
        character_ = std::move(pet);
    }
    if (character_) updateCharacterStatuses(*character_);
    reEvaluate(true);
    (void)performAction(kActionResume);
    initialUpdate_ = false;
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
    platform::Runtime::current().stage().root()->insert(layer);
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
        if (auto app = args.empty() ? nullptr : self(args[0])) app->loadCharacter(app->character_);
    });
    auto centre = vxlibrary::VXNotification::shared();
    Value owner(shared_from_this());
    centre->registerHandler(kAttributesManagerNotification, owner, attributes);
    centre->registerHandler(kCharacterNotification, owner, character);
    centre->registerHandler(CharacterManager::kDidLoadNotification, owner, didLoad);
}

void Application::removeEventListeners() {
    if (!listening_) return;
    listening_ = false;
    clockEvents_.reset();
    touchLayerEvents_.reset();
    auto centre = vxlibrary::VXNotification::shared();
    Value owner(shared_from_this());
    for (const char* name :
         {kAttributesManagerNotification, kCharacterNotification, CharacterManager::kDidLoadNotification})
        centre->deregister(name, owner);
}

void Application::onStartOrResume() {
    initialUpdate_ = true;
    // A clock set back restarts every need's period from now: the needs do not change for the
    // time by which it went back.
    for (const auto& [status, manager] : statusManagers_) (void)manager->trials()->checkForNegativeTime(true);
    reEvaluate(false);
    (void)performAction(kActionResume);
    initialUpdate_ = false;
}

void Application::onSuspendOrExit() {
    (void)performAction(kActionSuspend);
    save();
}

void Application::save() {
    if (!data_) return;
    lossCount();
    if (!vxlibrary::VXTableToFile::write(data_, kApplicationDataFile))
        platform::warn("Application", "save", std::string("could not write ") + kApplicationDataFile);
}

// Until the rooms exist the game shows its name in the middle of the screen.
void Application::showPlaceholderScene() {
    auto& stage = platform::Runtime::current().stage();
    auto title = platform::display::Text::create("Zuu", "", 32);
    title->setName("placeholderTitle");
    title->setPosition(160, 240);
    title->setFillColor(90, 60, 140);
    stage.root()->insert(title);
    placeholder_ = title;
}

platform::Value load() {
    auto application = std::make_shared<Application>();
    application->loadModule();
    return application;
}

}  // namespace Application
