#include "config/DeploymentSettings.hpp"

#include <cstdlib>

#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"

namespace config {

namespace {

constexpr const char* kFileName = "zuu.conf";

void complain(const std::string& complaint) {
    platform::warn("VXConfig", "load", std::string(kFileName) + " " + complaint);
}

// Only a name that looks like a setting's name is repeated in a message: anything else may be a
// value pasted in the wrong place, a key or a secret.
bool plainIdentifier(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!letter(name.front())) return false;
    for (char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

bool isKnown(const std::string& name) {
    for (const auto& s : DeploymentSettings::known())
        if (name == s.name) return true;
    return false;
}

}  // namespace

const std::vector<DeploymentSetting>& DeploymentSettings::known() {
    static const std::vector<DeploymentSetting> settings = {
        {"appstoreID", "ZUU_APPSTORE_ID"},
        {"androidBundle", "ZUU_ANDROID_BUNDLE"},
        {"analyticsKeyIOS", "ZUU_ANALYTICS_KEY_IOS"},
        {"analyticsKeyAndroid", "ZUU_ANALYTICS_KEY_ANDROID"},
        {"analyticsKeyAmazon", "ZUU_ANALYTICS_KEY_AMAZON"},
        {"registerUrlIOS", "ZUU_REGISTER_URL_IOS"},
        {"registerUrlAndroid", "ZUU_REGISTER_URL_ANDROID"},
        {"registerUrlAmazon", "ZUU_REGISTER_URL_AMAZON"},
        {"moreGamesUrl", "ZUU_MORE_GAMES_URL"},
        {"promoUrl", "ZUU_PROMO_URL"},
        {"fbAppId", "ZUU_FB_APP_ID"},
        {"shareLink", "ZUU_SHARE_LINK"},
        {"pushDebugAppKey", "ZUU_PUSH_DEBUG_APP_KEY"},
        {"pushDebugAppSecret", "ZUU_PUSH_DEBUG_APP_SECRET"},
        {"pushReleaseAppKey", "ZUU_PUSH_RELEASE_APP_KEY"},
        {"pushReleaseAppSecret", "ZUU_PUSH_RELEASE_APP_SECRET"},
        {"adsUrlIOS", "ZUU_ADS_URL_IOS"},
        {"adsUrlAndroid", "ZUU_ADS_URL_ANDROID"},
        {"adsUrlAmazon", "ZUU_ADS_URL_AMAZON"},
        {"storePageApple", "ZUU_STORE_PAGE_APPLE"},
        {"storePageGoogle", "ZUU_STORE_PAGE_GOOGLE"},
        {"storePageAmazon", "ZUU_STORE_PAGE_AMAZON"},
        {"amazonStoreUrl", "ZUU_AMAZON_STORE_URL"},
        {"makerSiteUrl", "ZUU_MAKER_SITE_URL"},
        {"fbGraphUrl", "ZUU_FB_GRAPH_URL"},
        {"fbAppToken", "ZUU_FB_APP_TOKEN"},
        {"jumpTapPublisherAlias", "ZUU_JUMPTAP_PUBLISHER_ALIAS"},
        {"smaatoPublisherId", "ZUU_SMAATO_PUBLISHER_ID"},
        {"storeHostApple", "ZUU_STORE_HOST_APPLE"},
        {"storeHostGoogle", "ZUU_STORE_HOST_GOOGLE"},
        {"pushServiceUrl", "ZUU_PUSH_SERVICE_URL"},
        {"pushLinkBaseUrl", "ZUU_PUSH_LINK_BASE_URL"},
        {"internetProbeUrl", "ZUU_INTERNET_PROBE_URL"},
    };
    return settings;
}

DeploymentSettings DeploymentSettings::parse(std::string_view text) {
    DeploymentSettings result;
    auto decoded = platform::json::decode(text);
    // The decoder's message names a line and column, never the content.
    if (!decoded.ok()) {
        complain("is not valid JSON (" + decoded.error + "); it is ignored");
    } else if (!decoded.value.isTable() || (decoded.value.asTable()->length() > 0)) {
        complain("is not a JSON object; it is ignored");
    } else {
        const auto& table = decoded.value.asTable();
        for (const auto& key : table->keys()) {
            std::string name = key.toString();
            if (!isKnown(name)) {
                complain(plainIdentifier(name)
                             ? "names no known setting '" + name + "'; it is ignored"
                             : "names a setting that is not known (its name is not shown); it is ignored");
            } else if (!table->get(key).isString()) {
                complain("setting '" + name + "' is not a text; it is ignored");
            } else {
                result.values_[name] = table->get(key).asString();
            }
        }
    }
    return result;
}

DeploymentSettings DeploymentSettings::read(const std::filesystem::path& documentsFolder) {
    DeploymentSettings result;
    auto path = documentsFolder / kFileName;
    if (platform::Files::exists(path)) {
        if (auto text = platform::Files::read(path))
            result = parse(*text);
        else
            complain("cannot be read; it is ignored");
    }
    for (const auto& s : known())
        if (const char* v = std::getenv(s.environment)) result.values_[s.name] = v;
    return result;
}

std::string DeploymentSettings::get(std::string_view name) const {
    auto it = values_.find(name);
    return it == values_.end() ? std::string() : it->second;
}

}  // namespace config
