// The ads gallery's full-screen adverts on a tall screen at scale 2 (640 x 1136 pixels, so the
// content is letterboxed): the advert overlay dims the letterbox too and shows the house web
// advert in the top square, its close removes both; the full-screen picture advert (house-art
// fallback) slides in, a tap on it opens its link, and its close image takes it away.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Galleries/AdsGallery.hpp"
#include "e2e/support/InProcessScript.hpp"
#include "e2e/support/ZuuRun.hpp"
#include "platform/Files.hpp"
#include "platform/Log.hpp"
#include "platform/Renderer.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/services/Services.hpp"
#include "platform/support/TestRuntime.hpp"

namespace {

constexpr const char* kSite = "https://maker.example/zuu";

class AdsGalleryFullScreenRun : public test::RuntimeFixture {};

TEST_F(AdsGalleryFullScreenRun, OverlayAndFullScreenAdvertFromTheGalleryPage) {
    ASSERT_TRUE(platform::Files::writeAtomic(dataDir() / "zuu.conf",
                                             std::string("{\"makerSiteUrl\": \"") + kSite + "\"}"));
    auto& area = rt().contentArea();
    area.pixelWidth = 640;
    area.pixelHeight = 1136;
    rt().setRenderer(platform::Renderer::createSoftware(640, 1136));
    ASSERT_TRUE(Galleries::showAdsGallery(rt()));
    const auto shots = dataDir() / "shots";
    std::filesystem::create_directories(shots);
    platform::log::Capture log;
    // The letterbox reaches 44 units above and below the content: the overlay's close button
    // stands at (302, 506), the full-screen advert's close image at (298, -22).
    const std::string error = test::runScript(rt(),
                                              "wait 500\n"
                                              "screenshot page\n"
                                              "tap 85 376\n"
                                              "wait 800\n"
                                              "screenshot overlay\n"
                                              "dump-tree\n"
                                              "tap 302 506\n"
                                              "wait 800\n"
                                              "screenshot overlay-closed\n"
                                              "dump-tree\n"
                                              "tap 235 376\n"
                                              "wait 100\n"
                                              "screenshot full-ad-sliding\n"
                                              "wait 400\n"
                                              "screenshot full-ad\n"
                                              "tap 160 240\n"
                                              "wait 300\n"
                                              "screenshot full-ad-tapped\n"
                                              "tap 235 376\n"
                                              "wait 500\n"
                                              "dump-tree\n"
                                              "tap 298 -22\n"
                                              "wait 300\n"
                                              "screenshot full-ad-closed\n"
                                              "dump-tree\n",
                                              shots);
    if (const char* keep = std::getenv("ZUU_KEEP_SHOTS"))
        std::filesystem::copy(
            shots, keep,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(error, "") << log.text();

    const auto trees = test::printedTrees(log.text());
    ASSERT_EQ(trees.size(), 4u) << log.text();
    for (const char* part : {"name=\"adsOverlayDim\"", "name=\"adsOverlayCloseBtn\"", "webView"})
        EXPECT_NE(trees[0].find(part), std::string::npos) << part << "\n" << trees[0];
    for (const char* part : {"adsOverlayDim", "webView"})
        EXPECT_EQ(trees[1].find(part), std::string::npos) << part << "\n" << trees[1];
    EXPECT_NE(trees[2].find("name=\"fullAdPicture\""), std::string::npos) << trees[2];
    EXPECT_EQ(trees[3].find("fullAdClose"), std::string::npos) << trees[3];
    EXPECT_EQ(rt().services().links().opened(), std::vector<std::string>{kSite}) << "the picture's tap";

    auto overlay = platform::display::Bitmap::readFile(shots / "overlay.png");
    ASSERT_TRUE(overlay);
    ASSERT_EQ(overlay->width(), 640);
    ASSERT_EQ(overlay->height(), 960) << "a screenshot is the content area";
    // The page below the advert is dimmed (dark), the top square is the white web page.
    const auto letterbox = overlay->pixel(20, 940), page = overlay->pixel(620, 600);
    EXPECT_LT(letterbox.r + letterbox.g + letterbox.b, 3 * 80);
    EXPECT_GT(page.r + page.g + page.b, 3 * 240);
    for (const char* name :
         {"page", "overlay-closed", "full-ad-sliding", "full-ad", "full-ad-tapped", "full-ad-closed"})
        EXPECT_TRUE(platform::display::Bitmap::readFile(shots / (std::string(name) + ".png"))) << name;
}

}  // namespace
