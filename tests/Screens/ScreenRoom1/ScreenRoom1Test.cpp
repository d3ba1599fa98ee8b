/*
 * Drives the whole game room inside the running application: levels and statuses are set on the
 * game's own records, and taps on the room's buttons start activities or the minigame list. While
 * an activity runs it holds the pet in its own group; when it ends, the pet goes back to the
 * room's character group. The tests follow that hand-over along with what else must be given back,
 * such as touches, physics bodies and the activity object itself. SetUp enters room 1, and
 * level-up windows are closed before a test goes on, since they would lie over the room.
 */
#include "Screens/ScreenRoom1/ScreenRoom1.hpp"

#include <gtest/gtest.h>

#include "platform/scenes/SceneManager.hpp"

#include "Care/ApplicationConfiguration.hpp"
#include "Screens/ScreenRoom1/Activity1.hpp"
#include "Screens/ScreenRoom1/Activity2.hpp"
#include "Screens/ScreenRoom1/Activity3.hpp"
#include "Screens/ScreenRoom1/ActivityNotifications.hpp"
#include "Screens/ScreenRoom1/ScreenMinigames.hpp"
#include "Screens/support/RoomFixture.hpp"
#include "platform/Log.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/physics/World.hpp"
#include "support/LevelUps.hpp"
#include "vxlibrary/VXCredits.hpp"

using platform::Table;
using platform::Value;
using Screens::ScreenRoom1::ScreenRoom1;

namespace {

class ScreenRoom1Test : public test::RoomFixture {
  protected:
    void SetUp() override {
        RoomFixture::SetUp();
        enter(1);
        ASSERT_TRUE(gameRoom());
    }
    std::shared_ptr<ScreenRoom1> gameRoom() { return room<ScreenRoom1>(); }
    // Climbs one level at a time, as play does, and can't lower a level already reached. The short
    // advance lets the level-up windows come up before they are closed.
    void raiseLevelTo(double level) {
        auto manager = app->characterManager()->levelManager();
        while (manager->getLevel() < level) manager->increaseLevel();
        rt().advance(20);
        ASSERT_TRUE(test::closeLevelUps(rt()));
    }
    void setStatus(const char* status, bool active) { app->statusRecord(status)->set("isActive", active); }
    void releaseItem() { tap(gameRoom()->currentItem()->button()); }
    platform::display::DisplayObjectRef pet() { return gameRoom()->character(); }
};

TEST_F(ScreenRoom1Test, ActivitiesUnlockWithTheHighestLevel) {
    raiseLevelTo(6);
    auto room = gameRoom();
    EXPECT_FALSE(room->currentItem()->locked());
    EXPECT_EQ(room->selectorLabel()->text(), "zuu-ball");
    room->selector()->setIndex(3);
    EXPECT_TRUE(room->currentItem()->locked());
    EXPECT_TRUE(room->currentItem()->unlockLevelGroup()->isVisible());
    room->selector()->setIndex(2);
    auto rope = room->currentItem();
    EXPECT_TRUE(rope->locked());
    releaseItem();
    EXPECT_FALSE(room->currentActivity());

    // The shown item is tested again at the level increase, without turning the selector.
    raiseLevelTo(7);
    // Still the same object, so the lock was changed in place and not by building a new item.
    EXPECT_EQ(room->currentItem(), rope);
    EXPECT_FALSE(rope->locked());
    EXPECT_FALSE(rope->unlockLevelGroup()->isVisible());
    releaseItem();
    EXPECT_TRUE(std::dynamic_pointer_cast<Screens::ScreenRoom1::Activity2>(room->currentActivity()));
}

TEST_F(ScreenRoom1Test, TurningTheSelectorEndsTheRopeAndPutsThePetBackUnderTheGifts) {
    raiseLevelTo(7);
    auto room = gameRoom();
    room->selector()->setIndex(2);
    releaseItem();
    ASSERT_TRUE(room->currentActivity());
    // The running activity has taken the pet out of the room's group; the checks after the turn
    // are about its way back.
    EXPECT_EQ(pet()->parent(), std::static_pointer_cast<platform::display::Group>(room->currentActivity()));
    room->selector()->setIndex(1);
    EXPECT_FALSE(room->currentActivity());
    EXPECT_EQ(pet()->parent(), room->characterGroup());
    // The place in the group matters as well as the parent: index 1 leaves one child behind the
    // pet and any others in front of it.
    EXPECT_EQ(*room->characterGroup()->indexOf(*pet()), 1u);
    EXPECT_DOUBLE_EQ(pet()->y(), vxlibrary::global("centerY").numberOr(240) + 30);
    // The new one waits for its button; the label follows the selector.
    EXPECT_EQ(room->selectorLabel()->text(), "zuu-ball");
}

TEST_F(ScreenRoom1Test, ATiredPetRefusesBothASickPetOnlyTheActivities) {
    raiseLevelTo(2);
    auto room = gameRoom();
    setStatus(Care::kStatusSick, true);
    releaseItem();
    EXPECT_FALSE(room->currentActivity());
    // A sick pet may still open the minigame list; closing it gives the room its touches back.
    tap(room->minigamesButton());
    rt().advance(600);
    auto list = std::dynamic_pointer_cast<Screens::ScreenRoom1::ScreenMinigames>(rt().scenes().overlay());
    ASSERT_TRUE(list);
    tap(list->closeButton());
    rt().advance(600);
    EXPECT_FALSE(rt().scenes().overlay());
    // The view's touch swallower has to be gone once the list closes, or the room would stay deaf
    // to taps.
    EXPECT_FALSE(Utils::touchSwallowerOf(*room->view()));

    setStatus(Care::kStatusSick, false);
    setStatus(Care::kStatusTired, true);
    tap(room->minigamesButton());
    // An overlay may be asked for and not yet shown, so a refusal means neither an overlay nor a
    // waiting request.
    EXPECT_FALSE(rt().scenes().overlay() || rt().scenes().pendingRequests() > 0)
        << "a tired pet refuses the list";
    releaseItem();
    EXPECT_FALSE(room->currentActivity());

    // The same tap now works, which shows that the status caused the refusals and not the tap or
    // the level.
    setStatus(Care::kStatusTired, false);
    releaseItem();
    EXPECT_TRUE(std::dynamic_pointer_cast<Screens::ScreenRoom1::Activity1>(room->currentActivity()));
}

TEST_F(ScreenRoom1Test, CoinsShowOnlyWhileTheActivityActionIsGranted) {
    raiseLevelTo(2);
    auto room = gameRoom();
    releaseItem();
    ASSERT_TRUE(room->currentActivity());
    // Each coin effect is a group of its own on top of the stage holding the coin's sprites.
    auto effects = [&] {
        int n = 0;
        for (const auto& child : rt().stage().root()->children())
            if (auto g = std::dynamic_pointer_cast<platform::display::Group>(child))
                for (const auto& c : g->children())
                    n += std::dynamic_pointer_cast<platform::display::Sprite>(c) != nullptr;
        return n;
    };
    const int before = effects();
    const double coins = vxlibrary::VXCredits::current()->getCredits("kCreditCoins");
    // Five posts more than the allowance of 40. No time passes between them, so the period can't
    // roll over and no effect has ended when they are counted.
    for (int i = 0; i < 45; ++i)
        Screens::ScreenRoom1::ActivityNotifications::notifyActivityDidActionNotification(
            *::Game::Context::of(rt()), Value(room->currentActivity()));
    const int shown = (effects() - before) / 2;  // a shine and a coin each
    EXPECT_EQ(shown, 40);                        // the action's allowance in its period
    EXPECT_GT(vxlibrary::VXCredits::current()->getCredits("kCreditCoins"), coins);
}

TEST_F(ScreenRoom1Test, LeavingTheRoomDuringTheBallStopsItsTimersAndBodies) {
    raiseLevelTo(2);
    auto room = gameRoom();
    const auto bodies = rt().physics().bodyCount();
    releaseItem();
    ASSERT_TRUE(room->currentActivity());
    // The activity adds five bodies, and the count must fall back by the same five after the room
    // is left.
    EXPECT_EQ(rt().physics().bodyCount(), bodies + 5);
    // A weak reference, so that the test itself doesn't keep the activity alive. The test still
    // holds the room, so expiry also shows that the room has let go of it.
    std::weak_ptr<Screens::ScreenRoom1::Activity> activity = room->currentActivity();
    post("kGoToNextSceneNotification");
    rt().advance(1000);
    EXPECT_EQ(rt().physics().bodyCount(), bodies);
    EXPECT_TRUE(activity.expired());
}

// The controller's touch layer (the pet's tricks) lies under the room: a tap on the pet while the
// trampoline runs is the trampoline's.
TEST_F(ScreenRoom1Test, ATapOnThePetDuringAnActivityIsTheActivitysNotATrick) {
    raiseLevelTo(15);
    auto room = gameRoom();
    room->selector()->setIndex(3);
    releaseItem();
    auto trampoline = std::dynamic_pointer_cast<Screens::ScreenRoom1::Activity3>(room->currentActivity());
    ASSERT_TRUE(trampoline);
    // The pet now sits inside the activity's group, so its origin is turned into stage coordinates
    // before it is touched.
    const auto at = pet()->localToContent({0, 0});
    rt().input().touch(1, platform::input::Phase::Began, at.x, at.y);
    rt().input().touch(1, platform::input::Phase::Ended, at.x, at.y);
    // The height of a first release, so the tap reached the trampoline.
    EXPECT_EQ(trampoline->currentJumpHeight(), -105);
    rt().advance(200);
    EXPECT_TRUE(trampoline->lastJumpTime());
}

// A minigame returns with a callback that reopens the list; the list leaves its request in the
// overlay-ended list, which runs once, in order, after the overlay has gone.
TEST_F(ScreenRoom1Test, TheCallbackRunsOnEnteringAndTheOverlayEndedListRunsOnce) {
    // Filled by the callback with its first argument, and left empty if the callback isn't run.
    Value given;
    auto callback = platform::makeFunction([&](const platform::Values& args) {
        given = args.empty() ? Value() : args[0];
        return platform::Values{};
    });
    // SetUp has already entered room 1, so the game goes elsewhere first and the room is entered
    // anew, this time with the callback in its parameters.
    enter(2);
    app->navigation()->goToScene(Table::record(
        {{"phase", "goToScene"},
         {"screenFile", Screens::roomSceneFile(1)},
         {"options",
          Table::record(
              {{"effect", ""}, {"time", 0}, {"params", Table::record({{"callback", callback}})}})}}));
    rt().advance(100);
    auto room = gameRoom();
    ASSERT_TRUE(room);
    // The callback is handed the room's view, not the room; fromView() leads from one back to the
    // other.
    EXPECT_EQ(given, Value(room->view()));
    EXPECT_EQ(ScreenRoom1::fromView(*::Game::Context::of(rt()), given), room);

    std::vector<std::string> ran;
    for (const char* name : {"first", "second"})
        room->overlayEndedCallbacks()->append(
            platform::makeFunction([&ran, name](const platform::Values& args) {
                EXPECT_TRUE(args.size() == 1 && args[0].isObject());
                ran.push_back(name);
                return platform::Values{};
            }));
    // Puts the room in the state it has under an overlay, with its touches swallowed, so that
    // overlayEnded() has something to give back.
    Utils::disableUI(room->view());
    room->overlayEnded(Table::record({{"name", "overlayEnded"}}));
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(Utils::touchSwallowerOf(*room->view()));
    // The first call used the list up, so a second one finds nothing to run and the count stays at
    // two.
    room->overlayEnded(Table::record({{"name", "overlayEnded"}}));
    EXPECT_EQ(ran.size(), 2u);
}

// A pet that became tired during play is sent back at its next failure.
TEST_F(ScreenRoom1Test, ARestartWhileTiredEndsTheActivity) {
    raiseLevelTo(2);
    auto room = gameRoom();
    releaseItem();
    ASSERT_TRUE(room->currentActivity());
    // Held by the test, so it can still be called and compared after the room drops it.
    auto activity = room->currentActivity();
    // A restart with the pet rested comes first and keeps the same activity, so the status is the
    // one difference when the second restart ends it.
    activity->restart();
    EXPECT_EQ(room->currentActivity(), activity);
    setStatus(Care::kStatusTired, true);
    activity->restart();
    EXPECT_FALSE(room->currentActivity());
    EXPECT_EQ(pet()->parent(), room->characterGroup());
}

}  // namespace
