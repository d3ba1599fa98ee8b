/*
 * Checks the facts a desktop device reports for a given content area, and that the services can be
 * swapped for fakes while the runtime is up. Each swap follows the same path: create the fake,
 * keep a raw pointer if its records are needed, hand over ownership through a setter, then call
 * through the services so that the call has to reach the fake.
 */
#include "platform/services/Services.hpp"

#include <gtest/gtest.h>

#include "platform/support/TestRuntime.hpp"
#include "support/FakeServices.hpp"

class ServicesTest : public test::RuntimeFixture {};

TEST_F(ServicesTest, DeviceFactsFollowTheContentArea) {
    platform::services::DesktopDeviceInfo device;
    // Content of 320 x 480 on a screen of 640 x 1136 has the ratios 2 and about 2.37, and the
    // scale is the smaller one. The content then covers 960 of 1136 pixels in height; the spare
    // 176 are split into 88 above and below, or 44 content units, so the screen begins at y = -44.
    // The width fits exactly, so x is 0.
    device.setContentArea({320, 480, 640, 1136});
    auto f = device.facts();
    EXPECT_EQ(f.platformName, "Linux");
    EXPECT_EQ(f.model, "Desktop");
    EXPECT_DOUBLE_EQ(f.contentScale, 2);
    EXPECT_DOUBLE_EQ(f.screenOriginX, 0);
    EXPECT_DOUBLE_EQ(f.screenOriginY, -44);
    EXPECT_EQ(rt().services().device().facts().platformName, "Linux");
}

TEST_F(ServicesTest, ATestCanPutRecordingStandInsInPlace) {
    auto notifications = std::make_unique<test::FakeLocalNotifications>();
    auto* n = notifications.get();
    rt().services().setNotifications(std::move(notifications));
    rt().services().notifications().schedule({"a", 0, "s.caf"}, 100);
    rt().services().notifications().cancelAll();
    rt().services().notifications().setBadge(0);
    ASSERT_EQ(n->calls.size(), 1u);
    EXPECT_EQ(n->calls[0].secondsFromNow, 100);
    EXPECT_EQ(n->cancelled, 1);
    // With braces this is a list holding one 0, the badge that was set, and not an empty list.
    EXPECT_EQ(n->badges, std::vector<int>{0});

    auto analytics = std::make_unique<test::FakeAnalytics>();
    auto* a = analytics.get();
    rt().services().setAnalytics(std::move(analytics));
    rt().services().analytics().logEvent("LevelUp", nullptr);
    ASSERT_EQ(a->events.size(), 1u);
    EXPECT_EQ(a->events[0].first, "LevelUp");

    auto links = std::make_unique<test::FakeLinkOpener>();
    auto* l = links.get();
    rt().services().setLinks(std::move(links));
    rt().services().links().openUrl("https://x.example");
    EXPECT_EQ(l->urls, std::vector<std::string>{"https://x.example"});

    auto album = std::make_unique<test::FakePhotoAlbum>();
    auto* p = album.get();
    // Must be set before the move empties album. The call then reports failure, yet the image is
    // still recorded.
    album->succeed = false;
    rt().services().setPhotoAlbum(std::move(album));
    EXPECT_FALSE(rt().services().photoAlbum().saveImage("bytes", "x.png").ok);
    EXPECT_EQ(p->images.size(), 1u);

    auto mail = std::make_unique<test::FakeMail>();
    auto* m = mail.get();
    rt().services().setMail(std::move(mail));
    platform::services::MailMessage message;
    message.subject = "hi";
    EXPECT_TRUE(rt().services().mail().compose(message).ok);
    EXPECT_EQ(m->messages.at(0).subject, "hi");

    // No pointer is kept, since this fake is checked by what it answers.
    rt().services().setDevice(std::make_unique<test::FakeDeviceInfo>());
    EXPECT_EQ(rt().services().device().facts().model, "iPad Simulator");
}
