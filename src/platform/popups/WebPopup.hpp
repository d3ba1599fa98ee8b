#pragma once

// What a web pop-up (Popups::showWebPopup) and a web view (WebView.hpp) ask of their owner: the
// address listener, heard before every load and on every load error, and the pop-up's options.

#include <functional>
#include <string>

namespace platform::popups {

struct WebRequest {
    // The address about to load ("file://..." for a page of the temporary folder, else http(s)),
    // or the one whose load failed.
    std::string url;
    // Empty for a load; else "noConnection" (no answer came), "cancelled" (a newer load took its
    // place) or "badStatus" (an answer that is not a page: a status other than 2xx, a missing file,
    // an address of another kind).
    std::string errorCode;
    std::string errorMessage;
};

// True: load it. The answer to an error is not used.
using WebAddressListener = std::function<bool(const WebRequest&)>;

struct WebPopupOptions {
    // The address is a file of the temporary folder (a relative path, which may carry a query).
    bool inTemporaryFolder = false;
    // A white page behind the content; without it the content lies over the game.
    bool hasBackground = true;
    // The back key closes the pop-up (its listener is not told).
    bool autoCancel = true;
    WebAddressListener urlRequest;
};

}  // namespace platform::popups
