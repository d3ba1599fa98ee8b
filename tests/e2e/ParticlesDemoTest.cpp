// Runs tests/e2e/particles.txt headless on a scene of the particle engine: a fountain that runs
// from the start and bends in a visible push field, and a burst emitter that a tap on the star
// fires once. The test looks at the screenshots, the kill and field events and the tree.

#include <gtest/gtest.h>

#include "e2e/support/InProcessScript.hpp"
#include "e2e/support/ParticlesScene.hpp"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/HeadlessScript.hpp"
#include "platform/Log.hpp"
#include "platform/Renderer.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/SheetModule.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Text.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/VXParticles.hpp"

using namespace platform::display;
using platform::Table;
using platform::TableRef;
using platform::Value;
using Rgba = Bitmap::Rgba;

namespace {

using test::ParticlesDemo;

class ParticlesDemoTest : public test::RuntimeFixture {};

}  // namespace

TEST_F(ParticlesDemoTest, TheScriptShowsAFountainAndABurstThatDiesAway) {
    test::attachHeadlessSurface(rt(), 2);
    auto demo = std::make_shared<ParticlesDemo>();
    demo->build(rt());

    const auto shots = dataDir() / "shots";
    platform::log::Capture log;
    ASSERT_EQ(test::runE2eScript(rt(), "particles.txt", shots), "");

    std::shared_ptr<Bitmap> shot[3];
    const char* names[3] = {"particles-fountain", "particles-burst", "particles-after"};
    for (int i = 0; i < 3; ++i) {
        shot[i] = Bitmap::readFile(shots / (std::string(names[i]) + ".png"));
        ASSERT_TRUE(shot[i]) << names[i];
        ASSERT_EQ(shot[i]->width(), 640);
    }
    // Pixels of a region (content units) that are bright, and that differ between two shots.
    auto bright = [](const Bitmap& b, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0 * 2; y < y1 * 2; ++y)
            for (int x = x0 * 2; x < x1 * 2; ++x) {
                const Rgba p = b.pixel(x, y);
                if (0.299 * p.r + 0.587 * p.g + 0.114 * p.b > 150) ++n;
            }
        return n;
    };
    auto differ = [](const Bitmap& a, const Bitmap& b, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0 * 2; y < y1 * 2; ++y)
            for (int x = x0 * 2; x < x1 * 2; ++x) {
                const Rgba p = a.pixel(x, y), q = b.pixel(x, y);
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60) ++n;
            }
        return n;
    };
    // The fountain's arc is lit in every shot; above the field it bends to the left.
    for (int i = 0; i < 3; ++i) EXPECT_GT(bright(*shot[i], 150, 150, 310, 440), 1500) << names[i];
    // The burst lights its corner only in its own shot and is gone in the last.
    const int burst = differ(*shot[0], *shot[1], 0, 45, 150, 190);
    const int after = differ(*shot[0], *shot[2], 0, 45, 150, 190);
    EXPECT_GT(burst, 3000);
    EXPECT_LT(after, burst / 20);
    // The one-shot burst of 48 died whole, each death told to the kill listener.
    EXPECT_EQ(demo->burstDeaths_, 48);
    EXPECT_GT(demo->windEnters_, 20);
    EXPECT_FALSE(demo->ps_->EmitterIsActive("burst").value_or(true));
    EXPECT_EQ(demo->ps_->EmitterIsActive("fountain"), true);
    int live = 0;
    for (int slot = 1; slot <= demo->ps_->GetMaxParticles(); ++slot)
        if (demo->ps_->GetParticle(slot)) ++live;
    EXPECT_GT(live, 80);
    EXPECT_LT(live, 160);
    // The tree lists the emitters, the field and every living particle.
    const std::string tree = log.text();
    EXPECT_NE(tree.find("group name=\"burst\""), std::string::npos) << tree;
    EXPECT_NE(tree.find("group name=\"wind\""), std::string::npos);
    std::size_t images = 0;
    for (std::size_t at = tree.find("\n  image"); at != std::string::npos;
         at = tree.find("\n  image", at + 1))
        ++images;
    EXPECT_EQ(images, static_cast<std::size_t>(live) + 1);  // and the star
    std::printf("particles demo: %d living at the end, %d burst deaths, %d entries into the field\n", live,
                demo->burstDeaths_, demo->windEnters_);
}
