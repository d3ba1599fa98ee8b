/*
 * Routes the showing and cancelling of the web pop-up through a replaceable pair of functions kept
 * in the current runtime's cache. The pair starts out as calls to the platform's pop-ups, and
 * showWebPopup and cancelWebPopup run whatever it holds at that moment, doing nothing for an empty
 * function. A helper that escapes text for the pop-up's pages stands beside them.
 */
#include "vxlibrary/VXWebPopup.hpp"

#include <memory>
#include <utility>

#include "platform/Runtime.hpp"
#include "platform/popups/Popups.hpp"

namespace vxlibrary {

namespace {

struct Operations {
    WebPopupOperations ops = platformWebPopupOperations();
};

}  // namespace

WebPopupOperations platformWebPopupOperations() {
    // They look up the runtime at each call: nothing of a runtime is kept.
    return {[](double x, double y, double w, double h, const std::string& address,
               platform::popups::WebPopupOptions options) {
                platform::Runtime::current().popups().showWebPopup(x, y, w, h, address, std::move(options));
            },
            [] { platform::Runtime::current().popups().cancelWebPopup(); }};
}

WebPopupOperations& webPopupOperations() {
    return platform::Runtime::current().cache<Operations>()->ops;
}

void showWebPopup(double x, double y, double w, double h, const std::string& address,
                  platform::popups::WebPopupOptions options) {
    // A copy: the operation may replace the operations while it runs.
    auto show = webPopupOperations().show;
    if (show) show(x, y, w, h, address, std::move(options));
}

void cancelWebPopup() {
    // Copied for the same reason as in showWebPopup.
    auto cancel = webPopupOperations().cancel;
    if (cancel) cancel();
}

std::string htmlEscaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            // The input is read once and the output never again, so the ampersand of an entity
            // just written is not escaped a second time.
            case '&':
                out += "&amp;";
                break;
            case '\'':
                out += "&#39;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace vxlibrary
