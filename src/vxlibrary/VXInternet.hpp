#pragma once

// The reachability probe ("vxlibrary.VXInternet"). Loading it publishes executeIfInternet and sends
// the probe, once per run: one GET of configVXInternet.probeURL with a short time-out. When it
// ends, the global internet is true if any answer came (an error status too) and false if none did;
// with no probe address it is false at once and nothing is sent. Calls made before the answer wait
// in a list that is emptied from its end (the last call runs first); later calls run at once.
//
// Loading it also replaces the web pop-up's show and cancel (vxlibrary::webPopupOperations()) and
// keeps the platform's own in VX.old.webPopup. While the global simulator is set, show draws a
// grey placeholder (top-left at x, y; width x height) in place of the pop-up, replacing the one
// drawn before; cancel removes a placeholder on screen, else runs the platform's own cancel.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/Value.hpp"
#include "vxlibrary/VXWebPopup.hpp"

namespace platform::display {
class Rect;
}

namespace vxlibrary::VXInternet {

inline constexpr const char* kPath = "vxlibrary.VXInternet";
// So that waiting callers run soon when the network is down; configVXInternet.timeoutSeconds
// may shorten it.
inline constexpr double kProbeTimeoutSeconds = 5;
// Only whether an answer comes matters: a longer one is cut off and still counts as an answer.
inline constexpr std::size_t kMaxAnswerBytes = 64 * 1024;

// The module's load-time code; the module itself gives nothing.
platform::Value load();

// What the global does: with the answer known, runs onYes or onNo (either may be empty) now and
// returns the answer; before it, queues the pair and returns nothing.
std::optional<bool> executeIfInternet(std::function<void()> onYes, std::function<void()> onNo);

// The global internet: nothing before the answer.
std::optional<bool> answer();
// Calls of executeIfInternet waiting for the answer.
std::size_t waiting();
bool probing();

// VX.old.webPopup: the web pop-up's operations as they were before the module replaced them.
inline constexpr const char* kOldWebPopup = "webPopup";
class SavedWebPopupOperations : public platform::Object {
  public:
    explicit SavedWebPopupOperations(WebPopupOperations own) : operations(std::move(own)) {}
    std::string typeName() const override { return "webPopupOperations"; }
    const WebPopupOperations operations;
};

// The placeholder on screen, or nothing.
std::shared_ptr<platform::display::Rect> placeholder();

}  // namespace vxlibrary::VXInternet
