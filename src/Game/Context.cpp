/*
 * Gives game code one object through which it reaches the runtime's pieces and the published
 * library services. Runtime pieces are forwarded straight from the runtime. Services are looked up
 * by type: globalName turns the type into a name, global reads that name from the runtime's table,
 * and loaded or required decides whether absence means null or an error. Nothing looked up is
 * stored here, so each call sees what is published at that moment. A service type works only if it
 * has both a name and an instantiation in this file.
 */
#include "Game/Context.hpp"

#include <stdexcept>
#include <string>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/VXAds.hpp"
#include "vxlibrary/VXAnalytics.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXBackKeyListeners.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXDBHandle.hpp"
#include "vxlibrary/VXDebug.hpp"
#include "vxlibrary/VXFB.hpp"
#include "vxlibrary/VXGameNetwork.hpp"
#include "vxlibrary/VXHighScoresManager.hpp"
#include "vxlibrary/VXLocalNotifications.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXProductsDB.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/VXShop.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Game {

namespace {

// The runtime's context lives in the runtime's cache, dropped after its scenes and modules.
struct Slot {
    // Empty until Context::of fills it. The context only refers back to the runtime, so keeping it
    // in the runtime's cache makes no ownership cycle.
    ContextRef context;
};

// The global each service is published as.
template <class T>
constexpr const char* globalName();
// The general template has no body, so a type needs a specialization like these before loaded or
// required can use it. They must stand ahead of those two templates' first use.
template <>
constexpr const char* globalName<vxlibrary::VXCredits>() {
    return "VXCredits";
}
template <>
constexpr const char* globalName<vxlibrary::VXHighScoresManager>() {
    return "VXHighScoresManager";
}
template <>
constexpr const char* globalName<vxlibrary::VXAudio>() {
    return "VXAudio";
}
template <>
constexpr const char* globalName<vxlibrary::VXStyle>() {
    return "VXStyle";
}
template <>
constexpr const char* globalName<vxlibrary::VXNotification>() {
    return "VXNotification";
}
template <>
constexpr const char* globalName<vxlibrary::VXTransitionImproved>() {
    return "VXTransitionImproved";
}
template <>
constexpr const char* globalName<vxlibrary::VXSettingsFile>() {
    return "VXSettingsFile";
}
template <>
constexpr const char* globalName<vxlibrary::VXBackKeyListeners>() {
    return "VXBackKeyListeners";
}
template <>
constexpr const char* globalName<vxlibrary::VXAnalytics>() {
    // Here the name comes from the class's own constant, which keeps the published name in one
    // place; this needs the full class, not just the header's forward declaration.
    return vxlibrary::VXAnalytics::kGlobal;
}
template <>
constexpr const char* globalName<vxlibrary::VXLocalNotifications>() {
    return "VXLocalNotifications";
}
template <>
constexpr const char* globalName<vxlibrary::VXAds>() {
    return vxlibrary::VXAds::kGlobal;
}
template <>
constexpr const char* globalName<vxlibrary::VXDBHandle>() {
    // Published under a name unlike its class, so look it up by type or as "db", not as
    // "VXDBHandle".
    return "db";
}
template <>
constexpr const char* globalName<vxlibrary::VXDebug>() {
    return vxlibrary::VXDebug::kGlobal;
}
template <>
constexpr const char* globalName<vxlibrary::VXShop>() {
    return vxlibrary::VXShop::kGlobal;
}
template <>
constexpr const char* globalName<vxlibrary::VXProductsDB>() {
    return vxlibrary::VXProductsDB::kGlobal;
}
template <>
constexpr const char* globalName<vxlibrary::VXFB>() {
    return vxlibrary::VXFB::kGlobal;
}
template <>
constexpr const char* globalName<vxlibrary::VXGameNetwork>() {
    return vxlibrary::VXGameNetwork::kGlobal;
}

}  // namespace

// Every caller with the same runtime gets the same context, so a care service or header bar set
// through one reference is seen through all of them.
ContextRef Context::of(platform::Runtime& runtime) {
    auto slot = runtime.cache<Slot>();
    if (!slot->context) slot->context = std::make_shared<Context>(runtime);
    return slot->context;
}

// This and the forwarders below can be const and still hand out changeable pieces, because the
// context holds its runtime by reference. The constructor asks the runtime for nothing; each piece
// is fetched when called for.
platform::Clock& Context::clock() const {
    return runtime_.clock();
}
platform::Random& Context::random() const {
    return runtime_.random();
}
platform::Timers& Context::timers() const {
    return runtime_.timers();
}
platform::EventDispatcher& Context::events() const {
    return runtime_.events();
}
platform::scenes::SceneManager& Context::scenes() const {
    return runtime_.scenes();
}
platform::display::Stage& Context::stage() const {
    return runtime_.stage();
}
platform::input::Input& Context::input() const {
    return runtime_.input();
}
platform::physics::World& Context::physics() const {
    return runtime_.physics();
}
platform::Files& Context::files() const {
    return runtime_.files();
}
// The runtime's own audio, as opposed to audio() below, which returns the VXAudio service from the
// globals.
platform::audio::Audio& Context::audioDevice() const {
    return runtime_.audio();
}
platform::popups::Popups& Context::popups() const {
    return runtime_.popups();
}
// The runtime's services; the care services come from care() instead.
platform::services::Services& Context::services() const {
    return runtime_.services();
}
platform::ContentArea& Context::contentArea() const {
    return runtime_.contentArea();
}
platform::ModuleRegistry& Context::modules() const {
    return runtime_.modules();
}
// The work is moved on to the runtime and the context keeps no copy, so whatever it captures must
// still be valid when it runs later.
void Context::defer(std::function<void()> work) const {
    runtime_.defer(std::move(work));
}
// The runtime's subscription goes straight to the caller, who has to keep it; the context holds
// none.
platform::Subscription Context::addFrameHook(std::function<void()> hook) const {
    return runtime_.addFrameHook(std::move(hook));
}
// A pointer, unlike the references above, because there may be no renderer yet: check it before
// use.
platform::Renderer* Context::renderer() const {
    return runtime_.renderer();
}

// Reads the table afresh each time, so a service published or replaced after the context was made
// is found without telling the context.
platform::Value Context::global(std::string_view name) const {
    return runtime_.globals()->get(platform::Value(name));
}

// The public way to the same table that holds the services; a name that is not set gives nil, not
// an error.
platform::Value Context::constant(std::string_view name) const {
    return global(name);
}

// A global that is missing and one that holds another type both end as null here. The word
// "template" is needed because the call before it depends on T.
template <class T>
std::shared_ptr<T> Context::loaded() const {
    return global(globalName<T>()).template asObjectOf<T>();
}

// The texts of vxlibrary::requireGlobalObject, so that a missing service reads as it always did.
template <class T>
std::shared_ptr<T> Context::required() const {
    // Tries the typed look-up first and reads the raw global only after a failure, to tell the two
    // causes apart.
    auto object = loaded<T>();
    if (object) return object;
    if (constant(globalName<T>()).isNil())
        platform::raiseText("global '" + std::string(globalName<T>()) + "' is not loaded");
    // Reached when something is published under the name but is of another type. For VXShop's name
    // the text reads: global 'NAME (of the expected kind)' is not loaded. No return follows, so
    // raiseText must not come back.
    platform::raiseText("global '" + std::string(globalName<T>()) + " (of the expected kind)' is not loaded");
}

// The template bodies and the names are visible only in this file, so callers elsewhere link
// against the instantiations listed here. To add a service, write its globalName specialization,
// then a line for loaded and one for required, as far as each is used.
template std::shared_ptr<vxlibrary::VXCredits> Context::loaded() const;
template std::shared_ptr<vxlibrary::VXHighScoresManager> Context::loaded() const;
template std::shared_ptr<vxlibrary::VXAudio> Context::loaded() const;
template std::shared_ptr<vxlibrary::VXStyle> Context::loaded() const;
template std::shared_ptr<vxlibrary::VXNotification> Context::loaded() const;
template std::shared_ptr<vxlibrary::VXTransitionImproved> Context::loaded() const;
template std::shared_ptr<vxlibrary::VXSettingsFile> Context::loaded() const;
template std::shared_ptr<vxlibrary::VXBackKeyListeners> Context::loaded() const;
template std::shared_ptr<vxlibrary::VXAnalytics> Context::loaded() const;
template std::shared_ptr<vxlibrary::VXAds> Context::loaded() const;
template std::shared_ptr<vxlibrary::VXDBHandle> Context::loaded() const;
template std::shared_ptr<vxlibrary::VXDebug> Context::loaded() const;
template std::shared_ptr<vxlibrary::VXFB> Context::loaded() const;
template std::shared_ptr<vxlibrary::VXGameNetwork> Context::loaded() const;
template std::shared_ptr<vxlibrary::VXLocalNotifications> Context::loaded() const;
template std::shared_ptr<vxlibrary::VXCredits> Context::required() const;
template std::shared_ptr<vxlibrary::VXHighScoresManager> Context::required() const;
template std::shared_ptr<vxlibrary::VXAudio> Context::required() const;
template std::shared_ptr<vxlibrary::VXStyle> Context::required() const;
template std::shared_ptr<vxlibrary::VXNotification> Context::required() const;
template std::shared_ptr<vxlibrary::VXTransitionImproved> Context::required() const;
template std::shared_ptr<vxlibrary::VXSettingsFile> Context::required() const;
template std::shared_ptr<vxlibrary::VXBackKeyListeners> Context::required() const;
template std::shared_ptr<vxlibrary::VXAnalytics> Context::required() const;
template std::shared_ptr<vxlibrary::VXAds> Context::required() const;
template std::shared_ptr<vxlibrary::VXDBHandle> Context::required() const;
template std::shared_ptr<vxlibrary::VXDebug> Context::required() const;
template std::shared_ptr<vxlibrary::VXFB> Context::required() const;
template std::shared_ptr<vxlibrary::VXGameNetwork> Context::required() const;
template std::shared_ptr<vxlibrary::VXLocalNotifications> Context::required() const;
template std::shared_ptr<vxlibrary::VXShop> Context::required() const;
template std::shared_ptr<vxlibrary::VXShop> Context::loaded() const;
// VXProductsDB is listed for loaded alone, so its readers get a pointer they must test for null.
template std::shared_ptr<vxlibrary::VXProductsDB> Context::loaded() const;

// The named accessors from here to shop() go through required, so they never return null: they
// return the service or raise. Code that can do without a service should call loaded and test the
// result.
std::shared_ptr<vxlibrary::VXCredits> Context::wallet() const {
    return required<vxlibrary::VXCredits>();
}
std::shared_ptr<vxlibrary::VXHighScoresManager> Context::scores() const {
    return required<vxlibrary::VXHighScoresManager>();
}
std::shared_ptr<vxlibrary::VXAudio> Context::audio() const {
    return required<vxlibrary::VXAudio>();
}
std::shared_ptr<vxlibrary::VXStyle> Context::style() const {
    return required<vxlibrary::VXStyle>();
}
std::shared_ptr<vxlibrary::VXNotification> Context::notifications() const {
    return required<vxlibrary::VXNotification>();
}
std::shared_ptr<vxlibrary::VXTransitionImproved> Context::transitions() const {
    return required<vxlibrary::VXTransitionImproved>();
}
std::shared_ptr<vxlibrary::VXSettingsFile> Context::settings() const {
    return required<vxlibrary::VXSettingsFile>();
}
std::shared_ptr<vxlibrary::VXBackKeyListeners> Context::backKeys() const {
    return required<vxlibrary::VXBackKeyListeners>();
}
std::shared_ptr<vxlibrary::VXAnalytics> Context::analytics() const {
    return required<vxlibrary::VXAnalytics>();
}
std::shared_ptr<vxlibrary::VXLocalNotifications> Context::localNotifications() const {
    return required<vxlibrary::VXLocalNotifications>();
}
std::shared_ptr<vxlibrary::VXShop> Context::shop() const {
    return required<vxlibrary::VXShop>();
}
// Uses loaded, unlike the accessors above, so callers have to handle null when there are no
// adverts.
std::shared_ptr<vxlibrary::VXAds> Context::ads() const {
    return loaded<vxlibrary::VXAds>();
}

// The test reads the member, not the parameter, which the move has already emptied. Both context()
// accessors dereference the pointer without a check and rely on this refusal of null.
WithContext::WithContext(ContextRef context) : context_(std::move(context)) {
    if (!context_) throw std::invalid_argument("a game part needs the game context, got none");
}

}  // namespace Game
