#pragma once

// The desktop window: shows the stage letterboxed and centred, turns the mouse and keyboard into
// touches, keys and tilt, and the window's state into system events.
//
//   mouse              touch 1 (left button down, moved while held, up)
//   Shift + mouse      touch 1 and a second finger, touch 2, 40 units to its right that moves with
//                      it (multi-touch must be on for the game to take it)
//   arrow keys         tilt: left and right tip the device about its long axis, up and down about
//                      its short one, by half a g while held (the keys are reported as keys too)
//   Escape, Backspace  the back key (Backspace edits instead while a text box has the keyboard)
//   Return             "enter", the submit key of a text box
//   F11, Alt+Return    full screen on and off (not passed to the game)
//   minimise or focus lost: suspend; restore or focus back: resume; closing the window: exit.

#include <functional>
#include <memory>
#include <string>

namespace platform {

class Runtime;
class SystemSignals;

struct WindowOptions {
    int width = 480;
    int height = 720;
    std::string title = "Zuu";
};

class Window {
  public:
    // Opens the window and attaches its renderer to the runtime. Nothing, with the reason in
    // error, when there is no display or no renderer.
    static std::unique_ptr<Window> open(Runtime& runtime, const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    enum class Ended { Closed, Signalled };
    // Runs frames at the runtime's rate until the window closes or a signal asks to exit;
    // firstPresented, when given, is called once the first frame is on the screen.
    Ended run(SystemSignals& signals, const std::function<void()>& firstPresented = {});
    // Ends run() after the current frame (the application asked to end).
    void requestClose() { closeRequested_ = true; }
    bool suspended() const { return suspended_; }
    int exitSignal() const { return exitSignal_; }

    struct Impl;

  private:
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    bool closeRequested_ = false;
    bool suspended_ = false;
    int exitSignal_ = 0;
};

}  // namespace platform
