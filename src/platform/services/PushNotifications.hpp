#pragma once

// The phone's push-notification service. Its listeners hear, on the main loop (poll()):
//   {name = "notification", type = "remoteRegistration", token = TEXT}   the device's token
//   {name = "notification", type = "remote", alert = TEXT, applicationState = "active" | "inactive"}
// ("active": the notification came while the game was on screen; otherwise the player opened the
// game from it). post() queues an event for the next poll: a test's scripted service, a review page.
// The desktop has no push service: it issues no token, and says so once, when a listener registers.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/EventDispatcher.hpp"
#include "platform/Subscription.hpp"
#include "platform/Value.hpp"

namespace platform::services {

inline constexpr const char* kPushEvent = "notification";
inline constexpr const char* kRemoteRegistration = "remoteRegistration";
inline constexpr const char* kRemoteNotification = "remote";

class PushNotifications {
  public:
    using Listener = std::function<void(const TableRef& event)>;

    PushNotifications() = default;
    virtual ~PushNotifications() = default;
    PushNotifications(const PushNotifications&) = delete;
    PushNotifications& operator=(const PushNotifications&) = delete;

    // The subscription removes the listener when dropped (also after the service has gone).
    Subscription addListener(Listener listener);
    std::size_t listenerCount() const;
    // Delivered to the listeners at the next poll(), in the order posted; an event posted while a
    // poll delivers waits for the following one.
    void post(TableRef event);
    std::size_t queued() const { return queued_.size(); }
    void poll();

  protected:
    // A listener has registered: a real service asks the system for the device's token here.
    virtual void listenerAdded() {}

  private:
    EventDispatcher listeners_;
    std::vector<TableRef> queued_;
};

class DesktopPushNotifications : public PushNotifications {
  protected:
    void listenerAdded() override;

  private:
    bool told_ = false;
};

inline constexpr const char* kNoPushService =
    "Push notifications: this desktop has no push service; no device token will come.";

TableRef remoteRegistrationEvent(const std::string& token);
TableRef remoteNotificationEvent(const std::string& alert, bool active);

}  // namespace platform::services
