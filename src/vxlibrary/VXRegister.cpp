#include "vxlibrary/VXRegister.hpp"

#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/http/UrlEncoding.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXNatives/VXNativeInfo.hpp"
#include "vxlibrary/VXSettingsFile.hpp"

namespace vxlibrary::VXRegister {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kModule = "VXRegister";

// The registration address of the store build ("" when none is set).
std::string registerUrl() {
    TableRef config = global("configVXRegister").tableOr();
    if (!config) platform::raise(kModule, "getRegisterURL", "configVXRegister not found!");
    TableRef store = global("VXStore").tableOr();
    auto on = [&](const char* key) { return store && (*store)[key].truthy(); };
    const char* key = on("google") ? "android" : on("apple") ? "iOS" : on("amazon") ? "amazon" : nullptr;
    return key ? (*config)[key].stringOr("") : "";
}

// The settings store, or null when it is not loaded (an answer may come late).
std::shared_ptr<VXSettingsFile> settingsFile() {
    return global("VXSettingsFile").asObjectOf<VXSettingsFile>();
}

void send(const std::string& url) {
    platform::http::Request request;
    request.url = url;
    request.headers = {{"User-Agent", VXNativeInfo::getUserAgent()}};
    request.timeoutSeconds = kTimeoutSeconds;
    request.maxResponseBytes = kMaxAnswerBytes;
    (void)platform::Runtime::current().http().request(
        std::move(request), [](const platform::http::Response& r) {
            // Only a 2xx answer counts: a failing server's answer is no registration, and neither is a
            // request the HTTP layer refused. The next start asks again.
            if (r.isError || r.status < 200 || r.status > 299) {
                platform::log::print(
                    platform::errorText(kModule, "registerListener", "Register network request error!"));
                return;
            }
            if (auto settings = settingsFile()) settings->write(kVXRegistered, true);
        });
}

void publishInstall() {
    TableRef fb = global("configVXFB").tableOr();
    const std::string appId = fb ? (*fb)["appId"].stringOr("") : "";
    // No application id set: nothing to publish.
    if (appId.empty()) return;
    platform::Runtime::current().services().socialNetwork().publishInstall(appId);
}

}  // namespace

void register_() {
    if (!VXSettingsFile::current()->read(kVXRegistered).truthy()) {
        const std::string url = registerUrl();
        if (url.empty()) {
            platform::warn(kModule, "register", "no url found!");
        } else if (!platform::http::isSecureOrLoopback(url)) {
            platform::warn(kModule, "register",
                           "the registration address is not an https address; nothing is sent");
        } else {
            send(url);
        }
    }
    publishInstall();
}

Value load() {
    // The user agent's plug-in is looked up with the module.
    VXNativeInfo::load();
    return Value(Table::record(
        {{"register", Value(platform::makeFunction([](const platform::Values&) { register_(); }))}}));
}

}  // namespace vxlibrary::VXRegister
