#include "vxlibrary/VXNatives/VXVungle.hpp"

#include "platform/LibraryError.hpp"

namespace vxlibrary {

using platform::Value;
using platform::Values;

VXVungle::VXVungle() : plugin_(kPlugin) {}

void VXVungle::init(const platform::TableRef& params, Callback onClicked, Callback onClosed) {
    const Value appId = params ? (*params)["appId"] : Value();
    if (!appId.isString()) platform::raiseText("VXVungle - missing app info");
    if (!plugin_.present()) return;
    std::weak_ptr<VXVungle> weak = weak_from_this();
    if (!initDone_) {
        initDone_ = true;
        plugin_.call("init", {appId});
        plugin_.call("registerAdsLoadedCallback", {Value(platform::makeFunction([weak](const Values& args) {
                         auto self = weak.lock();
                         if (!self || !self->interstitialCallback_) return;
                         auto callback = self->interstitialCallback_;
                         callback(!args.empty() && args[0].truthy());
                     }))});
        plugin_.call("registerIncentivizedClosedCallback",
                     {Value(platform::makeFunction([weak](const Values& args) {
                         auto self = weak.lock();
                         if (!self || !self->incentivizedCallback_) return;
                         auto callback = self->incentivizedCallback_;
                         callback(args.empty() ? Value() : args[0]);
                     }))});
    }
    if (onClosed)
        plugin_.call("registerDidCloseCallback",
                     {Value(platform::makeFunction([onClosed](const Values&) { onClosed(); }))});
    if (onClicked)
        plugin_.call("registerDidClickCallback",
                     {Value(platform::makeFunction([onClicked](const Values&) { onClicked(); }))});
}

void VXVungle::showInterstitial(const std::string& occasion, InterstitialResult result) {
    if (!plugin_.present()) return;
    interstitialCallback_ = std::move(result);
    plugin_.call("showInterstitial", {Value(occasion)});
}

void VXVungle::interstitialEnabled(bool flag) {
    plugin_.call("interstitialEnabled", {Value(flag)});
}

bool VXVungle::hasOfferAvailable() {
    const Values answer = plugin_.call("hasOfferAvailable");
    return !answer.empty() && answer[0].truthy();
}

void VXVungle::showIncentivizedInterstitial(IncentivizedResult result, bool showCloseButton) {
    if (!plugin_.present()) return;
    incentivizedCallback_ = std::move(result);
    plugin_.call("showIncentivizedInterstitial", {Value(showCloseButton)});
}

}  // namespace vxlibrary
