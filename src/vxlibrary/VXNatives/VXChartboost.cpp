#include "vxlibrary/VXNatives/VXChartboost.hpp"

#include "platform/LibraryError.hpp"

namespace vxlibrary {

using platform::Value;
using platform::Values;

namespace {

platform::FunctionRef function(VXAdNetworkModule::Callback callback) {
    return platform::makeFunction([callback](const Values&) {
        if (callback) callback();
    });
}

}  // namespace

VXChartboost::VXChartboost() : plugin_(kPlugin) {}

void VXChartboost::init(const platform::TableRef& params, Callback onClicked, Callback onClosed) {
    const Value appId = params ? (*params)["appId"] : Value();
    const Value signature = params ? (*params)["appSignature"] : Value();
    if (!appId.isString() || !signature.isString()) platform::raiseText("VXChartboost - missing app info");
    if (initDone_ || !plugin_.present()) return;
    initDone_ = true;
    plugin_.call("init", {appId, signature});
    std::weak_ptr<VXChartboost> weak = weak_from_this();
    plugin_.call("registerAdsLoadedCallback", {Value(platform::makeFunction([weak](const Values& args) {
                     auto self = weak.lock();
                     if (!self || !self->interstitialCallback_) return;
                     // A copy: the callback may replace itself.
                     auto callback = self->interstitialCallback_;
                     callback(!args.empty() && args[0].truthy());
                 }))});
    plugin_.call("registerDidClickCallback", {Value(function(onClicked))});
    plugin_.call("registerDidCloseCallback", {Value(function(onClosed))});
}

void VXChartboost::showInterstitial(const std::string& occasion, InterstitialResult result) {
    if (!plugin_.present()) return;
    interstitialCallback_ = std::move(result);
    plugin_.call("showInterstitial", {Value(occasion)});
}

void VXChartboost::interstitialEnabled(bool flag) {
    plugin_.call("interstitialEnabled", {Value(flag)});
}

void VXChartboost::cacheScreen(const std::string& occasion) {
    plugin_.call("cacheInterstitial", {Value(occasion)});
}

void VXChartboost::registerMoreGamesClosedListener(Callback listener) {
    plugin_.call("registerMoreGamesClosedListener", {Value(function(std::move(listener)))});
}

void VXChartboost::showMoreGames() {
    plugin_.call("showMoreGames");
}

}  // namespace vxlibrary
