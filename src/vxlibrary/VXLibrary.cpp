/*
 * Describes the library's modules as tables of factories and loads them from there.
 * registerLibraryModules stores the factories under their paths without running any; load later
 * runs the first loader, whose runLoader asks for the modules one after another and publishes what
 * they give as globals. The registration has to come first, because the loader knows a module only
 * by its path. Both steps read the same line tables, so a line added to one is registered as well
 * as run.
 */
#include "vxlibrary/VXLibrary.hpp"

#include <utility>

#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/widget/Widget.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAchievementsDisplay.hpp"
#include "vxlibrary/VXAchievementsManager.hpp"
#include "vxlibrary/VXAds.hpp"
#include "vxlibrary/VXAdsOverlay.hpp"
#include "vxlibrary/VXAnalytics.hpp"
#include "vxlibrary/VXAnimatedLabel.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXBackKeyListeners.hpp"
#include "vxlibrary/VXCache.hpp"
#include "vxlibrary/VXColorTransition.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXDebug.hpp"
#include "vxlibrary/VXDevices.hpp"
#include "vxlibrary/VXFullAd.hpp"
#include "vxlibrary/VXGameLevelsManager.hpp"
#include "vxlibrary/VXGameNetwork.hpp"
#include "vxlibrary/VXInternet.hpp"
#include "vxlibrary/VXLoader2.hpp"
#include "vxlibrary/VXLoadingScreen.hpp"
#include "vxlibrary/VXLogger.hpp"
#include "vxlibrary/VXMoreGames.hpp"
#include "vxlibrary/VXMovingBackground.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXObjectListeners.hpp"
#include "vxlibrary/VXPopUp.hpp"
#include "vxlibrary/VXPowerBar.hpp"
#include "vxlibrary/VXProducts.hpp"
#include "vxlibrary/VXProductsDB.hpp"
#include "vxlibrary/VXPromo.hpp"
#include "vxlibrary/VXPush.hpp"
#include "vxlibrary/VXRating.hpp"
#include "vxlibrary/VXReactionTimer.hpp"
#include "vxlibrary/VXRegister.hpp"
#include "vxlibrary/VXRequire.hpp"
#include "vxlibrary/VXScoreNormalizer.hpp"
#include "vxlibrary/VXScreenDimensions.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/VXShop.hpp"
#include "vxlibrary/VXSkeleton.hpp"
#include "vxlibrary/VXStateMachine.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTextField.hpp"
#include "vxlibrary/VXTimedButton.hpp"
#include "vxlibrary/VXTimer.hpp"
#include "vxlibrary/VXTransition.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"
#include "vxlibrary/VXTrialsManagerV1.hpp"
#include "vxlibrary/VXUI.hpp"
#include "vxlibrary/VXUpgradableItems.hpp"
#include "vxlibrary/VXUtil.hpp"
#include "vxlibrary/VXVersion.hpp"

namespace vxlibrary {

using platform::ModuleFactory;
using platform::Value;

namespace {

// The built-in libPath of configVX: factories are registered before the configuration exists.
constexpr const char* kLibraryPrefix = "vxlibrary.";

// Library modules that other modules load by path and no loader line publishes.
const std::vector<std::pair<std::string, ModuleFactory>>& modulesLoadedByPath() {
    // Built once, on the first call. The entries take three forms, by what the module's load
    // returns: an object is wrapped in a Value by a lambda, a load that already returns a Value is
    // passed on as it is, and a load that returns nothing goes through publishedAs, which fetches
    // the global afterwards. Choosing the wrong form for a new module loses its value or does not
    // compile.
    static const std::vector<std::pair<std::string, ModuleFactory>> modules = {
        // The target of the redirect of VXProducts in VXRequireConfig.
        {"VXProductsDB", [] { return Value(VXProductsDB::load()); }},
        // The text field; loading it publishes autoWrappedText.
        {"VXTextField", [] { return VXTextField::load(); }},
        // The older version of the platform's control library, which the redirect of "widget" gives.
        {"old.widget-legacy", [] { return Value(std::make_shared<platform::widget::Widget>()); }},
        // Effects a game may load by path.
        {"VXAnimatedLabel", [] { return VXAnimatedLabel::load(); }},
        {"VXColorTransition", [] { return Value(VXColorTransition::load()); }},
        {"VXPopUp", [] { return Value(VXPopUp::load()); }},
        {"VXMovingBackground", [] { return Value(VXMovingBackground::load()); }},
        // The skeleton animation object.
        {"VXSkeleton", [] { return Value(VXSkeleton::load()); }},
        // Stored state and scores a game may load by path.
        {"VXGameLevelsManager", publishedAs(&VXGameLevelsManager::load, "VXGameLevelsManager")},
        {"VXUpgradableItems", [] { return Value(VXUpgradableItems::load()); }},
        {"VXScoreNormalizer", [] { return Value(VXScoreNormalizer::load()); }},
        {"VXReactionTimer", publishedAs(&VXReactionTimer::load, "VXReactionTimer")},
        // Questions about listeners; loading it sets three global functions.
        {"VXObjectListeners", [] { return VXObjectListeners::load(); }},
        // The first trials manager, the old copy that VXRequire finds for VXTrialsManager-v1.
        {"old.VXTrialsManager-v1", [] { return Value(VXTrialsManagerV1::load()); }},
        // Minigame kits a HUD or game may load by path.
        {"VXPowerBar", [] { return Value(VXPowerBar::load()); }},
        {"VXTimedButton", [] { return Value(VXTimedButton::load()); }},
        // Achievements, their banner and reporter, and the game network; each publishes itself.
        {"VXAchievementsManager", [] { return Value(VXAchievementsManager::load()); }},
        {"VXAchievementsDisplay", [] { return VXAchievementsDisplay::load(); }},
        {"VXAchievementsReporter", [] { return Value(VXAchievementsReporter::load()); }},
        {"VXGameNetwork", [] { return Value(VXGameNetwork::load()); }},
        // Push registration (the module holds its listener) and the reachability probe.
        {"VXPush", [] { return Value(VXPush::load()); }},
        {"VXInternet", &VXInternet::load},
        // The full-screen picture advert; loading it publishes VXFullAd.
        {"VXFullAd", [] { return Value(VXFullAd::load()); }},
    };
    return modules;
}

// Tolerates a configVX that is absent or not a table and answers false. runLoader asks again for
// every line, so a module that switches debug on during the run is traced from its own line
// onwards.
bool debugOn() {
    Value config = global("configVX");
    return config.isTable() && config.asTable()->get("debug").truthy();
}

// Stricter than debugOn: a prefix that is not a string is an error, since no module path can be
// formed without it. The factories are registered under kLibraryPrefix, so a libPath with another
// text asks for other paths than the registered ones.
std::string libPath() {
    Value prefix = requireGlobalTable("configVX")->get("libPath");
    if (!prefix.isString()) platform::raiseText("configVX.libPath is not a text");
    return prefix.asString();
}

// For the VXProducts line with the built-in prefix this gives "VXLibrary: vxlibrary.VXProducts ->
// VXProducts, VXProductManager". A line without globals ends after the path, and a module that
// gave nil ends in "gave nothing".
std::string traceLine(const std::string& loader, const std::string& path, const LoaderLine& line, bool gave) {
    std::string s = loader + ": " + path;
    if (!gave) return s + " gave nothing";
    for (std::size_t i = 0; i < line.globals.size(); ++i) s += (i == 0 ? " -> " : ", ") + line.globals[i];
    return s;
}

}  // namespace

// The returned factory calls load first and reads the global second; the other way round it would
// give whatever stood under the name before. Nothing runs until the factory itself is called. The
// parameter is called name here because one called global would hide the function global used in
// the lambda.
ModuleFactory publishedAs(void (*load)(), std::string name) {
    return [load, name = std::move(name)] {
        load();
        return global(name);
    };
}

void runLoader(const std::string& loader, const std::vector<LoaderLine>& lines) {
    // Read once before the first line, so a module that changes configVX.libPath does not affect
    // the rest of this run.
    const std::string prefix = libPath();
    for (const auto& line : lines) {
        const std::string path = prefix + line.module;
        Value module = require(path);
        // A bare true stands for a module that gave no value of its own: nothing to publish.
        bool gave = !module.isNil();
        // The same value goes under all the names of the line, so VXProducts and VXProductManager
        // are one module. It is published before the line's own call, which can therefore already
        // find it as a global.
        if (gave && !module.isBool())
            for (const auto& name : line.globals) publish(name, module);
        // Printed before the line's own call, so the trace of a line whose call fails is still
        // there to show how far the loader got.
        if (debugOn()) platform::log::print(traceLine(loader, path, line, gave));
        if (line.then) {
            // Nil is harmless for a line without a call of its own, but here the call would have
            // no module to work on, so the loader ends with an error.
            if (!gave) platform::raiseText(loader + ": " + path + " gave nothing to go on with");
            line.then(module);
        }
    }
}

void registerLibraryModules(platform::ModuleRegistry& registry) {
    // The two loaders carry their full path in kPath and get no prefix here, unlike the modules
    // below.
    registry.registerFactory(VXLibrary::kPath, &VXLibrary::load);
    registry.registerFactory(VXLoader2::kPath, &VXLoader2::load);
    registerAdsOverlay(registry);
    for (const auto* lines : {&VXLibrary::lines(), &VXLoader2::lines()})
        for (const auto& line : *lines) registry.registerFactory(kLibraryPrefix + line.module, line.load);
    // A name may itself contain a dot: "old.widget-legacy" is registered as
    // "vxlibrary.old.widget-legacy".
    for (const auto& [name, factory] : modulesLoadedByPath())
        registry.registerFactory(kLibraryPrefix + name, factory);
}

namespace VXLibrary {

// The order of the lines is the order of loading. VXRequire stands first, so its load has run
// before the later modules are asked for, VXProducts with its redirect among them. A global need
// not have the module's name: VXDevices is published as platform, VXSettingsFile as VXSettings and
// VXAnalytics as analytics. Where load gives no value, a comma expression runs it and then returns
// true, which tells runLoader that the module loaded but has nothing to publish. VXRegister alone
// has a call of its own, made before VXShop is loaded.
const std::vector<LoaderLine>& lines() {
    static const std::vector<LoaderLine> table = {
        {"VXRequire", {}, &VXRequire::load},
        {"VXUtil", {}, [] { return VXUtil::load(), Value(true); }},
        {"VXScreenDimensions", {}, &VXScreenDimensions::load},
        {"VXDevices", {"platform"}, &VXDevices::load},
        {"VXLoadingScreen", {}, &VXLoadingScreen::load},
        {"VXStyle", {"VXStyle"}, [] { return Value(VXStyle::load()); }},
        {"VXTimer", {"VXTimer"}, [] { return Value(VXTimer::load()); }},
        {"VXTransition", {"VXTransition"}, [] { return Value(VXTransition::load()); }},
        {"VXTransitionImproved",
         {"VXTransitionImproved"},
         [] { return Value(VXTransitionImproved::load()); }},
        {"VXUI", {"VXUI"}, &VXUI::load},
        {"VXSettingsFile", {"VXSettings"}, [] { return Value(VXSettingsFile::load()); }},
        {"VXAnalytics", {"analytics"}, [] { return Value(VXAnalytics::load()); }},
        {"VXVersion", {}, [] { return VXVersion::load(), VXVersion::init(), Value(true); }},
        {"VXLogger", {"VXLogger"}, [] { return Value(VXLogger::load()); }},
        {"VXRating", {"VXRating"}, [] { return Value(VXRating::load()); }},
        {"VXMoreGames", {"VXMoreGames"}, [] { return Value(VXMoreGames::load()); }},
        {"VXAds", {"VXAds"}, [] { return Value(VXAds::load()); }},
        {"VXAudio", {"VXAudio"}, [] { return Value(VXAudio::load()); }},
        {"VXRegister", {"VXRegister"}, &VXRegister::load, [](const Value&) { VXRegister::register_(); }},
        {"VXShop", {"VXShop"}, [] { return Value(VXShop::load()); }},
        // Redirected to VXProductsDB by the loader; without the redirect, the in-memory catalogue.
        {"VXProducts", {"VXProducts", "VXProductManager"}, [] { return Value(VXProducts::load()); }},
        {"VXCredits", {"VXCredits"}, [] { return Value(VXCredits::load()); }},
        {"VXStateMachine", {"VXStateMachine"}, [] { return Value(VXStateMachine::load()); }},
        {"VXCache", {"VXCache"}, [] { return Value(VXCache::load()); }},
        {"VXDebug", {"VXDebug"}, [] { return Value(VXDebug::load()); }},
        {"VXBackKeyListeners", {"VXBackKeyListeners"}, [] { return Value(VXBackKeyListeners::load()); }},
        {"VXPromo", {"VXPromo"}, [] { return Value(VXPromo::load()); }},
        {"VXNotification", {"VXNotification"}, [] { return Value(VXNotification::load()); }},
    };
    return table;
}

Value load() {
    runLoader("VXLibrary", lines());
    // The loader works through the globals it publishes; it has no module of its own to hand back,
    // so its caller gets an empty Value.
    return {};
}

}  // namespace VXLibrary
}  // namespace vxlibrary
