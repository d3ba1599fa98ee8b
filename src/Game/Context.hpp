#pragma once

// What every screen and game is handed when it is made: the runtime's pieces, the library
// services start-up publishes and the care services. Start-up makes one per runtime
// (Context::of) before any scene module is registered; each scene factory captures it and passes
// it to the screen's constructor, and the screen passes it on to the game and the parts it makes.
// Scenes, games and factories hold it by shared pointer, so it outlives every scene; it refers to
// its runtime, which owns them all.
//
// Converting a screen: take the context in the constructor (Game::WithContext does the keeping),
// then replace each look-up at the point of use by the context's member of the same thing:
// - Runtime::current().random() becomes context().random(), and so for the runtime's other pieces.
// - VXStyle::current(), VXCredits::current() ... become context().style(), context().wallet() ...
//   (the same error as before while the service is not loaded).
// - VXNotification::shared(), VXTransitionImproved::shared() become context().notifications(),
//   context().transitions().
// - global("VXAudio").asObjectOf<VXAudio>() and the like become context().loaded<T>() (null while
//   absent); VXGameNetwork::current(), VXDBHandle::current() become context().required<T>().
// - global("centerX"), global("kSFXButton1") ... become context().constant("centerX"): the
//   published constants and configuration are data, read by name.
// - global("Application") becomes context().care() (null until the controller is built), and its
//   header bar context().header().
// - Runtime::current().defer(...), addFrameHook(...) become context().defer(...), addFrameHook(...).
// A game or a part made by the screen gets the screen's contextRef(), never a look-up of its own.

#include <functional>
#include <memory>
#include <string_view>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"

namespace platform {
class Clock;
class EventDispatcher;
class Files;
class ModuleRegistry;
class Random;
class Renderer;
class Runtime;
class Timers;
struct ContentArea;
namespace audio {
class Audio;
}
namespace display {
class Stage;
}
namespace input {
class Input;
}
namespace physics {
class World;
}
namespace popups {
class Popups;
}
namespace scenes {
class SceneManager;
}
namespace services {
class Services;
}
}  // namespace platform

namespace vxlibrary {
class VXAds;
class VXAnalytics;
class VXAudio;
class VXBackKeyListeners;
class VXCredits;
class VXDBHandle;
class VXDebug;
class VXFB;
class VXGameNetwork;
class VXHighScoresManager;
class VXLocalNotifications;
class VXNotification;
class VXProductsDB;
class VXSettingsFile;
class VXShop;
class VXStyle;
class VXTransitionImproved;
}  // namespace vxlibrary

namespace Care {
class Services;
}

namespace Game {

class HeaderBar;
class Context;
using ContextRef = std::shared_ptr<Context>;

class Context {
  public:
    explicit Context(platform::Runtime& runtime) : runtime_(runtime) {}
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // The runtime's one context, made on first use; for start-up and tests, never at the point of use.
    static ContextRef of(platform::Runtime& runtime);

    // ---- the runtime's pieces (they live as long as the runtime)
    platform::Clock& clock() const;
    platform::Random& random() const;
    platform::Timers& timers() const;
    platform::EventDispatcher& events() const;
    platform::scenes::SceneManager& scenes() const;
    platform::display::Stage& stage() const;
    platform::input::Input& input() const;
    platform::physics::World& physics() const;
    platform::Files& files() const;
    platform::audio::Audio& audioDevice() const;
    platform::popups::Popups& popups() const;
    platform::services::Services& services() const;
    platform::ContentArea& contentArea() const;
    platform::ModuleRegistry& modules() const;
    // The runtime's deferred work (after the current callback) and end-of-frame hooks.
    void defer(std::function<void()> work) const;
    [[nodiscard]] platform::Subscription addFrameHook(std::function<void()> hook) const;
    // The window's or the headless surface's renderer; null until the launcher (or a test) sets one.
    platform::Renderer* renderer() const;

    // ---- the library services start-up publishes. Each raises "global 'NAME' is not loaded" while
    // it is absent, as its own accessor does; loaded<T>() is null instead.
    std::shared_ptr<vxlibrary::VXCredits> wallet() const;
    std::shared_ptr<vxlibrary::VXHighScoresManager> scores() const;
    std::shared_ptr<vxlibrary::VXAudio> audio() const;
    std::shared_ptr<vxlibrary::VXStyle> style() const;
    std::shared_ptr<vxlibrary::VXNotification> notifications() const;
    std::shared_ptr<vxlibrary::VXTransitionImproved> transitions() const;
    std::shared_ptr<vxlibrary::VXSettingsFile> settings() const;
    std::shared_ptr<vxlibrary::VXBackKeyListeners> backKeys() const;
    std::shared_ptr<vxlibrary::VXAnalytics> analytics() const;
    std::shared_ptr<vxlibrary::VXLocalNotifications> localNotifications() const;
    std::shared_ptr<vxlibrary::VXShop> shop() const;
    // Null while there are no adverts (as VXAds::current()).
    std::shared_ptr<vxlibrary::VXAds> ads() const;
    // One of the services above, or VXDBHandle, VXDebug, VXFB, VXGameNetwork, VXLocalNotifications, VXShop,
    // VXProductsDB and the social network: null while it is not loaded (loaded), or the error above
    // (required).
    template <class T>
    std::shared_ptr<T> loaded() const;
    template <class T>
    std::shared_ptr<T> required() const;

    // A published constant or configuration value by its name (nil when unset).
    platform::Value constant(std::string_view name) const;

    // ---- the care services: null until the controller has built them, and after it has gone.
    std::shared_ptr<Care::Services> care() const { return care_.lock(); }
    // The header bar over the rooms: null until the controller has made it.
    std::shared_ptr<HeaderBar> header() const { return header_.lock(); }
    // The composition root only.
    void setCare(std::weak_ptr<Care::Services> care) { care_ = std::move(care); }
    void setHeader(std::weak_ptr<HeaderBar> header) { header_ = std::move(header); }

  private:
    platform::Value global(std::string_view name) const;

    platform::Runtime& runtime_;
    std::weak_ptr<Care::Services> care_;
    std::weak_ptr<HeaderBar> header_;
};

// What a screen, a game or another part that is handed the context keeps of it.
class WithContext {
  public:
    // Raises std::invalid_argument for a null context.
    explicit WithContext(ContextRef context);

    const Context& context() const { return *context_; }
    Context& context() { return *context_; }
    const ContextRef& contextRef() const { return context_; }

  private:
    ContextRef context_;
};

}  // namespace Game
