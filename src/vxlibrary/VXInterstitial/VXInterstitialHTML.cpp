/*
 * Fetches an HTML page from a configured address and shows it as a full-screen advert in a web
 * pop-up. send() requests the page and writes it to a temporary file; showInterstitial displays it
 * at once or from an earlier cacheScreen, and display() builds the backdrop, the close button and
 * the pop-up. Addresses the page asks for go through addressAsked, which turns a link into a
 * click. All ways out meet in close(), which clears the state before it calls the game's handler.
 */
#include "vxlibrary/VXInterstitial/VXInterstitialHTML.hpp"

#include <algorithm>
#include <cctype>

#include "platform/Files.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXUI.hpp"
#include "vxlibrary/VXWebPopup.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

constexpr double kCloseSide = 44;
// Lets addressAsked return to the pop-up before the pop-up is cancelled.
constexpr double kFollowDelayMs = 10;

// Strings, numbers and booleans become text; any other value gives an empty one, so its key is
// still sent with nothing after the equals sign.
std::string valueText(const Value& v) {
    if (v.isString()) return v.asString();
    if (v.isNumber() || v.isBool()) return v.toString();
    return {};
}

}  // namespace

VXInterstitialHTML::~VXInterstitialHTML() {
    // The module may outlive the runtime, in which case there are no requests or timers left to
    // cancel.
    if (platform::Runtime::hasCurrent()) {
        auto& rt = platform::Runtime::current();
        for (auto id : requests_) rt.http().cancel(id);
        if (followTimer_) rt.timers().cancel(followTimer_);
    }
    keys_.reset();
    if (view_) view_->removeSelf();
}

// Without params the address is empty and the type GET. The old list is cleared first, so a second
// call replaces the parameters; entries whose key is not a string are skipped.
void VXInterstitialHTML::init(const TableRef& params, Callback onClicked, Callback onClosed) {
    requestUrl_ = params ? (*params)["requestUrl"].stringOr("") : "";
    requestType_ = params ? (*params)["requestType"].stringOr("GET") : "GET";
    params_.clear();
    if (TableRef given = params ? (*params)["requestParams"].tableOr() : nullptr) {
        given->forEach([&](const Value& key, const Value& value) {
            if (key.isString()) params_.emplace_back(key.asString(), valueText(value));
        });
    }
    onClicked_ = std::move(onClicked);
    onClosed_ = std::move(onClosed);
}

// Encodes a value as form data in two passes: line feeds become CR LF, then a space becomes + and
// every byte but ASCII letters and digits becomes % and two hex digits. "a b\n" gives "a+b%0D%0A".
std::string VXInterstitialHTML::formValue(const std::string& value) {
    std::string crlf;
    for (char c : value) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char ch : crlf) {
        // A plain char may be negative, which would be invalid for isalnum and would index outside
        // hex after the shift.
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ') {
            out += '+';
        } else if (c < 0x80 && std::isalnum(c)) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

// Every pair ends with &, the last one too: a = "1 2" and b = "x" give "a=1+2&b=x&".
std::string VXInterstitialHTML::requestBody() const {
    std::string body;
    for (const auto& [key, value] : params_) body += key + "=" + formValue(value) + "&";
    return body;
}

// Any type but exactly "POST" is sent as GET with the parameters in the address; for POST they
// travel in the body instead.
std::string VXInterstitialHTML::requestAddress() const {
    return requestType_ == "POST" ? requestUrl_ : requestUrl_ + "?" + requestBody();
}

void VXInterstitialHTML::send(Done done) {
    platform::http::Request r;
    r.url = requestAddress();
    if (requestType_ == "POST") {
        r.method = "POST";
        r.headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"Accept", "text/html"}};
        r.body = requestBody();
    }
    r.acceptOnly = "text/html";  // an answer of another kind is no advert page
    r.timeoutSeconds = kTimeoutSeconds;
    r.maxResponseBytes = kMaxPageBytes;
    std::weak_ptr<VXInterstitialHTML> weak = weak_from_this();
    // The id is known only when request() has returned, yet the callback needs it to strike itself
    // off requests_, hence the shared box.
    auto id = std::make_shared<platform::http::RequestId>(0);
    *id = platform::Runtime::current().http().request(std::move(r), [weak, id, done](const auto& res) {
        auto self = weak.lock();
        // With the module gone, done is not called and the page is not written.
        if (!self) return;
        std::erase(self->requests_, *id);
        // A status other than 2xx is a failed advert: its error page is not shown.
        const bool ok = !res.isError && res.status >= 200 && res.status <= 299 && !res.body.empty();
        // A page that cannot be written counts as a failed advert, since display() shows the file
        // and not the body held here.
        if (ok && !self->writePage(res.body)) {
            done(false);
            return;
        }
        done(ok);
    });
    requests_.push_back(*id);
}

// One file serves shown and cached pages alike, so each successful answer replaces the page before
// it. The write is atomic, so the pop-up does not meet half a page.
bool VXInterstitialHTML::writePage(const std::string& body) {
    auto& files = platform::Runtime::current().files();
    auto path = files.pathFor(kPageFile, platform::Folder::Temporary);
    std::string why;
    if (!path || !platform::Files::writeAtomic(*path, body, &why)) {
        platform::warn("VXInterstitialHTML", "showInterstitial", "the page cannot be written (" + why + ")");
        return false;
    }
    return true;
}

void VXInterstitialHTML::showInterstitial(const std::string&, InterstitialResult result) {
    if (cached_) {
        platform::log::print("Loading from cache");
        // As in the path below, the result comes before the display, so the scheduler has lifted
        // its pending mark by the time the advert can be closed.
        if (result) result(true);
        display();
        return;
    }
    platform::log::print("Requesting new ad");
    std::weak_ptr<VXInterstitialHTML> weak = weak_from_this();
    send([weak, result](bool ok) {
        auto self = weak.lock();
        if (!self) return;
        if (result) result(ok);
        if (ok) self->display();
    });
}

void VXInterstitialHTML::cacheScreen(const std::string&) {
    std::weak_ptr<VXInterstitialHTML> weak = weak_from_this();
    send([weak](bool ok) {
        // A failed fetch also clears the flag, and the next show then requests a page anew.
        if (auto self = weak.lock()) self->cached_ = ok;
    });
}

void VXInterstitialHTML::display() {
    platform::log::print("---- Displaying ----");
    // An advert still up is closed as not clicked, so its onClosed runs before the new one is
    // built.
    if (view_) close(false);
    auto& rt = platform::Runtime::current();
    const auto& area = rt.contentArea();
    const double left = area.screenOriginX(), top = area.screenOriginY();
    const double width = area.visibleWidth(), height = area.visibleHeight();
    std::weak_ptr<VXInterstitialHTML> weak = weak_from_this();

    view_ = platform::display::Group::create();
    view_->setName("interstitialHTML");
    auto backdrop = platform::display::Rect::create(left, top, width, height);
    backdrop->setFillColor(45, 45, 45);
    // These two only swallow input, so that nothing beneath the advert reacts to a touch beside
    // the pop-up.
    backdrop->addEventListener("touch", [](const TableRef&) { return true; }).release();
    backdrop->addEventListener("tap", [](const TableRef&) { return true; }).release();
    view_->insert(backdrop);

    TableRef config = global("configVX").tableOr();
    const std::string file =
        (config ? (*config)["libAssetsFolder"].stringOr("vxlibrary/VXAssets/") : "vxlibrary/VXAssets/") +
        "VXClose_button.png";
    auto button = VXUI::newButton(
        Table::record({{"defaultSrc", file},
                       {"overSrc", file},
                       {"defaultX", kCloseSide},
                       {"defaultY", kCloseSide},
                       {"overX", kCloseSide},
                       {"overY", kCloseSide},
                       {"id", "closeBtn"},
                       {"emboss", true},
                       {"onRelease", Value(platform::makeFunction([weak](const platform::Values&) {
                            if (auto self = weak.lock()) self->close(false);
                            return Value(true);
                        }))}}));
    // Placed by its measured size, its centre half a button in from the corner: 44 by 44 at left
    // 0, top 0 and width 320 gives 298, 22.
    const auto b = button->contentBounds();
    button->setPosition(left + width - b.width() / 2, top + b.height() / 2);
    view_->insert(button);
    rt.stage().root()->insert(view_);

    keys_ = rt.input().setKeyReceiver([weak](std::string_view key, std::string_view phase) {
        auto self = weak.lock();
        // After closing, keys are reported as not handled; while the advert is up, all are
        // reported as handled, though only a press of the back key acts.
        if (!self || !self->view_) return false;
        if (key == platform::input::kBackKey && phase == "down") self->close(false);
        return true;
    });

    platform::popups::WebPopupOptions options;
    // kPageFile is a bare name, so it has to be looked up in the folder writePage used.
    options.inTemporaryFolder = true;
    options.hasBackground = true;
    // The back key closes the whole advert (above), not the pop-up alone.
    options.autoCancel = false;
    options.urlRequest = [weak](const platform::popups::WebRequest& r) {
        auto self = weak.lock();
        return self && self->addressAsked(r.url, r.errorCode);
    };
    // Leaves 22 units free on every side, where the outer part of the close button stays
    // uncovered: an area of 320 by 480 gives a pop-up of 276 by 436.
    showWebPopup(left + 22, top + 22, width - 44, height - 44, kPageFile, std::move(options));
}

// Returns whether the pop-up may load the address itself. That holds for file addresses, such as
// the page just written; others count as a click on the advert.
bool VXInterstitialHTML::addressAsked(const std::string& url, const std::string& errorCode) {
    if (!errorCode.empty()) return false;  // a failed load changes nothing
    if (url.rfind("file://", 0) == 0) return true;
    // Not followed in the pop-up: the advert closes as clicked and the address opens outside.
    if (followTimer_) return false;
    std::weak_ptr<VXInterstitialHTML> weak = weak_from_this();
    followTimer_ = platform::Runtime::current().timers().schedule(kFollowDelayMs, [weak, url](const auto&) {
        auto self = weak.lock();
        if (!self) return;
        // Cleared first, so that close() does not try to cancel the timer that is running now.
        self->followTimer_ = {};
        if (!self->view_) return;
        self->close(true);
        platform::Runtime::current().services().links().openUrl(url);
    });
    return false;
}

void VXInterstitialHTML::close(bool clicked) {
    if (!view_) return;
    auto& rt = platform::Runtime::current();
    // Closing by button or back key within the delay thus also drops the link waiting to be
    // opened.
    if (followTimer_) rt.timers().cancel(std::exchange(followTimer_, {}));
    keys_.reset();
    // view_ is empty before the pop-up is cancelled and the handler runs, so a nested close() does
    // nothing and a handler can show a new advert without this call taking it down.
    std::exchange(view_, nullptr)->removeSelf();
    cancelWebPopup();
    // Copies: the handlers may drop this module's last holder.
    auto self = shared_from_this();
    // One handler runs per advert: a click calls onClicked and not onClosed as well.
    auto handler = clicked ? onClicked_ : onClosed_;
    if (handler) handler();
}

}  // namespace vxlibrary
