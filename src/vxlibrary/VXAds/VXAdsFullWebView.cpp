// VXAds's full-screen web advert: the house page in the web pop-up.

#include <cmath>
#include <string>

#include "platform/Files.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/services/Services.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAds.hpp"
#include "vxlibrary/VXWebPopup.hpp"

namespace vxlibrary {

using platform::TableRef;

namespace {

// The house advert: a game of the maker's, with the maker's site as its link (none without one).
std::string housePage(const std::string& site) {
    std::string page =
        "<html><head><title>Zuu Garden</title></head><body>\n"
        "<h1>ZUU GARDEN</h1>\n"
        "<p>Grow flowers with your Zuu: plant seeds, water them every day and pick a bouquet for your "
        "pet.</p>\n"
        "<p>A new game from the makers of Zuu.</p>\n";
    if (!site.empty()) page += "<p><a href=\"" + htmlEscaped(site) + "\">PLAY FREE</a></p>\n";
    return page + "</body></html>\n";
}

double frameNumber(const TableRef& frame, const char* key) {
    const platform::Value v = (*frame)[key];
    if (!v.isNumber() || !std::isfinite(v.asNumber()))
        platform::raise("VXAds", "showFullWebView", std::string("options.frame.") + key + " is not a number");
    return v.asNumber();
}

}  // namespace

void VXAds::showFullWebView(const TableRef& options) {
    TableRef frame = options ? (*options)["frame"].tableOr() : nullptr;
    if (!frame) platform::raise("VXAds", "showFullWebView", "options.frame is required");
    const double x = frameNumber(frame, "x"), y = frameNumber(frame, "y");
    const double width = frameNumber(frame, "width"), height = frameNumber(frame, "height");
    if (width <= 0 || height <= 0)
        platform::raise("VXAds", "showFullWebView", "options.frame must have a width and a height above 0");

    auto& rt = platform::Runtime::current();
    TableRef config = global("configVX").tableOr();
    const std::string site = config ? (*config)["makerSite"].stringOr("") : "";
    const auto page = rt.files().pathFor(kFullWebViewPage, platform::Folder::Temporary);
    if (!page || !platform::Files::writeAtomic(*page, housePage(site))) {
        platform::warn("VXAds", "showFullWebView", "the advert page cannot be written");
        return;
    }
    platform::popups::WebPopupOptions popup;
    popup.inTemporaryFolder = true;
    popup.hasBackground = true;
    // The back key is the overlay's: it takes the advert away with it.
    popup.autoCancel = false;
    popup.urlRequest = [](const platform::popups::WebRequest& request) {
        if (!request.errorCode.empty()) return false;
        // The page itself loads in the pop-up; a link leaves the game.
        if (request.url.rfind("file://", 0) == 0) return true;
        if (!platform::Runtime::current().services().links().openUrl(request.url))
            platform::warn("VXAds", "showFullWebView", "the advert's link cannot be opened");
        return false;
    };
    showingFull_ = true;
    showWebPopup(x, y, width, height, kFullWebViewPage, std::move(popup));
}

void VXAds::hideFull() {
    if (!showingFull_) return;
    showingFull_ = false;
    cancelWebPopup();
}

}  // namespace vxlibrary
