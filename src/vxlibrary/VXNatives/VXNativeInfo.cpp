/*
 * Answers user agent requests from a native plug-in kept in the runtime's cache, with fixed texts
 * to fall back on. Both public methods go through one lookup helper, so either may come first.
 */
#include "vxlibrary/VXNatives/VXNativeInfo.hpp"

#include <memory>

#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXNatives/VXNativePlugin.hpp"

namespace vxlibrary {

namespace {

struct NativeInfoPlugin {
    std::unique_ptr<VXNativePlugin> plugin;
};

const VXNativePlugin& plugin() {
    auto state = platform::Runtime::current().cache<NativeInfoPlugin>();
    // The holder is filled even when the plug-in is missing, so the lookup and its log line are
    // not repeated.
    if (!state->plugin) state->plugin = std::make_unique<VXNativePlugin>(VXNativeInfo::kPlugin);
    return *state->plugin;
}

bool onAndroid() {
    platform::TableRef p = global("platform").tableOr();
    return p && (*p)["android"].truthy();
}

}  // namespace

void VXNativeInfo::load() {
    (void)plugin();
}

std::string VXNativeInfo::getUserAgent() {
    const VXNativePlugin& native = plugin();
    if (!native.present()) return kIPhoneUserAgent;
    const platform::Values answer = native.call("getUserAgent");
    // The type is tested before the text is read, so an answer of another type falls through to
    // the fixed texts.
    if (!answer.empty() && answer[0].isString() && !answer[0].asString().empty()) return answer[0].asString();
    return onAndroid() ? kAndroidUserAgent : kIPhoneUserAgent;
}

}  // namespace vxlibrary
