/*
 * Reports the installation through a native plug-in that is created on first use and kept in the
 * current runtime's cache.
 */
#include "vxlibrary/VXNatives/VXFBInstall.hpp"

#include <memory>

#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXNatives/VXNativePlugin.hpp"

namespace vxlibrary {

namespace {

struct FBInstallPlugin {
    std::unique_ptr<VXNativePlugin> plugin;
};

// The returned reference points into the runtime's cache, so do not hold it beyond that runtime.
const VXNativePlugin& plugin() {
    auto state = platform::Runtime::current().cache<FBInstallPlugin>();
    if (!state->plugin) state->plugin = std::make_unique<VXNativePlugin>(VXFBInstall::kPlugin);
    return *state->plugin;
}

}  // namespace

void VXFBInstall::load() {
    (void)plugin();
}

void VXFBInstall::registerInstall() {
    const VXNativePlugin& native = plugin();
    if (!native.present()) return;
    // Read at each call, so an id set after load still counts.
    platform::TableRef fb = global("configVXFB").tableOr();
    const std::string appId = fb ? (*fb)["appId"].stringOr("") : "";
    if (appId.empty()) return;
    native.call("registerInstall", {platform::Value(appId)});
}

}  // namespace vxlibrary
