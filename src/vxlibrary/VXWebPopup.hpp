#pragma once

// The library's way to the web pop-up: every library module shows and cancels it through these
// two operations, never through the platform's pop-ups directly, so a module can put its own in
// their place (keeping the platform's to call on). The operations are the runtime's: a fresh
// runtime starts with the platform's own.

#include <functional>
#include <string>

#include "platform/popups/WebPopup.hpp"

namespace vxlibrary {

void showWebPopup(double x, double y, double w, double h, const std::string& address,
                  platform::popups::WebPopupOptions options);
void cancelWebPopup();

struct WebPopupOperations {
    std::function<void(double, double, double, double, const std::string&, platform::popups::WebPopupOptions)>
        show;
    std::function<void()> cancel;
};

// The current runtime's operations; each starts as the platform's.
WebPopupOperations& webPopupOperations();
// The platform's own operations (what webPopupOperations() starts as).
WebPopupOperations platformWebPopupOperations();

// Text made safe for a page written for the pop-up, inside an element or a quoted attribute (either
// quote): what comes from outside cannot leave its place.
std::string htmlEscaped(const std::string& text);

}  // namespace vxlibrary
