/*
 * Collects the deployment settings from a JSON file in the documents folder and from environment
 * variables, the latter winning. read() parses the file first and then lays the environment over
 * it; parse() accepts known names with text values and reports the rest. Bad input leads to a
 * warning and is left out, so callers get an object in every such case and an empty text from
 * get() for what is not set. The list in known() drives both sources and the spelling hints.
 */
#include "config/DeploymentSettings.hpp"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"

namespace config {

namespace {

constexpr const char* kFileName = "zuu.conf";

// The complaint continues a sentence that begins with the file's name. Callers put setting names
// into it but never a setting's value.
void complain(const std::string& complaint) {
    platform::warn("VXConfig", "load", std::string(kFileName) + " " + complaint);
}

// A name is repeated in a message only when it is a near miss of a setting's name: anything else
// may be a value pasted in the wrong place, a key or a secret, however plain it looks.
bool plainIdentifier(const std::string& name) {
    // The length limit also bounds the table editDistance() builds. The character tests are
    // spelled out for ASCII, so they do not depend on the locale and keep spaces, punctuation and
    // control characters out of the message.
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

// Edits (letters put in, left out, changed or swapped with the next, any case) from a to b.
std::size_t editDistance(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    // d[i][j] is the cost of turning the first i letters of a into the first j of b. The first row
    // and column are pure insertions and deletions, and the last cell is the answer.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // Counts two neighbouring letters in the wrong order as one edit: "promoUlr" is 1 away
            // from "promoUrl", not 2. The test for i and j above 1 keeps the indexes two steps
            // back within range.
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) && lower(a[i - 2]) == lower(b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// The setting a mistyped name was meant to be (at most two edits away, the nearest first), or null.
const char* nearestSetting(const std::string& name) {
    constexpr std::size_t kMostEdits = 2;
    if (!plainIdentifier(name)) return nullptr;
    const char* best = nullptr;
    // Starts at 3, one past the limit, so the strict comparison accepts 0 to 2 edits and keeps the
    // earlier setting on a tie. Distance 0 occurs for "PROMOURL": case is ignored here but not in
    // isKnown(), so the name is still rejected, with a hint.
    std::size_t bestDistance = kMostEdits + 1;
    for (const auto& s : DeploymentSettings::known()) {
        const std::size_t d = editDistance(name, s.name);
        if (d < bestDistance) {
            best = s.name;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace

// The list is static, so the name pointers that nearestSetting() returns stay valid. A row added
// here is at once accepted in the file and looked up in the environment.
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
        // Names that resemble no setting are just counted, and one message after the loop gives
        // their number.
        std::size_t unnamed = 0;
        for (const auto& key : table->keys()) {
            std::string name = key.toString();
            if (!isKnown(name)) {
                if (const char* meant = nearestSetting(name))
                    complain("names no known setting '" + name + "' (did you mean '" + meant +
                             "'?); it is ignored");
                else
                    ++unnamed;
            } else if (!table->get(key).isString()) {
                // An unquoted number ends here as well: an appstoreID has to be written as a JSON
                // string. The message names the setting and leaves its value out.
                complain("setting '" + name + "' is not a text; it is ignored");
            } else {
                result.values_[name] = table->get(key).asString();
            }
        }
        if (unnamed == 1)
            complain("holds 1 name of no known setting (not shown); it is ignored");
        else if (unnamed > 1)
            complain("holds " + std::to_string(unnamed) +
                     " names of no known setting (not shown); they are ignored");
    }
    return result;
}

DeploymentSettings DeploymentSettings::read(const std::filesystem::path& documentsFolder) {
    // A missing file is normal and gives no warning; one that exists but cannot be read does.
    DeploymentSettings result;
    auto path = documentsFolder / kFileName;
    if (platform::Files::exists(path)) {
        if (auto text = platform::Files::read(path))
            result = parse(*text);
        else
            complain("cannot be read; it is ignored");
    }
    // Runs after the file because parse() replaces the whole result. A variable that is set but
    // empty still counts and overrides the file's value with an empty text.
    for (const auto& s : known())
        if (const char* v = std::getenv(s.environment)) result.values_[s.name] = v;
    return result;
}

// An unset setting and one set to an empty text look the same to the caller.
std::string DeploymentSettings::get(std::string_view name) const {
    auto it = values_.find(name);
    return it == values_.end() ? std::string() : it->second;
}

}  // namespace config
