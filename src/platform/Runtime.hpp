#pragma once

// The running engine: a composition root of clocks, delayed calls, the platform-global event
// dispatcher, the random generator, folders and the globals. There is one current runtime, the
// youngest one alive; a test builds a fresh headless one in its fixture. Code asks for the piece it
// uses (Timers&, Clock&). Everything a runtime loads or remembers (pictures, fonts, descriptors, the
// couplings of objects to bodies) lives in it and goes with it, so a fresh runtime starts fresh.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/Clock.hpp"
#include "platform/ContentArea.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Files.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/Random.hpp"
#include "platform/Timers.hpp"
#include "platform/Value.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/http/Http.hpp"
#include "platform/physics/World.hpp"
#include "platform/services/Services.hpp"

namespace platform {

class Renderer;
class PlatformTweens;
namespace display {
class Stage;
}
namespace input {
class Input;
}
namespace scenes {
class SceneManager;
}
namespace popups {
class Popups;
}

struct RuntimeOptions {
    bool headless = true;
    bool virtualTime = true;
    std::uint64_t seed = 1;
    double wallClockStart = -1;  // Unix seconds; negative: the machine's clock
    double framesPerSecond = 60;
    std::filesystem::path documentsFolder;  // empty: the default documents folder
    std::filesystem::path temporaryFolder;  // empty: "tmp" inside the documents folder
    std::filesystem::path resourceFolder;   // empty: the default resource folder
    std::filesystem::path picturesFolder;   // empty: the default pictures folder (saved pictures, mails)
    bool openLinks = false;                 // hand addresses to the system's browser (--open-links)
    bool debug = false;
    // Pictures loaded by file are decoded on worker threads meanwhile rather than by their first
    // draw: for a window, which draws every frame; headless runs draw only for screenshots.
    bool decodePicturesAhead = false;
    // seed was asked for: the library's start-up seeding takes it in place of the wall clock.
    bool seedGiven = false;
    // On virtual time, each frame first waits for the answers in flight (each up to its own time-out),
    // so that an answer lands on the frame after its request however fast the network is.
    bool awaitAnswers = false;
};

// System event types, delivered as {name = "system", type = ...}.
inline constexpr const char* kApplicationStart = "applicationStart";
inline constexpr const char* kApplicationSuspend = "applicationSuspend";
inline constexpr const char* kApplicationResume = "applicationResume";
inline constexpr const char* kApplicationExit = "applicationExit";

class Runtime {
  public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The current runtime: the youngest one alive (runtimes may go in any order); throws
    // std::logic_error when none exists. A runtime is current while it tears down.
    static Runtime& current();
    static bool hasCurrent();

    const RuntimeOptions& options() const { return options_; }
    Clock& clock() { return clock_; }
    Timers& timers() { return timers_; }
    EventDispatcher& events() { return events_; }
    Random& random() { return random_; }
    Files& files() { return files_; }
    http::Http& http() { return http_; }
    audio::Audio& audio() { return audio_; }
    physics::World& physics() { return physics_; }
    services::Services& services() { return services_; }
    // Global names to values (published modules, configuration tables, screen facts).
    const TableRef& globals() const { return globals_; }
    // Modules by path, loaded once (the code's factories and the data modules).
    ModuleRegistry& modules() { return modules_; }
    // The content area letterboxed in the window; whoever opens the window sets its pixel size.
    ContentArea& contentArea();
    // The content size the display reports to the game. Start-up replaces it by the visible size;
    // the letterbox maths keep using contentArea().
    struct ContentSize {
        double width = 320;
        double height = 480;
    };
    ContentSize& reportedContentSize() { return reportedContentSize_; }
    // What is shown, and the touches, keys and tilt that reach it.
    display::Stage& stage() { return *stage_; }
    input::Input& input() { return *input_; }
    // The platform's tweens of display properties (the library's own engine is separate).
    PlatformTweens& tweens() { return *tweens_; }
    // Scenes and overlays on the stage, found by module path.
    scenes::SceneManager& scenes() { return *scenes_; }
    // The in-game stand-ins for native alerts, text boxes and the activity indicator.
    popups::Popups& popups() { return *popups_; }
    // The window's or the headless surface's renderer; nothing until the launcher (or a test)
    // attaches one, and a runtime without one draws nothing.
    Renderer* renderer() const { return renderer_.get(); }
    void setRenderer(std::shared_ptr<Renderer> renderer);

    double frameMs() const { return clock_.frameMs(); }
    std::uint64_t frameCount() const { return frameCount_; }

    // One frame: the clock moves on by a frame, due timers fire, the tilt reading goes out when
    // due, finished HTTP requests and sounds report, "enterFrame" is dispatched, the physics world
    // steps, then deferred work runs and the frame hooks (render) are called.
    void stepFrame();
    // Steps frames until at least ms of virtual time have passed (to the clock's tick).
    void advance(double ms);

    // Runs work after the current callback has returned: at the next runDeferred, which the frame
    // step calls after the timers, after "enterFrame" and after the physics step, and the window and
    // the script after each input event or command. Work deferred meanwhile runs in the same pass.
    void defer(std::function<void()> work);
    // Work that throws ends the pass: the exception goes on to the caller, and the work not yet run
    // stays queued, in order, for the next pass.
    void runDeferred();

    // Hooks called at the end of every frame, in order of adding (the stage draws here).
    Subscription addFrameHook(std::function<void()> hook);

    // Work the first frame need not wait for, such as what a first start derives from its defaults:
    // while the first frame is held (holdUntilFirstFrame, the launcher's) it waits in order for
    // firstFrameShown; otherwise it runs at once. A run that ends before its first frame is shown
    // never runs it, as a kill then would not.
    void afterFirstFrame(std::function<void()> work);
    void holdUntilFirstFrame() { firstFrameHeld_ = true; }
    void firstFrameShown();

    // Dispatches {name = "system", type = type}.
    void dispatchSystemEvent(const std::string& type);
    // A suspend the system never sent, asked for by an advert that takes over the screen: the
    // suspend goes out now, its resume at the next touch, key or window focus, once. A second one
    // while the first waits dispatches nothing; a real resume also ends it.
    void fakeSuspend();
    bool fakeSuspended() const { return fakeSuspended_; }
    // The window gained the focus (or any input came): ends a fake suspend.
    void endFakeSuspend();

    // The application asks to end: the window or the script stops after the current frame or
    // command, and the exit event follows.
    void requestExit() { exitRequested_ = true; }
    bool exitRequested() const { return exitRequested_; }

    // This runtime's one T (a cache or registry of code the runtime does not know), made on first
    // use and dropped when the runtime ends, after its display tree and modules.
    template <class T>
    std::shared_ptr<T> cache() {
        auto& slot = caches_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return std::static_pointer_cast<T>(slot);
    }

  private:
    // On the list of live runtimes from the first member made to the last one gone.
    class Registration {
      public:
        explicit Registration(Runtime* runtime);
        ~Registration();
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        // Current until it goes, also when a younger runtime is alive.
        void makeCurrent();

      private:
        Runtime* runtime_;
    };

    Registration registration_;
    RuntimeOptions options_;
    Clock clock_;
    Timers timers_;
    EventDispatcher events_;
    Random random_;
    Files files_;
    http::Http http_;
    audio::Audio audio_;
    physics::World physics_;
    services::Services services_;
    TableRef globals_;
    ModuleRegistry modules_;
    ContentSize reportedContentSize_;
    std::unique_ptr<display::Stage> stage_;
    std::unique_ptr<input::Input> input_;
    std::shared_ptr<Renderer> renderer_;
    std::uint64_t frameCount_ = 0;
    std::vector<std::function<void()>> deferred_;
    std::vector<std::function<void()>> afterFirstFrame_;
    bool firstFrameHeld_ = false;
    bool inFrame_ = false;
    bool exitRequested_ = false;
    bool fakeSuspended_ = false;
    struct Hook {
        std::uint64_t id;
        std::function<void()> fn;
    };
    std::shared_ptr<std::vector<Hook>> hooks_;
    std::uint64_t nextHookId_ = 1;
    std::unique_ptr<PlatformTweens> tweens_;
    std::unique_ptr<scenes::SceneManager> scenes_;
    std::unique_ptr<popups::Popups> popups_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> caches_;
};

}  // namespace platform
