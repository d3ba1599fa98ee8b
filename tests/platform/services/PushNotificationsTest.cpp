// The push service: events posted reach the listeners at the next poll in order, an event posted
// during a poll waits for the next one, a dropped subscription hears nothing, and the desktop's
// stand-in says once that no token will come.

#include "platform/services/PushNotifications.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.hpp"
#include "platform/support/TestRuntime.hpp"

namespace svc = platform::services;
using platform::TableRef;

namespace {

class PushNotificationsTest : public test::RuntimeFixture {};

TEST_F(PushNotificationsTest, DeliversPostedEventsAtThePollInOrder) {
    svc::PushNotifications push;
    std::vector<std::string> heard;
    auto subscription = push.addListener([&](const TableRef& e) {
        heard.push_back((*e)["type"].stringOr("") + ":" + (*e)["token"].stringOr((*e)["alert"].stringOr("")));
        // Posted while the poll delivers: it waits for the next poll.
        if (heard.size() == 1) push.post(svc::remoteRegistrationEvent("later"));
    });
    push.post(svc::remoteRegistrationEvent("abc"));
    push.post(svc::remoteNotificationEvent("Hello", true));
    EXPECT_TRUE(heard.empty());
    push.poll();
    EXPECT_EQ(heard, (std::vector<std::string>{"remoteRegistration:abc", "remote:Hello"}));
    EXPECT_EQ(push.queued(), 1u);
    push.poll();
    EXPECT_EQ(heard.back(), "remoteRegistration:later");

    subscription.reset();
    EXPECT_EQ(push.listenerCount(), 0u);
    push.post(svc::remoteRegistrationEvent("gone"));
    push.poll();
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(PushNotificationsTest, TheDesktopSaysOnceThatNoTokenWillComeAndTheRuntimePollsIt) {
    platform::log::Capture log;
    auto& push = rt().services().push();
    std::vector<TableRef> heard;
    auto first = push.addListener([&](const TableRef& e) { heard.push_back(e); });
    auto second = push.addListener([](const TableRef&) {});
    EXPECT_EQ(log.count(svc::kNoPushService), 1u);
    rt().advance(100);
    EXPECT_TRUE(heard.empty());  // no token, ever

    push.post(svc::remoteNotificationEvent("Hi", false));
    rt().stepFrame();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ((*heard[0])["name"].stringOr(""), "notification");
    EXPECT_EQ((*heard[0])["applicationState"].stringOr(""), "inactive");
}

}  // namespace
