/*
 * Fronts the game's adverts: banners and interstitials go through their own rotators, while
 * more-games and incentivized offers go to separate members. Loading publishes one shared object
 * and then runs init, which picks a document by store, either downloaded or bundled. Both routes
 * meet in applyDocument, which decodes and checks the text before apply hands settings, networks
 * and occasions to the advert kinds. The document is applied at most once per object. Banner calls
 * share a single flag, showingBanner_, which makes repeated show or hide calls harmless.
 */
#include "vxlibrary/VXAds.hpp"

#include <algorithm>

#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/http/Http.hpp"
#include "platform/http/UrlEncoding.hpp"
#include "platform/services/HouseAdverts.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAds/AdsFields.hpp"
#include "vxlibrary/VXAds/VXBanner.hpp"
#include "vxlibrary/VXInterstitial/VXInterstitial.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;

VXAds::VXAds(Private) : banner_(VXBanner::create()), interstitial_(VXInterstitial::create()) {}

std::shared_ptr<VXAds> VXAds::load() {
    // A second call returns the published object, so the suspend listener is not added twice and
    // init does not run again.
    if (auto published = current()) return published;
    auto ads = std::make_shared<VXAds>(Private{});
    publish("kVXAdsIncentivizedInterstitialType", Value(kVXAdsIncentivizedInterstitialType));
    publish(kGlobal, Value(ads));
    // The subscription is a member of the object its listener uses, so the listener holds it
    // weakly; a shared pointer here would let the object keep itself alive.
    std::weak_ptr<VXAds> weak = ads;
    ads->systemEvents_ =
        platform::Runtime::current().events().addEventListener("system", [weak](const TableRef& e) {
            if ((*e)["type"].stringOr("") == platform::kApplicationSuspend)
                if (auto self = weak.lock()) self->hideBanner();
            return false;
        });
    // Runs only once a shared_ptr owns the object, because init calls shared_from_this, which
    // fails inside a constructor.
    ads->init();
    return ads;
}

std::shared_ptr<VXAds> VXAds::current() {
    return global(kGlobal).asObjectOf<VXAds>();
}

// Null brings back a fresh default rotator. Nothing is carried over from the old one:
// configuration and networks reach whichever rotator is set when the document is applied, so a
// custom one belongs here before that.
void VXAds::setBannerRotator(std::shared_ptr<VXBannerRotator> rotator) {
    banner_ = rotator ? std::move(rotator) : VXBanner::create();
}

void VXAds::showInterstitial(const std::string& occasion) {
    // The banner gives way to the interstitial, and nothing here brings it back; the caller shows
    // it again.
    if (showingBanner_) hideBanner();
    // Undoes an earlier ignorePendingInterstitial, which would otherwise still be in force for
    // this request.
    interstitial_->interstitialEnabled(true);
    interstitial_->showInterstitial(occasion);
}

void VXAds::ignorePendingInterstitial() {
    interstitial_->interstitialEnabled(false);
}

void VXAds::showBanner() {
    if (showingBanner_) return;
    // Records that a banner was asked for, not that an advert is on screen. It is set before the
    // call, so a nested showBanner returns at once.
    showingBanner_ = true;
    banner_->showBanner();
}

void VXAds::hideBanner() {
    if (!showingBanner_) return;
    banner_->hideBanner();
    showingBanner_ = false;
}

void VXAds::setBannerPosition(double x, double y) {
    if (!showingBanner_) {
        banner_->setBannerPosition(x, y);
        return;
    }
    // hideBanner clears the flag, which lets the showBanner below pass its own guard and show the
    // banner at the new place.
    hideBanner();
    banner_->setBannerPosition(x, y);
    showBanner();
}

void VXAds::setBannerAnchorPoint(AnchorPoint anchor) {
    banner_->setAnchorPoint(anchor);
}

bool VXAds::hasMoreGamesNetwork() const {
    return moreGames_.hasMoreGamesNetwork();
}

void VXAds::showMoreGames() {
    moreGames_.showMoreGames();
}

// Builds a new list on each call, empty or holding the one type. hasIncentivizedOfferAvailable
// only counts this list, so a further type added here is covered there too.
TableRef VXAds::getIncentivizedOfferTypesAvaible() const {
    auto types = Table::make();
    if (incentivized_.hasOfferAvailable()) types->append(kVXAdsIncentivizedInterstitialType);
    return types;
}

bool VXAds::hasIncentivizedOfferAvailable() const {
    return getIncentivizedOfferTypesAvaible()->length() > 0;
}

void VXAds::showIncentivizedOffer(const Value& result, const Value& offerType, const Value& options) {
    if (!result.isFunction())
        platform::raiseText("VXAds :: Error :: showIncentivizedInterstitial requires a callback function");
    if (offerType.isNil()) platform::raiseText("VXAds :: Error must specify and incentivedOffer type");
    // An unknown type, or one that is not a string, ends quietly: the callback is never called.
    // Only a missing callback or a nil type raises.
    if (!offerType.isString() || offerType.asString() != kVXAdsIncentivizedInterstitialType) return;
    TableRef optionTable = options.tableOr();
    // Nil options show the close button, but options that are given must ask for it: an empty
    // table yields false, {showCloseButton = true} yields true.
    const bool showCloseButton =
        options.isNil() ? true : optionTable && (*optionTable)["showCloseButton"].truthy();
    // A network may report more than once; the caller hears exactly one outcome.
    auto once = std::make_shared<platform::FunctionRef>(result.asFunction());
    // Copies of report share one holder. It is emptied before the callback runs, so a report made
    // from inside the callback finds nothing to call.
    auto report = [once](const Value& outcome) {
        if (auto fn = std::exchange(*once, nullptr)) (*fn)({outcome});
    };
    // On refusal the outcome goes through a zero-delay timer instead of a direct call here. If a
    // network has already reported, the emptied holder drops this second outcome.
    if (incentivized_.showIncentivizedInterstitial(report, showCloseButton)) return;
    (void)platform::Runtime::current().timers().schedule(
        0, [report](const platform::TimerEvent&) { report(Value(kOfferNotAvailable)); });
}

void VXAds::init() {
    TableRef store = global("VXStore").tableOr();
    TableRef config = global("configVXAds").tableOr();
    const char* key = nullptr;
    if (store && (*store)["google"].truthy()) {
        key = "urlAndroid";
    } else if (store && (*store)["apple"].truthy()) {
        key = "urliOS";
    } else if (store && (*store)["amazon"].truthy()) {
        key = "urlAmazon";
    }
    // With no known store neither the remote nor the bundled document is used. When several store
    // flags are set, google wins over apple, and apple over amazon.
    if (!key) return;
    const std::string url = config ? (*config)[key].stringOr("") : "";
    auto& rt = platform::Runtime::current();
    if (url.empty()) {
        // The house adverts show only where a tap has somewhere to go: without the house link the
        // bundled document is not applied, so no advert of any kind interrupts the game.
        auto house = platform::services::houseAdvertsOf(rt.services().plugins());
        if (!house || house->link().empty()) return;
        auto file = rt.files().pathFor(kDesktopDocument, platform::Folder::Resource);
        auto text = file ? platform::Files::read(*file) : std::nullopt;
        if (!text) {
            platform::warn("VXAds", "init", std::string("cannot read ") + kDesktopDocument);
            return;
        }
        applyDocument(*text);
        return;
    }
    // The document decides what the player is shown and where a tap leads: https (or loopback) only.
    if (!platform::http::isSecureOrLoopback(url)) {
        platform::warn("VXAds", "init",
                       "the advert document's address is not an https address; it is not fetched");
        return;
    }
    platform::http::Request request;
    request.url = url;
    const double timeout =
        config ? (*config)["timeoutSeconds"].numberOr(kFetchTimeoutSeconds) : kFetchTimeoutSeconds;
    // The configuration can only shorten the wait: zero, a negative number, NaN or anything above
    // kFetchTimeoutSeconds becomes kFetchTimeoutSeconds.
    request.timeoutSeconds = timeout > 0 && timeout <= kFetchTimeoutSeconds ? timeout : kFetchTimeoutSeconds;
    request.maxResponseBytes = kMaxDocumentBytes;
    std::weak_ptr<VXAds> weak = std::static_pointer_cast<VXAds>(shared_from_this());
    // Set before the request, so that an answer delivered inside the call would still leave it
    // false.
    fetching_ = true;
    (void)rt.http().request(std::move(request), [weak](const platform::http::Response& r) {
        auto self = weak.lock();
        if (!self) return;
        // Cleared before the answer is judged, so a failed download ends the fetching state as
        // well.
        self->fetching_ = false;
        // An answer that is not a success carries no document either.
        if (r.isError || r.status < 200 || r.status > 299 || r.body.empty()) {
            platform::log::print("VXAds :: Error ::  Download of ads information failed");
            return;
        }
        self->applyDocument(r.body);
    });
}

void VXAds::applyDocument(const std::string& body) {
    if (body.empty()) {
        platform::log::print("VXAds :: Error ::  Download of ads information failed");
        return;
    }
    auto decoded = platform::json::decode(body);
    // Failed decoding and a value that is not a table both end as null. The length test below lets
    // an empty table through, so {} counts as a document with nothing in it, while [1] is refused.
    TableRef document = decoded.ok() ? decoded.value.tableOr() : nullptr;
    // The document is an object; a list is not one.
    if (!document || (document->length() > 0 && document->isPureList())) {
        platform::log::print("VXAds :: Error :: Ad info response contained invalid json");
        return;
    }
    apply(document);
}

void VXAds::apply(const TableRef& document) {
    // Once per run, whatever asks again.
    if (applied_) return;
    // Set before any work, since a second pass would add every network again. Refused bodies never
    // get this far, so they leave the one chance unused.
    applied_ = true;
    // Debug mode and configurations are handed over before the first addNetwork; keep this block
    // ahead of the networks.
    if (TableRef configs = adsFields::table(document, "configs", "document")) {
        TableRef vx = global("configVX").tableOr();
        // Both sides must agree: the document's debug does nothing unless configVX.debug is set in
        // the game too.
        if (adsFields::boolean(configs, "debug", false, "configs") && vx && (*vx)["debug"].truthy()) {
            platform::log::print("VXAds :: Warning ::  Using Dummy Ads !!!");
            banner_->setDebugMode(true);
            interstitial_->setDebugMode(true);
        }
        if (TableRef t = adsFields::table(configs, "banner", "configs")) banner_->setConfiguration(t);
        if (TableRef t = adsFields::table(configs, "interstitial", "configs"))
            interstitial_->setConfiguration(t);
        if (TableRef t = adsFields::table(configs, "incentivizedInterstitial", "configs"))
            incentivized_.setConfiguration(t);
    }
    const Value networks = (*document)["networks"];
    if (TableRef list = networks.tableOr()) {
        for (const Value& item : list->listPart()) {
            TableRef entry = item.tableOr();
            if (!entry) {
                platform::warn("VXAds", "init", "a network entry is not an object; skipped");
                continue;
            }
            // One entry may serve several kinds: with banner and interstitial both listed, the two
            // rotators receive the same table. Kinds not tested below are passed over silently.
            const auto kinds = adsFields::texts(entry, "type", "network entry");
            auto has = [&](const char* kind) {
                return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
            };
            if (has("banner")) banner_->addNetwork(entry);
            if (has("interstitial")) interstitial_->addNetwork(entry);
            if (has("moreGames")) moreGames_.addNetwork(entry);
            if (has("incentivizedInterstitial")) incentivized_.addNetwork(entry);
            if (has("alert")) platform::log::print("alert network");
            if (has("sound")) platform::log::print("sound network");
        }
    } else if (!networks.isNil()) {
        platform::warn("VXAds", "init", "document field 'networks' is not a list; skipped");
    }
    // May be null, and is still passed to the next lookup, so adsFields::table has to accept a
    // null parent.
    TableRef types = adsFields::table(document, "types", "document");
    if (TableRef occasions = adsFields::table(types, "interstitials", "types"))
        interstitial_->addScreensInfo(occasions);
}

}  // namespace vxlibrary
