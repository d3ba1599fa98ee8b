// The identity card, the picture overlay and the gift overlay in the started game, driven by
// headless scripts: the card opened by the first-run chain is renamed by typing, a picture is framed,
// saved to the album and its pet renamed through the card and back, and a gift of every kind is
// opened from its box. Each script is written from where the controls stand, then run through the
// headless driver in the test's own runtime.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Application/Application.hpp"
#include "Care/CharacterPet.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Screens/OverlaySupport.hpp"
#include "Screens/ScreenGift/ScreenGift.hpp"
#include "Screens/ScreenIdentification/ScreenIdentification.hpp"
#include "Screens/ScreenPicture/ScreenPicture.hpp"
#include "Screens/support/OverlayFixture.hpp"
#include "Startup.hpp"
#include "Utils/ScreenCapture.hpp"
#include "e2e/support/InProcessScript.hpp"
#include "platform/Json.hpp"
#include "platform/Log.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/FirstRun.hpp"
#include "support/LevelUps.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXSettingsFile.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
namespace fs = std::filesystem;

namespace {

// The fixture brings the whole game up on a headless surface in the test's own runtime. A test
// reaches an overlay through its typed object, turns the places of its controls into script lines,
// runs them, then checks the objects, the saved documents and the files written.
class OverlaysRunTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        shots = test::freshFolder("overlays-shots");  // kept for a look after the run
        fs::create_directories(shots);
        // The surface and the first-run settings are in place before startup, and the Application
        // global is asked for only after it, since startup is what brings the game up.
        test::attachHeadlessSurface(rt(), 2);
        test::seedFirstRunSeen(dataDir());
        zuu::startup(rt());
        app = vxlibrary::requireGlobalObject<Application::Application>("Application");
        test::goToStandInRoom(rt(), background);
        rt().advance(500);
    }

    // Returns the driver's error text, so a caller compares it with "" to know that every line
    // ran.
    std::string run(const std::string& lines) { return test::runScript(rt(), lines, shots); }
    // The line holds the place where the object stands at the moment of this call, not when the
    // script gets to it. Let an object that moves come to rest first.
    static std::string tapAt(const platform::display::DisplayObject& object) { return test::tapLine(object); }
    template <typename T>
    std::shared_ptr<T> overlay() {
        // Null both when no overlay is open and when the open one is of another type, so a single
        // check of the result covers both.
        return std::dynamic_pointer_cast<T>(rt().scenes().overlay());
    }
    std::shared_ptr<Character::Character> pet() {
        return std::dynamic_pointer_cast<Care::CharacterPet>(app->character())->character();
    }
    // Reads the pet's document from disk on each call, so it shows what has been saved and not
    // what the game holds in memory. Null when the text does not decode.
    TableRef petDocument() {
        auto text = platform::Files::read(dataDir() / "CharacterConfiguration.json");
        auto decoded = platform::json::decode(text.value_or(""));
        return decoded.ok() ? decoded.value.tableOr() : nullptr;
    }
    // Counts picture openings in the current session; a missing session or counter reads as 0.
    double pictureActions() {
        TableRef session = (*app->data())["session"].tableOr();
        TableRef counts = session ? (*session)["actionCount"].tableOr() : nullptr;
        return counts ? (*counts)["kActionPicture"].numberOr(0) : 0;
    }

    fs::path shots;
    // Given to the room in SetUp and kept here, so that a test can look at what was equipped and
    // saved on it.
    std::shared_ptr<test::RecordingBackground> background = std::make_shared<test::RecordingBackground>();
    std::shared_ptr<Application::Application> app;
    // Capturing begins as the fixture is constructed, before SetUp, so the text also covers
    // startup.
    platform::log::Capture log;
};

TEST_F(OverlaysRunTest, TheFirstRunCardIsRenamedByTypingAndClosesIntoTheChain) {
    // A player who saw the tutorial but not yet the card.
    vxlibrary::VXSettingsFile::current()->write("firstPlay", false);
    // With this flag cleared the chain stops at the card; showing the card sets it again, which is
    // checked below.
    vxlibrary::VXSettingsFile::current()->write("didShowIdentification", false);
    bool continued = false;
    // The callback marks the chain's next step. It must stay false while the card is open and turn
    // true once the card closes.
    app->navigation()->runFirstRunChain([&] { continued = true; });
    rt().advance(100);
    auto card = overlay<Screens::ScreenIdentification::ScreenIdentification>();
    ASSERT_TRUE(card) << "the chain shows the identity card";
    EXPECT_TRUE(vxlibrary::VXSettingsFile::current()->read("didShowIdentification").truthy());
    EXPECT_FALSE(card->backButton());

    const auto& name = card->idCard()->nameInfoField()->textField();
    // Three backspaces clear the old name. Of the 14 characters typed the field keeps the first
    // 10, so "Bartholomew-Zu" ends as "Bartholome".
    ASSERT_EQ(run("screenshot id-card\n" + tapAt(*name->touchArea()) +
                  "key backspace\nkey backspace\nkey backspace\ntext Bartholomew-Zu\nwait 100\n" +
                  "screenshot id-card-typed\nkey enter\nwait 100\n"),
              "");
    EXPECT_EQ(name->text(), "Bartholome");
    auto doc = petDocument();
    ASSERT_TRUE(doc);
    EXPECT_EQ((*(*doc)["info"].asTable())["name"], Value("Bartholome")) << "written before the card closes";
    // Enter stores the name but leaves the card open; only the close button lets the chain go on.
    EXPECT_FALSE(continued);

    ASSERT_EQ(run(tapAt(*card->closeButton()) + "wait 600\nscreenshot id-card-closed\n"), "");
    EXPECT_TRUE(continued) << "the chain goes on";
    EXPECT_FALSE(rt().scenes().overlay());
    EXPECT_TRUE(fs::exists(shots / "id-card-typed.png"));
}

TEST_F(OverlaysRunTest, APictureIsSavedToTheAlbumAndItsPetRenamedThroughTheCard) {
    rt().advance(3000);
    // A point 60 units above the pet's origin becomes the middle of a 320 x 320 capture: for (160,
    // 300) the bounds run from (0, 140) to (320, 460).
    const auto at = pet()->localToContent({0, -60});
    auto capture = Utils::ScreenCapture::captureBounds({at.x - 160, at.y - 160, at.x + 160, at.y + 160});
    ASSERT_TRUE(capture);
    rt().scenes().showOverlay(
        Navigation::sceneFile("pictureScreen"),
        Table::record(
            {{"effect", "fromBottom"},
             {"time", 400},
             {"params", Table::record({{"character", Value(pet())}, {"capture", Value(capture)}})}}));
    // Longer than the 400 ms slide from the bottom, so the buttons have come to rest when their
    // tap lines are made.
    rt().advance(1000);
    auto picture = overlay<Screens::ScreenPicture::ScreenPicture>();
    ASSERT_TRUE(picture);
    EXPECT_EQ(pictureActions(), 1);
    auto save =
        std::dynamic_pointer_cast<platform::display::DisplayObject>(picture->view()->findByName("btSave"));
    ASSERT_TRUE(save);
    ASSERT_EQ(run("screenshot picture\n" + tapAt(*save) + "wait 900\nscreenshot picture-saved\n"), "");
    std::size_t saved = 0;
    for (const auto& entry : fs::directory_iterator(dataDir() / "Pictures"))
        if (entry.path().extension() == ".jpg") ++saved;
    EXPECT_EQ(saved, 1u) << "the framed picture is in the album's folder";
    ASSERT_TRUE(picture->presentation()->showingPopUp());
    // The pop-up shown after saving is dismissed first, before the rename button beneath it is
    // tapped.
    ASSERT_EQ(run(tapAt(*picture->presentation()->popUp()->okButton()) + "wait 900\n"), "");
    EXPECT_FALSE(picture->presentation()->showingPopUp());

    auto rename = std::dynamic_pointer_cast<platform::display::DisplayObject>(
        picture->view()->findByName("btChangeName"));
    ASSERT_EQ(run(tapAt(*rename) + "wait 200\nscreenshot picture-to-card\n"), "");
    auto card = overlay<Screens::ScreenIdentification::ScreenIdentification>();
    ASSERT_TRUE(card) << log.text();
    ASSERT_TRUE(card->backButton());
    // Both tap lines are worked out before any of this script runs, so the back button must not
    // move while the name is typed.
    ASSERT_EQ(run(tapAt(*card->idCard()->nameInfoField()->textField()->touchArea()) +
                  "key backspace\nkey backspace\nkey backspace\ntext Pixel\nkey enter\n" + "wait 100\n" +
                  tapAt(*card->backButton()) + "wait 300\nscreenshot picture-renamed\n"),
              "");
    auto again = overlay<Screens::ScreenPicture::ScreenPicture>();
    ASSERT_TRUE(again);
    // Going back builds a new picture overlay. The old one is still held by this test, so the two
    // pointers cannot match by a reused address.
    EXPECT_NE(again, picture);
    EXPECT_EQ(again->pictureFrame()->captionText(), "Pixel");
    EXPECT_EQ(pictureActions(), 2) << "every opening frames and counts the picture again";
    EXPECT_TRUE(fs::exists(rt().files().folder(platform::Folder::Temporary) / "PIC_MYZUU.jpg"));
}

TEST_F(OverlaysRunTest, AGiftOfEveryKindOpensFromItsBox) {
    // One gift: its type, the prize handed to the spawner, and whether its screen should offer a
    // button to use the item at once.
    struct Case {
        const char* type;
        TableRef prize;
        bool useIt;
    };
    const Case cases[] = {
        {"coins", Table::record({{"type", "coins"}, {"values", Table::list({50})}}), false},
        {"food", Table::record({{"type", "food"}, {"foods", Table::list({"kFoodCookie"})}}), false},
        {"equipItem", Table::record({{"type", "equipItem"}, {"productId", "kHat1Color01"}}), true},
        {"equipCategory",
         Table::record({{"type", "equipCategory"}, {"categories", Table::list({"kSkinCategoryGlasses"})}}),
         true},
        {"equipBackgroundItem",
         Table::record({{"type", "equipBackgroundItem"}, {"productId", "kRug1Color01"}}), true},
        {"equipBackgroundCategory",
         Table::record(
             {{"type", "equipBackgroundCategory"}, {"categories", Table::list({"kSkinCategoryWall"})}}),
         true},
    };
    // The glasses of level 4 may be drawn.
    for (int i = 0; i < 6; ++i) app->characterManager()->levelManager()->increaseLevel();
    // The six raises above can bring up level-up screens; they are closed so that none covers a
    // gift box.
    ASSERT_TRUE(test::closeLevelUps(rt()));
    // The day's own gift lands once the clock has started; it is put away, so the boxes of the
    // cases stand alone.
    rt().advance(6000);
    // A copy of the list, because the loop takes gifts out of the spawner while it walks.
    const auto daily = app->giftSpawner()->gifts();
    for (const auto& g : daily) {
        app->giftSpawner()->removeGift(g);
        g->removeSelf();
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Gives an overlay still open up to 100 x 100 ms, ten seconds, to go away before the next
        // box is tapped.
        for (int i = 0; i < 100 && rt().scenes().overlay(); ++i) rt().advance(100);
        ASSERT_FALSE(rt().scenes().overlay());
        auto gift = app->giftSpawner()->addGift(c.prize, true);
        rt().advance(300);
        ASSERT_EQ(run(tapAt(*gift) + "wait 2500\nscreenshot gift-" + c.type + "\n"), "");
        auto shown = overlay<Screens::ScreenGift::ScreenGift>();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->hasUseIt(), c.useIt);
        // A food shows its picture from the food document's record.
        if (std::string(c.type) != "food") {
            EXPECT_TRUE(shown->pulsingPart());
        }
        const std::string id = (*c.prize)["productId"].stringOr("");
        // Items that can be equipped are put on through their button, which the later checks rely
        // on; coins and food are closed with the cancel button.
        ASSERT_EQ(run(tapAt(*(c.useIt ? shown->useItButton() : shown->cancelButton())) + "wait 1200\n"), "");
        EXPECT_FALSE(rt().scenes().overlay()) << "it drops away and fades";
        if (std::string(c.type) == "equipItem") {
            EXPECT_TRUE((*pet()->equipedItems())[id].truthy());
        }
        if (std::string(c.type) == "equipCategory") {
            bool glasses = false;
            // The prize names only a category, so the exact pair is not known here. Any worn id
            // that starts with "kGlasses" counts: "kGlasses12Color01" would, "kHat1Color01" would
            // not.
            for (const Value& worn : pet()->equipedItems()->keys())
                glasses = glasses || worn.toString().rfind("kGlasses", 0) == 0;
            EXPECT_TRUE(glasses) << "a pair of the gifted category";
        }
        if (std::string(c.type) == "equipBackgroundItem") {
            // Checked first because back() on an empty list is undefined. The wall case comes
            // later in the table, so the rug is still the latest entry.
            ASSERT_FALSE(background->equipped.empty());
            EXPECT_EQ(background->equipped.back(), "kRug1Color01");
            EXPECT_TRUE(background->saved);
        }
    }
    EXPECT_TRUE(fs::exists(rt().files().folder(platform::Folder::Temporary) / "PIC_MYZUU_GIFT.jpg"));
}

}  // namespace
