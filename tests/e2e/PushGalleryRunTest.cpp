// The ads gallery's push-and-probe page at scale 2, driven by script commands in the test's own
// runtime with its settings on a local server: the probe's answer, a typed text sent as a remote
// notification while the game is on screen (the push alert), "View" opening its link, and a text
// that opened the game opening its link at once; the platform's web pop-up, then the simulator's
// grey placeholder in its place, each cancelled. Screenshots in the test's folder "shots" (set
// ZUU_KEEP_SHOTS to a folder to keep them).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Galleries/AdsGallery.hpp"
#include "e2e/support/InProcessScript.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/popups/Popups.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/LocalServer.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXInternet.hpp"

namespace {

class PushGalleryRun : public test::RuntimeFixture {
  protected:
    void run(const std::string& script) { ASSERT_EQ(test::runScript(rt(), script, shots_), ""); }
    std::filesystem::path shots_;
    test::LocalServer server;
};

TEST_F(PushGalleryRun, TheProbesAnswerAndATypedNotification) {
    server.answer("/", {200, "<html>home</html>"});
    std::ofstream(dataDir() / "zuu.conf") << R"({"internetProbeUrl": ")" << server.url("/")
                                          << R"(", "pushLinkBaseUrl": "https://go.example/"})";
    shots_ = dataDir() / "shots";
    std::filesystem::create_directories(shots_);
    test::attachHeadlessSurface(rt(), 2);
    ASSERT_TRUE(Galleries::showAdsGallery(rt()));

    run("wait 300\nscreenshot ads-page\ntap 235 328\nwait 100\n");
    for (int i = 0; i < 250 && vxlibrary::VXInternet::probing(); ++i) {
        rt().http().waitForCompletion(std::chrono::milliseconds(20));
        rt().stepFrame();
    }
    ASSERT_EQ(vxlibrary::VXInternet::answer(), std::optional<bool>(true));
    run("wait 100\nscreenshot push-page\n"
        "tap 160 144\ntext New game! Try Moon Hop today.\n"
        "tap 90 210\nwait 300\nscreenshot push-alert\n");
    auto alert = rt().popups().topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Push Alert");
    EXPECT_EQ(alert->message(), "New game! Try Moon Hop today.");
    EXPECT_TRUE(rt().services().links().opened().empty());

    run("answer View\nwait 200\nscreenshot push-link\n");
    EXPECT_EQ(rt().services().links().opened(),
              (std::vector<std::string>{"https://go.example/try-moon-hop-today"}));
    // Opened from the notification: no alert, the link at once.
    run("tap 230 210\nwait 200\n");
    EXPECT_FALSE(rt().popups().topAlert());
    EXPECT_EQ(rt().services().links().opened().size(), 2u);

    // The platform's pop-up, then the placeholder in the simulator.
    run("tap 160 284\nwait 300\nscreenshot web-popup\n");
    EXPECT_TRUE(rt().popups().webPopupShowing());
    EXPECT_FALSE(vxlibrary::VXInternet::placeholder());
    run("tap 260 284\nwait 100\ntap 60 284\ntap 160 284\nwait 300\nscreenshot placeholder\n");
    EXPECT_FALSE(rt().popups().webPopupShowing());
    EXPECT_TRUE(vxlibrary::global("simulator").truthy());
    ASSERT_TRUE(vxlibrary::VXInternet::placeholder());
    run("tap 260 284\nwait 100\n");
    EXPECT_FALSE(vxlibrary::VXInternet::placeholder());

    const std::string tree = rt().stage().dumpTree();
    EXPECT_NE(tree.find("Internet: yes"), std::string::npos) << tree;
    EXPECT_NE(tree.find("Last link: https://go.example/try-moon-hop-today"), std::string::npos) << tree;
    if (const char* keep = std::getenv("ZUU_KEEP_SHOTS"))
        std::filesystem::copy(
            shots_, keep,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    for (const char* name :
         {"ads-page", "push-page", "push-alert", "push-link", "web-popup", "placeholder"}) {
        auto b = platform::display::Bitmap::readFile(shots_ / (std::string(name) + ".png"));
        ASSERT_TRUE(b) << name;
        EXPECT_EQ(b->width(), 640) << name;
    }
}

}  // namespace
