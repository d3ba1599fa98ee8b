// The bedroom's lamp as the sleep switch: the room darkens and the pet sleeps, the light comes back
// and the pet wakes; every way out switches the light on first and goes on when the fade has ended;
// entering while the sleep status holds darkens the room again; and the lamp's pulse table.

#include <gtest/gtest.h>

#include "Screens/ScreenRoom2/ScreenRoom2.hpp"
#include "Screens/support/RoomFixture.hpp"
#include "platform/ModuleRegistry.hpp"
#include "vxlibrary/Globals.hpp"

namespace {

using platform::Table;
using platform::Value;
using Screens::ScreenRoom2::ScreenRoom2;

class Overlay : public platform::scenes::Scene {};

class ScreenRoom2Test : public test::RoomFixture {
  protected:
    void SetUp() override {
        RoomFixture::SetUp();
        enter(2);
        bedroom = room<ScreenRoom2>();
        ASSERT_TRUE(bedroom);
    }
    bool sleeping() { return on("kStatusSleep"); }
    std::shared_ptr<ScreenRoom2> bedroom;
};

TEST_F(ScreenRoom2Test, TheLampPutsThePetToSleepAndWakesIt) {
    ASSERT_FALSE(sleeping());
    tap(bedroom->lampButton());
    EXPECT_TRUE(sleeping());
    EXPECT_TRUE(bedroom->showingOverlay());
    EXPECT_TRUE(app->character()->isSleeping());
    rt().advance(520);
    EXPECT_DOUBLE_EQ(bedroom->darkOverlay()->alpha(), 1) << "dark in 500 ms";
    tap(bedroom->lampButton());
    EXPECT_FALSE(sleeping());
    EXPECT_FALSE(bedroom->showingOverlay());
    rt().advance(520);
    EXPECT_DOUBLE_EQ(bedroom->darkOverlay()->alpha(), 0);
    EXPECT_FALSE(app->character()->isSleeping());
    EXPECT_EQ(analytics("kActionSleep").size(), 1u);
    EXPECT_EQ(analytics("kActionNotSleep").size(), 1u);
}

TEST_F(ScreenRoom2Test, LeavingInTheDarkSwitchesTheLightOnAndGoesWhenTheFadeHasEnded) {
    tap(bedroom->lampButton());
    rt().advance(600);
    post("kGoToNextSceneNotification");
    rt().advance(300);
    EXPECT_TRUE(requests.empty()) << "the light is still coming back";
    EXPECT_FALSE(sleeping());
    rt().advance(300);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ((*requests[0])["screenFile"], Value(Screens::roomSceneFile(3)));

    // A go-to of the bedroom itself wakes the pet and stays.
    enter(2);
    bedroom = room<ScreenRoom2>();
    tap(bedroom->lampButton());
    post("kGoToSceneNotification", {Value(Screens::roomSceneFile(2))});
    rt().advance(600);
    EXPECT_FALSE(sleeping());
    EXPECT_TRUE(requests.empty());
}

TEST_F(ScreenRoom2Test, TheClosetOpensTheWardrobeOnceTheLightIsBack) {
    const std::string wardrobe = vxlibrary::global("skinCategoryScreenLuaFile").asString();
    platform::scenes::registerScene(rt().modules(), wardrobe, [] { return std::make_shared<Overlay>(); });
    tap(bedroom->lampButton());
    rt().advance(600);
    tap(bedroom->closetButton());
    rt().advance(300);
    EXPECT_EQ(rt().scenes().overlayName(), "");
    rt().advance(700);
    EXPECT_EQ(rt().scenes().overlayName(), wardrobe);
    EXPECT_FALSE(sleeping());
}

TEST_F(ScreenRoom2Test, EnteringWhileTheSleepHoldsDarkensTheRoomAgain) {
    tap(bedroom->lampButton());
    // The game was left in the dark bedroom: the next visit finds the sleep status on.
    enter(1);
    record("kStatusSleep")->set("isActive", true);
    enter(2);
    bedroom = room<ScreenRoom2>();
    EXPECT_TRUE(bedroom->showingOverlay());
    rt().advance(520);
    EXPECT_DOUBLE_EQ(bedroom->darkOverlay()->alpha(), 1);
    EXPECT_EQ(analytics("kActionSleep").size(), 2u);
}

TEST_F(ScreenRoom2Test, TheLampPulsesForATiredAwakePetOrAFullPetInTheDark) {
    struct Case {
        bool dark, tired, fullEnergy, pulses;
    };
    const Case cases[] = {{false, true, false, true},
                          {false, false, false, false},
                          {true, false, true, true},
                          {true, false, false, false}};
    for (const auto& c : cases) {
        enter(2);
        bedroom = room<ScreenRoom2>();
        setCredit("kCreditEnergy", c.fullEnergy ? 100 : 50);
        record("kStatusTired")->set("isActive", c.tired);
        if (c.dark) tap(bedroom->lampButton());
        bedroom->updateLamp();
        EXPECT_EQ(bedroom->lampAnimated(), c.pulses) << c.dark << c.tired << c.fullEnergy;
        if (c.dark) tap(bedroom->lampButton());
    }
}

}  // namespace
