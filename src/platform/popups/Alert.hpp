#pragma once

// An alert drawn in the game in place of the phone's native one: a title, a message and buttons
// over a darkened screen that takes every touch. Tapping a button closes the alert and tells the
// listener {name = "completion", action = "clicked", index} (buttons count from 1); an alert closed
// otherwise (the back key, cancel()) tells it {name = "completion", action = "cancelled"}. The
// listener is told once, after the alert has gone.
//
// Alerts are made by Popups::showAlert; the newest showing one is on top and takes the back key and
// the headless script's `answer`.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"

namespace platform::popups {

using AlertListener = std::function<void(const TableRef& event)>;

class Alert final : public Object {
  public:
    std::string typeName() const override { return "alert"; }

    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }
    const std::vector<std::string>& buttons() const { return buttons_; }
    bool isShowing() const { return showing_; }

    // Presses button index (from 1); false when it is not showing or there is no such button.
    bool press(std::size_t index);
    // The button of that label, else the button of that number; false when there is neither.
    bool answer(const std::string& button);
    // Closes without a button.
    bool cancel();

    // The drawn alert (the dimmer, the box, its texts and buttons).
    const display::GroupRef& view() const { return view_; }

    // Made by Popups: onClosed takes the alert off the screen before the listener is told.
    Alert(std::string title, std::string message, std::vector<std::string> buttons, AlertListener listener,
          double centreX, double centreY, double screenLeft, double screenTop, double screenWidth,
          double screenHeight);
    void setOnClosed(std::function<void(Alert&)> onClosed) { onClosed_ = std::move(onClosed); }
    // Listens to its buttons; called once the alert is owned by a shared pointer.
    void listen();

  private:
    bool close(const TableRef& event);

    std::string title_, message_;
    std::vector<std::string> buttons_;
    AlertListener listener_;
    std::function<void(Alert&)> onClosed_;
    display::GroupRef view_;
    std::vector<display::DisplayObjectRef> buttonViews_;
    display::DisplayObjectRef dimmer_;
    std::vector<Subscription> listeners_;
    bool showing_ = true;
};

using AlertRef = std::shared_ptr<Alert>;

}  // namespace platform::popups
