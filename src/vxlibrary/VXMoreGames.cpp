/*
 * Shows one full-screen page of other games over the stage and steers what its web view may load.
 * load() hands out a record whose functions reach the runtime's module through weak pointers;
 * open() either defers to the advert network or settles address_ and calls build(), which
 * assembles the display group and starts the request. From then on each address the web view asks
 * about goes through filter(), which lets it load, or refuses it and may send a store link
 * outside. Closes caused by filter() go through closeLater(), while the close button calls close()
 * directly. The state that ties this together is group_, non-null exactly while a page shows, and
 * page_, the number of the latest page.
 */
#include "vxlibrary/VXMoreGames.hpp"

#include <algorithm>
#include <cctype>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Text.hpp"
#include "platform/popups/Popups.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAds.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXUI.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

constexpr double kBarHeight = 44;
constexpr double kCloseSide = 44;

// The type under which the runtime's cache keeps the module, so the module belongs to a runtime
// and not to the process.
struct Holder {
    std::shared_ptr<VXMoreGames> module;
};

// Read from the global table at each call, so a changed setting counts from the next use. A
// missing table or key gives "", which callers treat as switched off.
std::string setting(const char* key) {
    TableRef config = global("configVXMoreGames").tableOr();
    return config ? (*config)[key].stringOr("") : "";
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

void post(const char* name) {
    (void)VXNotification::shared()->notify(name);
}

double screen(const char* name, double fallback) {
    return global(name).numberOr(fallback);
}

// Every "http://" and "https://" in the address as "itms-apps://".
std::string toStoreScheme(std::string url) {
    // The replacement contains neither prefix, so resuming the search at the same position cannot
    // loop forever.
    for (const std::string_view from : {std::string_view("https://"), std::string_view("http://")}) {
        for (std::size_t at = url.find(from); at != std::string::npos; at = url.find(from, at))
            url.replace(at, from.size(), "itms-apps://");
    }
    return url;
}

// An empty id is refused too. The cast is needed because std::isalnum is undefined for negative
// char values.
bool isStoreId(std::string_view id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
    });
}

}  // namespace

TableRef VXMoreGames::load() {
    (void)VXUI::load();
    (void)VXAds::load();
    publish(kMoreGamesOpenedNotification, Value(kMoreGamesOpenedNotification));
    publish(kMoreGamesClosedNotification, Value(kMoreGamesClosedNotification));
    // Weak, so a record kept by a caller does not keep the module alive; its functions then do
    // nothing.
    std::weak_ptr<VXMoreGames> weak = current();
    return Table::record({{"open", platform::makeFunction([weak](const Values& args) {
                               const std::string url = args.empty() ? "" : args[0].stringOr("");
                               if (auto self = weak.lock()) self->open(url);
                           })},
                          {"close", platform::makeFunction([weak](const Values&) {
                               if (auto self = weak.lock()) self->close();
                           })}});
}

std::shared_ptr<VXMoreGames> VXMoreGames::current() {
    auto holder = platform::Runtime::current().cache<Holder>();
    if (!holder->module) holder->module = std::make_shared<VXMoreGames>(Private{});
    return holder->module;
}

VXMoreGames::~VXMoreGames() {
    // The module may outlive its runtime, and without a current one there are no timers to cancel.
    // Unlike close(), destruction posts no notification.
    if (platform::Runtime::hasCurrent())
        for (auto t : timers_) platform::Runtime::current().timers().cancel(t);
    if (webView_) webView_->stop();
    if (group_) group_->removeSelf();
}

void VXMoreGames::open(const std::string& url) {
    // One page at a time: a second open while it shows builds nothing.
    if (group_) return;
    // Posted before the choice below, so listeners hear of the opening whichever side shows the
    // page. On the network's branch group_ stays null, so isOpen() is false and close() does
    // nothing.
    post(kMoreGamesOpenedNotification);
    if (auto ads = VXAds::current(); ads && ads->hasMoreGamesNetwork()) {
        ads->showMoreGames();
        return;
    }
    address_ = url.empty() ? setting("url") : url;
    TableRef store = global("VXStore").tableOr();
    // The suffix goes only on a non-empty address: build() takes an empty one as the sign to show
    // the message instead of a web view.
    if (!address_.empty() && store && (*store)["amazon"].truthy()) address_ += "&store=amz";
    build();
}

void VXMoreGames::build() {
    auto& rt = platform::Runtime::current();
    const double left = screen("screenLeft", 0), top = screen("screenTop", 0);
    const double width = screen("screenWidth", 320), height = screen("screenHeight", 480);
    const double right = screen("screenRight", left + width);
    std::weak_ptr<VXMoreGames> weak = weak_from_this();
    // A new number makes closes still pending from earlier pages miss this one.
    ++page_;

    group_ = platform::display::Group::create();
    group_->setName("moreGames");
    auto backdrop = platform::display::Rect::create(left, top, width, height);
    backdrop->setName("moreGamesBackdrop");
    backdrop->setFillColor(45, 45, 45);
    // Nothing below the page reacts.
    backdrop->addEventListener("touch", [](const TableRef&) { return true; }).release();
    backdrop->addEventListener("tap", [](const TableRef&) { return true; }).release();
    group_->insert(backdrop);

    auto title =
        VXUI::newLabel(Table::record({{"text", "More Games"},
                                      {"font", "Helvetica-Bold"},
                                      {"size", 20},
                                      {"textColor", Table::list({255, 255, 255, 255})},
                                      {"shadow", true},
                                      {"shadowOffSetY", -1},
                                      {"bounds", Table::list({left, top + 23, width, kBarHeight})}}));
    title->setName("moreGamesTitle");
    group_->insert(title);

    if (address_.empty()) {
        // Nothing to fetch: the page says so.
        auto text = platform::display::Text::create(kNotAvailable, "Helvetica", 16);
        text->setName("moreGamesNotAvailable");
        // Centred in the area below the bar: with the fallback height 480 and top 0, y is 44 + 436
        // / 2 = 262.
        text->setPosition(screen("centerX", left + width / 2), top + kBarHeight + (height - kBarHeight) / 2);
        group_->insert(text);
    } else {
        platform::popups::WebPopupOptions options;
        // The module owns the web view, so a strong pointer here would form a cycle. Once the
        // module is gone, every address is refused.
        options.urlRequest = [weak](const platform::popups::WebRequest& r) {
            auto self = weak.lock();
            return self && self->filter(r);
        };
        webView_ = platform::popups::WebView::create(left, top + kBarHeight, width, height - kBarHeight,
                                                     std::move(options));
        group_->insert(webView_);
    }

    TableRef config = global("configVX").tableOr();
    const std::string file =
        (config ? (*config)["libAssetsFolder"].stringOr("vxlibrary/VXAssets/") : "vxlibrary/VXAssets/") +
        "VXClose_button.png";
    auto button = VXUI::newButton(Table::record({{"defaultSrc", file},
                                                 {"overSrc", file},
                                                 {"defaultX", kCloseSide},
                                                 {"defaultY", kCloseSide},
                                                 {"overX", kCloseSide},
                                                 {"overY", kCloseSide},
                                                 {"id", "closeBtn"},
                                                 {"emboss", true},
                                                 {"onPress", platform::makeFunction([](const Values&) {})},
                                                 {"onRelease", platform::makeFunction([weak](const Values&) {
                                                      if (auto self = weak.lock()) self->close();
                                                      return Value(true);
                                                  })}}));
    // Measured after creation, so the button's real size counts. At 44 by 44 with right 320 and
    // top 0 it is placed at (298, 22), flush with the corner.
    const auto b = button->contentBounds();
    button->setPosition(right - b.width() / 2, top + b.height() / 2);
    group_->insert(button);
    rt.stage().root()->insert(group_);

    // Loaded once the page stands: the filter may close it at once.
    if (webView_) {
        // The local copy keeps the view alive through request() even if webView_ is cleared
        // meanwhile.
        auto view = webView_;
        view->request(address_);
    }
}

void VXMoreGames::close() {
    // Makes repeated closes harmless: the closed notification is posted once per page.
    if (!group_) return;
    if (webView_) std::exchange(webView_, nullptr)->stop();
    // Both members are cleared before their objects are torn down, and the post comes last, so a
    // listener already sees the page as closed and can open another.
    std::exchange(group_, nullptr)->removeSelf();
    post(kMoreGamesClosedNotification);
}

void VXMoreGames::closeLater(double delayMs) {
    std::weak_ptr<VXMoreGames> weak = weak_from_this();
    const std::uint64_t page = page_;
    auto& timers = platform::Runtime::current().timers();
    // Drops handles of timers that are no longer active, so the list does not grow with each
    // delayed close; the destructor cancels the rest.
    std::erase_if(timers_, [&](platform::TimerHandle t) { return !timers.isActive(t); });
    timers_.push_back(timers.schedule(delayMs, [weak, page](const platform::TimerEvent&) {
        // If page 1 asks for a close in 1000 ms and the player closes it and opens page 2 first, 2
        // != 1 and the timer does nothing.
        auto self = weak.lock();
        // A close asked for by an earlier page never closes a later one.
        if (self && self->page_ == page) self->close();
    }));
}

void VXMoreGames::openOutside(const std::string& url) {
    platform::Runtime::current().services().links().openUrl(url);
}

// Receives load errors as well as addresses. False keeps the web view from loading; true lets it
// go on.
bool VXMoreGames::filter(const platform::popups::WebRequest& r) {
    if (!r.errorCode.empty()) {
        // A cancelled load is no failure: the page stays open and no message appears.
        if (r.errorCode == "cancelled") return false;
        // The load's own message comes from the HTTP layer and is no text for a player.
        if (r.errorCode == "noConnection")
            platform::Runtime::current().popups().showAlert("Error", kLoadFailedMessage, {"Ok"}, {});
        // Other errors close the page too, but without an alert. If the failed request carries an
        // address, the checks below still run; a second close scheduled there finds the page
        // already gone or closes it sooner.
        closeLater(kErrorCloseDelayMs);
        if (r.url.empty()) return false;
    }
    const std::string& url = r.url;
    if (startsWith(url, "nimbo:close")) {
        closeLater(kStoreCloseDelayMs);
        return false;
    }
    const bool web = startsWith(url, "http://") || startsWith(url, "https://");
    const std::string apple = setting("appleStoreHost");
    if (!apple.empty()) {
        for (const char* scheme : {"http://", "https://", "itms-apps://"}) {
            // The slash after the host makes it match as a whole, so a longer host that merely
            // begins with the setting does not count.
            if (startsWith(url, std::string(scheme) + apple + "/")) {
                closeLater(kStoreCloseDelayMs);
                openOutside(toStoreScheme(url));
                return false;
            }
        }
    }
    const std::string google = setting("googleStoreHost");
    const bool googleLink = (web && !google.empty() &&
                             (startsWith(url, "http://" + google) || startsWith(url, "https://" + google))) ||
                            startsWith(url, "market://");
    if (googleLink) {
        if (const std::size_t at = url.find("?id="); at != std::string::npos) {
            // Skips the four characters of "?id=". The id runs to the next "?" or the end, so
            // "?id=com.a.b?x" gives "com.a.b".
            const std::size_t from = at + 4;
            const std::size_t end = url.find('?', from);
            const std::string id =
                url.substr(from, end == std::string::npos ? std::string::npos : end - from);
            // Checked before the close is scheduled, so a refused link leaves the page open.
            if (!isStoreId(id)) {
                platform::warn("VXMoreGames", "open",
                               "a store link without a valid application id; nothing opened");
                return false;
            }
            closeLater(kStoreCloseDelayMs);
            openOutside("market://details?id=" + id);
            return false;
        }
    }
    // Ordinary addresses end here and load in the page, as do store links without "?id=".
    return true;
}

}  // namespace vxlibrary
