/*
 * Turns the platform's push events into two actions: registering the device token with the
 * configured service, and opening the link that a notification's text names. init fills the
 * settings from configVXPush before it installs the listener; handle then routes each event by its
 * type to registerToken or receivedNotification. A notification's text reaches openLink and linkOf
 * either at once or after a tap on "View". Callbacks hold the module weakly and do nothing once it
 * is gone.
 */
#include "vxlibrary/VXPush.hpp"

#include <algorithm>
#include <utility>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/http/Http.hpp"
#include "platform/http/UrlEncoding.hpp"
#include "platform/popups/Popups.hpp"
#include "vxlibrary/Globals.hpp"

namespace vxlibrary {

using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kModule = "VXPush";
constexpr std::size_t kMaxTokenBytes = 512;
// The standard matcher recurses once per repeated character, so a long text could end the stack; a
// push payload is at most a few kilobytes anyway.
constexpr std::size_t kMaxPatternText = 4096;

// The C locale's classes, as the notification texts are read byte by byte.
bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool punctuation(char c) {
    // Bytes above 0x7E do not count as punctuation, so a multi-byte UTF-8 character stays inside
    // the link word. The cast keeps such bytes from comparing as negative numbers.
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x21 && u <= 0x7E &&
           !((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'));
}
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The token goes into the URL path unescaped, so a byte that could change the path, such as "/",
// "?" or "%", is refused here, as is an empty or overlong token.
bool plainToken(const std::string& token) {
    return !token.empty() && token.size() <= kMaxTokenBytes &&
           std::all_of(token.begin(), token.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                      c == '-' || c == '_';
           });
}

// The first plain http address: the scheme and every non-blank byte after it.
std::string webAddress(const std::string& text) {
    const auto start = text.find("http://");
    if (start == std::string::npos) return "";
    auto end = start;
    while (end < text.size() && !blank(text[end])) ++end;
    // Punctuation directly after the address stays part of it, as only a blank or the end of the
    // text stops the scan.
    return text.substr(start, end - start);
}

// "try" in any case followed by one blank, and every byte after it up to the first punctuation mark.
std::string defaultLinkWord(const std::string& text) {
    // Writing the bound as i + 3 keeps it right for texts under four bytes, where size() - 3 would
    // wrap around. A "try" with no blank after it is passed over: "Trying? Try new cars, now!"
    // gives "Try new cars".
    for (std::size_t i = 0; i + 3 < text.size(); ++i) {
        if (lower(text[i]) != 't' || lower(text[i + 1]) != 'r' || lower(text[i + 2]) != 'y' ||
            !blank(text[i + 3]))
            continue;
        auto end = i;
        while (end < text.size() && !punctuation(text[end])) ++end;
        return text.substr(i, end - i);
    }
    return "";
}

std::string failureOf(const platform::http::Response& r) {
    using platform::http::Failure;
    // Without isError an answer did arrive, and registerToken asks only about one whose status
    // lies outside 200 to 299. The failure kind is looked at only when isError is set.
    if (!r.isError) return "the service answered with status " + std::to_string(r.status);
    switch (r.failure) {
        case Failure::Timeout:
            return "the service did not answer in time";
        case Failure::Connection:
            return "the service could not be reached";
        default:
            return "the request failed";
    }
}

}  // namespace

std::shared_ptr<VXPush> VXPush::load() {
    // init calls shared_from_this, which needs a shared_ptr that already owns the object, so it
    // runs after construction and not inside the constructor.
    std::shared_ptr<VXPush> push(new VXPush());
    push->init();
    return push;
}

void VXPush::init() {
    TableRef config = requireGlobalTable("configVXPush");
    appKey_ = (*config)["appKey"].stringOr("");
    appSecret_ = (*config)["appSecret"].stringOr("");
    serviceUrl_ = (*config)["serviceURL"].stringOr("");
    // The key and secret travel with every registration: never over plain http to another host.
    if (!serviceUrl_.empty() && !platform::http::isSecureOrLoopback(serviceUrl_)) {
        platform::warn(kModule, "init", "serviceURL is not an https address; no device token is registered");
        // An empty serviceUrl_ makes registerToken return early; notifications and their links
        // keep working.
        serviceUrl_.clear();
    }
    while (!serviceUrl_.empty() && serviceUrl_.back() == '/') serviceUrl_.pop_back();
    const std::string base = (*config)["linkBaseURL"].stringOr("");
    linkBase_ = base.empty() ? (*config)["defaultLinkBaseURL"].stringOr("") : base;
    // Cleared first, so that a repeated init with an empty or failing linkRegex falls back to the
    // default pattern and does not keep the earlier one.
    linkPattern_.reset();
    const std::string pattern = (*config)["linkRegex"].stringOr("");
    if (!pattern.empty()) {
        try {
            linkPattern_.emplace(pattern, std::regex::ECMAScript);
        } catch (const std::regex_error&) {
            platform::warn(kModule, "init", "linkRegex does not compile; the default link pattern is used");
        }
    }

    // The subscription is a member of this object. A strong pointer in the callback would let the
    // listener keep the module alive, and the module its own listener.
    std::weak_ptr<VXPush> weak = std::static_pointer_cast<VXPush>(shared_from_this());
    listener_ = platform::Runtime::current().services().push().addListener([weak](const TableRef& event) {
        if (auto self = weak.lock()) self->handle(event);
    });
}

void VXPush::handle(const TableRef& event) {
    const std::string type = (*event)["type"].stringOr("");
    if (type == platform::services::kRemoteRegistration)
        registerToken((*event)["token"]);
    else if (type == platform::services::kRemoteNotification)
        receivedNotification(event);
}

void VXPush::registerToken(const Value& token) {
    if (!token.isString() || token.asString().empty()) return;
    // Checked before the key and secret, so a setup without a service stays silent and does not
    // warn about missing credentials.
    if (serviceUrl_.empty()) return;
    if (appKey_.empty() || appSecret_.empty()) {
        platform::warn(kModule, "register",
                       "no appKey or appSecret is set; the device token is not registered");
        return;
    }
    if (!plainToken(token.asString())) {
        platform::warn(kModule, "register",
                       "the device token is not plain (letters, digits, \"-\", \"_\"); it is not sent");
        return;
    }
    platform::http::Request request;
    // The path constant starts with a slash and init has stripped the trailing ones from
    // serviceUrl_, so exactly one slash joins them.
    request.url = serviceUrl_ + kRegistrationPath + token.asString();
    request.method = "PUT";
    request.headers = {
        {"Authorization", "Basic " + platform::http::base64Encode(appKey_ + ":" + appSecret_)}};
    request.timeoutSeconds = kRegistrationTimeoutSeconds;
    request.maxResponseBytes = kMaxAnswerBytes;
    std::weak_ptr<VXPush> weak = std::static_pointer_cast<VXPush>(shared_from_this());
    // Counted up before the request is made and down in its callback, so the unsigned count cannot
    // wrap below zero even if the callback runs at once.
    ++inFlight_;
    (void)platform::Runtime::current().http().request(
        std::move(request), [weak](const platform::http::Response& r) {
            auto self = weak.lock();
            if (!self) return;
            --self->inFlight_;
            // A large answer is still an answer; the registration has been taken.
            if (r.failure == platform::http::Failure::TooLarge ||
                (!r.isError && r.status >= 200 && r.status <= 299))
                return;
            // No retry; the next token event registers afresh.
            platform::warn(kModule, "register", "the device token was not registered: " + failureOf(r));
        });
}

void VXPush::receivedNotification(const TableRef& event) {
    if (!event) return;
    const std::string text = (*event)["alert"].stringOr("");
    if ((*event)["applicationState"].stringOr("") != "active") {
        openLink(text);
        return;
    }
    std::weak_ptr<VXPush> weak = std::static_pointer_cast<VXPush>(shared_from_this());
    platform::Runtime::current().popups().showAlert(
        kAlertTitle, text, {"Close", "View"}, [weak, text](const TableRef& e) {
            // Button indexes count from 1 in the order of the labels, so 2 is "View". Any other
            // action, or a click without an index, opens nothing.
            if ((*e)["action"].stringOr("") != "clicked" || (*e)["index"].numberOr(0) != 2) return;
            if (auto self = weak.lock()) self->openLink(text);
        });
}

std::string VXPush::linkWord(const std::string& text) const {
    if (!linkPattern_) return defaultLinkWord(text);
    try {
        // A configured pattern sees only the first 4096 bytes, so a link word that starts later is
        // not found. The default pattern scans the whole text.
        const std::string head = text.substr(0, kMaxPatternText);
        std::smatch match;
        // The whole match is the link word; capture groups in linkRegex do not narrow it.
        return std::regex_search(head, match, *linkPattern_) ? match.str(0) : "";
    } catch (const std::regex_error&) {
        platform::warn(kModule, "linkOf", "linkRegex could not be matched; the default link pattern is used");
        return defaultLinkWord(text);
    }
}

std::string VXPush::linkOf(const std::string& text) const {
    if (std::string address = webAddress(text); !address.empty()) return address;
    std::string word = linkWord(text);
    if (word.empty() || linkBase_.empty()) return "";
    // Each blank becomes its own "-": "Try New Cars" gives "try-new-cars", and two blanks in a row
    // give two dashes. Bytes other than blanks and A to Z pass unchanged.
    for (char& c : word) c = blank(c) ? '-' : lower(c);
    return linkBase_ + word;
}

void VXPush::openLink(const std::string& text) {
    const std::string url = linkOf(text);
    if (url.empty()) {
        // linkOf returns "" both for a text without a link and for a missing base. Looking up the
        // word again tells them apart, so ordinary texts cause no warning.
        if (linkBase_.empty() && !linkWord(text).empty())
            platform::warn(kModule, "receivedNotification", "no link base is set; the link is not opened");
        return;
    }
    if (!platform::Runtime::current().services().links().openUrl(url))
        platform::warn(kModule, "receivedNotification",
                       "the link holds blanks or control characters; it is not opened");
}

}  // namespace vxlibrary
