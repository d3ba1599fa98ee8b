// The frame the five rooms share: the ring of rooms answered from the header's arrows, a go-to of
// the room itself ignored, the background ping, the pet and gifts in the pet group, the pet-group
// shift under the catalogues, the controls hidden during a capture, and the last room remembered.

#include <gtest/gtest.h>

#include "Screens/support/RoomFixture.hpp"
#include "Sprites/Gift.hpp"
#include "platform/Renderer.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Stage.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXSettingsFile.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;

// Drives the frame shared by the rooms with notifications, taps and clock steps, then reads which
// scene changes were asked for and what the room on screen looks like. The requests land in
// requests, while room() gives the room that is current at the time of the call, so it has to be
// asked again after each change of room. Handlers, slides and fades need time, which is why nearly
// every post or tap is followed by an advance() before the result is read.
class RoomFrameTest : public test::RoomFixture {};

TEST_F(RoomFrameTest, TheHeaderArrowsWalkTheRingOfRooms) {
    ASSERT_TRUE(room());
    EXPECT_EQ(room()->sceneName(), Screens::roomSceneFile(1)) << "the first start opens the game room";
    struct Step {
        int from;
        const char* notification;
        int to;
        const char* effect;
    };
    // Both ends of the ring are covered: next from room 5 wraps to 1 and previous from room 1
    // wraps to 5. The other steps go up or down by one, and the slide direction follows the
    // notification, not the room numbers.
    const Step steps[] = {{1, "kGoToNextSceneNotification", 2, "slideLeft"},
                          {3, "kGoToNextSceneNotification", 4, "slideLeft"},
                          {5, "kGoToNextSceneNotification", 1, "slideLeft"},
                          {1, "kGoToPreviousSceneNotification", 5, "slideRight"},
                          {4, "kGoToPreviousSceneNotification", 3, "slideRight"},
                          {2, "kGoToPreviousSceneNotification", 1, "slideRight"}};
    for (const auto& s : steps) {
        enter(s.from);
        post(s.notification);
        rt().advance(600);  // the bedroom posts once its light fade has ended
        // Exactly one request is wanted, so a notification answered twice fails here just as one
        // that nobody answered.
        ASSERT_EQ(requests.size(), 1u) << s.from << " " << s.notification;
        const TableRef r = requests[0];
        EXPECT_EQ((*r)["screenFile"], Value(Screens::roomSceneFile(s.to)));
        EXPECT_EQ((*(*r)["options"].asTable())["effect"], Value(s.effect));
        EXPECT_EQ((*(*r)["options"].asTable())["time"], Value(400));
        // The slide itself takes 400 ms, so the new room is read only after a longer wait.
        rt().advance(600);
        EXPECT_EQ(room()->sceneName(), Screens::roomSceneFile(s.to));
        EXPECT_EQ(room()->view()->name(), Screens::roomInfo(s.to).name);
        // The saved value is the scene file of the room arrived at, not its number or its short
        // name.
        EXPECT_EQ((*app->data())["lastScreen"], Value(Screens::roomSceneFile(s.to)));
    }
}

TEST_F(RoomFrameTest, AGoToOfTheRoomItselfChangesNothingAndAnotherGoesWithoutEffect) {
    enter(3);
    post("kGoToSceneNotification", {Value(Screens::roomSceneFile(3))});
    rt().advance(100);
    EXPECT_TRUE(requests.empty());
    post("kGoToSceneNotification", {Value(Screens::roomSceneFile(5))});
    rt().advance(100);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ((*requests[0])["screenFile"], Value(Screens::roomSceneFile(5)));
    // The options table must still be present, as it is dereferenced here; only its effect entry
    // is missing.
    EXPECT_TRUE((*(*requests[0])["options"].asTable())["effect"].isNil());
}

TEST_F(RoomFrameTest, TheRoomHoldsThePetAndGiftsAboveItsBackgroundAndAnswersThePing) {
    enter(4);
    auto r = room();
    ASSERT_TRUE(r->character());
    const auto& group = *r->characterGroup();
    // The pet group is the lowest child of the view and the background the lowest child of that
    // group, so moving the group carries background, pet and gifts together.
    EXPECT_EQ(r->view()->child(0), r->characterGroup());
    EXPECT_EQ(group.child(0), r->background());
    EXPECT_TRUE(group.holds(*r->character()));
    EXPECT_TRUE(group.holds(*app->giftSpawner()));
    EXPECT_DOUBLE_EQ(r->character()->y(), vxlibrary::global("centerY").asNumber() + 30);
    // notify() gathers what the handlers return, so the size of the answer tells how many rooms
    // replied to the ping.
    auto answers = vxlibrary::VXNotification::shared()->notify(Screens::kPingBackgroundNotification);
    ASSERT_TRUE(answers && answers->size() == 1u);
    EXPECT_EQ(answers->front(), Value(r->background()));

    // Off screen a room answers nothing.
    enter(5);
    answers = vxlibrary::VXNotification::shared()->notify(Screens::kPingBackgroundNotification);
    // Room 4 was entered before room 5, so a count of one shows that the room left behind has
    // stopped answering.
    ASSERT_TRUE(answers && answers->size() == 1u);
    EXPECT_EQ(answers->front(), Value(room()->background()));
}

TEST_F(RoomFrameTest, ThePetGroupMovesUpUnderACatalogueOnly) {
    enter(1);
    auto r = room();
    // Sends only the notification that a screen would send, with an empty group as its view. No
    // overlay is opened, so any movement comes from the room's reaction to the phase and scene
    // name.
    auto screen = [&](const char* phase, const std::string& scene) {
        Utils::dispatchScreenNotification(Value(platform::display::Group::create()), phase, scene,
                                          Table::make());
    };
    const std::string catalogue = vxlibrary::global("skinCategoryScreenLuaFile").asString();
    // The menu comes first as the counter-case: 500 ms is long enough for the catalogue shift to
    // have shown, yet the group must stay at 0.
    screen("willEnterScene", vxlibrary::global("menuScreenLuaFile").asString());
    rt().advance(500);
    EXPECT_DOUBLE_EQ(r->characterGroup()->y(), 0);
    screen("willEnterScene", catalogue);
    rt().advance(190);
    EXPECT_DOUBLE_EQ(r->characterGroup()->y(), 0) << "it waits 200 ms";
    // This brings the time since the notification to 490 ms: 200 ms of waiting, then the move,
    // which has to be over by now.
    rt().advance(300);
    EXPECT_DOUBLE_EQ(r->characterGroup()->y(), -90);
    screen("exitScene", catalogue);
    rt().advance(250);
    EXPECT_DOUBLE_EQ(r->characterGroup()->y(), 0);
}

TEST_F(RoomFrameTest, ACaptureHidesTheBottomBarAndTheSelectorRecordIsKept) {
    // Written before the room is entered, because the room takes its starting index from this
    // record.
    vxlibrary::VXSettingsFile::current()->write("kScreenRoom3Data", Table::record({{"lastIndex", 2}}));
    enter(3);
    auto r = room();
    EXPECT_EQ(r->startingIndex(), 2);
    post("kScreenCaptureNotification", {Value(Table::record({{"phase", "willCapture"}}))});
    EXPECT_FALSE(r->bottomGroup()->isVisible());
    post("kScreenCaptureNotification", {Value(Table::record({{"phase", "didCapture"}}))});
    EXPECT_TRUE(r->bottomGroup()->isVisible());
    r->storeSelectorIndex(3);
    // The record is read back only after the room has been left, so the check holds whether the
    // index is written at once or on the way out.
    enter(4);
    EXPECT_EQ((*vxlibrary::VXSettingsFile::current()->read("kScreenRoom3Data").asTable())["lastIndex"],
              Value(3));
}

// Takes the place of the picture screen under its scene name and does nothing but keep the params
// it was opened with.
class PictureOverlay : public platform::scenes::Scene {
  public:
    // Static because the scene system makes the instance through the factory, which leaves the
    // test no pointer to it. It outlives the scene, so the test clears it at the end to let go of
    // the pet and the captured image.
    static inline TableRef params;
    void createScene(const TableRef& event) override { params = (*event)["params"].tableOr(); }
};

TEST_F(RoomFrameTest, TheCameraTakesTheSquareAroundThePetWithoutTheBottomBar) {
    // The capture needs something to draw with, so a software renderer is set before the camera is
    // asked for.
    rt().setRenderer(platform::Renderer::createSoftware(640, 960));
    const std::string picture = vxlibrary::global("pictureScreenLuaFile").asString();
    platform::scenes::registerScene(rt().modules(), picture,
                                    [] { return std::make_shared<PictureOverlay>(); });
    enter(3);
    bool hiddenDuringCapture = false;
    auto watch = platform::makeFunction([&](const platform::Values& args) {
        // The notification's own table is the second argument; a call with fewer arguments gives
        // null and is passed over.
        TableRef p = args.size() > 1 ? args[1].tableOr() : nullptr;
        // Registered after the room's own handler, so the room has answered already.
        if (p && (*p)["phase"] == Value("willCapture"))
            hiddenDuringCapture = !room()->bottomGroup()->isVisible();
    });
    vxlibrary::VXNotification::shared()->registerHandler("kScreenCaptureNotification", {}, watch);
    post("kCameraNotification");
    rt().advance(600);
    ASSERT_EQ(rt().scenes().overlayName(), picture);
    ASSERT_TRUE(PictureOverlay::params);
    EXPECT_EQ((*PictureOverlay::params)["character"], Value(room()->character()));
    auto capture = (*PictureOverlay::params)["capture"].asObjectOf<platform::display::Image>();
    ASSERT_TRUE(capture);
    EXPECT_DOUBLE_EQ(capture->width(), 320);
    EXPECT_DOUBLE_EQ(capture->height(), 320);
    // The square is not placed on the pet's own position: its y lies 28 units higher up the
    // screen.
    EXPECT_DOUBLE_EQ(capture->y(), room()->character()->y() - 28);
    EXPECT_TRUE(hiddenDuringCapture);
    EXPECT_TRUE(room()->bottomGroup()->isVisible()) << "shown again after the capture";
    PictureOverlay::params = nullptr;
}

TEST_F(RoomFrameTest, ASuspendSavesTheBackgroundOfTheRoomOnScreen) {
    enter(4);
    // Removed first, so that finding the file afterwards proves that this suspend wrote it and not
    // an earlier save.
    std::filesystem::remove(dataDir() / "BackgroundScreenRoom4.json");
    (void)rt().events().dispatchEvent(Table::record({{"name", "system"}, {"type", "applicationSuspend"}}));
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "BackgroundScreenRoom4.json"));
    enter(5);
    std::filesystem::remove(dataDir() / "BackgroundScreenRoom4.json");
    (void)rt().events().dispatchEvent(Table::record({{"name", "system"}, {"type", "applicationSuspend"}}));
    // Room 4 is no longer on screen, so its file must stay away even though the room was visited
    // in this same run.
    EXPECT_FALSE(std::filesystem::exists(dataDir() / "BackgroundScreenRoom4.json"));
}

TEST_F(RoomFrameTest, AGiftUnderTheHeadersArrowLeavesTheArrowItsTaps) {
    enter(1);
    auto gift = app->giftSpawner()->addGift(Table::record({{"style", 1}}), true);
    rt().advance(100);
    const auto arrow = app->hud()->rightButton();
    const auto a = arrow->contentBounds();
    // The box put over the arrow's centre by hand (placing keeps boxes off the arrows).
    const auto before = gift->contentBounds();
    // Half the difference of the two sums is the distance between the centres. With an arrow from
    // 280 to 320 and a box from 100 to 160 this is (600 - 260) / 2 = 170, which takes the box's
    // centre from 130 to 300.
    gift->setPosition(gift->x() + (a.xMin + a.xMax - before.xMin - before.xMax) / 2,
                      gift->y() + (a.yMin + a.yMax - before.yMin - before.yMax) / 2);
    rt().advance(20);
    const auto g = gift->contentBounds();
    // Without this overlap the taps below would reach the arrow anyway and prove nothing about
    // which of the two takes them.
    ASSERT_TRUE(g.xMax > (a.xMin + a.xMax) / 2 && g.yMin < (a.yMin + a.yMax) / 2 &&
                g.yMax > (a.yMin + a.yMax) / 2)
        << "the box covers the arrow's centre";
    // Round the ring: in every room the arrow, not the box, takes the tap.
    for (int to : {2, 3, 4, 5, 1}) {
        // Emptied on each round, since the count below must show the request of this one tap.
        requests.clear();
        tap(arrow);
        rt().advance(2000);
        ASSERT_EQ(requests.size(), 1u) << to;
        EXPECT_EQ((*requests[0])["screenFile"], Value(Screens::roomSceneFile(to)));
        EXPECT_EQ(room()->sceneName(), Screens::roomSceneFile(to));
        // A box that had taken the tap would have left the closed state, so this catches a tap
        // that reached both.
        EXPECT_EQ(gift->state(), Value(Sprites::kGiftStateClosed)) << to;
    }
}

}  // namespace
