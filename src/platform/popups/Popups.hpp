#pragma once

// The stand-ins for the phone's native pop-ups, drawn by the game above everything else on the
// stage: alerts, text boxes with the keyboard focus, and the activity indicator. They lie in one
// group, "popups", that the frame keeps on top of the stage.
//
// While an alert shows, it takes every key (the back key cancels it) and the script's `answer`.
// While a text box holds the keyboard focus, typed text goes to it, "backspace" deletes and
// "enter" submits; other keys go on to the game.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Group.hpp"
#include "platform/popups/Alert.hpp"
#include "platform/popups/WebPopup.hpp"

namespace platform {
class Runtime;
}

namespace platform::popups {

class TextInput;
class ActivityIndicator;
class WebView;

class Popups {
  public:
    explicit Popups(Runtime& runtime);
    ~Popups();
    Popups(const Popups&) = delete;
    Popups& operator=(const Popups&) = delete;

    // Shows an alert above the others; no buttons give one "OK" button.
    AlertRef showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                       AlertListener listener);
    // The web view stand-in: a panel naming the page's address (without its query, which may carry
    // ids) and a "Close" button; the listener hears {name = "completion", action = "clicked", index = 1}
    // when it is closed. No page is fetched.
    AlertRef showWebView(const std::string& address, AlertListener listener);
    // The web pop-up: a web view (WebView.hpp) over the game, below the alerts, at a rectangle in
    // content units, loading the address. One at a time: it replaces the one showing, whose
    // listener is not told. With autoCancel the back key closes it.
    void showWebPopup(double x, double y, double width, double height, const std::string& address,
                      WebPopupOptions options);
    // Closes the web pop-up and ends its loads; its listener is not told.
    void cancelWebPopup();
    bool webPopupShowing() const;
    // The web pop-up's view while it shows, or nothing.
    std::shared_ptr<WebView> webPopup() const;

    // The newest alert showing, or nothing.
    AlertRef topAlert() const;
    std::size_t alertsShowing() const;

    // Gives the keyboard to the box (nullptr takes it away). The box that had it is told "ended",
    // the new one "began".
    void setKeyboardFocus(const std::shared_ptr<TextInput>& box);
    std::shared_ptr<TextInput> keyboardFocus() const;

    // The spinning indicator over a screen that takes no touches while it shows.
    void setActivityIndicator(bool visible);
    bool activityIndicatorShown() const;

    // The group of the pop-ups, on the stage from the first use on.
    const display::GroupRef& layer();

  private:
    friend class TextInput;
    struct State;
    void adopt(const std::shared_ptr<TextInput>& box);
    std::shared_ptr<State> state_;
};

}  // namespace platform::popups
