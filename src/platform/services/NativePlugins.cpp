/*
 * Answers plug-in look-ups from a single table whose one function wraps desktopUserAgent(); the
 * table is built on demand.
 */
#include "platform/services/NativePlugins.hpp"

#ifndef ZUU_VERSION
#define ZUU_VERSION "0"
#endif

namespace platform::services {

std::string desktopUserAgent() {
    return std::string("Zuu/") + ZUU_VERSION + " (X11; Linux; desktop)";
}

bool DesktopNativePlugins::has(const std::string& name) const {
    return name == kNativeInfo;
}

TableRef DesktopNativePlugins::load(const std::string& name) {
    if (name != kNativeInfo) return nullptr;
    // Built once and kept, so repeated loads hand out the same table.
    if (!nativeInfo_)
        nativeInfo_ = Table::record({{"getUserAgent", Value(makeFunction([](const Values&) {
                                          return Values{Value(desktopUserAgent())};
                                      }))}});
    return nativeInfo_;
}

}  // namespace platform::services
