/*
 * Queues push events and hands them to listeners from poll(), all under the one event name
 * kPushEvent.
 */
#include "platform/services/PushNotifications.hpp"

#include <utility>

#include "platform/Log.hpp"

namespace platform::services {

Subscription PushNotifications::addListener(Listener listener) {
    auto subscription =
        listeners_.addEventListener(kPushEvent, [listener = std::move(listener)](const TableRef& e) {
            listener(e);
            return false;
        });
    listenerAdded();
    return subscription;
}

std::size_t PushNotifications::listenerCount() const {
    return listeners_.listenerCount(kPushEvent);
}

void PushNotifications::post(TableRef event) {
    if (event) queued_.push_back(std::move(event));
}

void PushNotifications::poll() {
    if (queued_.empty()) return;
    // The queue is emptied before the first dispatch, so a listener that calls post() adds to a
    // fresh vector and cannot disturb this loop.
    const auto events = std::exchange(queued_, {});
    for (const auto& event : events) {
        // Overwrites whatever name the posted table had, to match the one addListener() registers
        // under.
        event->set("name", kPushEvent);
        listeners_.dispatchEvent(event);
    }
}

void DesktopPushNotifications::listenerAdded() {
    // The flag is set and its old value tested in one step, so only the first registration logs.
    if (std::exchange(told_, true)) return;
    log::print(kNoPushService);
}

TableRef remoteRegistrationEvent(const std::string& token) {
    return makeEvent(kPushEvent, {{"type", kRemoteRegistration}, {"token", token}});
}

TableRef remoteNotificationEvent(const std::string& alert, bool active) {
    return makeEvent(kPushEvent, {{"type", kRemoteNotification},
                                  {"alert", alert},
                                  {"applicationState", active ? "active" : "inactive"}});
}

}  // namespace platform::services
