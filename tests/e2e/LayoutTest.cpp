// Every scene of the frame benchmark's list at scale 1 and 2, as a player sees it after its first
// half second: no text past the screen or the frame it sits on, no text smeared by a copy of
// another size, no control off the screen, no two controls overlapping. The scenes are shared out
// over a few shards so that ctest runs them side by side. With ZUU_LAYOUT_SHOTS set to a folder,
// each scene's picture is written there; with ZUU_LAYOUT_SCENE, only the scenes whose name holds it
// are walked, and ZUU_LAYOUT_DUMP prints each tree.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include "platform/Renderer.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Stage.hpp"
#include "platform/support/TestFolders.hpp"
#include "support/BenchScenes.hpp"
#include "support/LayoutCheck.hpp"

namespace {

constexpr int kShards = 8;
constexpr int kWarmUpFrames = 30;

// Scenes whose texts cross the screen's edge on purpose while they are walked (banners sliding in).
const std::set<std::string> kMoving = {"widget gallery: achievements, banners sliding"};

std::string slug(const std::string& name) {
    std::string out;
    for (char c : name) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
    return out;
}

class SceneLayoutTest : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(SceneLayoutTest, NoTextPastItsFrameNoControlOffScreenOrOverlapping) {
    const auto [scale, shard] = GetParam();
    const char* onlyEnv = std::getenv("ZUU_LAYOUT_SCENE");
    const std::string only = onlyEnv ? onlyEnv : "";
    const char* shotsEnv = std::getenv("ZUU_LAYOUT_SHOTS");
    const std::filesystem::path shots = shotsEnv ? shotsEnv : "";
    if (!shots.empty()) std::filesystem::create_directories(shots);
    const auto scenes = test::benchScenes();
    int checked = 0;
    for (std::size_t i = static_cast<std::size_t>(shard); i < scenes.size(); i += kShards) {
        const auto& scene = scenes[i];
        if (kMoving.count(scene.name) || scene.name.find(only) == std::string::npos) continue;
        SCOPED_TRACE(scene.name + " at scale " + std::to_string(scale));
        const auto folder =
            std::filesystem::temp_directory_path() / "zuu-tests" /
            ("layout-" + slug(scene.name) + "-" + std::to_string(scale) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        test::removeWhenPassed(folder);
        {
            platform::RuntimeOptions o;
            o.headless = true;
            o.virtualTime = true;
            o.seed = 7;
            o.wallClockStart = 1767225600;
            o.documentsFolder = folder;
            o.picturesFolder = folder / "Pictures";
#ifdef ZUU_TEST_RESOURCE_DIR
            o.resourceFolder = ZUU_TEST_RESOURCE_DIR;
#endif
            platform::Runtime rt(o);
            auto& area = rt.contentArea();
            area.pixelWidth = area.contentWidth * scale;
            area.pixelHeight = area.contentHeight * scale;
            auto renderer = platform::Renderer::createSoftware(static_cast<int>(area.pixelWidth),
                                                               static_cast<int>(area.pixelHeight));
            rt.setRenderer(renderer);
            ASSERT_TRUE(scene.build(rt)) << "the scene cannot be built";
            for (int f = 0; f < kWarmUpFrames; ++f) rt.stepFrame();
            if (!shots.empty()) renderer->draw(rt.stage());
            if (!shots.empty())
                (void)renderer->saveContentPng(
                    rt.stage(), shots / (slug(scene.name) + "-x" + std::to_string(scale) + ".png"));
            if (std::getenv("ZUU_LAYOUT_DUMP")) std::printf("%s\n", rt.stage().dumpTree().c_str());
            const auto problems = test::layout::check(rt.stage());
            EXPECT_TRUE(problems.empty()) << test::layout::describe(problems);
            ++checked;
        }
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    if (only.empty()) {
        EXPECT_GT(checked, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, SceneLayoutTest,
                         ::testing::Combine(::testing::Values(1, 2), ::testing::Range(0, kShards)),
                         [](const auto& info) {
                             return "Scale" + std::to_string(std::get<0>(info.param)) + "Shard" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
