// The power bar: its run's end points, value and position conversions, the legs with and without a
// stop count, pause and resume, and the "powerBar" events with their values.

#include "vxlibrary/VXPowerBar.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "Startup.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Stage.hpp"
#include "platform/support/TestRuntime.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::PowerBar;
using vxlibrary::VXPowerBar;

TableRef frame(const char* name) {
    return Table::record({{"name", name},
                          {"imageSheet", "assets/Minigames/Minigames-sheet.png"},
                          {"sheetInfo", "assets.Minigames.Minigames-sheet"}});
}

class VXPowerBarTest : public test::RuntimeFixture {
  protected:
    struct Event {
        std::string phase;
        double value = 0;
        double time = 0;
    };

    void SetUp() override {
        RuntimeFixture::SetUp();
        zuu::startupThrough(rt(), "widget");
        events_ = rt().events().addEventListener("powerBar", [this](const TableRef& e) {
            // The time is stamped from the runtime's clock, the same one that now() reads, so
            // tests can measure a run as the difference between two events or from a start they
            // noted.
            events.push_back({(*e)["phase"].asString(), (*e)["value"].asNumber(), rt().clock().nowMs()});
            EXPECT_TRUE((*e)["target"].asObjectOf<PowerBar>());
            return false;
        });
    }
    // Fills in the two images only where the caller gave none, and does so in the caller's table.
    // The default argument is evaluated anew for each call, so one bar's images never end up in
    // the table of another.
    std::shared_ptr<PowerBar> bar(TableRef params = Table::make()) {
        if (params->get("backgroundImage").isNil())
            params->set("backgroundImage", frame("hud_bonusbar_back"));
        if (params->get("markerImage").isNil()) params->set("markerImage", frame("wrong"));
        auto b = VXPowerBar::newPowerBar(params);
        rt().stage().root()->insert(b);
        return b;
    }
    std::vector<std::string> phases() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.phase);
        return out;
    }
    double now() { return rt().clock().nowMs(); }

    std::vector<Event> events;
    // The subscription, while events without the underscore is the list its listener fills. Being
    // declared after the list, it is destroyed before it.
    platform::Subscription events_;
};

TEST_F(VXPowerBarTest, TheRunsEndsFollowOrientationAndInsets) {
    struct Case {
        double ox, oy;
    };
    for (const Case c : {Case{0, 1}, Case{0, -1}, Case{1, 0}, Case{-1, 0}, Case{0.3, 2}}) {
        SCOPED_TRACE(std::to_string(c.ox) + ", " + std::to_string(c.oy));
        auto b = bar(Table::record({{"markerInsetLeft", 2},
                                    {"markerInsetTop", 3},
                                    {"markerInsetRight", 4},
                                    {"markerInsetBottom", 5},
                                    {"orientation", Table::record({{"x", c.ox}, {"y", c.oy}})}}));
        const double halfW = b->background()->width() / 2, halfH = b->background()->height() / 2;
        // Only the sign of the orientation counts, so 0.3 and 2 both run as 1. A 0 removes the
        // half size from that axis.
        const double sx = c.ox > 0 ? 1 : (c.ox < 0 ? -1 : 0), sy = c.oy > 0 ? 1 : (c.oy < 0 ? -1 : 0);
        // For a half width of 50, orientation 1 runs from 2 - 50 = -48 to -4 + 50 = 46, and
        // orientation -1 from 52 to -54. With 0 the insets alone remain, 2 and -4.
        EXPECT_DOUBLE_EQ(b->initialX(), 2 - sx * halfW);
        EXPECT_DOUBLE_EQ(b->finalX(), -4 + sx * halfW);
        EXPECT_DOUBLE_EQ(b->initialY(), 3 - sy * halfH);
        EXPECT_DOUBLE_EQ(b->finalY(), -5 + sy * halfH);
        EXPECT_DOUBLE_EQ(b->marker()->x(), b->initialX());
        EXPECT_DOUBLE_EQ(b->marker()->y(), b->initialY());
    }
    // By default the marker runs from the top edge to the bottom edge.
    auto b = bar();
    EXPECT_DOUBLE_EQ(b->initialY(), -b->background()->height() / 2);
    EXPECT_DOUBLE_EQ(b->finalY(), b->background()->height() / 2);
    EXPECT_EQ(b->initialX(), 0);
    EXPECT_EQ(b->finalX(), 0);
}

TEST_F(VXPowerBarTest, ValuesAndMarkerPositionsConvert) {
    auto b = bar(Table::record({{"orientation", Table::record({{"x", 1}, {"y", 0}})}}));
    const double w = b->background()->width();
    const auto [x, y] = b->getMarkerPositionForValue(25);
    // The run starts at -w / 2 and is w long, so the value 25 lies a quarter of the width further
    // on.
    EXPECT_DOUBLE_EQ(x, -w / 2 + w / 4);
    EXPECT_DOUBLE_EQ(y, 0);
    for (double v : {0.0, 25.0, 50.0, 99.0, 100.0}) {
        b->setValue(v);
        EXPECT_NEAR(b->getValue(), v, 1e-9);
    }
    b->reset();
    EXPECT_DOUBLE_EQ(b->marker()->x(), -w / 2);
    // A run of no length has the value 0, wherever the marker is.
    auto flat = VXPowerBar::newPowerBar(Table::make());
    EXPECT_EQ(flat->getValue(), 0);
    // This bar was made without the helper, so it has no images and both ends of its run coincide.
    // Dividing by that length would be a division by zero; the value is 0 instead, even after 70
    // is set.
    flat->setValue(70);
    EXPECT_EQ(flat->getValue(), 0);
}

TEST_F(VXPowerBarTest, WithoutAStopCountItRunsTenLegsAndEndsAtTheInitialPoint) {
    auto b = bar(Table::record({{"speed", 0.1}}));
    const double length = b->finalY() - b->initialY();
    // The speed is in units per millisecond, so at 0.1 a run of 50 units would take 500 ms.
    const double legTime = length / 0.1;
    const double start = now();
    b->start();
    ASSERT_EQ(phases(), std::vector<std::string>{"start"});
    EXPECT_EQ(events[0].value, 0);
    EXPECT_EQ(b->counter(), 9) << "the first leg is under way";
    // Mid-way through the third leg the marker is going down again.
    rt().advance(2.5 * legTime);
    // Two and a half of the ten legs have passed. The counter holds the legs still to begin, and
    // with the third under way that is 7.
    EXPECT_EQ(b->counter(), 7);
    // Each leg begins on the frame after the last one ended.
    EXPECT_NEAR(b->marker()->y(), b->initialY() + length / 2, 3 * rt().frameMs() * 0.1);
    // Together with the 2.5 legs before, this is more than the ten legs and their frame gaps need.
    // Ten is even, so the marker ends where it began and the stop event has the value 0.
    rt().advance(10 * legTime);
    ASSERT_EQ(phases(), (std::vector<std::string>{"start", "stop"}));
    EXPECT_EQ(events[1].value, 0);
    EXPECT_DOUBLE_EQ(b->marker()->y(), b->initialY());
    EXPECT_GE(events[1].time - start, 10 * legTime - 1e-6);
    // Each leg can start up to a frame late, so the upper bound allows one frame for each of the
    // ten legs and one to spare.
    EXPECT_LT(events[1].time - start, 10 * legTime + 11 * rt().frameMs());
}

TEST_F(VXPowerBarTest, AStopCountSettlesOnTheValueAfterItsLegs) {
    struct Case {
        const char* name;
        double value;
        std::optional<double> legs;
        double legsRun;  // full legs before the move to the value
    };
    // The middle figure is the stop count passed in, and the last is the number of full legs
    // expected from it. An absent count means going straight to the value.
    for (const Case& c :
         {Case{"no legs", 50, std::nullopt, 0}, Case{"two legs", 75, 2, 2}, Case{"three legs", 20, 3, 3}}) {
        SCOPED_TRACE(c.name);
        events.clear();
        auto b = bar(Table::record({{"speed", 0.1}}));
        const double legTime = (b->finalY() - b->initialY()) / 0.1;
        const double start = now();
        b->startWithValue(c.value, c.legs);
        // Enough for the longest case: three legs and then 0.8 of a leg back from 100 to 20, 3.8
        // in all.
        rt().advance(5 * legTime);
        ASSERT_EQ(phases(), (std::vector<std::string>{"start", "stop"}));
        EXPECT_EQ(events[0].value, 0);
        EXPECT_NEAR(events[1].value, c.value, 1e-9);
        EXPECT_NEAR(b->marker()->y(), b->getMarkerPositionForValue(c.value).second, 1e-9);
        // Odd legs end on the final point: the last move starts there or at the initial point.
        const double lastMove = std::fmod(c.legsRun, 2) == 1 ? (100 - c.value) / 100 : c.value / 100;
        // Two legs end at 0, so reaching 75 takes 0.75 of a leg more and 2.75 in all. With no
        // legs, 50 takes half a leg.
        const double expected = (c.legsRun + lastMove) * legTime;
        EXPECT_GE(events[1].time - start, expected - 1e-6);
        EXPECT_LT(events[1].time - start, expected + (c.legsRun + 2) * rt().frameMs());
    }
    // A stop count without a value stops where the legs left it.
    events.clear();
    auto b = bar(Table::record({{"speed", 4}}));
    b->start(8);
    rt().advance(2000);
    ASSERT_EQ(phases(), (std::vector<std::string>{"start", "stop"}));
    EXPECT_DOUBLE_EQ(b->marker()->y(), b->initialY());
    // After a given stop count the counter ends on that count. In the run without one it falls as
    // the legs begin, from 9 to 7 by the third.
    EXPECT_EQ(b->counter(), 8);
}

TEST_F(VXPowerBarTest, PauseHoldsTheMarkerAndEveryChangeIsReported) {
    auto b = bar(Table::record({{"speed", 0.05}, {"animationTimes", 1}}));
    const double legTime = (b->finalY() - b->initialY()) / 0.05;
    // How far the value can move in one frame: a leg covers 100 in legTime, so a frame covers 100
    // * frameMs / legTime. The marker is only placed on frames, so a reading can be off by about
    // that much.
    const double tolerance = 100 * rt().frameMs() / legTime + 1e-9;
    b->start();
    rt().advance(legTime / 4);
    b->pause();
    const double held = b->marker()->y();
    rt().advance(1000);
    EXPECT_EQ(b->marker()->y(), held);
    b->resume();
    // Three quarters of the leg were left at the pause, so one full leg time is enough to finish,
    // whatever time passed while paused.
    rt().advance(legTime);
    ASSERT_EQ(phases(), (std::vector<std::string>{"start", "pause", "resume", "stop"}));
    EXPECT_NEAR(events[1].value, 25, tolerance);
    EXPECT_EQ(events[1].value, events[2].value);
    EXPECT_EQ(events[3].value, 100) << "one leg ends on the final point";
    // Stopping mid-run leaves the marker where it is.
    events.clear();
    // The run before ended on the final point. The reset puts the marker back at the start, so
    // half a leg gives a value near 50.
    b->reset();
    b->start();
    rt().advance(legTime / 2);
    b->stop();
    const double at = b->marker()->y();
    // Time for the rest of the leg passes, yet the marker stays put and no second stop event
    // arrives.
    rt().advance(legTime);
    EXPECT_EQ(b->marker()->y(), at);
    ASSERT_EQ(phases(), (std::vector<std::string>{"start", "stop"}));
    EXPECT_NEAR(events[1].value, 50, tolerance);
}

TEST_F(VXPowerBarTest, ASpeedOfZeroOrLessMovesAtOnce) {
    for (double speed : {0.0, -1.0}) {
        events.clear();
        auto b = bar(Table::record({{"speed", speed}}));
        int done = 0;
        // The marker is checked before any frame has run, since a speed of 0 or less gives no
        // usable duration. The callback is counted only after the next frame, and must have come
        // exactly once.
        b->animateMarker(0, b->finalY(), [&done] { ++done; });
        EXPECT_DOUBLE_EQ(b->marker()->y(), b->finalY());
        rt().stepFrame();
        EXPECT_EQ(done, 1);
        b->start();
        // Legs without travel time cost only their frames, so 20 frames are ample for the ten
        // legs. The even number brings the marker back to the initial point.
        rt().advance(20 * rt().frameMs());
        ASSERT_EQ(phases(), (std::vector<std::string>{"start", "stop"}));
        EXPECT_DOUBLE_EQ(b->marker()->y(), b->initialY());
    }
}

TEST_F(VXPowerBarTest, TheModuleLoadsByItsPath) {
    // The value the loader hands back must itself hold a VXPowerBar; loading without an error is
    // not enough.
    auto loaded = rt().modules().load("vxlibrary.VXPowerBar");
    EXPECT_TRUE(loaded.ok()) << loaded.error;
    EXPECT_TRUE(loaded.module.asObjectOf<VXPowerBar>());
}

}  // namespace
