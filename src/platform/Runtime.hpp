#pragma once

// The running engine: a composition root of clocks, delayed calls, the platform-global event
// dispatcher, the random generator, folders and the globals. There is one current runtime; a test
// builds a fresh headless one in its fixture. Code asks for the piece it uses (Timers&, Clock&).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Files.hpp"
#include "platform/Random.hpp"
#include "platform/Timers.hpp"
#include "platform/Value.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/http/Http.hpp"
#include "platform/physics/World.hpp"
#include "platform/services/Services.hpp"

namespace platform {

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

    // The current runtime; throws std::logic_error when none exists.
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

    double frameMs() const { return 1000.0 / options_.framesPerSecond; }
    std::uint64_t frameCount() const { return frameCount_; }

    // One frame: virtual time moves on by a frame, due timers fire, finished HTTP requests and sounds
    // report, "enterFrame" is dispatched, the physics world steps, then deferred work runs and the
    // frame hooks (render) are called.
    void stepFrame();
    // Steps frames until at least ms of virtual time have passed.
    void advance(double ms);

    // Runs work after the current callback has returned (at the end of the frame step, or at once
    // when nothing is being dispatched).
    void defer(std::function<void()> work);
    void runDeferred();

    // Hooks called at the end of every frame, in order of adding (the stage draws here).
    Subscription addFrameHook(std::function<void()> hook);

    // Dispatches {name = "system", type = type}.
    void dispatchSystemEvent(const std::string& type);

  private:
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
    std::uint64_t frameCount_ = 0;
    std::vector<std::function<void()>> deferred_;
    bool inFrame_ = false;
    struct Hook {
        std::uint64_t id;
        std::function<void()> fn;
    };
    std::shared_ptr<std::vector<Hook>> hooks_;
    std::uint64_t nextHookId_ = 1;
    Runtime* previous_ = nullptr;
};

}  // namespace platform
