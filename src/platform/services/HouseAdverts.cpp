/*
 * Draws full-screen house adverts and offers them to game scripts as tables of functions, one
 * table for each of two networks. Requests end in showAdvert(), showMoreGames() or showVideo(),
 * which share a single overlay: cover() puts it up, close() takes it down, and showing_ tells
 * whether the screen is free. An overlay must not be started while showing_ is set, because the
 * view, the hidden objects and the back key action are kept once for all kinds. Script callbacks
 * run after close(), so they may ask for the next advert at once.
 */
#include "platform/services/HouseAdverts.hpp"

#include "platform/EventDispatcher.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/SheetModule.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "platform/popups/Popups.hpp"

namespace platform::services {

namespace {

// The side of the close button in content units, used to keep it clear of the screen's corner.
constexpr double kCloseSide = 36;

// Calls a function value the wrapper registered; nothing when none was.
void callBack(const Value& fn, const Values& args = {}) {
    if (fn.isFunction()) (*fn.asFunction())(args);
}

// A missing argument reads as an empty value, so scripts may leave out trailing arguments.
Value arg(const Values& args, std::size_t i) {
    return i < args.size() ? args[i] : Value();
}

}  // namespace

// Null when the installed plug-ins are of another kind, so callers must check the result.
std::shared_ptr<HouseAdverts> houseAdvertsOf(NativePlugins& plugins) {
    auto* house = dynamic_cast<HouseAdvertPlugins*>(&plugins);
    return house ? house->adverts() : nullptr;
}

// Takes down an overlay that is still up and shows again what it hid, without calling a script
// back. Timers that fire later find their weak pointer expired and do nothing.
HouseAdverts::~HouseAdverts() {
    keys_.reset();
    if (view_) view_->removeSelf();
    for (const auto& weak : covered_)
        if (auto child = weak.lock()) child->setVisible(true);
}

// Must list the same names that the two Network members are built with: HouseAdvertPlugins asks
// here first, and plugin() returns null for a name that no member has.
bool HouseAdverts::serves(const std::string& name) {
    return name == "VXNChartboost" || name == "VXNVungle";
}

// The pointer leads into this object and is valid only as long as it lives. Closures that may
// outlive it therefore keep the name and look the network up again.
HouseAdverts::Network* HouseAdverts::network(const std::string& name) {
    if (name == chartboost_.name) return &chartboost_;
    if (name == vungle_.name) return &vungle_;
    return nullptr;
}

TableRef HouseAdverts::plugin(const std::string& name) {
    Network* n = network(name);
    if (!n) return nullptr;
    // Built on the first request and kept, so later loads share one table. The first network alone
    // gets the more-games page, the second alone the videos.
    if (!n->module) n->module = makeModule(*n, n == &chartboost_, n == &vungle_);
    return n->module;
}

TableRef HouseAdverts::makeModule(Network& n, bool moreGames, bool videos) {
    std::weak_ptr<HouseAdverts> weak = weak_from_this();
    const std::string name = n.name;
    // Each operation finds its network again through the weak owner, so a module kept by a wrapper
    // does nothing once the adverts have gone.
    auto op = [weak, name](auto body) {
        return Value(makeFunction([weak, name, body](const Values& args) -> Values {
            auto self = weak.lock();
            Network* net = self ? self->network(name) : nullptr;
            if (!net) return {};
            return body(*self, *net, args);
        }));
    };
    // Makes a registering function for one callback slot. Registering again replaces the earlier
    // callback, and calling it without an argument clears the slot, since callBack() skips what is
    // not a function.
    auto keep = [&](Value Network::*slot) {
        return op([slot](HouseAdverts&, Network& net, const Values& args) {
            net.*slot = arg(args, 0);
            return Values{};
        });
    };
    auto module = Table::make();
    // There is nothing to set up, but the call must exist for wrappers that make it.
    module->set("init", op([](HouseAdverts&, Network&, const Values&) { return Values{}; }));
    module->set("registerAdsLoadedCallback", keep(&Network::loaded));
    module->set("registerDidClickCallback", keep(&Network::clicked));
    module->set("registerDidCloseCallback", keep(&Network::closed));
    module->set("interstitialEnabled", op([](HouseAdverts&, Network& net, const Values& args) {
                    // Networks start disabled, so no interstitial shows until a script passes a
                    // true value here.
                    net.enabled = arg(args, 0).truthy();
                    return Values{};
                }));
    module->set("showInterstitial", op([](HouseAdverts& self, Network& net, const Values&) {
                    auto& timers = Runtime::current().timers();
                    // A second request replaces one still waiting. Calls at 0 and 100 ms give one
                    // advert at 350 ms and one loaded callback, not two.
                    if (net.arrival) timers.cancel(net.arrival);
                    std::weak_ptr<HouseAdverts> w = self.weak_from_this();
                    const std::string netName = net.name;
                    net.arrival = timers.schedule(kArrivalMs, [w, netName](const TimerEvent&) {
                        auto s = w.lock();
                        if (Network* arrived = s ? s->network(netName) : nullptr) s->arrive(*arrived);
                    });
                    return Values{};
                }));
    // House adverts are drawn from the sheet: nothing to load ahead.
    module->set("cacheInterstitial", op([](HouseAdverts&, Network&, const Values&) { return Values{}; }));
    if (moreGames) {
        module->set("registerMoreGamesClosedListener", keep(&Network::moreGamesClosed));
        module->set("showMoreGames", op([](HouseAdverts& self, Network& net, const Values&) {
                        self.showMoreGames(net);
                        return Values{};
                    }));
    }
    if (videos) {
        module->set("registerIncentivizedClosedCallback", keep(&Network::videoClosed));
        module->set("hasOfferAvailable", op([](HouseAdverts& self, Network&, const Values&) {
                        // An offer is available whenever the overlay is free; with something
                        // showing, a video would be reported as skipped at once.
                        return Values{Value(self.showing_.empty())};
                    }));
        module->set("showIncentivizedInterstitial",
                    op([](HouseAdverts& self, Network& net, const Values& args) {
                        self.showVideo(net, arg(args, 0).truthy());
                        return Values{};
                    }));
    }
    return module;
}

void HouseAdverts::arrive(Network& n) {
    // The timer has fired, so its handle is dropped; the next showInterstitial then has no spent
    // timer to cancel.
    n.arrival = {};
    // An advert that arrives while its network is off, or over another, is not displayed; nor one
    // without a link to lead to, nor one over a text box that holds the keyboard (the box would stay
    // above the advert and go on taking the keys).
    if (!n.enabled || !showing_.empty() || link_.empty() || Runtime::current().popups().keyboardFocus()) {
        callBack(n.loaded, {Value(false)});
        return;
    }
    showAdvert(n);
    // Reported after the advert is up, so a script that hears true finds it already on screen.
    callBack(n.loaded, {Value(true)});
}

// Starts an overlay: sets showing_ and view_, hides the scene and takes the keys. Callers must
// first make sure that nothing shows, or the earlier view would be lost without being removed.
// close() undoes all of it.
display::GroupRef HouseAdverts::cover(const char* name) {
    auto& rt = Runtime::current();
    const auto& area = rt.contentArea();
    view_ = display::Group::create();
    view_->setName(name);
    showing_ = name;
    // Sized from the visible screen and not the content area, so that the margins around the
    // content are covered too. It goes in first and so lies under the pictures added later.
    auto backdrop = display::Rect::create(area.screenOriginX(), area.screenOriginY(), area.visibleWidth(),
                                          area.visibleHeight());
    backdrop->setFillColor(20, 24, 40);
    // The advert takes every touch.
    backdrop->addEventListener("touch", [](const TableRef&) { return true; }).release();
    view_->insert(backdrop);
    // The opaque advert covers the whole screen: what lies below it (but the pop-ups, which stay
    // above) is hidden rather than drawn for nothing.
    const auto& root = rt.stage().root();
    for (const auto& child : root->children()) {
        // Objects that were hidden already are not recorded; otherwise close() would make them
        // visible.
        if (!child->isVisible() || child->name() == "popups") continue;
        child->setVisible(false);
        covered_.push_back(child);
    }
    // Inserted only after the loop, which would otherwise hide the overlay along with the rest.
    root->insert(view_);
    std::weak_ptr<HouseAdverts> weak = weak_from_this();
    keys_ = rt.input().setKeyReceiver([weak](std::string_view key, std::string_view phase) {
        auto self = weak.lock();
        if (!self || !self->view_) return false;
        if (key == input::kBackKey && phase == "down" && self->backKey_) {
            // Called through a copy, because the action normally ends in close(), which clears
            // backKey_ and would destroy the function while it runs.
            auto back = self->backKey_;
            back();
        }
        // Other keys are swallowed too, so that the game underneath does not react to them.
        return true;
    });
    return view_;
}

// Gives the close button and the back key the same action. It needs the view that cover() made.
void HouseAdverts::addCloseButton(std::function<void()> onClose) {
    const auto& area = Runtime::current().contentArea();
    auto sheet = display::loadSheetModule(kSheet);
    auto button = display::Image::fromSheet(sheet, "close");
    if (!button) return;
    button->setName("closeButton");
    // The button sits 36 / 2 + 4 = 22 units in from the right and the top of the visible screen.
    // With an origin of 0, 0 and a width of 320 that is x = 298, y = 22.
    button->setPosition(area.screenOriginX() + area.visibleWidth() - kCloseSide / 2 - 4,
                        area.screenOriginY() + kCloseSide / 2 + 4);
    button
        ->addEventListener("touch",
                           [onClose](const TableRef& e) {
                               if ((*e)["phase"].stringOr("") == "ended") onClose();
                               return true;
                           })
        .release();
    view_->insert(button);
    backKey_ = std::move(onClose);
}

void HouseAdverts::showAdvert(Network& n) {
    auto& rt = Runtime::current();
    const auto& area = rt.contentArea();
    auto group = cover("interstitial");
    auto sheet = display::loadSheetModule(kSheet);
    const auto pick = rt.random().range(1, kAdvertCount);
    auto picture = display::Image::fromSheet(sheet, "advert_" + std::to_string(pick));
    std::weak_ptr<HouseAdverts> weak = weak_from_this();
    const std::string netName = n.name;
    // Without the picture the overlay still shows, as a plain backdrop.
    if (picture) {
        picture->setName("advert");
        picture->setPosition(area.contentWidth / 2, area.contentHeight / 2);
        picture
            ->addEventListener("touch",
                               [weak, netName](const TableRef& e) {
                                   // Acts when the finger lifts; the earlier phases are consumed
                                   // without effect.
                                   if ((*e)["phase"].stringOr("") != "ended") return true;
                                   auto self = weak.lock();
                                   Network* net = self ? self->network(netName) : nullptr;
                                   if (!net) return true;
                                   // arrive() refused an empty link, but setLink() may have
                                   // emptied it since. The tap then opens nothing, yet still
                                   // closes the advert and reports the click.
                                   if (self->link_.empty()) {
                                       warn("HouseAdverts", "showInterstitial",
                                            "no house advert link set; nothing opened");
                                   } else {
                                       Runtime::current().services().links().openUrl(self->link_);
                                   }
                                   // The callback is copied first and called last. It then runs
                                   // with showing_ empty and may show another advert, and the copy
                                   // keeps it alive if it registers a replacement for itself.
                                   const Value clicked = net->clicked;
                                   self->close();
                                   callBack(clicked);
                                   return true;
                               })
            .release();
        group->insert(picture);
    }
    addCloseButton([weak, netName] {
        auto self = weak.lock();
        Network* net = self ? self->network(netName) : nullptr;
        if (!net) return;
        const Value closed = net->closed;
        self->close();
        callBack(closed);
    });
}

void HouseAdverts::showMoreGames(Network& n) {
    // A request over another overlay is dropped without a callback, unlike a video, which reports
    // that it was skipped.
    if (!showing_.empty()) return;
    auto& rt = Runtime::current();
    const auto& area = rt.contentArea();
    auto group = cover("moreGames");
    auto title = display::Text::create("More games", "", 24);
    title->setFillColor(255, 255, 255);
    title->setPosition(area.contentWidth / 2, area.screenOriginY() + 40);
    group->insert(title);
    auto sheet = display::loadSheetModule(kSheet);
    std::weak_ptr<HouseAdverts> weak = weak_from_this();
    for (int i = 1; i <= kAdvertCount; ++i) {
        auto picture = display::Image::fromSheet(sheet, "advert_" + std::to_string(i));
        if (!picture) continue;
        picture->setScale(0.5, 0.5);
        // Lays the half-size pictures out two by two: odd numbers 76 left of the centre, even ones
        // 76 right, with 1 and 2 at y = 165 - 40 = 125 and 3 and 4 at y = 165 + 210 - 40 = 335.
        picture->setPosition(area.contentWidth / 2 + (i % 2 ? -76 : 76), 165 + (i > 2 ? 210 : 0) - 40);
        picture
            ->addEventListener("touch",
                               [weak](const TableRef& e) {
                                   // A tap opens the link but leaves the page up and reports no
                                   // click. Without a link it does nothing.
                                   if ((*e)["phase"].stringOr("") == "ended")
                                       if (auto self = weak.lock(); self && !self->link_.empty())
                                           Runtime::current().services().links().openUrl(self->link_);
                                   return true;
                               })
            .release();
        group->insert(picture);
    }
    const std::string netName = n.name;
    addCloseButton([weak, netName] {
        auto self = weak.lock();
        Network* net = self ? self->network(netName) : nullptr;
        if (!net) return;
        const Value listener = net->moreGamesClosed;
        self->close();
        callBack(listener);
    });
}

void HouseAdverts::showVideo(Network& n, bool closeButton) {
    if (!showing_.empty()) {
        // The script is told at once, so one that waits for the end of the video is not left
        // waiting.
        callBack(n.videoClosed, {Value(kSkipped)});
        return;
    }
    auto& rt = Runtime::current();
    const auto& area = rt.contentArea();
    auto group = cover("video");
    auto sheet = display::loadSheetModule(kSheet);
    auto picture =
        display::Image::fromSheet(sheet, "advert_" + std::to_string(rt.random().range(1, kAdvertCount)));
    if (picture) {
        picture->setName("advert");
        picture->setPosition(area.contentWidth / 2, area.contentHeight / 2);
        group->insert(picture);
    }
    secondsLeft_ = kVideoSeconds;
    countdown_ = display::Text::create("", "", 16);
    countdown_->setName("countdown");
    countdown_->setFillColor(255, 255, 255);
    countdown_->setPosition(area.contentWidth / 2, area.screenOriginY() + area.visibleHeight() - 18);
    group->insert(countdown_);
    // Network, countdown text and seconds must all be set before the first tick(), which uses
    // them.
    videoNetwork_ = &n;
    // Called by hand so that the countdown shows without a second's delay. It displays 15 and
    // leaves 14; the tick after 14 s displays 1, and the one after 15 s finds 0 and completes the
    // video.
    tick();
    std::weak_ptr<HouseAdverts> weak = weak_from_this();
    videoTimer_ = rt.timers().schedule(
        1000,
        [weak](const TimerEvent&) {
            if (auto self = weak.lock()) self->tick();
        },
        0);
    if (closeButton) {
        addCloseButton([weak] {
            if (auto self = weak.lock()) self->finishVideo(kSkipped);
        });
    } else {
        // Without a close button the back key cannot end the video either.
        backKey_ = nullptr;
    }
}

void HouseAdverts::tick() {
    // A tick that arrives when no video shows must stop here, since close() has already released
    // the countdown text.
    if (showing_ != "video") return;
    if (secondsLeft_ <= 0) {
        finishVideo(kCompleted);
        return;
    }
    countdown_->setText("Your reward in " + std::to_string(secondsLeft_) + " s");
    --secondsLeft_;
}

void HouseAdverts::finishVideo(const char* outcome) {
    // The callback is fetched before videoNetwork_ is forgotten and called after close(). When no
    // network is set, the listener stays empty and nothing is called.
    Network* n = videoNetwork_;
    videoNetwork_ = nullptr;
    const Value listener = n ? n->videoClosed : Value();
    close();
    callBack(listener, {Value(outcome)});
}

// Returns to the state without an overlay, for all three kinds, and calls no script: that is left
// to the caller. Fields are emptied as they are used, so a second call finds nothing to do. A
// pending interstitial is not cancelled and may still arrive.
void HouseAdverts::close() {
    if (videoTimer_) Runtime::current().timers().cancel(std::exchange(videoTimer_, {}));
    keys_.reset();
    backKey_ = nullptr;
    countdown_.reset();
    showing_.clear();
    if (auto view = std::exchange(view_, nullptr)) view->removeSelf();
    // Objects the game removed while the advert was up no longer lock and are passed over.
    for (const auto& weak : std::exchange(covered_, {}))
        if (auto child = weak.lock()) child->setVisible(true);
}

}  // namespace platform::services
