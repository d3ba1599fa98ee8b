// Sharing in the whole game against a social network of the test's own (its graph address on a
// local server, set in zuu.conf): the main menu's share logs in through the consent pop-up, which a
// headless script answers, and posts to the feed; the picture overlay uploads its picture; a
// cancelled login sends nothing and ends the picture's wait.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Application/Application.hpp"
#include "Care/CharacterPet.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Screens/ScreenPicture/ScreenPicture.hpp"
#include "Screens/support/OverlayFixture.hpp"
#include "Startup.hpp"
#include "Utils/ScreenCapture.hpp"
#include "e2e/support/InProcessScript.hpp"
#include "platform/Json.hpp"
#include "platform/popups/Popups.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/FirstRun.hpp"
#include "support/LocalServer.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXFB.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
namespace fs = std::filesystem;

namespace {

// GoogleTest builds a new fixture for each test, so every test starts the whole game against its
// own server with an empty request list. Tests drive the game with run(), let real HTTP traffic
// finish with settle(), then judge by shared(), the alerts showing and the stored settings. Script
// waits alone are not enough wherever a reply is expected.
class SocialShare : public test::RuntimeFixture {
  protected:
    // The order matters: the server's answers and zuu.conf have to be in place before
    // zuu::startup, because the start itself already sends a request to the configured address.
    // The call to graphAddress() reaches a derived fixture's override, since SetUp runs after
    // construction is complete.
    void SetUp() override {
        RuntimeFixture::SetUp();
        shots = test::freshFolder("social-shots");  // kept for a look after the run
        server.answer("/session",
                      {.body = R"({"session":"test-session-1"})", .contentType = "application/json"});
        server.answer("/me/feed", {.body = R"({"id":"post-1"})", .contentType = "application/json"});
        server.answer("/me/photos", {.body = R"({"id":"photo-1"})", .contentType = "application/json"});
        if (graphAddress()) {
            // Pointing fbGraphUrl at the local server keeps the exchange on this machine; app-7 is
            // the id that later checks look for in the request bodies.
            const std::string conf = platform::json::encode(
                Value(Table::record({{"fbGraphUrl", server.url("")}, {"fbAppId", "app-7"}})));
            ASSERT_TRUE(platform::Files::writeAtomic(dataDir() / "zuu.conf", conf));
        }
        test::attachHeadlessSurface(rt(), 2);
        test::seedFirstRunSeen(dataDir());
        zuu::startup(rt());
        app = vxlibrary::requireGlobalObject<Application::Application>("Application");
        test::goToStandInRoom(rt(), nullptr);
        rt().advance(500);
        // The install request has to be answered before the check below and before a test begins,
        // or it would still be pending during the first sharing step.
        settle();
        // Every start publishes the install (the form holds the game's id only); the rest of the
        // exchange is the sharing's.
        if (graphAddress()) {
            auto all = server.requests();
            ASSERT_EQ(all.size(), 1u);
            EXPECT_EQ(all[0].path, "/installs");
            EXPECT_EQ(all[0].body, "app=app-7");
        }
    }
    // What the sharing sent: the server's requests but the install publication.
    std::vector<test::LocalServer::Recorded> shared() const {
        // Copies the matching requests in the order the server lists them, so a test can index
        // them: 0 for the login, 1 for the post or upload.
        std::vector<test::LocalServer::Recorded> out;
        for (auto& r : server.requests())
            if (r.path != "/installs") out.push_back(r);
        return out;
    }
    // Decides both whether zuu.conf is written and whether SetUp expects an install request; the
    // two must change together.
    virtual bool graphAddress() const { return true; }
    void TearDown() override {
        // The fixture's own reference goes before the runtime is torn down; otherwise it would
        // keep the Application alive until the fixture is destroyed.
        app.reset();
        RuntimeFixture::TearDown();
    }
    std::string run(const std::string& lines) { return test::runScript(rt(), lines, shots); }
    // Frames run until every HTTP exchange has been answered and delivered (the server answers in
    // real time, the script's waits are virtual).
    void settle() {
        // Each round waits up to 20 ms of real time and then runs one frame. The 400 rounds bound
        // the waiting at about 8 seconds, so a reply that never comes ends in a failed check in
        // the test and not in a hang.
        for (int i = 0; i < 400 && rt().http().pending() > 0; ++i) {
            rt().http().waitForCompletion(std::chrono::milliseconds(20));
            rt().stepFrame();
        }
        // Virtual time for what follows a delivered reply, such as an alert or a next request.
        rt().advance(100);
    }
    // Returns null if the overlay showing is not the picture screen, so callers assert the result
    // before using it.
    std::shared_ptr<Screens::ScreenPicture::ScreenPicture> openPicture() {
        auto pet = std::dynamic_pointer_cast<Care::CharacterPet>(app->character())->character();
        const auto at = pet->localToContent({0, -60});
        // A square of 320 by 320 units centred on the point 60 above the pet's origin: with that
        // point at (160, 200), it spans (0, 40) to (320, 360).
        auto capture = Utils::ScreenCapture::captureBounds({at.x - 160, at.y - 160, at.x + 160, at.y + 160});
        rt().scenes().showOverlay(
            Navigation::sceneFile("pictureScreen"),
            Table::record(
                {{"effect", ""},
                 {"params", Table::record({{"character", Value(pet)}, {"capture", Value(capture)}})}}));
        rt().advance(1500);
        auto picture =
            std::dynamic_pointer_cast<Screens::ScreenPicture::ScreenPicture>(rt().scenes().overlay());
        // The "saved" pop-up of the opening goes first.
        if (picture && picture->presentation()->showingPopUp()) {
            // EXPECT and not ASSERT, because GoogleTest's fatal assertions need a function that
            // returns void.
            EXPECT_EQ(run(test::tapLine(*picture->presentation()->popUp()->okButton()) + "wait 900\n"), "");
        }
        return picture;
    }
    // Reads the settings from disk, not from the running game, so it proves that the login result
    // was saved. A document that cannot be decoded counts as false.
    bool storedDidLogin() {
        auto decoded =
            platform::json::decode(platform::Files::read(dataDir() / "VXSettingsFile.json").value_or(""));
        TableRef doc = decoded.ok() ? decoded.value.tableOr() : nullptr;
        return doc && (*doc)[vxlibrary::VXFB::kDidLoginKey].truthy();
    }

    // As a member it is destroyed only after TearDown, so it still stands while the runtime shuts
    // down.
    test::LocalServer server;
    fs::path shots;
    std::shared_ptr<Application::Application> app;
};

TEST_F(SocialShare, TheMenuShareLogsInWithConsentAndPostsToTheFeed) {
    rt().scenes().showOverlay(Navigation::sceneFile("menuScreen"),
                              Table::record({{"effect", ""}, {"params", Table::make()}}));
    ASSERT_EQ(run("wait 600\nscreenshot social-menu\ntap 228 200\nwait 300\nscreenshot social-consent\n"),
              "");
    auto consent = rt().popups().topAlert();
    ASSERT_TRUE(consent);
    EXPECT_NE(consent->message().find("publish_stream"), std::string::npos) << consent->message();
    EXPECT_TRUE(shared().empty()) << "nothing leaves before the player allows it";

    ASSERT_EQ(run("answer Allow\nwait 100\n"), "");
    settle();
    // The post can start only once the login's reply is in. If it starts in the closing 100 ms of
    // the first call, the second call waits for it.
    settle();
    auto requests = shared();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/session");
    EXPECT_NE(requests[0].body.find("app-7"), std::string::npos);
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].path, "/me/feed");
    // The token is the one the server gave in its /session answer, so this shows that the login's
    // result is carried into the post.
    EXPECT_EQ(requests[1].header("Authorization"), "Bearer test-session-1");
    // The form body is percent-encoded: the space in "My Zuu" arrives as %20 and an exclamation
    // mark as %21.
    EXPECT_NE(requests[1].body.find("name=My%20Zuu"), std::string::npos) << requests[1].body;
    EXPECT_NE(requests[1].body.find("description=Zuu-zuu%21%20Do%20you%20know"), std::string::npos);

    auto posted = rt().popups().topAlert();
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->title(), "Share on Facebook");
    EXPECT_EQ(posted->message(), "Message posted!");
    EXPECT_TRUE(storedDidLogin());
    ASSERT_EQ(run("screenshot social-posted\nanswer Ok\nwait 100\n"), "");
    EXPECT_EQ(rt().popups().alertsShowing(), 0u);
}

TEST_F(SocialShare, ThePictureOverlayUploadsItsPicture) {
    auto picture = openPicture();
    ASSERT_TRUE(picture);
    ASSERT_TRUE(picture->shareButton());
    ASSERT_EQ(run(test::tapLine(*picture->shareButton()) + "wait 100\nscreenshot social-picture-consent\n"),
              "");
    // The wait indicator is already up while the consent question is still unanswered.
    EXPECT_TRUE(rt().popups().activityIndicatorShown());
    ASSERT_EQ(run("answer Allow\n"), "");
    settle();
    settle();
    auto requests = shared();
    ASSERT_EQ(requests.size(), 2u);
    const auto& upload = requests[1];
    EXPECT_EQ(upload.path, "/me/photos");
    // rfind with position 0 tests for a prefix; the rest of the header holds the multipart
    // boundary, which is not fixed here.
    EXPECT_EQ(upload.header("Content-Type").rfind("multipart/form-data", 0), 0u);
    const auto file =
        platform::Files::read(rt().files().folder(platform::Folder::Temporary) / "PIC_MYZUU.jpg");
    // The size check keeps the comparison below from passing on an empty file matched by an empty
    // part.
    ASSERT_TRUE(file && file->size() > 100);
    bool hasPicture = false, message = false;
    // Results are gathered over all parts, so the order of the picture and the message in the form
    // does not matter.
    for (const auto& part : upload.parts) {
        hasPicture = hasPicture || (part.filename == "PIC_MYZUU.jpg" && part.content == *file);
        message = message || (part.name == "message" && !part.content.empty());
    }
    EXPECT_TRUE(hasPicture) << "the picture's bytes, whole";
    EXPECT_TRUE(message);

    EXPECT_FALSE(rt().popups().activityIndicatorShown());
    EXPECT_FALSE(picture->shareButton()) << "shared: the button goes";
    EXPECT_TRUE(picture->presentation()->showingPopUp());
    ASSERT_EQ(run("wait 600\nscreenshot social-picture-shared\n"), "");
}

TEST_F(SocialShare, ACancelledLoginSendsNothingStoresFalseAndEndsTheWait) {
    auto picture = openPicture();
    ASSERT_TRUE(picture);
    ASSERT_EQ(run(test::tapLine(*picture->shareButton()) + "wait 100\nanswer Cancel\nwait 100\n"), "");
    settle();
    EXPECT_TRUE(shared().empty());
    EXPECT_FALSE(storedDidLogin());
    // Checked beside the stored value, since the running game keeps its own answer.
    EXPECT_FALSE(vxlibrary::VXFB::current()->didLogin());
    EXPECT_FALSE(rt().popups().activityIndicatorShown()) << "the wait ends";
    // Unlike after a successful upload, the button must still exist and still hang in the display
    // tree, so the player can try again.
    EXPECT_TRUE(picture->shareButton() && picture->shareButton()->parent()) << "nothing was shared";
    EXPECT_EQ(rt().popups().alertsShowing(), 0u);
    ASSERT_EQ(run("screenshot social-cancelled\n"), "");
}

// As `make run` is without a deployment's settings.
class SocialShareWithoutAGraph : public SocialShare {
  protected:
    // Leaves the game without a zuu.conf and skips SetUp's check of the install request.
    bool graphAddress() const override { return false; }
};

TEST_F(SocialShareWithoutAGraph, TheMenuAndThePictureSharesEndInTheNotAvailableAlert) {
    rt().scenes().showOverlay(Navigation::sceneFile("menuScreen"),
                              Table::record({{"effect", ""}, {"params", Table::make()}}));
    ASSERT_EQ(run("wait 600\ntap 228 200\nwait 100\nscreenshot social-offline-menu\n"), "");
    auto alert = rt().popups().topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "FB-Error");
    EXPECT_NE(alert->message().find("not available"), std::string::npos) << alert->message();
    ASSERT_EQ(run("answer OK\nwait 100\n"), "");
    // The menu has to go first, as openPicture() takes whatever overlay is showing for its result.
    rt().scenes().hideOverlay("", 0);
    rt().advance(300);

    auto picture = openPicture();
    ASSERT_TRUE(picture);
    ASSERT_EQ(run(test::tapLine(*picture->shareButton()) + "wait 100\nscreenshot social-offline-picture\n"),
              "");
    // This path ends without a server reply, so the indicator must be taken down by the failure
    // itself.
    EXPECT_FALSE(rt().popups().activityIndicatorShown()) << "no spinner left";
    alert = rt().popups().topAlert();
    ASSERT_TRUE(alert);
    EXPECT_NE(alert->message().find("not available"), std::string::npos);
    EXPECT_TRUE(shared().empty());
}

}  // namespace
