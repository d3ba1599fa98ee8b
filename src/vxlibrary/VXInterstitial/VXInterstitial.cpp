/*
 * Picks an advert network for an occasion and follows the request until it is answered, fails over
 * or times out. showInterstitial applies chance and cut-off and draws a network; request() marks
 * it pending and calls its module on a later timer tick; the module's result reaches answered(),
 * which on failure leads through backfill() back to showInterstitial with a forced network.
 * pending_ blocks further requests meanwhile, and tried_ keeps a backfill chain from asking the
 * same backfilled network again. Set the configuration and add the networks before the occasions,
 * which copy the one and look up the other.
 */
#include "vxlibrary/VXInterstitial/VXInterstitial.hpp"

#include <algorithm>
#include <limits>

#include "platform/EventDispatcher.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAds/AdsFields.hpp"
#include "vxlibrary/VXMath.hpp"

namespace vxlibrary {

using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kDummy = "dummyInterstitial";

bool listed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// Used for the default occasion and for occasions without a networks field. html_interstitial is
// served but not in this list, so an occasion has to name it to get it.
const std::vector<std::string>& VXInterstitial::defaultNetworks() {
    static const std::vector<std::string> names = {"chartboost",    "playhaven", "revmob", "mopub",
                                                   "revmob_native", "vungle",    "mmedia", "jumptap",
                                                   "smaato",        "applovin",  kDummy};
    return names;
}

// The names addNetwork accepts; an entry with another name is dropped without a warning.
const std::vector<std::string>& VXInterstitial::servedNetworks() {
    static const std::vector<std::string> names = {
        "chartboost", "html_interstitial", "playhaven", "revmob",   "mopub", "revmob_native", "vungle",
        "mmedia",     "jumptap",           "smaato",    "applovin", kDummy};
    return names;
}

// Minus infinity makes the time since the last request infinite, so the first request passes
// whatever finite cut-off is set. The default occasion must exist from the start because
// occasion() falls back to it with at(), which throws on a missing key.
VXInterstitial::VXInterstitial(Private) : lastRequest_(-std::numeric_limits<double>::infinity()) {
    occasions_[kDefaultScreen] = Occasion{0.3, true, defaultNetworks(), -1};
}

// Both kinds of timer are cancelled here: the 30-second limits and the module or backfill calls
// still waiting.
VXInterstitial::~VXInterstitial() {
    auto& timers = platform::Runtime::current().timers();
    for (const auto& [id, handle] : requestTimers_) timers.cancel(handle);
    for (auto handle : calls_) timers.cancel(handle);
}

std::shared_ptr<VXInterstitial> VXInterstitial::create() {
    auto scheduler = std::make_shared<VXInterstitial>(Private{});
    publish(kGlobal, Value(scheduler));
    return scheduler;
}

// Needs an object already held by a shared pointer, so it cannot be used in the constructor.
std::weak_ptr<VXInterstitial> VXInterstitial::weakSelf() {
    return std::static_pointer_cast<VXInterstitial>(shared_from_this());
}

// The returned function holds its own copy of the name and no pointer to the scheduler, so a
// module may call it after the scheduler has gone.
VXAdNetworkModule::Callback VXInterstitial::eventFunction(const char* name) const {
    const std::string event = name;
    return [event] { platform::Runtime::current().events().dispatchEvent(platform::makeEvent(event)); };
}

void VXInterstitial::addNetwork(const TableRef& entry) {
    if (debug_) {
        platform::log::print(
            "VXInterstitial :: Warning :: Interstitial in Debug Mode, will load only Dummy Module");
        return;
    }
    if (!entry) return;
    const std::string name = adsFields::text(entry, "name", "network entry");
    const std::string where = "network '" + name + "'";
    // An entry must say enabled itself, as a missing field counts as false.
    if (!adsFields::boolean(entry, "enabled", false, where) || !listed(servedNetworks(), name)) return;
    auto module = networkModule(name);
    if (!module) {
        platform::warn("VXInterstitial", "addNetwork",
                       "no module for the network '" + name + "' in this build");
        return;
    }
    if (!adsFields::initModule(*module, adsFields::table(entry, "networkParams", where), "VXInterstitial",
                               eventFunction(ClickedInterstitialEvent),
                               eventFunction(ClosedInterstitialEvent)))
        return;
    Network network;
    network.module = module;
    // Falls back to weight and then to 0: an entry with only weight 20 gets 20. A network with 0
    // is left out of the draw but can still be reached by backfill, whose priority defaults to 1.
    network.interstitialWeight =
        adsFields::number(entry, "interstitialWeight", adsFields::number(entry, "weight", 0, where), where);
    network.interstitialBackfillPriority = adsFields::number(entry, "interstitialBackfillPriority", 1, where);
    network.cache = adsFields::boolean(entry, "cache", false, where);
    networks_[name] = std::move(network);
}

void VXInterstitial::addScreensInfo(const TableRef& occasions) {
    if (!occasions) return;
    for (const Value& key : occasions->keys()) {
        if (!key.isString()) continue;
        const std::string where = "occasion '" + key.asString() + "'";
        TableRef entry = occasions->get(key).tableOr();
        if (!entry) {
            platform::warn("VXAds", "init", where + " is not an object; skipped");
            continue;
        }
        Occasion record;
        record.probability = adsFields::number(entry, "prob", 1, where);
        record.enabled = adsFields::boolean(entry, "enabled", true, where);
        // Tells a missing list from an empty one: the missing list gets the default networks, the
        // empty one stays empty and leaves the occasion with nothing to draw from.
        bool absent = false;
        record.networks = adsFields::texts(entry, "networks", where, &absent);
        if (absent) record.networks = defaultNetworks();
        // The cut-off is copied into the record, so setConfiguration has to run first; a later
        // change does not reach occasions already stored. -1 means no wait, since the elapsed time
        // is not below it.
        record.cutOffTimer = adsFields::boolean(entry, "ignoreCutOff", false, where) ? -1 : cutOff_;
        for (const auto& name : record.networks) {
            auto found = networks_.find(name);
            // Only networks registered by now are asked to fetch ahead.
            if (found != networks_.end() && found->second.cache)
                found->second.module->cacheScreen(key.asString());
        }
        // Replaces a record of the same name, the built-in default occasion included.
        occasions_[key.asString()] = std::move(record);
    }
}

void VXInterstitial::setConfiguration(const TableRef& configuration) {
    cutOff_ = adsFields::number(configuration, "cutOffTimer", -1, "interstitial configuration");
}

// Turning it on registers the dummy network directly, because addNetwork refuses entries from then
// on. Its weight plays no part while debug mode is on, as showInterstitial then names it as the
// sole candidate.
void VXInterstitial::setDebugMode(bool on) {
    debug_ = on;
    if (!on) return;
    auto module = networkModule(kDummy);
    module->init(nullptr, eventFunction(ClickedInterstitialEvent), eventFunction(ClosedInterstitialEvent));
    networks_[kDummy] = Network{module, 100, 1, false};
}

// Reaches the networks registered so far; one added afterwards is not told.
void VXInterstitial::interstitialEnabled(bool flag) {
    for (auto& [name, network] : networks_) network.module->interstitialEnabled(flag);
}

// An empty or unknown name gives the default occasion, so the result is always a stored record.
const VXInterstitial::Occasion& VXInterstitial::occasion(const std::string& name) const {
    auto found = occasions_.find(name.empty() ? kDefaultScreen : name);
    return found != occasions_.end() ? found->second : occasions_.at(kDefaultScreen);
}

void VXInterstitial::showInterstitial(const std::string& occasionName, const std::string& forced) {
    const std::string name = occasionName.empty() ? kDefaultScreen : occasionName;
    const Occasion& record = occasion(name);
    if (!pending_.empty()) {
        platform::log::print("VXAds : WARNING : Already waiting for an interstitial, ignoring call");
        return;
    }
    std::vector<VXMath::DistributionEntry> candidates;
    // A forced network skips chance, cut-off and weights, and leaves lastRequest_ alone: backfill
    // continues a request that has already passed them.
    if (!forced.empty()) {
        candidates.push_back({Value(forced), 1});
    } else {
        auto& rt = platform::Runtime::current();
        // Only a draw below p x 100 goes on: 0.3 for the draws 1 to 29, 1 for all but the draw 100.
        const auto draw = static_cast<double>(rt.random().range(1, 100));
        if (draw >= record.probability * 100) return;
        // In seconds. With a cut-off of 60 and the last request at 100, a call at 150 is dropped
        // (50 < 60) and one at 160 goes on. The time is noted before a network is picked, so a
        // call that finds no candidate also starts the wait, while one that loses the draw above
        // does not.
        const double now = rt.clock().nowMs() / 1000;
        if (now - lastRequest_ < record.cutOffTimer) return;
        lastRequest_ = now;
        if (debug_) {
            candidates.push_back({Value(kDummy), 1});
        } else {
            for (const auto& n : record.networks) {
                auto found = networks_.find(n);
                if (found != networks_.end() && found->second.interstitialWeight > 0)
                    candidates.push_back({Value(n), found->second.interstitialWeight});
            }
        }
    }
    if (candidates.empty()) {
        platform::log::print("VXAds :: Warning :: Trying to display interstitial with no network enabled");
        return;
    }
    const Value chosen =
        candidates.size() == 1 ? candidates.front().number : VXMath::drawNumberFromDistribution(candidates);
    if (!chosen.isString()) return;
    request(name, chosen.asString());
}

void VXInterstitial::request(const std::string& occasionName, const std::string& chosen) {
    auto found = networks_.find(chosen);
    if (found == networks_.end() || !found->second.module) return;
    auto& timers = platform::Runtime::current().timers();
    auto weak = weakSelf();
    // Ties the answer to its own time limit, so a late answer cannot cancel the timer of a newer
    // request.
    const std::uint64_t id = nextRequest_++;
    pending_.insert(chosen);
    // Without this a network that never answers would block the scheduler for good. It only lifts
    // the mark; no backfill follows.
    requestTimers_[id] = timers.schedule(kPendingMs, [weak, id](const platform::TimerEvent&) {
        if (auto self = weak.lock()) {
            self->requestTimers_.erase(id);
            self->pending_.clear();
        }
    });
    std::weak_ptr<VXAdNetworkModule> module = found->second.module;
    // The callback has to remove its own handle from calls_, but the handle exists only once
    // schedule() has returned; the shared box is filled then and read when the timer fires.
    auto call = std::make_shared<platform::TimerHandle>();
    *call = timers.schedule(0, [weak, module, id, chosen, occasionName, call](const platform::TimerEvent&) {
        auto self = weak.lock();
        auto m = module.lock();
        if (!self || !m) return;
        std::erase(self->calls_, *call);
        m->showInterstitial(occasionName, [weak, id, chosen, occasionName](bool success) {
            if (auto s = weak.lock()) s->answered(id, chosen, occasionName, success);
        });
    });
    calls_.push_back(*call);
}

void VXInterstitial::answered(std::uint64_t id, const std::string& network, const std::string& occasionName,
                              bool success) {
    auto& timers = platform::Runtime::current().timers();
    // Tested before the mark is erased below. A failure that comes after the time limit has
    // cleared pending_ therefore starts no backfill, unless the same network is pending again.
    if (!success && pending_.count(network)) {
        auto weak = weakSelf();
        auto call = std::make_shared<platform::TimerHandle>();
        *call = timers.schedule(1, [weak, occasionName, network, call](const platform::TimerEvent&) {
            if (auto self = weak.lock()) {
                std::erase(self->calls_, *call);
                self->backfill(occasionName, network);
            }
        });
        calls_.push_back(*call);
    }
    if (success) tried_.clear();
    if (auto timer = requestTimers_.find(id); timer != requestTimers_.end()) {
        timers.cancel(timer->second);
        requestTimers_.erase(timer);
    }
    pending_.erase(network);
}

// The lowest positive priority number wins, and 0 or less keeps a network out. With a = 2, b = 1,
// c = 1 in list order, a is taken first, b replaces it, then c replaces b.
void VXInterstitial::backfill(const std::string& occasionName, const std::string& failed) {
    const Occasion& record = occasion(occasionName);
    std::string best;
    double bestPriority = 0;
    for (const auto& name : record.networks) {
        if (name == failed || listed(tried_, name)) continue;
        auto found = networks_.find(name);
        if (found == networks_.end()) continue;
        const double priority = found->second.interstitialBackfillPriority;
        if (priority <= 0) continue;
        // On equal priorities the later network in the list wins.
        if (best.empty() || priority <= bestPriority) {
            best = name;
            bestPriority = priority;
        }
    }
    if (best.empty()) {
        // The chain ends here, and the next request starts with every network open to backfill
        // again.
        tried_.clear();
        return;
    }
    showInterstitial(occasionName, best);
    tried_.push_back(best);
}

}  // namespace vxlibrary
