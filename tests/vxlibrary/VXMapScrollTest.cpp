/*
 * Checks a map that is dragged, flicked, pinched and focused behind a fixed window, together with
 * its scroll bars. Most tests build a map, attach the scrolling and pass hand-made touch events
 * straight to its handlers; one sends real touches through the stage. Results are read from the
 * map's content bounds, its scale, the sliders and the touch counts. Glides and fades need frames,
 * which the tests step one by one. One glide is shared by the maps of a runtime, so several tests
 * check who holds it and what ends it.
 */
#include "vxlibrary/VXMapScroll.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/VXScreenDimensions.hpp"
#include "vxlibrary/VXTransition.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::Group;
using vxlibrary::MapScrollBorders;
using vxlibrary::MapScrolling;
using vxlibrary::VXMapScroll;

namespace {

// A 960 x 1440 map seen through a 300 x 400 window at (10, 20).
class VXMapScrollTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        vxlibrary::VXScreenDimensions::load();
    }
    // The map's left and top edges start at 0, so a drag's distance can be read directly from its
    // bounds.
    std::shared_ptr<Group> newMap(double w = 960, double h = 1440) {
        auto m = Group::create();
        m->insert(platform::display::Rect::create(0, 0, w, h));
        rt().stage().root()->insert(m);
        return m;
    }
    // The default for the bars is an empty table, not an absent value. The two differ: an empty
    // table gives bars that do not fade, an absent value gives fading ones.
    std::shared_ptr<MapScrolling> scroll(const std::shared_ptr<Group>& m,
                                         const Value& bars = Table::record({}), const Value& zoomLimits = {},
                                         bool overlay = false) {
        return VXMapScroll::addMapScrolling(m, window, bars, nullptr, zoomLimits, overlay);
    }
    // Builds a touch event as the handlers receive it. Time is in milliseconds; xs and ys are
    // where the touch began, which matters for a flick, as its speed is taken over the whole
    // touch.
    static TableRef ev(int id, const char* phase, double x, double y, double time = 0, double xs = 0,
                       double ys = 0) {
        return Table::record({{"id", id},
                              {"phase", phase},
                              {"x", x},
                              {"y", y},
                              {"time", time},
                              {"xStart", xs},
                              {"yStart", ys}});
    }
    static platform::display::Bounds bounds(const std::shared_ptr<Group>& m) { return m->contentBounds(); }
    // Steps an exact number of frames, for the tests that depend on the frame in which something
    // ends.
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt().stepFrame();
    }
    // Four edges, not a position and a size: 310 - 10 = 300 wide and 420 - 20 = 400 high.
    MapScrollBorders window{10, 20, 310, 420};
};

TEST_F(VXMapScrollTest, SetUpBuildsTheAssemblyAndResolvesTheBarDefaults) {
    auto m = newMap();
    // No bar options at all: thin, light, fading bars. The empty table further down gives thicker,
    // darker ones that stay visible.
    auto absent = scroll(m, Value());
    EXPECT_DOUBLE_EQ(absent->thickness(), 5);
    EXPECT_TRUE(absent->fadeEnabled());
    EXPECT_EQ(absent->sideSlider()->fillColor(), platform::display::Color::rgba(175, 175, 175));
    // The map's position is now its centre; the hit area lies behind it, the bars in front.
    EXPECT_DOUBLE_EQ(m->x(), 480);
    EXPECT_DOUBLE_EQ(m->y(), 720);
    auto g = absent->scrollGroup();
    EXPECT_EQ(g->indexOf(*absent->hitArea()).value(), 0u);
    EXPECT_EQ(g->indexOf(*m).value(), 1u);
    EXPECT_EQ(g->indexOf(*absent->barGroup()).value(), 2u);
    // The share of the map that the window shows, 0.3125 across.
    EXPECT_DOUBLE_EQ(absent->xProportion(), 300.0 / 960);
    EXPECT_DOUBLE_EQ(absent->yProportion(), 400.0 / 1440);
    // The bottom slider is the window's share of the track long, its left end at the track's.
    EXPECT_NEAR(absent->bottomSlider()->width(), 300 * 300.0 / 960, 1e-9);
    // The map's left edge is at 0 and the window's at 10, so 10 of 960 units are hidden on the
    // left. On a track of 300 that is 3.125, which puts the slider's end at 13.125.
    EXPECT_NEAR(absent->bottomSlider()->contentBounds().xMin, 10 + (10.0 - 0) / 960 * 300, 1e-9);

    auto m2 = newMap();
    auto empty = scroll(m2, Table::record({}));
    EXPECT_DOUBLE_EQ(empty->thickness(), 10);
    EXPECT_FALSE(empty->fadeEnabled());
    EXPECT_EQ(empty->sideSlider()->fillColor(), platform::display::Color::rgba(75, 75, 75));
    // The bar lies outside the window, 5 units below its bottom edge.
    EXPECT_NEAR(empty->bottomBar()->contentBounds().yMin, 420 + 5, 1e-9);
}

TEST_F(VXMapScrollTest, SetUpRefusesAMapWithoutSize) {
    // A group without children has no width or height, so the window's share of it cannot be
    // worked out.
    auto m = Group::create();
    rt().stage().root()->insert(m);
    EXPECT_THROW(scroll(m), platform::LibraryError);
    auto s = scroll(newMap());
    // A factor must be above 0.
    EXPECT_THROW(s->zoom(0), platform::LibraryError);
    EXPECT_THROW(s->zoom(-1), platform::LibraryError);
}

TEST_F(VXMapScrollTest, BoundedMoveCutsAtTheEdgesWithItsMarginsAndDropsSmallSteps) {
    // Each case gives the map's edges before the step, the step, and the edges wanted after it. In
    // the first, 4.5 + 5 = 9.5 is within the horizontal margin and lands on 10; in the second,
    // 14.5 + 5 = 19.5 stays as it is.
    struct Case {
        const char* what;
        double left, top;  // the map's edges before the step
        double dx, dy;
        double wantLeft, wantTop;
    };
    const Case cases[] = {
        {"horizontal margin puts the edge on xMin", 10 - 5.5, -100, 5, 0, 10, -100},
        {"vertical has no margin: 0.5 short", -100, 20 - 5.5, 0, 5, -100, 19.5},
        {"a step of a unit or less is dropped", -100, -100, 0.9, -1, -100, -100},
        {"past the right edge is cut to it", 310 - 960 + 20, -100, -50, 0, 310 - 960, -100},
        {"past the bottom edge is cut to it", -100, 420 - 1440 + 30, 0, -80, -100, 420 - 1440},
        {"a free step is made in full", -100, -100, 30, 40, -70, -60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = newMap();
        auto s = scroll(m);
        // The position is the map's centre, so half of 960 and of 1440 is added to the wanted
        // edges.
        m->setPosition(c.left + 480, c.top + 720);
        const double ox = s->xOffset(), oy = s->yOffset();
        // True even when the step was cut or dropped; false is for a map that has been removed, as
        // at the end of the test.
        EXPECT_TRUE(s->boundedMove(c.dx, c.dy));
        EXPECT_NEAR(bounds(m).xMin, c.wantLeft, 1e-9);
        EXPECT_NEAR(bounds(m).yMin, c.wantTop, 1e-9);
        // The offsets record the distance really moved, not the one asked for. Past the right edge
        // a step of -50 from -630 is cut at -650, so the offset changes by -20.
        EXPECT_NEAR(s->xOffset() - ox, c.wantLeft - c.left, 1e-9);
        EXPECT_NEAR(s->yOffset() - oy, c.wantTop - c.top, 1e-9);
    }
    // Cut to 0.5 and dropped: the top edge stays short of yMin.
    auto m = newMap();
    auto s = scroll(m);
    // 0.5 short of the edge, a step of 5 is first cut to 0.5, and that is too small to be made.
    m->setPosition(480, 19.5 + 720);
    s->boundedMove(0, 5);
    EXPECT_NEAR(bounds(m).yMin, 19.5, 1e-9);
    m->removeSelf();
    EXPECT_FALSE(s->boundedMove(-10, -10));
}

TEST_F(VXMapScrollTest, DragMovesTheMapAndTheSliderFollows) {
    auto m = newMap();
    auto s = scroll(m);
    s->hitAreaTouch(ev(1, "began", 200, 300, 0, 200, 300));
    s->hitAreaTouch(ev(1, "moved", 170, 250, 100, 200, 300));
    // From (200, 300) to (170, 250) is -30 and -50, and the map takes both in full.
    EXPECT_NEAR(bounds(m).xMin, -30, 1e-9);
    EXPECT_NEAR(bounds(m).yMin, -50, 1e-9);
    EXPECT_DOUBLE_EQ(s->xOffset(), -30);
    // 30 of 960 on a track of 300.
    const double before = s->bottomSlider()->x();
    s->hitAreaTouch(ev(1, "moved", 140, 250, 200, 200, 300));
    // The slider moves against the map: the finger goes 30 further left and the slider 9.375 to
    // the right.
    EXPECT_NEAR(s->bottomSlider()->x() - before, 30.0 / 960 * 300, 1e-9);
    s->hitAreaTouch(ev(1, "ended", 140, 250, 400, 200, 300));
    EXPECT_EQ(s->numTouches(), 0);
    EXPECT_EQ(VXMapScroll::glidingMap(), nullptr);  // 400 ms: no flick
}

TEST_F(VXMapScrollTest, AFlickGlidesOnlyWhenQuickAndTheGlideIsSharedByAllMaps) {
    // 249 ms is quick enough and 250 is not. 0 ms is refused as well, since no speed can be worked
    // out from it.
    for (double elapsed : {0.0, 249.0, 250.0}) {
        SCOPED_TRACE(elapsed);
        auto m = newMap();
        auto s = scroll(m);
        // Moves the map to -300 and -500, away from its edges, so that a glide has room.
        m->setPosition(480 - 300, 720 - 500);
        s->hitAreaTouch(ev(1, "began", 200, 300, 1000, 200, 300));
        s->hitAreaTouch(ev(1, "ended", 150, 300, 1000 + elapsed, 200, 300));
        // The scrolling goes out of scope at the end of each turn, and its glide with it, so the
        // 250 ms turn starts without one.
        EXPECT_EQ(VXMapScroll::glidingMap() == s, elapsed == 249.0);
    }
    auto a = newMap(), b = newMap();
    auto sa = scroll(a), sb = scroll(b);
    a->setPosition(480 - 300, 720 - 500);
    sa->hitAreaTouch(ev(1, "began", 200, 300, 0, 200, 300));
    sa->hitAreaTouch(ev(1, "ended", 100, 300, 100, 200, 300));  // -1 unit per ms
    ASSERT_EQ(VXMapScroll::glidingMap(), sa);
    frames(3);
    EXPECT_LT(bounds(a).xMin, -300);
    // A touch-down on the other map ends it.
    sb->hitAreaTouch(ev(2, "began", 50, 50, 200, 50, 50));
    EXPECT_EQ(VXMapScroll::glidingMap(), nullptr);
    // Lifted after 700 ms, so this touch starts no glide of its own.
    sb->hitAreaTouch(ev(2, "ended", 50, 50, 900, 50, 50));

    // Run out: 0.9 per frame from 1 unit/ms ends below 0.01 after 44 moving frames.
    sa->hitAreaTouch(ev(1, "began", 200, 300, 1000, 200, 300));
    sa->hitAreaTouch(ev(1, "ended", 100, 300, 1100, 200, 300));
    // 0.9 to the power of 43 is about 0.0108 and of 44 about 0.0097. The speed is thus below the
    // limit after frame 44, and the glide is found to be over in frame 45.
    frames(44);
    EXPECT_EQ(VXMapScroll::glidingMap(), sa);
    frames(1);
    EXPECT_EQ(VXMapScroll::glidingMap(), nullptr);
}

TEST_F(VXMapScrollTest, PinchStepsOnSquaredDistanceAndKeepsItsReference) {
    auto m = newMap();
    auto s = scroll(m);
    s->hitAreaTouch(ev(1, "began", 100, 200));
    s->hitAreaTouch(ev(2, "began", 200, 200));
    // The first move with two fingers down has no earlier distance to compare with. It stores 100
    // x 100 = 10000 as the reference and leaves the scale alone.
    s->hitAreaTouch(ev(2, "moved", 200, 200));
    EXPECT_DOUBLE_EQ(*s->pinchReference(), 10000);
    EXPECT_DOUBLE_EQ(m->xScale(), 1);
    // Exactly 10 % more squared distance makes no step.
    s->hitAreaTouch(ev(2, "moved", 100 + std::sqrt(11000.0), 200));
    EXPECT_DOUBLE_EQ(m->xScale(), 1);
    // 120 x 120 = 14400 is more than 10 % above 10000, so the map grows by one step of 1.05 and
    // 14400 becomes the reference.
    s->hitAreaTouch(ev(2, "moved", 220, 200));
    EXPECT_DOUBLE_EQ(m->xScale(), 1.05);
    EXPECT_DOUBLE_EQ(*s->pinchReference(), 120.0 * 120);
    // Back to 10000, well below 14400: one step of 0.95. The steps are fixed, so the scale ends at
    // 0.9975 and not at 1.
    s->hitAreaTouch(ev(2, "moved", 200, 200));
    EXPECT_NEAR(m->xScale(), 1.05 * 0.95, 1e-12);
    s->hitAreaTouch(ev(2, "ended", 200, 200));
    s->hitAreaTouch(ev(1, "ended", 100, 200));
    EXPECT_EQ(s->numTouches(), 0);
    // A new pinch is compared with the reference the last one left, at its first move.
    s->hitAreaTouch(ev(3, "began", 0, 0));
    s->hitAreaTouch(ev(4, "began", 300, 0));
    // 300 x 300 = 90000 against the 10000 left over makes a step at once; with a fresh reference
    // this move would have made none.
    s->hitAreaTouch(ev(4, "moved", 300, 0));
    EXPECT_NEAR(m->xScale(), 1.05 * 0.95 * 1.05, 1e-12);
    // With zoom off two fingers do nothing and stay tracked.
    s->canZoom(false);
    // The fingers close to 20 units, which would be a step if zoom were on.
    s->hitAreaTouch(ev(4, "moved", 20, 0));
    EXPECT_NEAR(m->xScale(), 1.05 * 0.95 * 1.05, 1e-12);
    EXPECT_EQ(s->numTouches(), 2);
}

TEST_F(VXMapScrollTest, ZoomKeepsTheCentreAndStaysWithinLimitsAndCover) {
    auto m = newMap();
    // A plain number as the limit is the largest scale.
    auto s = scroll(m, Table::record({}), Value(2.0));
    m->setPosition(480 - 200, 720 - 300);
    // The map point at the window's centre (160, 220).
    const auto before = m->contentToLocal({160, 220}).value();
    // The same map point is looked up before and after, so a zoom about any other centre would
    // show as a shift.
    s->zoom(1.5);
    const auto after = m->localToContent(before);
    EXPECT_NEAR(after.x, 160, 1e-9);
    EXPECT_NEAR(after.y, 220, 1e-9);
    // Far more steps than needed, so the scale must be stopped by the limit of 2.
    for (int i = 0; i < 20; ++i) s->zoom(1.5);
    EXPECT_DOUBLE_EQ(m->xScale(), 2);
    EXPECT_NEAR(s->xProportion(), 300.0 / 1920, 1e-12);
    // No smallest scale was given, so covering the window decides. 300 / 960 = 0.3125 is larger
    // than 400 / 1440, about 0.278, and at 0.3125 the map is still 450 high for a window of 400.
    for (int i = 0; i < 60; ++i) s->zoom(0.8);
    const auto b = bounds(m);
    EXPECT_LE(b.xMin, 10 + 1e-9);
    EXPECT_GE(b.xMax, 310 - 1e-9);
    EXPECT_LE(b.yMin, 20 + 1e-9);
    EXPECT_GE(b.yMax, 420 - 1e-9);
    EXPECT_NEAR(m->xScale(), 300.0 / 960, 1e-9);  // covering both axes: the wider share wins
    // 1 means that no zooming out is left.
    EXPECT_NEAR(s->getMaxZoomOut(), 1, 1e-9);

    auto m2 = newMap();
    // A table can set the smallest scale instead. 0.5 is above the 0.3125 needed to cover the
    // window, so it is reached first.
    auto s2 = scroll(m2, Table::record({}), Value(Table::record({{"min", 0.5}})));
    for (int i = 0; i < 60; ++i) s2->zoom(0.8);
    EXPECT_DOUBLE_EQ(m2->xScale(), 0.5);
    // After hideBars a zoom's new sliders stay hidden.
    s2->hideBars();
    s2->zoom(1.05);
    EXPECT_FALSE(s2->bottomSlider()->isVisible());
    EXPECT_FALSE(s2->sideSlider()->isVisible());
}

TEST_F(VXMapScrollTest, FocusGlidesBringThePointToTheCentreAndTellHowTheyEnded) {
    auto m = newMap();
    auto s = scroll(m);
    std::vector<std::string> log;
    // Writes one entry for each glide that ends, so the log shows both the order and that no
    // callback ran twice.
    auto note = [&log](const char* who) {
        return [&log, who](const TableRef& r) {
            log.push_back(std::string(who) + (r->get("cancelled").truthy() ? ":cancelled" : ":done"));
        };
    };
    s->focusOnPoint(460, 620, note("first"));  // content (460, 620): 300 and 400 from the centre
    frames(5);
    EXPECT_FALSE(s->mapControl());
    // Starting a second glide ends the first at once, and its callback runs before any further
    // frame.
    s->focusOnPoint(460, 620, note("second"));
    EXPECT_EQ(log, std::vector<std::string>{"first:cancelled"});
    // A glide takes 25 frames, counted anew for the second one.
    frames(25);
    EXPECT_EQ(log, (std::vector<std::string>{"first:cancelled", "second:done"}));
    EXPECT_FALSE(s->focusMoving());
    EXPECT_TRUE(s->mapControl());
    // Up to a unit off is accepted, because a last step that small may be dropped.
    EXPECT_NEAR(m->localToContent({460, 620}).x, 160, 1.0);
    EXPECT_NEAR(m->localToContent({460, 620}).y, 220, 1.0);

    // 24 units left of the centre: steps under a unit are dropped, yet the controls stay off 25 frames.
    const auto p = m->contentToLocal({136, 220}).value();
    const double x0 = m->x();
    // 24 units over 25 frames are 0.96 a frame, so no step is ever large enough to be made and x
    // stays the same.
    s->focusOnPoint(p.x, p.y);
    frames(24);
    EXPECT_TRUE(s->focusMoving());
    EXPECT_FALSE(s->mapControl());
    frames(1);
    EXPECT_FALSE(s->focusMoving());
    EXPECT_TRUE(s->mapControl());
    EXPECT_DOUBLE_EQ(m->x(), x0);
}

TEST_F(VXMapScrollTest, OverlayPassesOneFingerAndPinchesWithTwo) {
    auto m = newMap();
    auto s = scroll(m, Table::record({}), {}, true);
    // The result tells whether the touch was taken. A single finger is counted by the overlay but
    // left for what lies beneath.
    EXPECT_FALSE(s->overlayTouch(ev(1, "began", 100, 200)));
    EXPECT_EQ(s->overlayTouches(), 1);
    EXPECT_EQ(s->numTouches(), 0);
    EXPECT_TRUE(s->overlayTouch(ev(2, "began", 200, 200)));
    EXPECT_EQ(s->overlayTouches(), 2);
    EXPECT_EQ(s->numTouches(), 2);  // the first finger was handed on too
    // The lifted fingers are reported to the hit area and not to the overlay, yet the overlay's
    // count goes back to 0 as well.
    s->hitAreaTouch(ev(2, "ended", 200, 200));
    s->hitAreaTouch(ev(1, "ended", 100, 200));
    EXPECT_EQ(s->overlayTouches(), 0);
    // A cancelled finger counts down like a lifted one.
    s->overlayTouch(ev(3, "began", 100, 200));
    s->overlayTouch(ev(3, "cancelled", 100, 200));
    EXPECT_EQ(s->overlayTouches(), 0);
    // A slide to the window's edge is forgotten.
    s->overlayTouch(ev(4, "began", 100, 200));
    // 12 is 2 units from the window's left edge at 10. Without this a finger that slid out might
    // never be reported as lifted.
    s->overlayTouch(ev(4, "moved", 12, 200));
    EXPECT_EQ(s->overlayTouches(), 0);
    // Suspend forgets every tracked touch.
    s->overlayTouch(ev(5, "began", 100, 200));
    s->overlayTouch(ev(6, "began", 150, 200));
    // Both kinds of count are cleared, since two fingers are known to the overlay and to the hit
    // area.
    rt().events().dispatchEvent(platform::makeEvent(platform::kApplicationSuspend));
    EXPECT_EQ(s->overlayTouches(), 0);
    EXPECT_EQ(s->numTouches(), 0);
}

TEST_F(VXMapScrollTest, RealTouchesReachTheMapThroughTheStage) {
    auto m = newMap();
    auto s = scroll(m, Table::record({}), {}, true);
    auto& input = rt().input();
    // Switched on before the touches, as the second half of the test needs two fingers.
    input.setMultitouch(true);
    input.touch(1, platform::input::Phase::Began, 200, 300);
    input.touch(1, platform::input::Phase::Moved, 150, 300);
    input.touch(1, platform::input::Phase::Moved, 100, 300);
    // The single finger went through the overlay to the hit area: 200 to 100 moves the map by
    // -100.
    EXPECT_NEAR(bounds(m).xMin, -100, 1e-9);
    input.touch(2, platform::input::Phase::Began, 250, 300);
    EXPECT_EQ(s->numTouches(), 2);
    // Two moves are needed. The first stores the reference, 200 x 200 = 40000, and the second, 230
    // x 230 = 52900, is more than 10 % above it.
    input.touch(2, platform::input::Phase::Moved, 300, 300);
    input.touch(2, platform::input::Phase::Moved, 330, 300);
    EXPECT_GT(m->xScale(), 1);
    input.touch(2, platform::input::Phase::Ended, 330, 300);
    input.touch(1, platform::input::Phase::Ended, 100, 300);
    EXPECT_EQ(s->numTouches(), 0);
}

TEST_F(VXMapScrollTest, SliderDragFollowsTheFinger) {
    auto m = newMap();
    auto s = scroll(m);
    // Turned on explicitly before the slider is dragged.
    s->enableBarControl();
    const double x0 = s->bottomSlider()->x();
    s->bottomSliderControl(ev(1, "began", x0, 430));
    s->bottomSliderControl(ev(1, "moved", x0 + 30, 430));
    EXPECT_NEAR(s->bottomSlider()->x(), x0 + 30, 1e-9);
    // The map moves the other way and further: 30 on the track is 30 / 0.3125 = 96 on the map.
    EXPECT_NEAR(bounds(m).xMin, -30 / s->xProportion(), 1e-9);
    s->bottomSliderControl(ev(1, "ended", x0 + 30, 430));
}

TEST_F(VXMapScrollTest, DroppingTheScrollingStopsItsGlidesTimersAndListeners) {
    auto m = newMap();
    // Fading bars, an overlay and, below, a running glide give the scrolling something of each
    // kind to stop.
    auto s = scroll(m, Value(), {}, true);  // fading bars
    m->setPosition(480 - 300, 720 - 500);
    s->hitAreaTouch(ev(1, "began", 200, 300, 0, 200, 300));
    s->hitAreaTouch(ev(1, "ended", 100, 300, 100, 200, 300));
    ASSERT_EQ(VXMapScroll::glidingMap(), s);
    frames(2);
    const auto timers = rt().timers().pending();
    EXPECT_GT(timers, 0u);
    // Drops the test's handle, which must be the last one: neither the glide nor the timers may
    // keep the scrolling alive.
    s.reset();
    EXPECT_EQ(VXMapScroll::glidingMap(), nullptr);
    // Compared with the count before and not with 0, as other timers may be pending.
    EXPECT_LT(rt().timers().pending(), timers);
    const double x = m->x();
    // The map itself is still on the stage, so a leftover frame listener would move it.
    frames(5);
    EXPECT_DOUBLE_EQ(m->x(), x);
}

}  // namespace

TEST_F(VXMapScrollTest, TheBarsFadesAreTrackedSoCancellingThemAllHoldsTheBars) {
    auto module = vxlibrary::VXTransition::load();
    auto m = newMap();
    auto s = scroll(m, Value());  // no bar options: the bars fade
    ASSERT_TRUE(s->fadeEnabled());
    // Hides the bars so that the drag has to fade them in.
    s->barGroup()->setAlpha(0);
    const std::size_t before = module->trackedTweens().size();
    s->hitAreaTouch(ev(1, "began", 200, 300, 0, 200, 300));
    s->hitAreaTouch(ev(1, "moved", 170, 250, 100, 200, 300));
    ASSERT_EQ(module->trackedTweens().size(), before + 1) << "the fade in";
    frames(2);
    module->cancelAllTweens();
    const double alpha = s->barGroup()->alpha();
    frames(20);
    EXPECT_EQ(s->barGroup()->alpha(), alpha);
    // The fade was stopped on its way; at full alpha the check above would hold without any
    // cancelling.
    EXPECT_LT(alpha, 1);
}

// The glide the maps share belongs to the runtime: a second runtime has none of the first's, and a
// touch-down on a map of the second leaves the first's glide running.
TEST_F(VXMapScrollTest, ASecondRuntimeHasAGlideOfItsOwn) {
    auto m = newMap();
    auto s = scroll(m);
    m->setPosition(480 - 300, 720 - 500);
    s->hitAreaTouch(ev(1, "began", 200, 300, 0, 200, 300));
    s->hitAreaTouch(ev(1, "ended", 100, 300, 100, 200, 300));
    ASSERT_EQ(VXMapScroll::glidingMap(), s);
    {
        // Becomes the current runtime until the end of the block, so the static calls inside refer
        // to it and those after the block to the first again.
        platform::Runtime second(rt().options());
        // Loaded again, as the fixture did this for the first runtime only.
        vxlibrary::VXScreenDimensions::load();
        EXPECT_EQ(VXMapScroll::glidingMap(), nullptr);
        // Built by hand, because newMap() puts its map on the stage of the fixture's runtime.
        auto other = Group::create();
        other->insert(platform::display::Rect::create(0, 0, 960, 1440));
        second.stage().root()->insert(other);
        auto own = VXMapScroll::addMapScrolling(other, window, Table::record({}), nullptr, {}, false);
        own->hitAreaTouch(ev(2, "began", 50, 50, 200, 50, 50));
        // 700 ms after the touch-down, too slow to start a glide in the second runtime.
        own->hitAreaTouch(ev(2, "ended", 50, 50, 900, 50, 50));
    }
    EXPECT_EQ(VXMapScroll::glidingMap(), s);
}
