#include "platform/Window.hpp"

#include <SDL.h>

#ifdef ZUU_SANITIZE_BUILD
#include <dlfcn.h>
#include <link.h>
#endif

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

#include "platform/Files.hpp"
#include "platform/Renderer.hpp"
#include "platform/RendererSdl.hpp"
#include "platform/Runtime.hpp"
#include "platform/SystemSignals.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"

namespace platform {

namespace {

constexpr double kSecondFingerOffset = 40;
constexpr double kArrowTilt = 0.5;
constexpr int kMinimumWidth = 240;
constexpr int kMinimumHeight = 360;

// While a text box takes the typing, Backspace edits it instead of being the back key.
std::string keyName(SDL_Keycode key, bool takingText) {
    switch (key) {
        case SDLK_BACKSPACE:
            return takingText ? "backspace" : input::kBackKey;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return input::kBackKey;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return "enter";
        default:
            break;
    }
    std::string name = SDL_GetKeyName(key);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

#ifdef ZUU_SANITIZE_BUILD
// The video driver loads system libraries (X11, the GL driver, the bus) and unloads them when it
// closes; their leaks would then be reported from unmapped code that no suppression can name. Keeping
// them mapped until the end lets the list below suppress exactly those libraries.
void keepLoadedLibrariesMapped() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0] == '/')
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
#endif

// The desktop's task bar and window list show it; a missing icon file leaves the desktop's own.
void setWindowIcon(SDL_Window* window, const std::filesystem::path& file) {
    auto icon = display::Bitmap::readFile(file);
    if (!icon || icon->width() <= 0 || icon->height() <= 0) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon->pixels(), icon->width(), icon->height(),
                                                              32, icon->width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
}

}  // namespace

#ifdef ZUU_SANITIZE_BUILD
// Leaks inside the desktop's own libraries, which the game cannot free; ours are still reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libX11.so\n"
           "leak:libxcb.so\n"
           "leak:swrast_dri.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libfontconfig.so\n"
           // the undefined-behaviour runtime's own start-up allocation
           "leak:libubsan.so\n";
}
// The exit check guesses the bounds of each thread's dynamic thread-local blocks; a block that
// happens to begin 16 bytes into a page is read as an old C library's header, and the bounds it then
// reads are the block's contents (the check crashed scanning them). Those blocks are heap blocks the
// thread's vector points to, so they are scanned all the same.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0:intercept_tls_get_addr=0";
}
#endif

struct Window::Impl {
    Runtime& runtime;
    SDL_Window* window = nullptr;
    std::shared_ptr<Renderer> renderer;
    bool mouseDown = false;
    bool secondFinger = false;
    bool left = false, right = false, up = false, down = false;

    explicit Impl(Runtime& rt) : runtime(rt) {}
    ~Impl() {
        // The renderer goes before its window.
        if (renderer) renderer->release();
        if (runtime.renderer() == renderer.get()) runtime.setRenderer(nullptr);
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // With nothing else of SDL in use, let it free what the video set up (its bus connection).
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }

    // Window coordinates to content units, through the renderer's pixels (they differ on high-DPI).
    display::Point toContent(int wx, int wy) {
        int ww = 1, wh = 1, pw = 1, ph = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        if (SDL_Renderer* r = sdl::nativeRenderer(*renderer)) SDL_GetRendererOutputSize(r, &pw, &ph);
        auto& area = runtime.stage().contentArea();
        area.pixelWidth = pw;
        area.pixelHeight = ph;
        double px = wx * static_cast<double>(pw) / std::max(1, ww);
        double py = wy * static_cast<double>(ph) / std::max(1, wh);
        return {area.toContentX(px), area.toContentY(py)};
    }

    void updateArea() {
        int pw = 0, ph = 0;
        if (SDL_Renderer* r = sdl::nativeRenderer(*renderer);
            r && SDL_GetRendererOutputSize(r, &pw, &ph) == 0) {
            runtime.stage().contentArea().pixelWidth = pw;
            runtime.stage().contentArea().pixelHeight = ph;
        }
    }

    void touch(input::Phase phase, int wx, int wy) {
        auto p = toContent(wx, wy);
        auto& in = runtime.input();
        in.touch(1, phase, p.x, p.y);
        if (secondFinger) in.touch(2, phase, p.x + kSecondFingerOffset, p.y);
    }

    void updateTilt() {
        double x = (right ? kArrowTilt : 0) - (left ? kArrowTilt : 0);
        double y = (up ? kArrowTilt : 0) - (down ? kArrowTilt : 0);
        double z = -std::sqrt(std::max(0.0, 1 - x * x - y * y));
        runtime.input().setTilt({x, y, z});
    }

    // The window manager keeps to the minimum size SDL asks for; without one (a bare X server), a
    // window made smaller is given its minimum back.
    void keepMinimumSize() {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        if (ww < kMinimumWidth || wh < kMinimumHeight)
            SDL_SetWindowSize(window, std::max(ww, kMinimumWidth), std::max(wh, kMinimumHeight));
    }

    void toggleFullScreen() {
        const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        updateArea();
    }

    bool arrow(SDL_Keycode key, bool pressed) {
        switch (key) {
            case SDLK_LEFT:
                left = pressed;
                break;
            case SDLK_RIGHT:
                right = pressed;
                break;
            case SDLK_UP:
                up = pressed;
                break;
            case SDLK_DOWN:
                down = pressed;
                break;
            default:
                return false;
        }
        updateTilt();
        return true;
    }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::open(Runtime& runtime, const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // With no display SDL falls back to drivers that show nothing; unless the user asked for one of
    // them, a window nobody can see would run for ever.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && (!asked || driver != asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        const char* display = SDL_getenv("DISPLAY");
        error = display ? "there is no display: DISPLAY=" + std::string(display) + " does not answer"
                        : std::string("there is no display: DISPLAY is not set");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>(runtime);
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(1, options.width), std::max(1, options.height),
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // Smaller than three quarters of the content, the small texts stop being readable.
    SDL_SetWindowMinimumSize(impl->window, kMinimumWidth, kMinimumHeight);
    setWindowIcon(impl->window, runtime.files().folder(Folder::Resource) / "Icon.png");
    impl->renderer = sdl::rendererForWindow(impl->window);
    if (!impl->renderer) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        return nullptr;
    }
    runtime.setRenderer(impl->renderer);
    impl->updateArea();
#ifdef ZUU_SANITIZE_BUILD
    keepLoadedLibrariesMapped();
#endif
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Ended Window::run(SystemSignals& signals, const std::function<void()>& firstPresented) {
    Impl& w = *impl_;
    Runtime& rt = w.runtime;
    auto suspend = [&] {
        if (suspended_) return;
        suspended_ = true;
        rt.input().cancelAllTouches();
        w.mouseDown = w.secondFinger = false;
        // Already told by a fake suspend: the real resume will answer both.
        if (!rt.fakeSuspended()) rt.dispatchSystemEvent(kApplicationSuspend);
    };
    auto resume = [&] {
        if (!suspended_) return;
        suspended_ = false;
        rt.dispatchSystemEvent(kApplicationResume);
    };
    const double frameMs = rt.frameMs();
    bool presentedOnce = false;
    Uint64 frequency = SDL_GetPerformanceFrequency();
    double next = static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / frequency;
    while (!closeRequested_ && !rt.exitRequested()) {
        if (int s = signals.exitRequested()) {
            exitSignal_ = s;
            return Ended::Signalled;
        }
        if (signals.takeSuspend()) {
            const bool was = suspended_;
            suspend();
            signals.stopProcess();
            if (!was) resume();
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    return Ended::Closed;
                case SDL_WINDOWEVENT:
                    switch (e.window.event) {
                        case SDL_WINDOWEVENT_CLOSE:
                            return Ended::Closed;
                        case SDL_WINDOWEVENT_MINIMIZED:
                        case SDL_WINDOWEVENT_FOCUS_LOST:
                            suspend();
                            break;
                        case SDL_WINDOWEVENT_RESTORED:
                        case SDL_WINDOWEVENT_FOCUS_GAINED:
                            resume();
                            rt.endFakeSuspend();
                            break;
                        case SDL_WINDOWEVENT_SIZE_CHANGED:
                            w.keepMinimumSize();
                            w.updateArea();
                            break;
                        default:
                            break;
                    }
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button != SDL_BUTTON_LEFT || suspended_ || w.mouseDown) break;
                    w.mouseDown = true;
                    w.secondFinger = (SDL_GetModState() & KMOD_SHIFT) != 0;
                    w.touch(input::Phase::Began, e.button.x, e.button.y);
                    break;
                case SDL_MOUSEMOTION:
                    if (w.mouseDown) w.touch(input::Phase::Moved, e.motion.x, e.motion.y);
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button != SDL_BUTTON_LEFT || !w.mouseDown) break;
                    w.touch(input::Phase::Ended, e.button.x, e.button.y);
                    w.mouseDown = w.secondFinger = false;
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP: {
                    const bool pressed = e.type == SDL_KEYDOWN;
                    // The desktop's full-screen keys belong to the window, not to the game.
                    const SDL_Keycode sym = e.key.keysym.sym;
                    const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                    if (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))) {
                        if (pressed && !e.key.repeat) w.toggleFullScreen();
                        break;
                    }
                    w.arrow(e.key.keysym.sym, pressed);
                    if (e.key.repeat || suspended_) break;
                    rt.input().key(keyName(e.key.keysym.sym, rt.input().takingText()),
                                   pressed ? "down" : "up");
                    break;
                }
                case SDL_TEXTINPUT:
                    if (!suspended_) rt.input().text(e.text.text);
                    break;
                default:
                    break;
            }
            rt.runDeferred();  // what input listeners deferred is done before the next event
            if (closeRequested_ || rt.exitRequested()) break;
        }
        if (suspended_) {
            SDL_WaitEventTimeout(nullptr, 100);
            next = static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / frequency;
            continue;
        }
        rt.stepFrame();
        w.renderer->draw(rt.stage());
        w.renderer->present();
        if (firstPresented && !std::exchange(presentedOnce, true)) firstPresented();
        next += frameMs;
        double now = static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / frequency;
        if (now < next) {
            SDL_Delay(static_cast<Uint32>(next - now));
        } else if (now - next > 100) {
            next = now;  // fell far behind (a slow frame, a debugger): do not race to catch up
        }
    }
    return Ended::Closed;
}

}  // namespace platform
