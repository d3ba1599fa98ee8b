/*
 * Shows banners from the registered networks, one request at a time. showBanner opens a request
 * with a time-out; a module answers by callback, a client library by an event that answered turns
 * into a page for the web pop-up. Both end in report, which starts cycling on success and on
 * failure goes on, after a delay, through failed to backfill. A hide only marks requests as
 * Canceled: they stay in requests_ until they settle, and a show asked for meanwhile is queued.
 * Timers and callbacks hold the banner weakly and do nothing once it is gone.
 */
#include "vxlibrary/VXAds/VXBanner.hpp"

#include <cstdio>
#include <filesystem>

#include "platform/EventDispatcher.hpp"
#include "platform/Files.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/adclients/AdClients.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAds/AdsFields.hpp"
#include "vxlibrary/VXMath.hpp"
#include "vxlibrary/VXNatives/VXNativeInfo.hpp"
#include "vxlibrary/VXWebPopup.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

// Names served by a module object. addNetwork tries any other name as a client library.
const std::vector<std::string>& moduleKeys() {
    static const std::vector<std::string> keys = {"mopub",  "revmob",   "revmob_native",
                                                  "mmedia", "jumptap",  "smaato",
                                                  "amazon", "applovin", VXBanner::kDummyKey};
    return keys;
}

bool isModuleKey(const std::string& key) {
    for (const auto& k : moduleKeys())
        if (k == key) return true;
    return false;
}

bool listed(const std::vector<std::string>& names, const std::string& name) {
    for (const auto& n : names)
        if (n == name) return true;
    return false;
}

// Fourteen significant digits hide binary rounding and drop trailing zeros: 320.0 gives "320" and
// 0.1 + 0.2 gives "0.3".
std::string number14(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.14g", v);
    return text;
}

std::string numberText(double v) {
    return number14(v);
}

// The first style element of type text/css: the position of its tag, or npos.
std::size_t cssStyleElement(const std::string& document) {
    std::size_t from = 0;
    while ((from = document.find("<style", from)) != std::string::npos) {
        const std::size_t end = document.find('>', from);
        // A tag that is never closed ends the search, as nothing after it can be read as a style
        // element.
        if (end == std::string::npos) return std::string::npos;
        if (document.substr(from, end - from).find("text/css") != std::string::npos) return from;
        // Goes on behind this tag, so a style element without the type is passed over and the loop
        // always advances.
        from = end;
    }
    return std::string::npos;
}

std::string bannerStyleText() {
    return "#adContainer { width: " + numberText(VXBanner::kWidth) +
           "; height: " + numberText(VXBanner::kHeight) +
           "; display: table-cell; vertical-align: middle; } "
           "#adContainer img { max-width: 100%; max-height: 100%; display: block; margin: 0px auto; }";
}

}  // namespace

VXBanner::VXBanner(Private) {}

// Covers the three places where a timer can be pending: the request time-outs, the cycling timer
// and the delayed calls made by later.
VXBanner::~VXBanner() {
    auto& timers = platform::Runtime::current().timers();
    for (auto& [key, request] : requests_) timers.cancel(request.timer);
    timers.cancel(cyclingTimer_);
    for (auto handle : calls_) timers.cancel(handle);
}

// Also publishes the host table that the client libraries read, and sets up the web pop-up as the
// way to show a page. The functions in that table may outlive the banner, so they hold it weakly.
std::shared_ptr<VXBanner> VXBanner::create() {
    auto banner = std::make_shared<VXBanner>(Private{});
    banner->userAgent_ = VXNativeInfo::getUserAgent();
    std::weak_ptr<VXBanner> weak = banner;
    auto host = Table::record({
        {"PLATFORM_IOS", PLATFORM_IOS},
        {"PLATFORM_ANDROID", PLATFORM_ANDROID},
        {"clientIPAddress", ""},
        {"getPlatform", Value(platform::makeFunction([weak](const platform::Values&) {
             // Once the banner is gone the table still answers, with the iOS code here and an
             // empty user agent below.
             auto self = weak.lock();
             return Value(self ? self->platformCode_ : PLATFORM_IOS);
         }))},
        {"getUserAgentString", Value(platform::makeFunction([weak](const platform::Values&) {
             auto self = weak.lock();
             return Value(self ? self->userAgent_ : std::string());
         }))},
        {"viewportMetaTagForPlatform", Value(platform::makeFunction([](const platform::Values&) {
             return Value(viewportMetaTagForPlatform());
         }))},
    });
    publish(platform::adclients::kHostGlobal, Value(host));
    // The pop-up's request is reduced to an address and an error flag, which is all that the
    // filter made in draw needs.
    banner->page_.show = [](double x, double y, double width, double height, const std::string& address,
                            AddressFilter filter) {
        platform::popups::WebPopupOptions options;
        options.inTemporaryFolder = true;
        options.hasBackground = false;
        options.autoCancel = false;
        options.urlRequest = [filter = std::move(filter)](const platform::popups::WebRequest& request) {
            return filter(request.url, !request.errorCode.empty());
        };
        showWebPopup(x, y, width, height, address, std::move(options));
    };
    banner->page_.close = [] { cancelWebPopup(); };
    return banner;
}

VXBanner::Network* VXBanner::find(const std::string& key) {
    for (auto& n : registry_)
        if (n.key == key) return &n;
    return nullptr;
}

// No value means that nothing is out for this network: it was never asked or has already settled.
std::optional<VXBanner::RequestState> VXBanner::requestState(const std::string& network) const {
    auto found = requests_.find(network);
    if (found == requests_.end()) return std::nullopt;
    return found->second.state;
}

void VXBanner::registerNetwork(Network network) {
    // A second entry of a name takes the first one's place.
    if (Network* old = find(network.key)) {
        *old = std::move(network);
        return;
    }
    registry_.push_back(std::move(network));
}

// Switching on adds the dummy network; from then on showBanner uses it whatever is asked for, and
// addNetwork takes no more entries. It stays registered when debug mode is switched off.
void VXBanner::setDebugMode(bool on) {
    debug_ = on;
    if (!on) return;
    auto module = networkModule(kDummyKey);
    if (!module) return;
    module->init(nullptr);
    Network dummy;
    dummy.key = kDummyKey;
    dummy.module = module;
    dummy.bannerWeight = 100;
    dummy.bannerBackfillPriority = 1;
    registerNetwork(std::move(dummy));
}

// The period is in seconds. A value of 0 or less turns cycling off, since report starts the timer
// only for a positive period.
void VXBanner::setConfiguration(const TableRef& banner) {
    cyclingPeriod_ =
        adsFields::number(banner, "cyclingPeriod", kDefaultCyclingSeconds, "banner configuration");
}

// An entry is registered only after its module or library has been set up; each early return
// leaves the registry as it was.
void VXBanner::addNetwork(const TableRef& entry) {
    if (debug_) {
        platform::log::print("VXBanner :: Warning :: Banner in Debug Mode, will load only Dummy Module");
        return;
    }
    if (!entry) return;
    const std::string name = adsFields::text(entry, "name", "network entry");
    const std::string where = "network '" + name + "'";
    if (!adsFields::boolean(entry, "enabled", false, where)) return;
    TableRef params = adsFields::table(entry, "networkParams", where);
    Network network;
    network.key = name;
    if (isModuleKey(name)) {
        network.module = networkModule(name);
        if (!network.module) {
            platform::warn("VXBanner", "addNetwork",
                           "no module for the network '" + name + "' in this build");
            return;
        }
        if (!adsFields::initModule(*network.module, params, "VXBanner")) return;
    } else if (platform::adclients::isClientLibraryKey(name)) {
        // The listener must be in place before the library exists, or an early answer would go
        // unheard.
        installAnswerListener();
        network.library = platform::adclients::makeClientLibrary(name);
        network.clientLibrary = true;
        network.library->init(params);
    } else {
        platform::log::print("Warning :: VXAds :: Couldnt find module for network \t" + name);
        return;
    }
    // The common weight stands in when bannerWeight is absent: with only weight 30 the result is
    // 30. A bannerWeight of 0 beside it stays 0, which bars the network from the weighted pick but
    // not from backfill.
    network.bannerWeight =
        adsFields::number(entry, "bannerWeight", adsFields::number(entry, "weight", 0, where), where);
    network.bannerBackfillPriority = adsFields::number(entry, "bannerBackfillPriority", 1, where);
    registerNetwork(std::move(network));
}

// Runs once, however many client libraries are added. The platform code that getPlatform reports
// is settled here too.
void VXBanner::installAnswerListener() {
    if (answerListenerInstalled_) return;
    answerListenerInstalled_ = true;
    TableRef device = global("platform").tableOr();
    platformCode_ = device && (*device)["android"].truthy() ? PLATFORM_ANDROID : PLATFORM_IOS;
    std::weak_ptr<VXBanner> weak = weak_from_this();
    answerListener_ = platform::Runtime::current().events().addEventListener(
        platform::adclients::kAnswerEvent, [weak](const TableRef& event) {
            if (auto self = weak.lock()) self->answered(event);
            return false;
        });
}

// Returns "" when no network has a weight above 0; showBanner then finds no network and only logs.
std::string VXBanner::weightedPick() const {
    std::vector<VXMath::DistributionEntry> entries;
    for (const auto& n : registry_)
        if (n.bannerWeight > 0) entries.push_back({Value(n.key), n.bannerWeight});
    if (entries.empty()) return "";
    return VXMath::drawNumberFromDistribution(entries).stringOr("");
}

// At most one request is opened at a time. A named network skips the weighted pick, which is how
// backfill directs a show.
void VXBanner::showBanner(const std::optional<std::string>& network) {
    if (!requests_.empty()) {
        // After a hide the request still out can no longer show anything: this show is made once
        // it settles. A request still waiting will show its own banner.
        bool allCanceled = true;
        for (const auto& [key, request] : requests_)
            allCanceled = allCanceled && request.state == RequestState::Canceled;
        if (allCanceled) queuedShow_ = network;
        return;
    }
    // current_ stays set after the request settles, because hide and backfill use it to know whose
    // banner was up last.
    current_ = debug_ ? std::string(kDummyKey) : (network ? *network : weightedPick());
    Network* chosen = find(current_);
    if (!chosen) {
        platform::log::print(
            "VXAds :: Warning : Trying to display banner from unavailable network or no network enabled");
        return;
    }
    const std::string key = current_;
    // The serial ties the time-out to this very request, so it cannot fail a later one made under
    // the same network name.
    const std::uint64_t serial = nextSerial_++;
    std::weak_ptr<VXBanner> weak = weak_from_this();
    Request request;
    request.serial = serial;
    request.timer = platform::Runtime::current().timers().schedule(
        kRequestTimeoutMs, [weak, key, serial](const platform::TimerEvent&) {
            auto self = weak.lock();
            if (!self) return;
            auto found = self->requests_.find(key);
            if (found == self->requests_.end() || found->second.serial != serial) return;
            // The timer has already fired, so its handle is cleared before report would cancel it.
            found->second.timer = {};
            self->report(false, key);
        });
    // Stored before the network is called, since an answer may arrive during the call and report
    // must find the request.
    requests_[key] = request;
    if (chosen->clientLibrary) {
        // Opened before the request for the same reason: an answer during requestAd could
        // otherwise not be drawn. bannerUp_ waits until draw.
        drawingOpen_ = true;
        auto library = chosen->library;
        library->requestAd();
        return;
    }
    // Set before the module answers, so a hide in the meantime still reaches the module's
    // hideBanner.
    bannerUp_ = true;
    auto module = chosen->module;
    module->showBanner(x_, y_, anchor_, [weak](bool success, const std::string& reported) {
        if (auto self = weak.lock()) self->report(success, reported);
    });
}

// The common end of module callbacks, client answers and time-outs. An empty key stands for the
// current network.
void VXBanner::report(bool success, const std::string& key) {
    const std::string network = key.empty() ? current_ : key;
    auto found = requests_.find(network);
    // Only this network's own request loses its timer: a stray report leaves another running.
    if (found != requests_.end()) {
        platform::Runtime::current().timers().cancel(found->second.timer);
        found->second.timer = {};
    }
    if (!success) {
        // The request stays in requests_ until failed runs, so a show made during the delay does
        // not open a second one.
        later(kFailureDelayMs, [network](VXBanner& self) { self.failed(network); });
        return;
    }
    // A success ends the backfill round, so the next failure may try every network again.
    backfill_.clear();
    if (found == requests_.end()) {
        platform::log::print("VXBanner :: Warning :: Somehow reached an unreachable state (late response)");
        return;
    }
    const RequestState state = found->second.state;
    requests_.erase(found);
    if (state == RequestState::Waiting) {
        // Cycling counts from the moment a banner came, not from when it was asked for.
        if (cyclingPeriod_ > 0) startCycling();
        return;
    }
    hide();
    // Not inside the report: a cancelled answer is still being handled and must not be drawn.
    later(kFailureDelayMs, [](VXBanner& self) { self.showQueued(); });
}

// The state must be read before hide, which marks every request as Canceled; read afterwards, no
// failure would ever lead to backfill.
void VXBanner::failed(const std::string& network) {
    // The state as it is now: a hide since the report has cancelled the request, so no backfill.
    const auto state = requestState(network);
    hide();
    if (!state) return;
    // Must come before backfill or showQueued, as both end in showBanner, which opens nothing
    // while a request is out.
    requests_.erase(network);
    if (*state == RequestState::Waiting) {
        backfill();
    } else {
        showQueued();
    }
}

// Waits for the last request to settle. The queued show is taken out before it is made, so it runs
// once.
void VXBanner::showQueued() {
    if (!queuedShow_ || !requests_.empty()) return;
    auto network = *std::exchange(queuedShow_, std::nullopt);
    showBanner(network);
}

// Picks the lowest positive bannerBackfillPriority: of 3, 1 and 2 the network with 1 is tried
// first, and one with 0 is never tried.
void VXBanner::backfill() {
    std::string best;
    double bestPriority = 0;
    for (const auto& n : registry_) {
        // Leaves out the network that has just failed and those already tried as backfill in this
        // round, so the chain comes to an end.
        if (n.key == current_ || listed(backfill_, n.key)) continue;
        const double priority = n.bannerBackfillPriority;
        if (!(priority > 0)) continue;
        // On equal priorities the network met last wins.
        if (best.empty() || priority <= bestPriority) {
            best = n.key;
            bestPriority = priority;
        }
    }
    if (best.empty()) {
        // Every candidate is used up: the round is over, and the next failed show starts with a
        // clean list.
        backfill_.clear();
        return;
    }
    backfill_.push_back(best);
    showBanner(best);
}

// The outside hide also drops a queued show. The inner hide keeps it, because report and failed
// call hide just before the queued show is to be made.
void VXBanner::hideBanner() {
    queuedShow_.reset();
    hide();
}

void VXBanner::hide() {
    // Requests are marked and not erased, since the network may still answer; that answer or the
    // time-out removes them.
    for (auto& [key, request] : requests_) request.state = RequestState::Canceled;
    auto& timers = platform::Runtime::current().timers();
    timers.cancel(cyclingTimer_);
    cyclingTimer_ = {};
    if (bannerUp_) {
        // A banner drawn from a client library sits in the web pop-up, which is closed directly.
        // Otherwise the module of current_ is told, so hide has to run before current_ changes.
        if (popupUp_) {
            popupUp_ = false;
            if (page_.close) page_.close();
        } else if (Network* n = find(current_); n && n->module) {
            auto module = n->module;
            module->hideBanner();
        }
    }
    bannerUp_ = false;
    // From here on a client answer that still comes in is not drawn, until a new show opens
    // drawing again.
    drawingOpen_ = false;
}

void VXBanner::startCycling() {
    auto& timers = platform::Runtime::current().timers();
    timers.cancel(cyclingTimer_);
    std::weak_ptr<VXBanner> weak = weak_from_this();
    // Fires once per banner: a period of 30 gives 30000 ms, and the next banner's success starts
    // the next one.
    cyclingTimer_ = timers.schedule(cyclingPeriod_ * 1000, [weak](const platform::TimerEvent&) {
        auto self = weak.lock();
        if (!self) return;
        self->cyclingTimer_ = {};
        // The old banner goes first, because showBanner overwrites current_, by which hide finds
        // the module to tell.
        self->hide();
        self->showBanner(std::nullopt);
    });
}

// Kept for later use: a module gets the position with the next show, a client banner when its
// answer is drawn. A banner already up does not move.
void VXBanner::setBannerPosition(double x, double y) {
    x_ = x;
    y_ = y;
}

void VXBanner::setAnchorPoint(AnchorPoint anchor) {
    anchor_ = anchor;
}

// Runs work after a delay unless the banner is destroyed first. The handle goes into calls_ so
// that the destructor can cancel it.
void VXBanner::later(double ms, std::function<void(VXBanner&)> work) {
    auto& timers = platform::Runtime::current().timers();
    std::weak_ptr<VXBanner> weak = weak_from_this();
    // Shared because the callback needs its own handle, which exists only once schedule has
    // returned.
    auto handle = std::make_shared<platform::TimerHandle>();
    *handle = timers.schedule(ms, [weak, handle, work = std::move(work)](const platform::TimerEvent&) {
        auto self = weak.lock();
        if (!self) return;
        std::erase(self->calls_, *handle);
        work(*self);
    });
    calls_.push_back(*handle);
}

void VXBanner::answered(const TableRef& event) {
    const std::string source = (*event)["source"].stringOr("");
    if (!(*event)["available"].truthy()) {
        report(false, source);
        return;
    }
    // Settles the request before drawing. For a cancelled request this runs hide, which keeps
    // drawing closed for the rest of this method.
    report(true, source);
    double x = x_, y = y_;
    if (anchor_) {
        // Turns the anchor point into the top left corner: an anchor of {0.5, 1} takes half of
        // kWidth off x and the whole of kHeight off y.
        x -= anchor_->dx * kWidth;
        y -= anchor_->dy * kHeight;
    }
    const Value html = (*event)["htmlContent"];
    std::string document =
        html.isString() ? html.asString()
                        : imageDocument((*event)["imageUrl"].stringOr(""), (*event)["adUrl"].stringOr(""));
    document = addBannerStyle(document);
    // Closed by a hide: an answer to a cancelled request is never drawn.
    if (drawingOpen_) draw(x, y, document);
}

// Both addresses are escaped, as they come from the answer and go inside quoted attributes.
std::string VXBanner::imageDocument(const std::string& imageUrl, const std::string& adUrl) {
    return "<html><head>" + viewportMetaTagForPlatform() +
           "</head><body style=\"margin:0; padding:0;\"><div id=\"adContainer\"><a href='" +
           htmlEscaped(adUrl) + "'><img src='" + htmlEscaped(imageUrl) + "'/></a></div></body></html>";
}

// Tries two places in turn: inside an existing CSS style element, then a new element at the end of
// the head. Tag names are matched exactly as written, in lower case.
std::string VXBanner::addBannerStyle(const std::string& document) {
    const std::string style = bannerStyleText();
    if (const std::size_t element = cssStyleElement(document); element != std::string::npos) {
        // Taking the last closing tag puts the banner's rules after those already there, so they
        // win between rules of equal specificity.
        const std::size_t close = document.rfind("</style>");
        if (close != std::string::npos && close > element)
            return document.substr(0, close) + style + document.substr(close);
    }
    if (const std::size_t head = document.find("<head>"); head != std::string::npos) {
        const std::size_t close = document.rfind("</head>");
        if (close != std::string::npos && close > head)
            return document.substr(0, close) + "<style type=\"text/css\">" + style + "</style>" +
                   document.substr(close);
    }
    // No place for the style: the document is drawn as it came.
    return document;
}

std::string VXBanner::viewportMetaTagForPlatform() {
    TableRef device = global("platform").tableOr();
    std::string content;
    if (device && (*device)["android"].truthy()) {
        content = "width=320; initial-scale=1; minimum-scale=1; maximum-scale=2; user-scalable=0;";
    } else if (device && (*device)["iPad"].truthy()) {
        // Pixels per content unit, halved on the densest screens.
        double s = platform::Runtime::current().contentArea().scale();
        // A scale of 4.8 becomes 2.4, while exactly 4 stays 4.
        if (s > 4) s /= 2;
        const std::string scale = number14(s);
        content = "width=" + numberText(kWidth) + "; initial-scale=" + scale + "; minimum-scale=" + scale +
                  "; maximum-scale=" + scale + "; user-scalable=0;";
    } else {
        content = "width=320; user-scalable=0;";
    }
    return "<meta name=\"viewport\" content=\"" + content + "\"/>";
}

bool VXBanner::ownPage(const std::string& url) const {
    // Only the page and the pictures put beside it in the temporary folder.
    const std::string prefix = "file://";
    if (url.rfind(prefix, 0) != 0) return false;
    std::string path = url.substr(prefix.size());
    // The query is cut off because draw adds one: "/tmp/page.html?17" is checked as
    // "/tmp/page.html".
    if (const std::size_t query = path.find_first_of("?#"); query != std::string::npos) path.resize(query);
    // Both sides are made canonical, so links and ".." steps are resolved before comparing. The
    // parent must equal the folder, so a file in a subfolder is refused.
    const auto folder = std::filesystem::weakly_canonical(
        platform::Runtime::current().files().folder(platform::Folder::Temporary));
    std::error_code ec;
    const auto file = std::filesystem::weakly_canonical(std::filesystem::path(path), ec);
    if (ec) return false;
    return file.parent_path() == folder;
}

// Writes the document to the temporary folder and opens it in the pop-up. When writing fails the
// flags stay as they were, so a later hide does not close a pop-up that was never opened.
void VXBanner::draw(double x, double y, const std::string& document) {
    auto& rt = platform::Runtime::current();
    auto path = rt.files().pathFor(kPageFile, platform::Folder::Temporary);
    if (!path || !platform::Files::writeAtomic(*path, document)) {
        platform::warn("VXBanner", "showBanner",
                       std::string("cannot write ") + kPageFile + "; nothing drawn");
        return;
    }
    // The query of the current second makes every drawing load afresh.
    const auto seconds = static_cast<long long>(rt.clock().wallSeconds());
    const std::string address = std::string(kPageFile) + "?" + std::to_string(seconds);
    std::weak_ptr<VXBanner> weak = weak_from_this();
    // Decides on each address the pop-up wants to load: true lets it load, false keeps it out.
    // Errors and addresses of other kinds are refused.
    AddressFilter filter = [weak](const std::string& url, bool error) {
        auto self = weak.lock();
        if (!self || error) return false;
        if (self->ownPage(url)) return true;
        // A tap on the advert: its link opens outside, a little later, never inside the banner.
        if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0)
            self->later(kLinkDelayMs,
                        [url](VXBanner&) { platform::Runtime::current().services().links().openUrl(url); });
        return false;
    };
    if (page_.show) page_.show(x, y, kWidth, kHeight, address, std::move(filter));
    // Tells hide to close the pop-up and not to look for a module.
    popupUp_ = true;
    bannerUp_ = true;
}

}  // namespace vxlibrary
