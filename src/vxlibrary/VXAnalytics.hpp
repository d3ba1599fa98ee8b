#pragma once

// The global `analytics`: named events with a record of text parameters, sent to the platform's
// analytics service (on the desktop, its stand-in that appends them to "analytics.jsonl"). With
// `debug` of configVX on, events are printed instead and nothing is sent. Every unhandled error
// that the platform reports as the event "unhandledError" is logged as "nimboError"; the event is
// left unhandled, so the platform's own report follows.

#include <memory>
#include <string>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"

namespace vxlibrary {

// The platform-global event of an unhandled error: {name, errorMessage, stackTrace}.
inline constexpr const char* kUnhandledErrorEvent = "unhandledError";

class VXAnalytics : public platform::Object {
  public:
    static constexpr const char* kGlobal = "analytics";

    // Creates the service object (once per runtime), starts it with the store build's key, listens
    // for unhandled errors, fixes printing or sending from `debug`, and publishes it as analytics.
    static std::shared_ptr<VXAnalytics> load();
    static std::shared_ptr<VXAnalytics> current();
    // The key of configVXAnalytics for the store build that VXStore names ("" when there is none).
    static std::string storeKey();

    std::string typeName() const override { return "VXAnalytics"; }

    // Keeps the service key. The desktop stand-in needs none; a service that does takes it here.
    void init(const std::string& key) { key_ = key; }
    const std::string& key() const { return key_; }

    // Debug: prints the name, then the parameters. Release: sends the event; when sending fails,
    // sends "analyticsError" {event = name} once, and when that fails too the game goes on.
    void logEvent(const std::string& name, const platform::TableRef& params = nullptr);
    // Logs "nimboError" {error = message, stackTrace = trace}.
    void logUnhandledError(const std::string& message, const std::string& stackTrace);

  private:
    bool debug_ = false;
    std::string key_;
    platform::Subscription errorListener_;
};

}  // namespace vxlibrary
