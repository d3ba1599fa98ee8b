/*
 * Drives a native advert plug-in as a network's record prescribes. Init checks and reads the
 * parameters, then runs the recorded steps; the show methods use the identifiers and banner size
 * stored there, so init has to come first wherever an identifier is needed. Load reports come back
 * through the handler of the AdsLoaded step, and report hands them to the callback stored by the
 * latest show calls. The wrapper has to be owned by a shared_ptr, because otherwise the weak
 * reference in its handlers is empty and reports are dropped.
 */
#include "vxlibrary/VXNatives/VXNativeAdNetwork.hpp"

#include <algorithm>
#include <cctype>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using Step = NativeAdTraits::Step;

namespace nativeBanner {

// Off Android the plain 320 x 50 comes back without any scaling. On Android at density 240 and
// content scale 0.5 the width is 320 * 240 / 160 * 0.5 = 240 and the height 37.5.
BannerSize phone(const NativeDevice& d) {
    if (!d.android) return {};
    return {320 * d.density / 160 * d.contentScaleX, 50 * d.density / 160 * d.contentScaleY};
}

BannerSize scaled(double width, double height, const NativeDevice& d, bool androidDensity) {
    BannerSize s{width * d.contentScaleX, height * d.contentScaleY};
    // An iPad at content scale 0.25 counts as high density: 728 x 90 first becomes 182 x 22.5,
    // then 364 x 45. showBanner halves the position on the same condition, so the two belong
    // together.
    if (d.iPadHighDensity()) {
        s.width *= 2;
        s.height *= 2;
    }
    if (androidDensity && d.android) {
        s.width *= d.density / 160;
        s.height *= d.density / 160;
    }
    return s;
}

}  // namespace nativeBanner

namespace {

// A null table or a null key gives nil, which lets a record leave its optional keys as nullptr.
Value param(const TableRef& params, const char* key) {
    return params && key ? (*params)[key] : Value();
}

// Whatever the plug-in passes is dropped. An empty callback still yields a callable function that
// does nothing.
platform::FunctionRef callbackFunction(VXAdNetworkModule::Callback callback) {
    return platform::makeFunction([callback = std::move(callback)](const Values&) {
        if (callback) callback();
    });
}

bool flag(const char* key) {
    TableRef p = global("platform").tableOr();
    return p && (*p)[key].truthy();
}

}  // namespace

// The record is held by reference and has to outlive the wrapper. The three flags are read here
// and not again, so a later change to the global platform table has no effect on this object.
VXNativeAdNetwork::VXNativeAdNetwork(const NativeAdTraits& traits)
    : traits_(traits),
      plugin_(traits.plugin),
      android_(flag("android")),
      iPad_(flag("iPad")),
      tablet_(flag("tablet")) {}

NativeDevice VXNativeAdNetwork::device() const {
    const auto facts = platform::Runtime::current().services().device().facts();
    NativeDevice d;
    d.android = android_;
    d.iPad = iPad_;
    d.tablet = tablet_;
    // The facts give pixels per content unit; the wrappers reckon in content units per pixel.
    const double scale = facts.contentScale > 0 ? 1 / facts.contentScale : 1;
    d.contentScaleX = scale;
    d.contentScaleY = scale;
    // A missing density becomes 160, which makes the density / 160 factor 1.
    d.density = facts.density > 0 ? facts.density : 160;
    d.originX = facts.screenOriginX;
    d.originY = facts.screenOriginY;
    return d;
}

// Presence means a truthy value, so a key set to false counts as missing. A null table fails as
// soon as the record requires any key.
void VXNativeAdNetwork::check(const TableRef& params) const {
    bool ok = true;
    for (const char* key : traits_.requiredAll) ok = ok && param(params, key).truthy();
    // any_of over an empty list is false, so without this test a record that names no alternatives
    // would reject every call.
    if (!traits_.requiredAny.empty())
        ok = ok && std::any_of(traits_.requiredAny.begin(), traits_.requiredAny.end(),
                               [&](const char* key) { return param(params, key).truthy(); });
    if (!ok) platform::raiseText(traits_.checkError);
}

// Replaces what an earlier init stored. The size name has to be settled before the banner size is
// computed from it.
void VXNativeAdNetwork::readParams(const TableRef& params) {
    params_ = params;
    bannerId_ = param(params, tablet_ ? traits_.tabletBannerKey : traits_.phoneBannerKey);
    interstitialId_ = param(params, tablet_ ? traits_.tabletInterstitialKey : traits_.phoneInterstitialKey);
    // Cleared first, so that a repeated init without a size name does not keep the previous one.
    sizeName_ = Value();
    for (const char* key : traits_.sizeKeys) {
        Value v = param(params, key);
        // The first truthy key wins; with both ipadBannerSize and tabletBannerSize given, a record
        // listing them in that order uses the first.
        if (v.truthy()) {
            sizeName_ = v;
            break;
        }
    }
    if (sizeName_.isNil() && traits_.defaultSize) sizeName_ = Value(traits_.defaultSize);
    bannerKept_ = param(params, traits_.bannerKeptParam);
    // The default replaces nil only; an explicit false is kept and passed on.
    if (bannerKept_.isNil() && traits_.bannerKeptDefault) bannerKept_ = Value(traits_.bannerKeptDefault);
    autorefresh_ = param(params, "autorefresh").truthy();
    if (traits_.bannerSize) {
        size_ = traits_.bannerSize(device(), sizeName_.stringOr(""));
    }
}

// The plug-in reads these by position, so absent identifiers and parameters are still pushed as
// nil. SizeNameOnTablet is the exception that can shorten the list.
Values VXNativeAdNetwork::initArgs() const {
    Values args;
    for (const auto& a : traits_.initArgs) {
        switch (a.arg) {
            case NativeAdTraits::Arg::PublisherAlias:
            case NativeAdTraits::Arg::PublisherId: {
                TableRef config = global("configVX").tableOr();
                const char* key = a.arg == NativeAdTraits::Arg::PublisherAlias ? "jumpTapPublisherAlias"
                                                                               : "smaatoPublisherId";
                // A missing configuration table or key becomes an empty string, which keeps the
                // argument in its place.
                args.push_back(config ? Value((*config)[key].stringOr("")) : Value(""));
                break;
            }
            case NativeAdTraits::Arg::Param:
                args.push_back(param(params_, a.key));
                break;
            case NativeAdTraits::Arg::BannerId:
                args.push_back(bannerId_);
                break;
            case NativeAdTraits::Arg::InterstitialId:
                args.push_back(interstitialId_);
                break;
            case NativeAdTraits::Arg::SizeName:
                args.push_back(sizeName_);
                break;
            case NativeAdTraits::Arg::SizeNameOnTablet:
                if (tablet_ && !sizeName_.isNil()) args.push_back(sizeName_);
                break;
            case NativeAdTraits::Arg::TestMode:
                args.push_back(Value(param(params_, "testMode").truthy()));
                break;
        }
    }
    return args;
}

// Carries out the steps in the order of the list. Init and Autorefresh use fields set by
// readParams, so a list holding them has to run after it.
void VXNativeAdNetwork::run(const std::vector<Step>& steps, const Callback& onClicked,
                            const Callback& onClosed) {
    if (!plugin_.present()) return;
    std::weak_ptr<VXNativeAdNetwork> weak = weak_from_this();
    for (Step step : steps) {
        switch (step) {
            case Step::Click:
                if (onClicked) plugin_.call("registerDidClickCallback", {Value(callbackFunction(onClicked))});
                break;
            case Step::Close:
                if (onClosed) plugin_.call("registerDidCloseCallback", {Value(callbackFunction(onClosed))});
                break;
            case Step::Init:
                // The break leaves the switch, not the loop: the remaining steps still run.
                if (traits_.initNeedsInterstitialId && !hasInterstitialId()) break;
                plugin_.call("init", initArgs());
                break;
            case Step::AdsLoaded:
                plugin_.call("registerAdsLoadedCallback",
                             {Value(platform::makeFunction([weak](const Values& args) {
                                 // The locked pointer keeps the wrapper alive until report
                                 // returns, even if a callback lets go of the last other
                                 // reference.
                                 if (auto self = weak.lock()) self->report(args);
                             }))});
                break;
            case Step::FakeSuspend:
                plugin_.call("registerFakeSuspend", {Value(platform::makeFunction([](const Values&) {
                                 platform::Runtime::current().fakeSuspend();
                             }))});
                break;
            case Step::Autorefresh:
                plugin_.call("setAutorefresh", {Value(autorefresh_)});
                break;
            case Step::IncentivizedClosed:
                plugin_.call("registerIncentivizedClosedCallback",
                             {Value(platform::makeFunction([weak](const Values& args) {
                                 auto self = weak.lock();
                                 if (!self || !self->incentivizedCallback_) return;
                                 // A copy: the callback may start the next video.
                                 auto callback = self->incentivizedCallback_;
                                 callback(args.empty() ? Value() : args[0]);
                             }))});
                break;
        }
    }
}

void VXNativeAdNetwork::init(const TableRef& params, Callback onClicked, Callback onClosed) {
    // Returning here also skips the check, so bad parameters raise nothing while the plug-in is
    // absent.
    if (traits_.initNeedsPlugin && !plugin_.present()) return;
    run(traits_.everyCallFirst, onClicked, onClosed);
    if (traits_.checkEveryCall) check(params);
    // Under the once guards, a call after a completed setup ignores its new parameters except for
    // a check made on every call.
    bool setUp = traits_.guard == NativeAdTraits::Guard::EveryCall || !initDone_;
    // initDone_ stays false here, so a wrapper without its plug-in never reads its parameters
    // under this guard.
    if (traits_.guard == NativeAdTraits::Guard::OnceWithPlugin && !plugin_.present()) setUp = false;
    if (setUp) {
        if (!traits_.checkEveryCall) check(params);
        // Set after the check, so a call whose check raises an error leaves the wrapper open to
        // another init.
        if (traits_.guard != NativeAdTraits::Guard::EveryCall) initDone_ = true;
        // The parameters have to be stored before the steps, since initArgs and the interstitial
        // test read them.
        readParams(params);
        run(traits_.setup, onClicked, onClosed);
    }
    run(traits_.everyCallLast, onClicked, onClosed);
}

// A report without arguments counts as a failure. Under the two by-kind modes, one without a kind
// reaches no callback.
void VXNativeAdNetwork::report(const Values& args) {
    const bool success = !args.empty() && args[0].truthy();
    const std::string kind = args.size() > 1 ? args[1].stringOr("") : "";
    // Copies: a callback may replace itself.
    auto toBanner = [&] {
        if (!bannerCallback_) return false;
        auto callback = bannerCallback_;
        callback(success, traits_.network);
        return true;
    };
    auto toInterstitial = [&] {
        if (!interstitialCallback_) return;
        auto callback = interstitialCallback_;
        callback(success);
    };
    switch (traits_.reports) {
        case NativeAdTraits::Reports::ByKind:
            if (kind == "banner" && toBanner()) return;
            if (kind == "interstitial") toInterstitial();
            break;
        case NativeAdTraits::Reports::BannersByKind:
            if (kind == "banner") toBanner();
            break;
        case NativeAdTraits::Reports::Interstitial:
            toInterstitial();
            break;
        case NativeAdTraits::Reports::Banner:
            toBanner();
            break;
    }
}

void VXNativeAdNetwork::showBanner(double x, double y, std::optional<AnchorPoint> anchor,
                                   BannerResult result) {
    if (!traits_.banners || !plugin_.present()) return;
    if (anchor) {
        // Moves the anchor point to the top-left corner: with width 320, dx 0.5 and x 160, x
        // becomes 0. The size is the one computed at the last setup.
        if (traits_.shiftX) x -= anchor->dx * size_.width;
        y -= anchor->dy * size_.height;
    }
    if (traits_.convertPosition) {
        // Content coordinates become device pixels. With origin -20 and content scale 0.5, x 30
        // becomes 50, then 100. Other systems get the shift by the origin only.
        const NativeDevice d = device();
        x -= d.originX;
        y -= d.originY;
        if (d.android || d.iPad) {
            x /= d.contentScaleX;
            y /= d.contentScaleY;
        }
        // At content scale 0.25 the division above turns 100 into 400, and this halves it to 200.
        if (d.iPadHighDensity()) {
            x /= 2;
            y /= 2;
        }
    }
    // Comes after the conversion, because subtracting the origin could otherwise make x nonzero
    // again.
    if (!traits_.shiftX) x = 0;
    // By default a call without a callback keeps the earlier one, so a banner shown again still
    // reports to it.
    if (result || !traits_.keepBannerCallback) bannerCallback_ = std::move(result);
    // The identifier comes from init, so a call before setup fails here too, and the plug-in is
    // not asked.
    if (traits_.bannerNeedsId && !hasBannerId()) {
        // Reported during the call, as the callers expect.
        if (bannerCallback_) {
            auto callback = bannerCallback_;
            callback(false, traits_.network);
        }
        return;
    }
    const bool isPhone = !tablet_;
    Values args{Value(x), Value(y)};
    switch (traits_.bannerCall) {
        case NativeAdTraits::BannerCall::PhoneAndSize:
            args.insert(args.end(), {Value(isPhone), sizeName_});
            break;
        case NativeAdTraits::BannerCall::Fixed320x50:
            args.insert(args.end(), {Value(320), Value(50)});
            break;
        case NativeAdTraits::BannerCall::BannerIdAndPhone:
            args.insert(args.end(), {bannerId_, Value(isPhone)});
            break;
        case NativeAdTraits::BannerCall::Phone:
            args.push_back(Value(isPhone));
            break;
        case NativeAdTraits::BannerCall::Position:
            break;
        case NativeAdTraits::BannerCall::PositionAndParam:
            args.push_back(bannerKept_);
            break;
    }
    plugin_.call("showBanner", args);
}

void VXNativeAdNetwork::hideBanner() {
    // No presence test is needed, as the plug-in's call does nothing when the module is missing.
    if (traits_.banners) plugin_.call("hideBanner");
}

// None yields an empty list, so the operation gets no argument at all instead of an empty text.
Values VXNativeAdNetwork::occasionArgs(const std::string& occasion) const {
    switch (traits_.occasion) {
        case NativeAdTraits::Occasion::None:
            return {};
        case NativeAdTraits::Occasion::AsGiven:
            return {Value(occasion)};
        case NativeAdTraits::Occasion::LowerCase: {
            std::string lower = occasion;
            // The unsigned char matters: tolower is undefined for negative values, which a plain
            // char can hold for bytes above 127.
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            return {Value(lower)};
        }
    }
    return {};
}

void VXNativeAdNetwork::showInterstitial(const std::string& occasion, InterstitialResult result) {
    if (!traits_.interstitials || !plugin_.present()) return;
    // Unlike showBanner, an empty callback replaces the earlier one here, so later reports of this
    // kind are dropped.
    interstitialCallback_ = std::move(result);
    if (traits_.interstitialNeedsId && !hasInterstitialId()) {
        if (interstitialCallback_) {
            // The copy keeps the running callback intact if it calls showInterstitial again and so
            // replaces the member.
            auto callback = interstitialCallback_;
            callback(false);
        }
        return;
    }
    plugin_.call("showInterstitial", occasionArgs(occasion));
}

void VXNativeAdNetwork::interstitialEnabled(bool flag) {
    if (traits_.interstitials) plugin_.call("interstitialEnabled", {Value(flag)});
}

void VXNativeAdNetwork::cacheScreen(const std::string& occasion) {
    if (!traits_.interstitials || !traits_.cachesScreens) return;
    // A missing identifier ends this quietly; the failure is reported when the interstitial is
    // shown.
    if (traits_.interstitialNeedsId && !hasInterstitialId()) return;
    plugin_.call("cacheInterstitial", occasionArgs(occasion));
}

void VXNativeAdNetwork::registerMoreGamesClosedListener(Callback listener) {
    if (traits_.moreGames)
        plugin_.call("registerMoreGamesClosedListener", {Value(callbackFunction(std::move(listener)))});
}

void VXNativeAdNetwork::showMoreGames() {
    if (traits_.moreGames) plugin_.call("showMoreGames");
}

bool VXNativeAdNetwork::hasOfferAvailable() {
    if (!traits_.rewardedVideo) return false;
    const Values answer = plugin_.call("hasOfferAvailable");
    // Without the plug-in or the operation the answer is empty and counts as no offer.
    return !answer.empty() && answer[0].truthy();
}

void VXNativeAdNetwork::showIncentivizedInterstitial(IncentivizedResult result, bool showCloseButton) {
    if (!traits_.rewardedVideo || !plugin_.present()) return;
    // Stored before the call, so it is in place if the plug-in answers during it. The answer
    // arrives through the handler of the IncentivizedClosed step, which the record has to include.
    incentivizedCallback_ = std::move(result);
    plugin_.call("showIncentivizedInterstitial", {Value(showCloseButton)});
}

}  // namespace vxlibrary
