/*
 * Brings the game up in two stages: factories are registered under module paths, then an ordered
 * table of steps loads those modules and switches services on. startup does both for a launch, and
 * startupThrough does the same but stops after a named step. The steps pass nothing to each other
 * directly; they meet through published globals and the current runtime. Their order therefore
 * matters, since a step that reads a global such as utilsPath or VXParticles needs it set by then.
 */
#include "Startup.hpp"

#include <stdexcept>

#include "Application/Application.hpp"
#include "Care/ApplicationConfiguration.hpp"
#include "Character/Character.hpp"
#include "Character/CharacterConstants.hpp"
#include "Character/CharacterNotification.hpp"
#include "Fixtures/ApplicationFixtures.hpp"
#include "Screens/MiniCharacter/MiniCharacter.hpp"
#include "Screens/ScreenGameOver/AchievementsDisplay.hpp"
#include "Screens/Screens.hpp"
#include "Utils/Utils.hpp"
#include "assets/ApplicationShapes.hpp"
#include "assets/CopyProductDB.hpp"
#include "assets/Minigames/MinigameBalloon/GameShapes.hpp"
#include "config/Constants.hpp"
#include "config/VXAudioConfig.hpp"
#include "config/VXConfig.hpp"
#include "config/VXStyleConfig.hpp"
#include "config/WidgetTheme.hpp"
#include "config/config.hpp"
#include "platform/Files.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/widget/Widget.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXDB.hpp"
#include "vxlibrary/VXLibrary.hpp"
#include "vxlibrary/VXLoader2.hpp"
#include "vxlibrary/VXParticles.hpp"
#include "vxlibrary/VXRequire.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace zuu {

using platform::Runtime;
using platform::TableRef;
using platform::Value;

namespace {

// Until configVX is a table the runtime's debug option decides; from then on the table's debug
// entry decides alone, and a missing entry means off. Tracing can therefore switch on or off
// partway through the steps.
bool traceOn() {
    Value config = vxlibrary::global("configVX");
    if (config.isTable()) return config.asTable()->get("debug").truthy();
    return Runtime::current().options().debug;
}

// The platform's own loader: no redirection, and a module that does not load stops start-up.
void platformLoad(const std::string& path) {
    auto result = Runtime::current().modules().load(path);
    if (!result.ok()) platform::raiseText(result.error);
}

// A desktop has no status bar and no idle timer to switch; said once, in debug only.
void hideStatusBar() {
    if (traceOn()) platform::log::print("start-up: no status bar to hide on a desktop");
}

void switchIdleTimerOff() {
    if (traceOn()) platform::log::print("start-up: no idle timer to switch off on a desktop");
}

void loadUtils() {
    // With utilsPath "Utils." the path becomes "Utils.Utils", the key registerCodeModules uses.
    const std::string path = vxlibrary::requireGlobal("utilsPath").asString() + "Utils";
    Value module = vxlibrary::require(path);
    if (!module.isNil()) vxlibrary::publish("Utils", module);
}

// Step 9: the control library (its older version, through the redirect), published, with its theme.
void loadControlLibrary() {
    Value module = vxlibrary::require(config::VXConfig::kControlLibrary);
    if (!module.isNil()) vxlibrary::publish(config::VXConfig::kControlLibrary, module);
    // Unlike in loadUtils, a failed load cannot be passed over here: with no Widget there is
    // nothing to set the theme on, so the error is raised.
    auto widget = module.asObjectOf<platform::widget::Widget>();
    if (!widget) platform::raiseText("start-up: the control library did not load");
    widget->setTheme(Value(config::WidgetTheme::kPath));
}

// The working product database is copied by the version runner at the first start and at the
// versions that ask for it; one that went missing since is copied again before anything opens it.
void restoreProductDatabase() {
    auto& files = Runtime::current().files();
    auto working = files.pathFor(assets::CopyProductDB::kWorkingDatabase, platform::Folder::Documents);
    // An existing file is left alone, and a copy that fails only warns, so start-up continues.
    if (!working || platform::Files::exists(*working)) return;
    if (!assets::CopyProductDB::copyDB())
        platform::warn("Startup", "restoreProductDatabase", "could not copy the product database");
}

void loadApplication(const TableRef& launchArguments) {
    const std::string path = vxlibrary::requireGlobal("applicationPath").asString() + "Application";
    Value module = vxlibrary::require(path);
    if (!module.isNil()) vxlibrary::publish("Application", module);
    // The controller is looked up through the global, so it must be published first. Under
    // startupThrough the launch arguments are null here.
    vxlibrary::requireGlobalObject<Application::Application>("Application")->init(launchArguments);
}

}  // namespace

// The keys must match, letter for letter, the paths that steps and loaders ask for; a mismatch
// goes unnoticed here and surfaces when the module is loaded.
void registerCodeModules(platform::ModuleRegistry& registry, const Game::ContextRef& context) {
    // The minigames' scene files and folders come from their registry rows.
    registry.registerFactory("Constants", [] {
        // The module's value is what Constants::load returned; the minigame constants are
        // published within the same factory, so both are in place when the first step ends.
        Value constants = config::Constants::load();
        Screens::publishMinigameConstants();
        return constants;
    });
    registry.registerFactory("config", &config::config::load);
    registry.registerFactory("VXConfig", &config::VXConfig::load);
    // The comma drops load's result, and the module's value is plain true.
    registry.registerFactory("VXUtil", [] { return vxlibrary::VXUtil::load(), Value(true); });
    registry.registerFactory("VXAudioConfig", &config::VXAudioConfig::load);
    registry.registerFactory("VXStyleConfig", &config::VXStyleConfig::load);
    registry.registerFactory(config::WidgetTheme::kPath, &config::WidgetTheme::load);
    registry.registerFactory(config::VXConfig::kControlLibrary,
                             [] { return Value(std::make_shared<platform::widget::Widget>()); });
    registry.registerFactory("assets.CopyProductDB", [] { return Value(assets::CopyProductDB::module()); });
    registry.registerFactory(assets::Minigames::MinigameBalloon::GameShapes::kModulePath,
                             [] { return Value(assets::Minigames::MinigameBalloon::GameShapes::module()); });
    registry.registerFactory(assets::ApplicationShapes::kModulePath,
                             [] { return Value(assets::ApplicationShapes::module()); });
    registry.registerFactory(Care::ApplicationConfiguration::kModulePath,
                             &Care::ApplicationConfiguration::load);
    registry.registerFactory("Fixtures.ApplicationFixtures",
                             [] { return Value(Fixtures::ApplicationFixtures::module()); });
    vxlibrary::registerLibraryModules(registry);
    registry.registerFactory("Utils.Utils", &Utils::load);
    registry.registerFactory("Character.CharacterConstants", &Character::CharacterConstants::load);
    registry.registerFactory("Character.CharacterNotification", &Character::CharacterNotification::load);
    // context is captured by value, so the factory has its own reference when it runs after this
    // function has returned.
    registry.registerFactory("Application.Application", [context] { return Application::load(context); });
    registry.registerFactory(Screens::MiniCharacter::kModulePath, &Screens::MiniCharacter::load);
    registry.registerFactory(Screens::ScreenGameOver::kAchievementsDisplayModulePath,
                             &Screens::ScreenGameOver::loadAchievementsDisplay);
    Screens::registerScreens(registry, context);
}

const std::vector<StartupStep>& startupSteps() {
    // Built once, on the first call, and shared by both runners. The names are more than trace
    // text: startupThrough finds its last step by them, so renaming one breaks callers that pass
    // it. Steps using platformLoad stop the start when their module fails, while VX and
    // VXStyleConfig drop the result of require.
    static const std::vector<StartupStep> steps = {
        {"Constants", [](const TableRef&) { platformLoad("Constants"); }},
        {"config", [](const TableRef&) { platformLoad("config"); }},
        {"VXConfig", [](const TableRef&) { platformLoad("VXConfig"); }},
        {"VXUtil", [](const TableRef&) { platformLoad("VXUtil"); }},
        {"VXAudioConfig", [](const TableRef&) { platformLoad("VXAudioConfig"); }},
        {"product database",
         [](const TableRef&) {
             restoreProductDatabase();
             vxlibrary::VXDB::examineAhead();
         }},
        {"VXLibrary", [](const TableRef&) { platformLoad(vxlibrary::VXLibrary::kPath); }},
        {"VX", [](const TableRef&) { (void)vxlibrary::require(vxlibrary::VXLoader2::kPath); }},
        {"VXStyleConfig", [](const TableRef&) { (void)vxlibrary::require("VXStyleConfig"); }},
        {"widget", [](const TableRef&) { loadControlLibrary(); }},
        {"status bar", [](const TableRef&) { hideStatusBar(); }},
        {"idle timer", [](const TableRef&) { switchIdleTimerOff(); }},
        {"Utils", [](const TableRef&) { loadUtils(); }},
        {"particles",
         [](const TableRef&) {
             vxlibrary::requireGlobalObject<vxlibrary::VXParticles>("VXParticles")->StartAutoUpdate();
         }},
        // Automatic channel allocation never takes channel 1: only entries that name it play there.
        {"audio channel", [](const TableRef&) { (void)Runtime::current().audio().reserveChannels(1); }},
        {"Application", loadApplication},
    };
    return steps;
}

void startup(Runtime& rt, TableRef launchArguments) {
    const auto context = Game::Context::of(rt);
    // The pet's avatar configuration, the largest document the start decodes, is decoded beside it.
    Character::Character::readConfigurationAhead(*context);
    registerCodeModules(rt.modules(), context);
    runStartupSteps(rt, launchArguments);
}

void startupThrough(Runtime& rt, const std::string& lastStep) {
    // The steps work on Runtime::current(), not on rt, so with another runtime current the modules
    // would be registered in one and loaded from the other.
    if (!Runtime::hasCurrent() || &Runtime::current() != &rt)
        throw std::logic_error("start-up must run on the current runtime");
    registerCodeModules(rt.modules(), Game::Context::of(rt));
    for (const auto& step : startupSteps()) {
        step.run(nullptr);
        // Compared after the run, so the named step is included: "VX" runs the first eight, from
        // Constants to VX.
        if (step.name == lastStep) return;
    }
    // Reached only after all the steps have run, Application included, so an unknown name is
    // reported at the very end.
    throw std::logic_error("start-up has no step " + lastStep);
}

void runStartupSteps(Runtime& rt, const TableRef& launchArguments) {
    if (!Runtime::hasCurrent() || &Runtime::current() != &rt)
        throw std::logic_error("start-up must run on the current runtime");
    for (const auto& step : startupSteps()) {
        // Printed before the step runs, so when a step throws, the last step named in the trace is
        // its own. The switch is read again each time because configVX may have appeared
        // meanwhile.
        if (traceOn()) platform::log::print("start-up: " + step.name);
        step.run(launchArguments);
    }
}

}  // namespace zuu
