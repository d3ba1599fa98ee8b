#pragma once

// Push registration ("vxlibrary.VXPush"). Loading the module runs init: it reads configVXPush and
// listens to the platform's push service for as long as the module is held (unrequire drops the
// listener with it). A device token is registered with one PUT of SERVICE/api/device_tokens/TOKEN,
// HTTP Basic authentication with appKey and appSecret and an empty body; it goes only to an https
// service (plain http to the loopback host, for tests), only for a token of letters, digits, "-"
// and "_", and nothing of the key, the secret or the token is printed. A remote notification shows
// the "Push Alert" while the game is on screen ("View" opens its link), else opens its link at once.
//
// The link of a text: its first plain "http://" address (an https one does not count); else the
// link word, found by linkRegex (ECMAScript syntax) or by default from "try" (any case, also the
// end of a longer word) and one blank up to the first punctuation mark, with every white space
// made "-" and lower-cased, after linkBaseURL or the default base (defaultLinkBaseURL). Links go
// through the platform's link opener.

#include <cstddef>
#include <memory>
#include <optional>
#include <regex>
#include <string>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"

namespace vxlibrary {

class VXPush : public platform::Object {
  public:
    static constexpr const char* kPath = "vxlibrary.VXPush";
    static constexpr const char* kRegistrationPath = "/api/device_tokens/";
    static constexpr const char* kAlertTitle = "Push Alert";
    static constexpr double kRegistrationTimeoutSeconds = 15;
    // The answer is not read.
    static constexpr std::size_t kMaxAnswerBytes = 16 * 1024;

    // A new module with init run (each load after an unrequire makes a fresh one).
    static std::shared_ptr<VXPush> load();

    std::string typeName() const override { return "VXPush"; }

    // Reads configVXPush and (re)registers the one listener of the platform's push service.
    void init();
    // The event {alert, applicationState} of a remote notification.
    void receivedNotification(const platform::TableRef& event);
    // The address the text's link leads to; "" when it has none (or no link base is set).
    std::string linkOf(const std::string& text) const;

    std::size_t registrationsInFlight() const { return inFlight_; }
    bool listening() const { return listener_.active(); }

  private:
    VXPush() = default;
    void handle(const platform::TableRef& event);
    void registerToken(const platform::Value& token);
    void openLink(const std::string& text);
    std::string linkWord(const std::string& text) const;

    std::string appKey_, appSecret_, serviceUrl_, linkBase_;
    std::optional<std::regex> linkPattern_;  // none: the default pattern
    platform::Subscription listener_;
    std::size_t inFlight_ = 0;
};

}  // namespace vxlibrary
