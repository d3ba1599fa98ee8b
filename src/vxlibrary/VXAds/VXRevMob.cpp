#include "vxlibrary/VXAds/VXRevMob.hpp"

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"

namespace vxlibrary {

using platform::TableRef;
using platform::Value;
using platform::services::AdKitFullscreen;
using platform::services::PlatformKeyed;

namespace {

platform::services::AdKit& kit() {
    return platform::Runtime::current().services().adKit();
}

}  // namespace

std::string VXRevMob::platformName() {
    TableRef device = global("platform").tableOr();
    return device && (*device)["android"].truthy() ? "Android" : "iPhone OS";
}

void VXRevMob::init(const TableRef& params, Callback onClicked, Callback onClosed) {
    if (!sessionStarted_) {
        const Value id = params ? (*params)["applicationId"] : Value();
        if (!id.isString()) platform::raise("VXRevMob", "init", "applicationId must be a text");
        const std::string name = platformName();
        kit().startSession({{name, id.asString()}});
        if (TableRef locations = (*params)["locationsIDs"].tableOr()) {
            locations->forEach([&](const Value& occasion, const Value& placement) {
                if (occasion.isString() && placement.isString())
                    placements_[occasion.asString()] = {{name, placement.asString()}};
            });
        }
        if ((*params)["testMode"] == Value(true)) kit().setTestingMode();
        sessionStarted_ = true;
    }
    // Every call: the last one decides.
    onClicked_ = std::move(onClicked);
    onClosed_ = std::move(onClosed);
}

PlatformKeyed VXRevMob::placementFor(const std::string& occasion) const {
    auto found = placements_.find(occasion);
    return found == placements_.end() ? PlatformKeyed{} : found->second;
}

void VXRevMob::showBanner(double x, double y, std::optional<AnchorPoint> anchor, BannerResult result) {
    const double left = anchor ? x - anchor->dx * kBannerWidth : x;
    const double top = anchor ? y - anchor->dy * kBannerHeight : y;
    // A banner asked for while one shows takes its place; the old one would stay on screen for good.
    hideBanner();
    banner_ = kit().createBanner(left + kBannerWidth / 2, top + kBannerHeight / 2, kBannerWidth,
                                 kBannerHeight, [result](const std::string& type) {
                                     if (!result) return;
                                     if (type == "adReceived") result(true, kName);
                                     if (type == "adNotReceived") result(false, kName);
                                 });
}

void VXRevMob::hideBanner() {
    if (auto banner = std::exchange(banner_, nullptr)) banner->release();
}

void VXRevMob::passOn(const std::string& type) {
    // Copies: a handler may call back into this module.
    if (type == "adClicked" && onClicked_) {
        auto clicked = onClicked_;
        clicked();
    } else if (type == "adClosed" && onClosed_) {
        auto closed = onClosed_;
        closed();
    }
}

void VXRevMob::showInterstitial(const std::string& occasion, InterstitialResult result) {
    result_ = std::move(result);
    if (ready_ && enabled_) {
        // Its preload listener reports the success when it is displayed.
        current_ = ready_;
        current_->show();
        return;
    }
    std::weak_ptr<VXRevMob> weak = weak_from_this();
    current_ = kit().createFullscreen(
        [weak](const std::string& type) {
            auto self = weak.lock();
            if (!self) return;
            if (type == "adReceived") {
                if (auto r = self->result_) r(true);
                // An advert that arrives while interstitials are off is not shown, yet counts as served.
                if (self->enabled_ && self->current_) self->current_->show();
            } else if (type == "adNotReceived") {
                if (auto r = self->result_) r(false);
            } else if (type == "adClosed" || type == "adClicked") {
                self->current_.reset();
            }
            self->passOn(type);
        },
        placementFor(occasion));
}

void VXRevMob::cacheScreen(const std::string& occasion) {
    if (preloadStarted_) return;
    preloadStarted_ = true;
    preload(placementFor(occasion));
}

void VXRevMob::preload(const PlatformKeyed& placement) {
    std::weak_ptr<VXRevMob> weak = weak_from_this();
    // The advert is made after its listener; the listener knows it through this slot (weakly, as
    // the kit may keep the listener with the advert).
    auto slot = std::make_shared<std::weak_ptr<AdKitFullscreen>>();
    auto advert = kit().createFullscreen(
        [weak, slot, placement](const std::string& type) {
            auto self = weak.lock();
            if (!self) return;
            if (type == "adReceived") {
                self->ready_ = slot->lock();
            } else if (type == "adDisplayed") {
                if (auto r = self->result_) r(true);
            } else if (type == "adNotReceived") {
                // The chain ends: from now on every request loads anew.
                self->ready_.reset();
                self->preloading_.reset();
            } else if (type == "adClosed" || type == "adClicked") {
                self->ready_.reset();
                self->preload(placement);
            }
            self->passOn(type);
        },
        placement);
    *slot = advert;
    // Held while it loads: as the ready advert once received, by nothing once refused.
    preloading_ = advert;
}

}  // namespace vxlibrary
