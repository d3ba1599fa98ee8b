#pragma once

// The device browser's user agent, from the native plug-in VXNNativeInfo. The plug-in is looked
// up once a runtime, at the first use (the banner rotator and the install registration both use
// it at start); a missing one is reported then.

#include <string>

namespace vxlibrary {

class VXNativeInfo {
  public:
    static constexpr const char* kPlugin = "VXNNativeInfo";
    // When the plug-in has no text on Android.
    static constexpr const char* kAndroidUserAgent =
        "Mozilla/5.0 (Linux; U; Android 2.2; en-us; Nexus One Build/FRF91) AppleWebKit/533.1 (KHTML, like "
        "Gecko) Version/4.0 Mobile Safari/533.1";
    // When the plug-in has no text elsewhere, and on every system when there is no plug-in.
    static constexpr const char* kIPhoneUserAgent =
        "Mozilla/5.0 (iPhone; U; CPU iPhone OS 4_2 like Mac OS X; en) AppleWebKit/533.17.9 (KHTML, like "
        "Gecko) Version/5.0.2 Mobile/8F190 Safari/6533.18.5";

    // Looks the plug-in up if this runtime has not yet.
    static void load();
    // The plug-in's text; an empty one (or none that is text) falls back by the global platform's
    // android flag; without the plug-in the iPhone text on every system.
    static std::string getUserAgent();
};

}  // namespace vxlibrary
