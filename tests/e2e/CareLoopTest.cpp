// The care loop as a new player meets it, in the whole game at scale 2 driven by headless scripts:
// the first start's tutorial and card, the five rooms, tricks, sleep, feeding, the shower, a
// dropping and the day's gift. After every grant the header shows the wallet, no gift box covers
// the pet or a control, and no dropping lies under a control.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Application/Application.hpp"
#include "Care/CharacterPet.hpp"
#include "Character/Poop.hpp"
#include "Hud/Hud.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Sprites/Gift.hpp"
#include "Startup.hpp"
#include "e2e/support/InProcessScript.hpp"
#include "e2e/support/ZuuRun.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Stage.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXCredits.hpp"

namespace {

using platform::Value;
using platform::display::Bounds;
using platform::display::DisplayObjectRef;
using platform::display::Group;

bool meets(const Bounds& a, const Bounds& b) {
    return !a.empty && !b.empty && a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

std::string where(const Bounds& b) {
    return "(" + std::to_string(std::lround(b.xMin)) + "," + std::to_string(std::lround(b.yMin)) + " - " +
           std::to_string(std::lround(b.xMax)) + "," + std::to_string(std::lround(b.yMax)) + ")";
}

// What takes a finger on the screen outside the pet's group: every shown object with a touch or tap
// listener that is not one of the full-screen layers (the touch layer, the room's frame).
void collectControls(const DisplayObjectRef& object, const DisplayObjectRef& petGroup,
                     std::vector<std::pair<std::string, Bounds>>& out) {
    if (!object || object == petGroup || !object->isVisible() || object->alpha() <= 0) return;
    if (object->events().hasListeners("touch") || object->events().hasListeners("tap")) {
        const Bounds b = object->contentBounds();
        if (!b.empty && b.width() * b.height() < 320 * 480 / 2) out.emplace_back(object->typeName(), b);
    }
    if (auto group = std::dynamic_pointer_cast<Group>(object))
        for (const auto& child : group->children()) collectControls(child, petGroup, out);
}

DisplayObjectRef findNamed(const DisplayObjectRef& object, const std::string& name) {
    if (!object) return nullptr;
    if (object->name() == name) return object;
    if (auto group = std::dynamic_pointer_cast<Group>(object))
        for (const auto& child : group->children())
            if (auto found = findNamed(child, name)) return found;
    return nullptr;
}

class CareLoop : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        test::attachHeadlessSurface(rt(), 2);
        zuu::startup(rt(), nullptr);
        rt().events().dispatchEvent(platform::makeEvent("system", {{"type", "applicationStart"}}));
    }

    std::shared_ptr<Application::Application> app() {
        return vxlibrary::global("Application").asObjectOf<Application::Application>();
    }
    std::shared_ptr<Character::Character> pet() {
        auto live = std::dynamic_pointer_cast<Care::CharacterPet>(app()->character());
        return live ? live->character() : nullptr;
    }
    double coins() { return vxlibrary::VXCredits::current()->getCredits("kCreditCoins"); }
    std::string scene() { return rt().scenes().currentSceneName(); }
    bool asRoom(int n) { return scene() == Navigation::sceneFile("screenRoom" + std::to_string(n)); }

    void play(const std::string& lines) { ASSERT_EQ(test::runScript(rt(), lines, shots), "") << lines; }

    std::vector<std::pair<std::string, Bounds>> controls() {
        std::vector<std::pair<std::string, Bounds>> out;
        collectControls(rt().stage().root(), findNamed(rt().stage().root(), "characterGroup"), out);
        return out;
    }

    // The checks after a grant: the counter shows the wallet; the pet and the controls are free of
    // gift boxes; every dropping can be reached.
    void checkFloorAndCounter(const std::string& step) {
        SCOPED_TRACE(step);
        play("wait 700\n");  // the counter counts up in five steps
        auto label = app()->hud()->coinsHolder()->label();
        EXPECT_EQ(label->text(), std::to_string(std::llround(coins()))) << "the header shows the wallet";
        const auto body = pet()->bodyBounds();
        const auto all = controls();
        ASSERT_FALSE(all.empty());
        for (const auto& box : app()->giftSpawner()->gifts()) {
            if (box->StateMachine::state() != Value(Sprites::kGiftStateClosed)) continue;
            const Bounds b = box->contentBounds();
            EXPECT_FALSE(meets(b, body)) << "a box " << where(b) << " over the pet " << where(body);
            for (const auto& [name, c] : all)
                EXPECT_FALSE(meets(b, c)) << "a box " << where(b) << " under " << name << " " << where(c);
        }
        for (const auto& d : pet()->poopAreas())
            for (const auto& [name, c] : all)
                EXPECT_FALSE(meets(d, c))
                    << "a dropping " << where(d) << " under " << name << " " << where(c);
    }

    // A tap on the middle of an object as drawn.
    std::string tapOn(const Bounds& b) {
        return "tap " + std::to_string(std::lround((b.xMin + b.xMax) / 2)) + " " +
               std::to_string(std::lround((b.yMin + b.yMax) / 2)) + "\n";
    }

    std::filesystem::path shots = test::freshFolder("care-loop");
};

TEST_F(CareLoop, FirstStartRoomsTricksSleepFoodShowerDroppingAndGift) {
    platform::log::Capture log;
    // The tutorial's pages, then the identity card's close button.
    std::string tutorial = "wait 3000\nscreenshot 01-tutorial\n";
    for (int page = 0; page < 8; ++page) tutorial += "tap 160 425\nwait 500\n";
    play(tutorial + "wait 1500\nscreenshot 02-card\ntap 291 83\nwait 4000\nscreenshot 03-game-room\n");
    ASSERT_TRUE(asRoom(1)) << scene();
    ASSERT_EQ(rt().scenes().overlayName(), "");
    checkFloorAndCounter("the game room");

    // Tricks: taps on the pet's head, above the old circle around its feet.
    const Bounds body = pet()->bodyBounds();
    const double headY = body.yMin + body.height() * 0.2;
    for (int trick = 1; trick <= 2; ++trick) {
        const double before = coins();
        play("tap 160 " + std::to_string(std::lround(headY)) + "\nwait 2500\n");
        EXPECT_GT(coins(), before) << "trick " << trick << " on the head pays";
        checkFloorAndCounter("trick " + std::to_string(trick));
    }
    play("screenshot 04-tricks\n");

    // The bedroom: the lamp puts the pet to sleep and wakes it.
    play("tap 298 238\nwait 2000\nscreenshot 05-bedroom\ntap 160 425\nwait 2000\nscreenshot 06-asleep\n");
    ASSERT_TRUE(asRoom(2)) << scene();
    EXPECT_TRUE(pet()->isSleeping());
    checkFloorAndCounter("asleep");
    play("tap 160 425\nwait 1500\n");
    EXPECT_FALSE(pet()->isSleeping());

    // The kitchen: the bread dragged onto the pet's face is eaten.
    const double food = vxlibrary::VXCredits::current()->getCredits("kCreditFood");
    play("tap 298 238\nwait 2000\nscreenshot 07-kitchen\ndrag 220 420 160 " +
         std::to_string(std::lround(headY)) +
         " 800\nwait 600\nscreenshot 08-eating\nwait 2000\nscreenshot 09-fed\n");
    ASSERT_TRUE(asRoom(3)) << scene();
    EXPECT_GT(vxlibrary::VXCredits::current()->getCredits("kCreditFood"), food) << "the bread was eaten";
    checkFloorAndCounter("fed");

    // The bathroom. A dropping first: it makes the pet dirty, lands where a finger can reach it,
    // and a tap on it collects it and pays.
    play("tap 298 238\nwait 2000\nscreenshot 10-bathroom\n");
    ASSERT_TRUE(asRoom(4)) << scene();
    pet()->poop(false);
    ASSERT_EQ(pet()->getPoopCount(), 1u);
    checkFloorAndCounter("a dropping");
    const Bounds dropping = pet()->poopAreas().at(0);
    double before = coins();
    play("screenshot 14-dropping\n" + tapOn(dropping) + "wait 1500\n");
    EXPECT_EQ(pet()->getPoopCount(), 0u) << "collected";
    EXPECT_GT(coins(), before) << "a dropping collected pays";
    checkFloorAndCounter("dropping collected");

    // The sponge held and rubbed over the dirty pet's head: foam, the dirt goes, the shower pays.
    before = coins();
    const std::string head = std::to_string(std::lround(headY));
    std::string rub =
        "touch 1 began 272 425\nwait 100\n"
        "touch 1 moved 220 330\nwait 100\ntouch 1 moved 160 " +
        head + "\n";
    // Back and forth over the face a frame at a time, for four seconds: the sponge's speed makes the
    // foam.
    for (int frame = 0; frame < 240; ++frame) {
        const int phase = frame % 40;
        const int x = 120 + 4 * (phase < 20 ? phase : 40 - phase);
        rub += "frames 1\ntouch 1 moved " + std::to_string(x) + " " + head + "\n";
        if (frame == 100) rub += "screenshot 11-scrubbing\n";
        if (frame % 20 == 10 && frame > 150) rub += "screenshot 11-rub" + std::to_string(frame) + "\n";
    }
    play(rub + "wait 100\nscreenshot 12-shower-coins\ntouch 1 ended 160 " + head +
         "\nwait 1500\nscreenshot 13-washed\n");
    ASSERT_TRUE(asRoom(4)) << scene();
    EXPECT_GT(coins(), before) << "the shower pays";
    checkFloorAndCounter("washed");

    // The day's gift: a slide from the floor onto the box opens nothing; a tap on it does.
    ASSERT_EQ(app()->giftSpawner()->giftCount(), 1) << "the first day's gift";
    auto box = *app()->giftSpawner()->gifts().begin();
    const Bounds b = box->contentBounds();
    const long cx = std::lround((b.xMin + b.xMax) / 2), cy = std::lround((b.yMin + b.yMax) / 2);
    const long fromX = cx < 160 ? cx + 90 : cx - 90;
    play("drag " + std::to_string(fromX) + " " + std::to_string(cy) + " " + std::to_string(cx) + " " +
         std::to_string(cy) + " 400\nwait 800\n");
    EXPECT_EQ(box->StateMachine::state(), Value(Sprites::kGiftStateClosed)) << "a slide onto the box";
    EXPECT_EQ(rt().scenes().overlayName(), "");
    before = coins();
    play(tapOn(b) + "wait 2500\nscreenshot 15-gift\n");
    EXPECT_EQ(rt().scenes().overlayName(), Navigation::sceneFile("giftScreen"));
    // OK takes coins or food; USE IT puts on something to wear.
    play("tap 160 415\nwait 300\ntap 235 415\nwait 2500\nscreenshot 16-gift-taken\n");
    EXPECT_EQ(rt().scenes().overlayName(), "");
    EXPECT_EQ(app()->giftSpawner()->giftCount(), 0);
    checkFloorAndCounter("gift taken");

    // The laboratory, then round to the game room; the pet is shown in every room.
    play("tap 298 238\nwait 2000\nscreenshot 17-laboratory\n");
    ASSERT_TRUE(asRoom(5)) << scene();
    checkFloorAndCounter("laboratory");
    play("tap 298 238\nwait 2000\nscreenshot 18-game-room\n");
    ASSERT_TRUE(asRoom(1)) << scene();

    EXPECT_FALSE(log.contains("sound not found")) << log.text();
    for (const char* shot : {"03-game-room", "06-asleep", "08-eating", "12-shower-coins", "16-gift-taken"}) {
        auto picture = platform::display::Bitmap::readFile(shots / (std::string(shot) + ".png"));
        ASSERT_TRUE(picture) << shot;
        EXPECT_EQ(picture->width(), 640) << shot;
    }
}

}  // namespace

namespace {

// A headless run keeps to its documents folder: the picture the player saves goes to Pictures inside
// it, never to the desktop's pictures folder of the machine that runs it.
TEST(HeadlessRun, SavesItsPicturesInsideItsDocumentsFolder) {
    const auto dir = test::freshFolder("headless-pictures");
    std::filesystem::create_directories(dir / "data");
    std::filesystem::create_directories(dir / "home");
    ASSERT_TRUE(platform::Files::writeAtomic(
        dir / "data" / "VXSettingsFile.json",
        R"({"firstPlay": false, "didShowIdentification": true, "didShowUnlockCharacter": true})"));
    // The header's camera, then the picture overlay's SAVE.
    std::ofstream(dir / "script.txt") << "wait 1500\ntap 28 82\nwait 2000\ntap 40 455\nwait 1500\nexit\n";
    const char* oldHome = std::getenv("HOME");
    const std::string keptHome = oldHome ? oldHome : "";
    ::setenv("HOME", (dir / "home").c_str(), 1);
    const char* oldPictures = std::getenv("XDG_PICTURES_DIR");
    const std::string keptPictures = oldPictures ? oldPictures : "";
    ::unsetenv("XDG_PICTURES_DIR");
    auto run = test::runZuu("--headless --script '" + (dir / "script.txt").string() + "' --data-dir '" +
                            (dir / "data").string() + "' --clock 1767225600");
    if (oldHome) ::setenv("HOME", keptHome.c_str(), 1);
    if (oldPictures) ::setenv("XDG_PICTURES_DIR", keptPictures.c_str(), 1);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "Pictures" / "PIC_MYZUU.jpg")) << run.output;
    EXPECT_TRUE(std::filesystem::is_empty(dir / "home")) << "nothing outside the documents folder";
}

}  // namespace
