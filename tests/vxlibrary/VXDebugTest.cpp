/*
 * Feeds the frame meter plain clock times and checks the figures and label texts it makes, then
 * loads the debug module into a test runtime and follows its meter onto the stage. The meter keeps
 * the last clock time and a ring of samples, from which the minimum comes. The module hands out
 * its one meter through a static accessor, which gives null until showFPS has been called. The
 * last tests cover two memory measures: script values reachable from the globals, and textures the
 * renderer keeps.
 */
#include "vxlibrary/VXDebug.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Renderer.hpp"
#include "platform/ScriptMemory.hpp"
#include "platform/display/Circle.hpp"
#include "platform/display/Stage.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXLibrary.hpp"
#include "vxlibrary/VXRequire.hpp"

using platform::Table;
using platform::Value;
using vxlibrary::FrameMeter;
using vxlibrary::VXDebug;

namespace {

TEST(FrameMeter, SamplesMinimumAndRefreshFollowTheFrameIntervals) {
    struct Step {
        double now;
        const char* text;  // the frame-rate line after this frame
        bool refresh;
    };
    // The first interval counts from 0 on the clock; an interval of 0 adds no sample.
    const std::vector<Step> steps = {
        {16, "FPS: 62 (min: 62)", true},                                     // 1000 / 16 floored
        {33, "FPS: 58 (min: 58)", false},                                    // 17 ms
        {33, "FPS: 58 (min: 58)", false},                                    // 0 ms: no sample
        {36, "FPS: 333 (min: 58)", false}, {536, "FPS: 2 (min: 2)", false},  // half a second
        {537, "FPS: 1000 (min: 2)", true},  // the sixth frame: refreshed again
    };
    FrameMeter meter;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Refresh follows calls, not samples: the 0 ms frame adds no sample but still counts, so
        // the sixth call refreshes with the fifth sample.
        EXPECT_EQ(meter.frame(steps[i].now), steps[i].refresh) << "frame " << i;
        EXPECT_EQ(meter.fpsText(), steps[i].text) << "frame " << i;
    }
    EXPECT_EQ(meter.sampleCount(), 5);
}

TEST(FrameMeter, BeforeAnySampleBothFiguresAreNought) {
    FrameMeter meter;
    EXPECT_EQ(meter.fpsText(), "FPS: 0 (min: 0)");
    // The first call asks for a refresh even with nothing measured, and a zero interval must not
    // reach the division 1000 / interval.
    EXPECT_TRUE(meter.frame(0));  // 0 ms from the clock's start: no sample
    EXPECT_EQ(meter.fpsText(), "FPS: 0 (min: 0)");
    EXPECT_EQ(meter.sampleCount(), 0);
}

TEST(FrameMeter, TheRingHoldsThirtySamplesSoASlowFrameLeavesTheMinimumAfterThirtyMore) {
    FrameMeter meter;
    double now = 1000;  // the first sample: 1 frame a second
    meter.frame(now);
    // The slow frame plus 29 frames of 20 ms (1000 / 20 = 50) fill the ring exactly, so the 1 is
    // still in it as the oldest entry.
    for (int i = 1; i < FrameMeter::kSamples; ++i) meter.frame(now += 20);
    EXPECT_EQ(meter.sampleCount(), 30);
    EXPECT_EQ(meter.minimum(), 1);
    meter.frame(now += 20);  // overwrites the slow one
    EXPECT_EQ(meter.minimum(), 50);
    EXPECT_EQ(meter.sampleCount(), 30);
}

TEST(FrameMeter, TextureAndMemoryTextsKeepTheirNumberForms) {
    // Sizes round up to hundredths of a million bytes: 10001 bytes are 1.0001 hundredths and show
    // as 0.02, so a single byte still shows as something.
    const std::vector<std::pair<std::size_t, std::string>> texture = {
        {0, "Tex: 0 mb"},
        {1, "Tex: 0.01 mb"},
        {10000, "Tex: 0.01 mb"},
        {10001, "Tex: 0.02 mb"},
        {1000000, "Tex: 1 mb"},
        {1100000, "Tex: 1.1 mb"},
        {123450000, "Tex: 123.45 mb"},
        {123440001, "Tex: 123.45 mb"},
    };
    for (const auto& [bytes, text] : texture) EXPECT_EQ(FrameMeter::textureText(bytes), text) << bytes;
    // Bytes over 1024 with six significant digits: 1000 / 1024 = 0.9765625 prints as 0.976562, and
    // large counts turn to exponent form.
    const std::vector<std::pair<std::size_t, std::string>> memory = {
        {0, "Mem: 0"},
        {1024, "Mem: 1"},
        {1536, "Mem: 1.5"},
        {1000, "Mem: 0.976562"},
        {std::size_t{1024} * 1234567, "Mem: 1.23457e+06"},
    };
    for (const auto& [bytes, text] : memory) EXPECT_EQ(FrameMeter::memoryText(bytes), text) << bytes;
}

class VXDebugTest : public test::RuntimeFixture {
  protected:
    // The base SetUp comes first because rt() needs its runtime. The configuration and the module
    // list are in place before VXRequire loads, and loadModule then asks for the module by name.
    void SetUp() override {
        RuntimeFixture::SetUp();
        vxlibrary::publish("configVX", Table::record({{"libPath", "vxlibrary."}, {"debug", false}}));
        vxlibrary::registerLibraryModules(rt().modules());
        (void)vxlibrary::VXRequire::load();
    }
    std::shared_ptr<VXDebug> loadModule() {
        return vxlibrary::require("vxlibrary.VXDebug").asObjectOf<VXDebug>();
    }
};

TEST_F(VXDebugTest, LoadingLoadsTheScreenGlobalsAndDrawsAndListensToNothing) {
    // Counted before loading, so the comparison holds whatever already stands on the stage.
    const auto children = rt().stage().root()->numChildren();
    auto debug = loadModule();
    ASSERT_TRUE(debug);
    EXPECT_TRUE(vxlibrary::hasGlobal("centerX"));
    EXPECT_TRUE(vxlibrary::hasGlobal("screenTop"));
    EXPECT_EQ(rt().stage().root()->numChildren(), children);
    EXPECT_EQ(rt().events().listenerCount("enterFrame"), 0u);
    EXPECT_EQ(VXDebug::meter(), nullptr);
}

TEST_F(VXDebugTest, TheMeterComesOnTopAfterADelayOnceAndLeftWinsOverRight) {
    auto debug = loadModule();
    debug->showFPS("right", "left");
    auto meter = VXDebug::meter();
    ASSERT_TRUE(meter);
    const double left = vxlibrary::global("screenLeft").asNumber();
    const double top = vxlibrary::global("screenTop").asNumber();
    EXPECT_DOUBLE_EQ(meter->fps->x(), left + 52.5);
    EXPECT_DOUBLE_EQ(meter->fps->y(), top + 23);
    EXPECT_DOUBLE_EQ(meter->memory->y(), top + 36);
    // The label is placed by its centre, so half its height plus 2 leaves a gap of 2 below the
    // screen's top edge.
    EXPECT_DOUBLE_EQ(meter->texture->y(), top + meter->texture->height() / 2 + 2);
    EXPECT_EQ(meter->fps->text(), "0");

    // A second call with other placements changes nothing.
    debug->showFPS("right");
    EXPECT_EQ(VXDebug::meter(), meter);
    EXPECT_DOUBLE_EQ(meter->fps->x(), left + 52.5);
    // One listener for two calls: a second would feed the meter each frame twice.
    EXPECT_EQ(rt().events().listenerCount("enterFrame"), 1u);

    // The group joins the stage between 150 and 250 ms after showFPS, although the meter and its
    // labels exist at once.
    rt().advance(150);
    EXPECT_FALSE(rt().stage().holds(*meter->group));
    rt().advance(100);
    ASSERT_TRUE(rt().stage().holds(*meter->group));
    EXPECT_EQ(meter->fps->text().rfind("FPS: ", 0), 0u) << meter->fps->text();
    EXPECT_EQ(meter->texture->text().rfind("Tex: ", 0), 0u);
    EXPECT_EQ(meter->memory->text().rfind("Mem: ", 0), 0u);
}

TEST_F(VXDebugTest, BottomPutsTheMeterAtTheBottomEdgeAndTheDefaultIsCentred) {
    auto debug = loadModule();
    debug->showFPS("bottom");
    auto meter = VXDebug::meter();
    const double bottom = vxlibrary::global("screenBottom").asNumber();
    EXPECT_DOUBLE_EQ(meter->fps->x(), vxlibrary::global("centerX").asNumber());
    // The bottom placement starts 45 above the screen's bottom edge and keeps the offset of 23
    // used at the top: a bottom of 480 would put this line at 458.
    EXPECT_DOUBLE_EQ(meter->fps->y(), bottom - 45 + 23);
}

TEST_F(VXDebugTest, TheValuesMemoryGrowsWithWhatTheGlobalsHold) {
    const std::size_t before = platform::scriptMemoryBytes(rt());
    auto big = Table::make();
    for (int i = 1; i <= 1000; ++i) big->set(i, std::string(100, 'x'));
    vxlibrary::publish("bigTable", big);
    // A table reached twice counts once.
    vxlibrary::publish("sameTable", big);
    const std::size_t after = platform::scriptMemoryBytes(rt());
    // The characters alone make 100,000 bytes; the upper bound leaves 200 bytes of overhead for
    // each entry, 300,000 in all.
    EXPECT_GE(after - before, 1000u * 100u);
    EXPECT_LT(after - before, 1000u * 100u + 1000u * 200u);
    vxlibrary::publish("bigTable", Value());
    vxlibrary::publish("sameTable", Value());
    // The local big still holds the table here, so the figure falls because no global leads to it
    // any longer, not because it was freed.
    EXPECT_EQ(platform::scriptMemoryBytes(rt()), before);
}

TEST(ScriptMemoryCollection, CachedShapesTheLastFrameDidNotDrawAreFreed) {
    platform::display::Stage stage;
    auto renderer = platform::Renderer::createSoftware(320, 480);
    ASSERT_TRUE(renderer);
    auto dot = platform::display::Circle::create(100, 100, 40);
    dot->setFillColor(200, 30, 30);
    stage.root()->insert(dot);
    // The renderer keeps a shape's texture once it has seen it in two frames.
    for (int i = 0; i < 3; ++i) renderer->draw(stage);
    const std::size_t kept = renderer->textureMemory();
    ASSERT_GT(kept, 0u);
    renderer->collectUnusedTextures();  // drawn in the last frame: it stays
    EXPECT_EQ(renderer->textureMemory(), kept);
    dot->removeSelf();
    // dot still owns the circle, so its texture becomes unused only because this frame is drawn
    // without it.
    renderer->draw(stage);
    EXPECT_EQ(renderer->textureMemory(), kept);  // kept a while on its own
    renderer->collectUnusedTextures();
    EXPECT_LT(renderer->textureMemory(), kept);
}

}  // namespace
