// The achievement banners (their timing, queue, animation kinds, banner flag and removal) and the
// reporter (game network and social network, registered once).

#include "vxlibrary/VXAchievementsDisplay.hpp"

#include <gtest/gtest.h>

#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/display/Stage.hpp"
#include "vxlibrary/VXAchievementsManager.hpp"
#include "vxlibrary/VXFB.hpp"
#include "vxlibrary/VXGameNetwork.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/support/AchievementsFixture.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::VXAchievementsDisplay;
using vxlibrary::VXAchievementsManager;
using Lines = std::vector<std::string>;

// The one condition names no evalFunc, so the default "at least" comparison applies: target 1 is
// met by a tap of 1 or 2, target 2 only by a tap of 2. The info table is what makes the
// achievement eligible for a banner.
TableRef tapAchievement(const char* id, double target) {
    return Table::record(
        {{"achievementID", id},
         {"conditions", Table::record({{"tap", Table::record({{"value", target}})}})},
         {"info",
          Table::record({{"titleLabel", id},
                         {"descriptionLabel", "A banner"},
                         {"image", Table::record({{"name", "icon_mini_level"},
                                                  {"imageSheet", "assets/General/General-sheet.png"},
                                                  {"sheetInfo", "assets.General.General-sheet"}})}})}});
}

// Four achievements listen to the same "tap" event, so tap(1) completes "one", "two" and "three"
// together and leaves "late" for a later tap(2). Tests use that second step to ask whether a
// display still reacts.
class VXAchievementsDisplayTest : public test::AchievementsFixture {
  protected:
    void SetUp() override {
        AchievementsFixture::SetUp();
        auto network = std::make_unique<test::FakeGameNetwork>();
        // The services take ownership in the move below; this raw pointer is kept first so that
        // tests can still read the recorded calls.
        network_ = network.get();
        rt().services().setGameNetwork(std::move(network));
        // Published before load(), which reads it while starting. A buffer of 10 is larger than
        // the list, so all four achievements are open from the start.
        vxlibrary::publish(
            "configVXAchievementsManager",
            Table::record(
                {{"achievementsBufferSize", 10},
                 {"achievements", Table::list({tapAchievement("one", 1), tapAchievement("two", 1),
                                               tapAchievement("three", 1), tapAchievement("late", 2)})}}));
        manager_ = VXAchievementsManager::load();
        top_ = vxlibrary::global("screenTop").asNumber();
    }
    // Null params leave every setting at its default. The returned pointer keeps the display alive
    // after a test removes it from the stage, so its state can still be read.
    std::shared_ptr<VXAchievementsDisplay> display(TableRef params = nullptr) {
        auto d = VXAchievementsDisplay::create(std::move(params));
        rt().stage().root()->insert(d);
        return d;
    }
    void tap(double value) { manager_->postEvent("tap", Table::record({{"value", value}})); }

    test::FakeGameNetwork* network_ = nullptr;
    std::shared_ptr<VXAchievementsManager> manager_;
    double top_ = 0;
};

TEST_F(VXAchievementsDisplayTest, BannersOfOneEventShowOneAfterAnotherInListOrder) {
    auto d = display();
    EXPECT_FALSE(manager_->showBanner());  // this display shows them: the service is asked not to
    tap(1);
    ASSERT_TRUE(d->notification());
    auto first = d->notification();
    // Three completions arrived in one event: "one" is on screen, "two" and "three" wait.
    EXPECT_EQ(d->queue().size(), 2u);
    EXPECT_DOUBLE_EQ(first->y(), top_ - 25);
    EXPECT_DOUBLE_EQ(first->x(), vxlibrary::global("centerX").asNumber());
    // A banner's life is 1000 ms in, 500 ms at rest and 1000 ms out. It travels from 25 above the
    // top edge to 25 below it and back, so 500 ms into the exit it is level with the edge.
    rt().advance(1000);
    EXPECT_NEAR(first->y(), top_ + 25, 0.01);  // in, then resting for 500 ms
    rt().advance(500);
    EXPECT_NEAR(first->y(), top_ + 25, 0.01);
    rt().advance(500);
    EXPECT_NEAR(first->y(), top_, 0.5);  // half way out
    // Brings the clock to 2520 ms, 20 past the end of the first banner, so the second must have
    // taken its place.
    rt().advance(520);
    ASSERT_TRUE(d->notification());
    // Holding `first` keeps the old banner's memory in use, so a new banner cannot share its
    // address and the comparison is meaningful.
    EXPECT_NE(d->notification(), first);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(d->queue().size(), 1u);
    // Each banner takes 2.5 s: the third has gone after three of them.
    rt().advance(2 * 2500);
    EXPECT_FALSE(d->notification());
    EXPECT_TRUE(d->queue().empty());
    EXPECT_EQ(d->numChildren(), 0u);
}

TEST_F(VXAchievementsDisplayTest, ABannerShowsItsTitleDescriptionAndImage) {
    auto d = display(Table::record({{"titleYOffset", -10}, {"descriptionYOffset", 10}}));
    tap(1);
    ASSERT_TRUE(d->notification());
    auto content = d->notification()->findByName("achievementContent");
    ASSERT_TRUE(content);
    // The lookup by name returns a general display object; only a group has children to search,
    // hence the cast.
    auto group = std::dynamic_pointer_cast<platform::display::Group>(content);
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->findByName("title"));
    EXPECT_TRUE(group->findByName("description"));
    EXPECT_TRUE(group->findByName("image"));
}

TEST_F(VXAchievementsDisplayTest, ACompletionWhileHiddenIsNeverShownAndTheServiceShowsItsOwn) {
    auto d = display(Table::record({{"displayNotification", false}}));
    EXPECT_TRUE(manager_->showBanner());
    // These three completions are dropped rather than queued, which is why switching the display
    // on afterwards brings none of them back.
    tap(1);
    EXPECT_FALSE(d->notification());
    EXPECT_TRUE(d->queue().empty());
    d->setDisplayNotification(true);
    EXPECT_FALSE(manager_->showBanner());
    // Three late banners would need 7500 ms, so one would still be visible after 3000 if the
    // completions had merely been postponed.
    rt().advance(3000);
    EXPECT_FALSE(d->notification());
    // The first three are already completed and do not complete again, so this event carries
    // "late" alone.
    tap(2);  // "late"
    EXPECT_TRUE(d->notification());
}

TEST_F(VXAchievementsDisplayTest, AnAnimationOfAnotherKindEndsAtOnce) {
    auto d = display(Table::record({{"animateIn", Table::record({{"animationType", 2}})}}));
    tap(1);
    // Created at its start place and already on its way out.
    ASSERT_TRUE(d->notification());
    EXPECT_DOUBLE_EQ(d->notification()->y(), top_ - 25);
    // The entry took no time, leaving 500 ms of rest and 1000 ms of exit; 1520 is just past both,
    // and the second banner is up with one waiting.
    rt().advance(1520);
    ASSERT_TRUE(d->notification());
    EXPECT_EQ(d->queue().size(), 1u);
    // Both kinds other than a move: the three banners go by without a frame.
    auto instant = display(Table::record({{"animateIn", Table::record({{"animationType", 0}})},
                                          {"animateOut", Table::record({{"animationType", 0}})}}));
    // Handing over the list directly bypasses the manager, so "a" and "b" need not be configured.
    // The clock is not advanced before the checks: without an outward move there is no rest to
    // wait for, and the queue drains inside this call.
    instant->displayAchievements(Table::list({tapAchievement("a", 1), tapAchievement("b", 1)}));
    EXPECT_FALSE(instant->notification());
    EXPECT_TRUE(instant->queue().empty());
}

TEST_F(VXAchievementsDisplayTest, AnAchievementWithoutInfoIsSkippedAndARemovedDisplayLetsGo) {
    auto d = display();
    platform::log::Capture log;
    d->displayAchievement(Table::record({{"achievementID", "bare"}}));
    EXPECT_EQ(
        log.lines(),
        (Lines{"WARNING : VXAchievementsDisplay : displayAchievement - achievement bare has no info; it "
               "gets no banner"}));
    EXPECT_FALSE(d->notification());
    tap(1);
    ASSERT_TRUE(d->notification());
    // Removal has to drop the visible banner, the two waiting ones and the event listener
    // together; a listener left behind would show "late" at the tap below.
    d->remove();
    EXPECT_FALSE(d->listening());
    EXPECT_FALSE(d->notification());
    EXPECT_TRUE(d->queue().empty());
    EXPECT_EQ(d->parent(), nullptr);
    tap(2);
    rt().advance(3000);
    EXPECT_FALSE(d->notification());
}

TEST_F(VXAchievementsDisplayTest, ASourceOfItsOwnDeliversTheEventsInsteadOfTheManager) {
    auto source = platform::display::Group::create();
    auto d = display(Table::record({{"achievementsManager", source}}));
    // The manager does announce three completions here, but this display listens only to the group
    // it was given.
    tap(1);
    EXPECT_FALSE(d->notification());
    // This is the shape a display reacts to: the name "achievements", the phase "completed" and
    // the list of finished achievements.
    source->events().dispatchEvent(Table::record({{"name", "achievements"},
                                                  {"phase", "completed"},
                                                  {"achievements", Table::list({tapAchievement("x", 1)})}}));
    EXPECT_TRUE(d->notification());
    // A number cannot deliver events, so creation fails at once.
    EXPECT_THROW(VXAchievementsDisplay::create(Table::record({{"achievementsManager", 3}})),
                 platform::LibraryError);
}

TEST_F(VXAchievementsDisplayTest, TheReporterUnlocksOnTheGameNetworkAndCompletesOnTheSocialNetwork) {
    // The achievements table is keyed by achievementID; "one" and "two" have entries, "three" has
    // none. It must be in place before the reporter loads.
    vxlibrary::publish(
        "configVXGameNetwork",
        Table::record({{"achievements", Table::record({{"one", Table::record({{"gamecenterID", "g.one"}})},
                                                       {"two", Table::record({{"gamecenterID", "g.two"}})}})},
                       {"leaderboards", Table::make()}}));
    auto reporter = vxlibrary::VXAchievementsReporter::load();
    auto achievements = manager_->achievements();
    achievements->at(1).asTable()->set("facebookURL", "https://example.invalid/one");
    // Without an achievementID, "two" and "three" still complete but have nothing to report, so
    // exactly one request is expected from the tap.
    achievements->at(2).asTable()->set("achievementID", Value());
    achievements->at(3).asTable()->set("achievementID", Value());
    // Discards calls made during loading, so the comparison covers the tap alone.
    network_->calls.clear();
    platform::log::Capture log;
    tap(1);
    // Not logged in to the social network: only the game network hears of it, once for "one".
    EXPECT_EQ(network_->calls, (Lines{"request unlockAchievement"}));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(vxlibrary::VXGameNetwork::current()->isAchievUnlocked("one"), Value(true));

    // This stored flag is what makes the reporter regard the player as logged in to the social
    // network.
    vxlibrary::VXSettingsFile::current()->write(vxlibrary::VXFB::kDidLoginKey, true);
    reporter->shutdown();
    reporter->init();
    // The repeated init() must not register a second listener, or the forced completion below
    // would produce two requests.
    reporter->init();
    network_->calls.clear();
    // "one" is already completed and unlocked; forcing it announces it again, and the request is
    // sent again.
    manager_->forceCompleteAchievement(achievements->at(1).asTable());
    EXPECT_EQ(network_->calls, (Lines{"request unlockAchievement"}));
    // The social network was asked (it has no token here, and says so).
    EXPECT_EQ(log.lines(),
              (Lines{"WARNING : VXFB : completeAchievement - no application token; the achievement is "
                     "not posted"}));
    // After shutdown the manager still announces, but the reporter no longer hears it.
    reporter->shutdown();
    network_->calls.clear();
    manager_->forceCompleteAchievement(achievements->at(1).asTable());
    EXPECT_TRUE(network_->calls.empty());
}

}  // namespace
