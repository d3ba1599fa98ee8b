// The sky backdrop: sky and whole floor tiles, clouds that start inside the screen, the third one
// from the left after 9 s, the capped first step, slots never taken twice in a row, and stop.

#include <gtest/gtest.h>

#include "Screens/MinigamesBackground.hpp"
#include "Startup.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Stage.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"

namespace {

class MinigamesBackgroundTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        zuu::startupThrough(rt(), "Utils");
        rt().advance(1000);  // the clock has run for a while before the backdrop is made
    }
    double g(const char* name) { return vxlibrary::global(name).asNumber(); }
};

TEST_F(MinigamesBackgroundTest, TheSkyEndsAboveTheFloorOrFillsTheScreen) {
    auto withFloor = Screens::MinigamesBackground::create(false);
    rt().stage().root()->insert(withFloor);
    const auto sky = withFloor->sky()->contentBounds();
    EXPECT_DOUBLE_EQ(sky.yMin, g("screenTop"));
    EXPECT_DOUBLE_EQ(sky.yMax, g("screenBottom") - 128);
    ASSERT_TRUE(withFloor->floor());
    const auto floor = withFloor->floor()->contentBounds();
    EXPECT_NEAR(floor.yMax, g("screenBottom"), 0.5);
    EXPECT_NEAR(floor.width(), std::ceil(g("screenWidth") / 128) * 128, 0.5) << "whole tiles";
    EXPECT_LE(floor.xMin, g("screenLeft"));
    EXPECT_GE(floor.xMax, g("screenRight"));

    auto open = Screens::MinigamesBackground::create(true);
    rt().stage().root()->insert(open);
    EXPECT_FALSE(open->floor());
    EXPECT_DOUBLE_EQ(open->sky()->contentBounds().height(), g("screenHeight"));
}

TEST_F(MinigamesBackgroundTest, CloudsStartOnScreenDriftInFromTheLeftAndStopWithTheBackdrop) {
    auto bg = Screens::MinigamesBackground::create(false);
    rt().stage().root()->insert(bg);
    auto layer = bg->clouds();
    ASSERT_EQ(layer->clouds().size(), 2u);
    std::vector<double> x0;
    for (const auto& c : layer->clouds()) {
        const auto b = c.image->contentBounds();
        EXPECT_GE(b.xMin, g("screenLeft") - 0.01) << "wholly inside the visible area";
        EXPECT_LE(b.xMax, g("screenRight") + 0.01);
        EXPECT_GE(c.speed, 0.002);
        EXPECT_LT(c.speed, 0.027);
        x0.push_back(c.image->x());
    }
    // However long the clock has run, the first step moves by at most 200 ms of travel.
    rt().advance(16);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_NEAR(layer->clouds()[i].image->x() - x0[i], 200 * layer->clouds()[i].speed, 1e-9);

    rt().advance(9000 - 16 - 20);
    EXPECT_EQ(layer->clouds().size(), 2u);
    const int before = layer->lastSlot();
    rt().advance(20);
    ASSERT_EQ(layer->clouds().size(), 3u);
    EXPECT_NE(layer->lastSlot(), before) << "never the same slot twice in a row";
    EXPECT_LE(layer->clouds().back().image->contentBounds().xMax, g("screenLeft") + 1)
        << "starts left of the screen";
    for (int i = 0; i < 6; ++i) {
        const int last = layer->lastSlot();
        layer->addCloud(false);
        EXPECT_NE(layer->lastSlot(), last);
        EXPECT_EQ(layer->availableClouds().size(), 2u);
    }

    bg->stop();
    const std::size_t shown = layer->clouds().size();
    const double x = layer->clouds().front().image->x();
    rt().advance(20000);
    EXPECT_EQ(layer->clouds().size(), shown);
    EXPECT_DOUBLE_EQ(layer->clouds().front().image->x(), x);
    EXPECT_TRUE(layer->timers().empty());
}

}  // namespace
