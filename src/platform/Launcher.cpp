#include "platform/Launcher.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <memory>
#include <thread>
#include <utility>

#include "platform/Clock.hpp"
#include "platform/Files.hpp"
#include "platform/HeadlessScript.hpp"
#include "platform/Log.hpp"
#include "platform/Renderer.hpp"
#include "platform/Runtime.hpp"
#include "platform/Subscription.hpp"
#include "platform/SystemSignals.hpp"
#include "platform/Window.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Font.hpp"
#include "platform/display/Stage.hpp"
#include "platform/services/HouseAdverts.hpp"
#include "platform/services/LocalNotifications.hpp"

#ifndef ZUU_VERSION
#define ZUU_VERSION "0"
#endif

namespace platform {

namespace {

bool parseNumber(const std::string& s, double& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

}  // namespace

std::string launchHelpText() {
    return "Usage: zuu [options]\n"
           "  --help                 show this text\n"
           "  --version              show the version\n"
           "  --demo                 show the demo scene instead of the game\n"
           "  --headless             run without a window, on virtual time\n"
           "  --script FILE          headless: the script of commands to run\n"
           "  --screenshots DIR      headless: where screenshot NAME writes NAME.png\n"
           "  --data-dir DIR         the documents folder (default $XDG_DATA_HOME/zuu or "
           "~/.local/share/zuu)\n"
           "  --seed N               the random seed (without it, drawn from the wall clock)\n"
           "  --clock UNIX_SECONDS   the wall clock at start\n"
           "  --scale 1|2|4          pixels per content unit: of the screenshots headless, of the\n"
           "                         window otherwise (320 x 480 units; without it the window is\n"
           "                         480 x 720)\n"
           "  --open-links           open addresses outside the game in the desktop's browser\n"
           "  --sheet-gallery M[,M]  show the frames of sheet modules (assets.Avatar.Mouth-sheet)\n"
           "  --style-gallery        show the style sheet's texts, frames, boxes and buttons, page by page\n"
           "  --pet-viewer           show the pet; keys put items on and take them off and send inputs\n"
           "  --widget-gallery       show the library's widgets, page by page\n"
           "  --ads-gallery          show an interstitial per occasion and a rewarded video for coins\n"
           "  --debug                the library's debug switch (traces, dummy adverts if the document "
           "asks)\n"
           "  --no-adverts           show no house adverts\n"
           "  --list-notifications   print the local notifications the game has scheduled\n"
           "\n"
           "Script commands, one a line (coordinates in content units, 320 x 480; times in ms):\n"
           "  wait MS, frames N, tap X Y, touch ID PHASE X Y, drag X1 Y1 X2 Y2 MS, key NAME,\n"
           "  tilt X Y Z, text STRING, answer BUTTON, suspend, resume, exit, clock +SECONDS,\n"
           "  screenshot NAME, dump-tree, print-doc NAME\n"
           "\n"
           "In the window: the mouse is touch 1; hold Shift while pressing for a second finger 40 units\n"
           "to the right; the arrow keys tilt the device; Escape and Backspace are the back key;\n"
           "F11 and Alt+Enter toggle full screen.";
}

ParsedLaunch parseLaunchOptions(const std::vector<std::string>& args) {
    ParsedLaunch out;
    LaunchOptions& o = out.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                out.error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--sheet-gallery") {
            if (!value(v)) return out;
            std::size_t start = 0;
            while (start <= v.size()) {
                std::size_t comma = v.find(',', start);
                if (comma == std::string::npos) comma = v.size();
                if (comma > start) o.sheetGallery.push_back(v.substr(start, comma - start));
                start = comma + 1;
            }
        } else if (a == "--style-gallery") {
            o.styleGallery = true;
        } else if (a == "--pet-viewer") {
            o.petViewer = true;
        } else if (a == "--widget-gallery") {
            o.widgetGallery = true;
        } else if (a == "--ads-gallery") {
            o.adsGallery = true;
        } else if (a == "--debug") {
            o.debug = true;
        } else if (a == "--no-adverts") {
            o.noAdverts = true;
        } else if (a == "--open-links") {
            o.openLinks = true;
        } else if (a == "--list-notifications") {
            o.listNotifications = true;
        } else if (a == "--script") {
            if (!value(v)) return out;
            o.script = v;
        } else if (a == "--screenshots") {
            if (!value(v)) return out;
            o.screenshots = v;
        } else if (a == "--data-dir") {
            if (!value(v)) return out;
            o.dataDir = v;
        } else if (a == "--seed") {
            if (!value(v)) return out;
            std::uint64_t seed = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            if (ec != std::errc() || end != v.data() + v.size()) {
                out.error = "--seed takes a whole number 0 or more, not \"" + v + "\"";
                return out;
            }
            o.seed = seed;
        } else if (a == "--clock") {
            if (!value(v)) return out;
            double t = 0;
            // Beyond the clock's range the times made from it no longer fit the integers they become.
            if (!parseNumber(v, t) || t < 0 || t > Clock::kMaxWallSeconds) {
                out.error = "--clock takes Unix seconds from 0 to 253402300799, not \"" + v + "\"";
                return out;
            }
            o.clock = t;
        } else if (a == "--scale") {
            if (!value(v)) return out;
            if (v != "1" && v != "2" && v != "4") {
                out.error = "--scale takes 1, 2 or 4, not \"" + v + "\"";
                return out;
            }
            o.scale = v[0] - '0';
            o.scaleGiven = true;
        } else {
            out.error = "unknown option \"" + a + "\"";
            return out;
        }
    }
    if (o.help || o.version || o.listNotifications) return out;
    // Each of these replaces the game, so at most one can be asked for.
    const int shows = int(o.demo) + int(!o.sheetGallery.empty()) + int(o.styleGallery) +
                      int(o.widgetGallery) + int(o.petViewer) + int(o.adsGallery);
    if (shows > 1) {
        out.error =
            "--demo, --sheet-gallery, --style-gallery, --widget-gallery, --pet-viewer and --ads-gallery "
            "cannot "
            "go together";
        return out;
    }
    if (o.headless && o.script.empty()) out.error = "--headless needs --script FILE";
    if (!o.headless && (!o.script.empty() || !o.screenshots.empty()))
        out.error = "--script and --screenshots need --headless";
    return out;
}

namespace {

int runHeadless(Runtime& rt, const LaunchOptions& o, const ParsedScript& script, SystemSignals& signals) {
    HeadlessDriver driver(rt, o.screenshots);
    auto outcome = driver.run(script, &signals);
    switch (outcome) {
        case HeadlessDriver::Outcome::Failed:
            log::error("zuu: " + o.script.string() + ":" + driver.error().substr(5));
            return 1;
        case HeadlessDriver::Outcome::Signalled:
            return 128 + driver.signal();
        default:
            return 0;
    }
}

// Creates the folder if it is missing and proves it takes a file, so that a documents folder the game
// cannot write is refused at once rather than losing every save of the session, and a screenshots
// folder before the run rather than at its first picture.
bool usableFolder(const std::filesystem::path& folder, std::string& reason) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) {
            reason = "it cannot be created (" + ec.message() + ")";
            return false;
        }
    }
    if (!fs::is_directory(folder, ec)) {
        reason = "it is not a folder";
        return false;
    }
    // A probe of this process, written and let go: nothing to keep, so nothing to flush. Unnamed
    // where the folder's file system makes such files (nothing to remove, no entry in the folder);
    // otherwise, or when that fails, a named one removed again gives the answer.
    if (const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600); fd >= 0) {
        const bool written = ::write(fd, "probe", 5) == 5;
        ::close(fd);
        if (written) return true;
    }
    const fs::path probe = folder / (".zuu-write-check-" + std::to_string(::getpid()));
    if (!Files::append(probe, "probe")) {
        reason = "it cannot be written";
        return false;
    }
    fs::remove(probe, ec);
    return true;
}

// bench/startup.sh measures the start to the first frame: when ZUU_FIRST_FRAME_STAMP names a file,
// the monotonic clock's reading in nanoseconds is written there once the first frame is shown.
const char* firstFrameStampFile() {
    const char* file = std::getenv("ZUU_FIRST_FRAME_STAMP");
    return file && *file ? file : nullptr;
}

void writeFirstFrameStamp(const std::string& file) {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    const std::string text = std::to_string(static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        log::error("zuu: cannot write the first-frame stamp to " + file);
    if (fd >= 0) ::close(fd);
}

void reportUnhandledError(Runtime& rt, const std::string& message) {
    rt.events().dispatchEvent(makeEvent("unhandledError", {{"errorMessage", message}, {"stackTrace", ""}}));
}

int run(const LaunchOptions& o, const StartCallback& start) {
    // The font library loads beside the start-up rather than at the first text; joined on return.
    std::jthread fontLibrary([] { display::fonts::preloadFontLibrary(); });
    std::optional<ParsedScript> script;
    if (o.headless) {
        auto text = Files::read(o.script);
        if (!text) {
            log::error("zuu: cannot read the script " + o.script.string());
            return 2;
        }
        script = parseScript(*text);
        if (!script->ok()) {
            // "line N: ..." becomes "FILE:N: ..."
            log::error("zuu: " + o.script.string() + ":" + script->error.substr(5));
            return 2;
        }
        if (!o.screenshots.empty()) {
            if (std::string reason; !usableFolder(o.screenshots, reason)) {
                log::error("zuu: the screenshots folder " + o.screenshots.string() +
                           " cannot be used: " + reason);
                return 2;
            }
        } else {
            for (const auto& c : script->commands) {
                if (c.name != "screenshot") continue;
                log::error("zuu: " + o.script.string() + ":" + std::to_string(c.line) +
                           ": screenshot needs --screenshots DIR");
                return 2;
            }
        }
    }

    const auto documents = o.dataDir.empty() ? Files::defaultDocumentsFolder() : o.dataDir;
    if (std::string reason; !usableFolder(documents, reason)) {
        log::error("zuu: the documents folder " + documents.string() + " cannot be used: " + reason);
        return 1;
    }

    RuntimeOptions ro;
    ro.headless = o.headless;
    ro.virtualTime = o.headless;
    // Without --seed the library seeds from the wall clock as it loads (headless, --clock's).
    ro.seed = o.seed ? *o.seed
                     : (o.headless ? 1 : static_cast<std::uint64_t>(Clock::machineWallSeconds() * 1000.0));
    ro.seedGiven = o.seed.has_value();
    ro.awaitAnswers = o.headless;
    ro.wallClockStart = o.clock ? *o.clock : -1;
    ro.documentsFolder = o.dataDir;
    // A headless run keeps what it saves (pictures, mails) inside its documents folder.
    if (o.headless) ro.picturesFolder = documents / "Pictures";
    ro.openLinks = o.openLinks;
    ro.debug = o.debug;
    // A window draws every frame, and so does the measured start its first one.
    const char* stampFile = firstFrameStampFile();
    ro.decodePicturesAhead = !o.headless || stampFile;
    Runtime rt(ro);
    // The sound library and the device open once the first frame is shown (see firstFrameShown):
    // loading them beside the start-up slowed it, and the first frame draws no sound. So does what
    // the game leaves for after its first frame.
    rt.audio().holdDevice();
    rt.holdUntilFirstFrame();
    if (!o.noAdverts) rt.services().setPlugins(std::make_unique<services::HouseAdvertPlugins>());
    SystemSignals signals;

    std::unique_ptr<Window> window;
    if (o.headless) {
        auto& area = rt.stage().contentArea();
        area.pixelWidth = area.contentWidth * o.scale;
        area.pixelHeight = area.contentHeight * o.scale;
        auto renderer =
            Renderer::createSoftware(static_cast<int>(area.pixelWidth), static_cast<int>(area.pixelHeight));
        if (!renderer) {
            log::error("zuu: cannot make the headless surface");
            return 1;
        }
        rt.setRenderer(renderer);
    } else {
        std::string error;
        WindowOptions wo;
        if (o.scaleGiven) {
            wo.width = static_cast<int>(rt.stage().contentArea().contentWidth) * o.scale;
            wo.height = static_cast<int>(rt.stage().contentArea().contentHeight) * o.scale;
        }
        window = Window::open(rt, wo, error);
        if (!window) {
            log::error("zuu: " + error);
            log::error(
                "zuu: run it headless (zuu --headless --script FILE --screenshots DIR --data-dir DIR)"
                " or in a virtual display (xvfb-run -a make run)");
            return 1;
        }
    }

    // What the start writes before its first frame is shown waits for it: a first start's documents
    // only hold what the defaults give again, and before the first frame the player has done
    // nothing, so a kill before then leaves the folder as it was and the next start is the same start.
    // Written once the frame is shown, or when the run ends before that.
    struct HeldUntilShown {
        HeldUntilShown() { Files::holdWrites(); }
        ~HeldUntilShown() { release(); }
        void release() {
            if (Files::holdingWrites()) Files::writeHeld();
        }
    };
    auto held = std::make_shared<HeldUntilShown>();
    std::function<void()> firstFrameShown = [&rt, held, file = std::string(stampFile ? stampFile : "")] {
        if (!file.empty()) writeFirstFrameStamp(file);
        rt.firstFrameShown();  // what it writes is held still and goes out with the rest
        held->release();
        display::Bitmap::releaseReadAhead();
        rt.audio().releaseDevice();
    };
    Subscription headlessFirstFrame;
    if (o.headless) {
        // Headless frames are drawn only for screenshots; the measured one is drawn as a window
        // would show it.
        headlessFirstFrame = rt.addFrameHook(
            [&rt, firstFrameShown, draw = stampFile != nullptr, done = std::make_shared<bool>(false)] {
                if (std::exchange(*done, true)) return;
                if (draw) rt.renderer()->draw(rt.stage());
                firstFrameShown();
            });
    }

    try {
        if (!start(rt, o)) return 1;
        rt.dispatchSystemEvent(kApplicationStart);
        int status = 0;
        if (o.headless) {
            status = runHeadless(rt, o, *script, signals);
        } else if (window->run(signals, firstFrameShown) == Window::Ended::Signalled) {
            status = 128 + window->exitSignal();
        }
        rt.dispatchSystemEvent(kApplicationExit);
        window.reset();
        return status;
    } catch (const std::exception& e) {
        // The game's error report listens while the runtime is still there; then the usual report.
        reportUnhandledError(rt, e.what());
        throw;
    }
}

}  // namespace

int launch(int argc, char** argv, const StartCallback& start) {
    std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    ParsedLaunch parsed = parseLaunchOptions(args);
    if (!parsed.ok()) {
        log::error("zuu: " + parsed.error + "; try --help");
        return 2;
    }
    const LaunchOptions& o = parsed.options;
    if (o.help) {
        log::print(launchHelpText());
        return 0;
    }
    if (o.version) {
        log::print(std::string("zuu ") + ZUU_VERSION);
        return 0;
    }
    if (o.listNotifications) {
        // Only reads: a folder that is not there is refused, not made.
        const auto documents = o.dataDir.empty() ? Files::defaultDocumentsFolder() : o.dataDir;
        std::error_code ec;
        if (!std::filesystem::is_directory(documents, ec)) {
            log::error("zuu: the documents folder " + documents.string() + " cannot be used: " +
                       (std::filesystem::exists(documents, ec) ? "it is not a folder" : "it does not exist"));
            return 1;
        }
        return services::printScheduledNotifications(documents) ? 0 : 1;
    }
    try {
        return run(o, start);
    } catch (const std::exception& e) {
        log::error(std::string("zuu: ") + e.what());
        return 1;
    }
}

}  // namespace platform
