/*
 * Drives scrollable maps with made-up touch events, direct calls and single frames, and reads the
 * result from the map's content bounds. The set-up takes a map, a window and optional callbacks
 * that can refuse a start, a step or a stop. The glide, the zoom switch and the callbacks are
 * shared by all maps of a runtime, so setting up or switching one map changes how the others
 * behave. Frames have to be stepped by hand for glides and focus moves to advance.
 */
#include "vxlibrary/VXBigMapScroll.hpp"

#include <gtest/gtest.h>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXScreenDimensions.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::Group;
using vxlibrary::BigMapScrolling;
using vxlibrary::MapScrollBorders;
using vxlibrary::VXBigMapScroll;
using vxlibrary::VXMapScroll;

namespace {

// A 960 x 1440 map seen through a 300 x 400 window at (10, 20).
class VXBigMapScrollTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        vxlibrary::VXScreenDimensions::load();
    }
    std::shared_ptr<Group> newMap(double w = 960, double h = 1440) {
        auto m = Group::create();
        m->insert(platform::display::Rect::create(0, 0, w, h));
        rt().stage().root()->insert(m);
        return m;
    }
    // Callbacks that log and answer as the flags say.
    std::shared_ptr<BigMapScrolling> scroll(const std::shared_ptr<Group>& m, bool withCallbacks = true) {
        if (!withCallbacks) return VXBigMapScroll::addMapScrolling(m, window);
        // Builds a callback that notes its name and then looks up its flag. Since the flag is read
        // at each call, a test can change the answer after the set-up. Returning no value at all
        // is the refusal.
        auto answer = [this](const char* name, bool* yes) {
            return Value(platform::makeFunction([this, name, yes](const Values& a) -> Values {
                log.push_back(name);
                // The step about to be made arrives as deltaX and deltaY in the first argument.
                if (std::string(name) == "moving")
                    deltas.push_back({a.at(0).asTable()->get("deltaX").asNumber(),
                                      a.at(0).asTable()->get("deltaY").asNumber()});
                return *yes ? Values{Value(true)} : Values{};
            }));
        };
        // The 2.0 is the largest zoom allowed, which the zoom test runs into.
        return VXBigMapScroll::addMapScrolling(
            m, window, nullptr, nullptr, 2.0, answer("start", &startYes), Value(Table::record({})),
            answer("moving", &movingYes), movingParams, answer("stop", &stopYes), Value(Table::record({})));
    }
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
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt().stepFrame();
    }
    // Left, top, right and bottom edges: 10 + 300 = 310 and 20 + 400 = 420.
    MapScrollBorders window{10, 20, 310, 420};
    bool startYes = true, movingYes = true, stopYes = true;
    TableRef movingParams = Table::record({});
    std::vector<std::string> log;
    std::vector<std::pair<double, double>> deltas;
};

// Both modules' bounded moves side by side: the small one keeps margins and drops small steps, the
// big one cuts exactly and may reverse a step.
TEST_F(VXBigMapScrollTest, BothBoundedMovesAgainstTheWindowEdges) {
    // Left and top place the map, dx and dy are the step, and the last four values are the edges
    // expected from the small and the big module.
    struct Case {
        const char* what;
        double left, top, dx, dy;
        double smallLeft, smallTop, bigLeft, bigTop;
    };
    // First case: the left edge goes from 4.5 to 9.5; the small module snaps it to 10, the big one
    // leaves it. Downwards, both stay at 19.5. Fourth case: from -630 a step of -50 would bring
    // the right edge to 280, inside the window, so both stop at -650, where it lies on 310. Last
    // case: the left edge is already inside at 30, so a step of 5 to the right turns into 20 to
    // the left.
    const Case cases[] = {
        {"right, 0.5 short of xMin", 10 - 5.5, -100, 5, 0, 10, -100, 10 - 0.5, -100},
        {"down, 0.5 short of yMin", -100, 20 - 5.5, 0, 5, -100, 19.5, -100, 19.5},
        {"a small step", -100, -100, 0.5, -0.5, -100, -100, -99.5, -100.5},
        {"past the right edge", 310 - 960 + 20, -100, -50, 0, 310 - 960, -100, 310 - 960, -100},
        {"edge inside: a step right is reversed", 30, -100, 5, 0, 10, -100, 10, -100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto a = newMap(), b = newMap();
        auto small = VXMapScroll::addMapScrolling(a, window, Table::record({}));
        auto big = scroll(b, false);
        // After the set-up the map is positioned by its centre, so half of 960 and half of 1440
        // are added to get the wanted left and top edges.
        a->setPosition(c.left + 480, c.top + 720);
        b->setPosition(c.left + 480, c.top + 720);
        small->boundedMove(c.dx, c.dy);
        big->boundedMove(c.dx, c.dy);
        EXPECT_NEAR(a->contentBounds().xMin, c.smallLeft, 1e-9);
        EXPECT_NEAR(a->contentBounds().yMin, c.smallTop, 1e-9);
        EXPECT_NEAR(b->contentBounds().xMin, c.bigLeft, 1e-9);
        EXPECT_NEAR(b->contentBounds().yMin, c.bigTop, 1e-9);
    }
}

TEST_F(VXBigMapScrollTest, ARefusingOnMovingHoldsTheMapAndAYesSeesEveryStep) {
    auto m = newMap();
    auto s = scroll(m);
    movingYes = false;
    s->hitAreaTouch(ev(1, "began", 200, 300, 0, 200, 300));
    // The finger has moved by (-50, -50), a step that the refusing callback must hold back
    // completely.
    s->hitAreaTouch(ev(1, "moved", 150, 250, 10, 200, 300));
    EXPECT_DOUBLE_EQ(m->contentBounds().xMin, 0);
    s->hitAreaTouch(ev(1, "ended", 150, 250, 0, 200, 300));  // no glide
    frames(5);
    s->focusOnPoint(300, 400);
    frames(26);
    EXPECT_DOUBLE_EQ(m->contentBounds().xMin, 0);
    EXPECT_DOUBLE_EQ(m->contentBounds().yMin, 0);
    movingYes = true;
    // Refused steps were recorded as well, so the list is emptied before the accepted ones are
    // counted.
    deltas.clear();
    // The window's centre is (160, 220). Bringing the map point (460, 620) there takes a shift of
    // (-300, -400), divided evenly over the 25 steps.
    s->focusOnPoint(300 + 160, 400 + 220);  // 25 steps of (-12, -16)
    // One frame more than there are steps, so a surplus step would show in the count.
    frames(26);
    ASSERT_EQ(deltas.size(), 25u);
    EXPECT_DOUBLE_EQ(deltas.front().first, -300.0 / 25);
    EXPECT_DOUBLE_EQ(deltas.front().second, -400.0 / 25);
    EXPECT_NEAR(m->contentBounds().xMin, -300, 1e-9);
}

TEST_F(VXBigMapScrollTest, OnStopMovingDecidesWhenTheGlideEnds) {
    auto m = newMap();
    auto s = scroll(m);
    // Puts the map's left edge at -300 and its top edge at -500, which leaves it room to glide in
    // each direction.
    m->setPosition(480 - 300, 720 - 500);
    // A lift two seconds after the touch-down still starts a glide; the same millisecond none.
    s->hitAreaTouch(ev(1, "began", 200, 300, 0, 200, 300));
    s->hitAreaTouch(ev(1, "ended", 200, 300, 0, 200, 300));
    EXPECT_EQ(VXBigMapScroll::glidingMap(), nullptr);
    s->hitAreaTouch(ev(1, "began", 200, 300, 1000, 200, 300));
    s->hitAreaTouch(ev(1, "ended", 100, 300, 3000, 200, 300));
    EXPECT_EQ(VXBigMapScroll::glidingMap(), s);
    // A refusing onStopMoving lets it go on under a new finger, and past its threshold.
    stopYes = false;
    s->hitAreaTouch(ev(2, "began", 100, 100, 3100, 100, 100));
    EXPECT_EQ(VXBigMapScroll::glidingMap(), s);
    // Lifting within the same millisecond starts no glide of its own, so the one still running is
    // the first.
    s->hitAreaTouch(ev(2, "ended", 100, 100, 3100, 100, 100));
    // Long enough for the glide to slow down below its threshold, after which only the refused
    // stop keeps it alive.
    frames(300);
    EXPECT_EQ(VXBigMapScroll::glidingMap(), s);
    log.clear();
    frames(2);
    // Past the threshold the question is asked again on each frame, so the first yes ends the
    // glide.
    EXPECT_EQ(std::count(log.begin(), log.end(), "stop"), 2);
    stopYes = true;
    frames(1);
    EXPECT_EQ(VXBigMapScroll::glidingMap(), nullptr);
    // onStartMoving refusing: no glide.
    startYes = false;
    s->hitAreaTouch(ev(1, "began", 200, 300, 5000, 200, 300));
    s->hitAreaTouch(ev(1, "ended", 100, 300, 5100, 200, 300));
    EXPECT_EQ(VXBigMapScroll::glidingMap(), nullptr);
}

TEST_F(VXBigMapScrollTest, SetUpChecksTheCallbacksAndTheLastSetUpOwnsThem) {
    auto fn = Value(platform::makeFunction([](const Values&) { return Value(true); }));
    auto table = Value(Table::record({}));
    struct Case {
        int slot;  // 0 start, 1 moving, 2 stop
        Value callback, params;
        const char* message;
    };
    const Case cases[] = {
        {0, Value(3), table, "onStartMoving must be a function"},
        {0, fn, Value(), "onStartMovingParams must be a table"},
        {2, Value("x"), table, "onStopMoving must be a function"},
        {2, fn, Value(1), "onStopMovingParams must be a table"},
        {1, Value(true), table, "onMoving must be a function"},
        {1, fn, Value(), "onMovingParams must be a table"},
    };
    // Each case fills one callback and its parameters and leaves the other two pairs empty, which
    // the set-up accepts. The error can then come only from the pair under test.
    for (const auto& c : cases) {
        Value cb[3], ps[3];
        cb[c.slot] = c.callback;
        ps[c.slot] = c.params;
        try {
            VXBigMapScroll::addMapScrolling(newMap(), window, nullptr, nullptr, std::nullopt, cb[0], ps[0],
                                            cb[1], ps[1], cb[2], ps[2]);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const platform::LibraryError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    auto first = newMap();
    auto s1 = scroll(first);
    // If the first map's callbacks were still in place after the next set-up, this refusal would
    // hold it at 0.
    movingYes = false;
    auto s2 = scroll(newMap(), false);  // clears the callbacks of the first map too
    s1->boundedMove(-50, 0);
    EXPECT_NEAR(first->contentBounds().xMin, -50, 1e-9);
    EXPECT_TRUE(log.empty());
    // The zoom switch belongs to the module.
    s2->canZoom(false);
    // The switch is thrown through the second map and tested on the first. Its fingers go from 100
    // to 200 apart, which would zoom if it were allowed.
    s1->hitAreaTouch(ev(1, "began", 100, 200));
    s1->hitAreaTouch(ev(2, "began", 200, 200));
    s1->hitAreaTouch(ev(2, "moved", 200, 200));
    s1->hitAreaTouch(ev(2, "moved", 300, 200));
    EXPECT_DOUBLE_EQ(first->xScale(), 1);
    s2->canZoom(true);
    // The two moves give one step of 1.05 between them, although the fingers spread from 200 to
    // 300 apart: the scale does not follow the ratio of the distances.
    s1->hitAreaTouch(ev(2, "moved", 300, 200));
    s1->hitAreaTouch(ev(2, "moved", 400, 200));
    EXPECT_DOUBLE_EQ(first->xScale(), 1.05);
}

TEST_F(VXBigMapScrollTest, ZoomStopsAtMaxZoomAndCoversTheWindow) {
    auto m = newMap();
    auto s = scroll(m);
    // Thirty steps of 1.05 would come to more than 4, so the limit of 2 is reached on the way and
    // holds.
    for (int i = 0; i < 30; ++i) s->zoom(1.05);
    EXPECT_DOUBLE_EQ(m->xScale(), 2);
    m->setScale(0.1, 0.1);  // no longer covers the window
    // A factor of 1 still puts the size right. Covering 300 x 400 takes the larger of 300 / 960 =
    // 0.3125 and 400 / 1440 = 0.278, so the map becomes 300 wide and 450 high.
    s->zoom(1);
    EXPECT_NEAR(m->contentBounds().width(), 300, 1e-9);
    EXPECT_LE(m->contentBounds().yMin, 20 + 1e-9);
    EXPECT_GE(m->contentBounds().yMax, 420 - 1e-9);
    s->hideBars();
    // A zoom has to update the bars without bringing hidden ones back into view.
    s->zoom(1.05);
    EXPECT_FALSE(s->bottomSlider()->isVisible());
    EXPECT_FALSE(s->bottomBar()->isVisible());
    EXPECT_THROW(s->zoom(0), platform::LibraryError);
}

TEST_F(VXBigMapScrollTest, PlacingTheCentreAndInsertingObjects) {
    auto m = newMap();
    auto s = scroll(m, false);
    const double left = vxlibrary::global("screenLeft").numberOr(0);
    // The point is kept half a window away from the map's edges: x 0 becomes 150, and y 2000
    // becomes 1240. The corrected point is returned.
    auto p = s->setNewCenterPoint(Table::record({{"x", 0}, {"y", 2000}}));
    EXPECT_DOUBLE_EQ(p->get("x").asNumber(), 150);
    EXPECT_DOUBLE_EQ(p->get("y").asNumber(), 1440 - 200);
    EXPECT_NEAR(m->contentBounds().xMin, left, 1e-9);
    // A point without a y is an error and is not completed with a default.
    EXPECT_THROW(s->setNewCenterPoint(Table::record({{"x", 3}})), platform::LibraryError);

    auto obj = platform::display::Rect::create(0, 0, 40, 20);
    // The object is kept whole within the map, so x 5000 becomes 960 less half its width of 40.
    // The offset of (1, 2) is added afterwards and is not limited.
    s->insertObjectAt(obj, Table::record({{"x", 5000}, {"y", 100}}), Table::record({{"x", 1}, {"y", 2}}));
    EXPECT_EQ(m->child(m->numChildren() - 1), obj);
    EXPECT_DOUBLE_EQ(obj->x(), left + 960 - 20 + 1);
    EXPECT_DOUBLE_EQ(obj->y(), vxlibrary::global("screenTop").numberOr(0) + 100 + 2);
    // These functions replace the measured map size in the limits: x 5000 now gives 500 - 20, and
    // y -50 is raised to 10, half the object's height.
    s->setSize([] { return 500.0; }, [] { return 500.0; });
    auto obj2 = platform::display::Rect::create(0, 0, 40, 20);
    s->insertObjectAt(obj2, Table::record({{"x", 5000}, {"y", -50}}));
    EXPECT_DOUBLE_EQ(obj2->x(), left + 500 - 20);
    EXPECT_DOUBLE_EQ(obj2->y(), vxlibrary::global("screenTop").numberOr(0) + 10);
}

TEST_F(VXBigMapScrollTest, TheMapsTouchSeesEverythingAndTouchesGoOnBehind) {
    auto behind = platform::display::Rect::create(0, 0, 320, 480);
    // Inserted before the map, so it lies beneath the map's hit area and gets a touch only if the
    // map lets it through.
    rt().stage().root()->insert(behind);
    int behindTouches = 0;
    auto sub = behind->addEventListener("touch", [&](const TableRef&) {
        ++behindTouches;
        return true;
    });
    auto m = newMap();
    auto s = scroll(m, false);
    std::vector<std::string> seen;
    s->setTouch([&](const TableRef& e) { seen.push_back(e->get("phase").asString()); });
    auto& input = rt().input();
    // Needed for the second finger to be delivered while the first is still down.
    input.setMultitouch(true);
    input.touch(1, platform::input::Phase::Began, 200, 300);
    EXPECT_EQ(behindTouches, 1);
    input.touch(2, platform::input::Phase::Began, 100, 300);
    input.touch(2, platform::input::Phase::Moved, 60, 300);
    // A cancelled touch must leave the count of fingers just as a lifted one does; otherwise the
    // single-finger drag below would be taken for a pinch.
    input.touch(2, platform::input::Phase::Cancelled, 60, 300);
    input.touch(1, platform::input::Phase::Cancelled, 200, 300);
    EXPECT_EQ(s->numTouches(), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"began", "began", "moved", "cancelled", "cancelled"}));
    // After the cancel the next single finger drags the map.
    input.touch(3, platform::input::Phase::Began, 200, 300);
    input.touch(3, platform::input::Phase::Moved, 150, 300);
    EXPECT_NEAR(m->contentBounds().xMin, -50, 1e-9);
    input.touch(3, platform::input::Phase::Ended, 150, 300);
}

TEST_F(VXBigMapScrollTest, CleanMapScrollingReleasesTouchesGlidesAndDrags) {
    auto m = newMap();
    auto s = scroll(m, false);
    EXPECT_TRUE(s->barControl());
    m->setPosition(480 - 300, 720 - 500);
    s->hitAreaTouch(ev(1, "began", 200, 300, 0, 200, 300));
    s->hitAreaTouch(ev(1, "ended", 100, 300, 100, 200, 300));
    // A focus move is started on top of the glide, so the clean-up has two movements to end at
    // once.
    s->focusOnPoint(100, 100);
    ASSERT_EQ(VXBigMapScroll::glidingMap(), s);
    s->cleanMapScrolling();
    EXPECT_EQ(VXBigMapScroll::glidingMap(), nullptr);
    EXPECT_FALSE(s->focusMoving());
    EXPECT_FALSE(s->barControl());
    EXPECT_EQ(s->hitArea()->parent(), nullptr);
    // Taken after the clean-up: any frame listener left behind would shift the map during the next
    // five frames.
    const double x = m->x();
    frames(5);
    EXPECT_DOUBLE_EQ(m->x(), x);
}

}  // namespace

// The module's glide, zoom switch and callbacks belong to the runtime: a second one starts without
// the first's, and the first keeps its own while the second runs.
TEST_F(VXBigMapScrollTest, ASecondRuntimeSeesNoneOfTheFirstsGlideZoomOrCallbacks) {
    auto m = newMap();
    auto s = scroll(m);
    s->canZoom(false);
    m->setPosition(480 - 300, 720 - 500);
    s->hitAreaTouch(ev(1, "began", 200, 300, 1000, 200, 300));
    s->hitAreaTouch(ev(1, "ended", 100, 300, 3000, 200, 300));
    ASSERT_EQ(VXBigMapScroll::glidingMap(), s);
    // Emptied so that any entry found below must come from a callback run while the second runtime
    // is in place.
    log.clear();
    {
        // While it lives this is the current runtime, and the static calls answer for it. It goes
        // at the end of the block, which makes the first one current again.
        platform::Runtime second(rt().options());
        // The screen dimensions were loaded for the first runtime only, so the second needs them
        // loaded before a map is set up.
        vxlibrary::VXScreenDimensions::load();
        EXPECT_EQ(VXBigMapScroll::glidingMap(), nullptr);
        // The first runtime has zoom switched off, so true here shows that the second started from
        // the default.
        EXPECT_TRUE(BigMapScrolling::zoomSwitch());
        auto other = Group::create();
        other->insert(platform::display::Rect::create(0, 0, 960, 1440));
        second.stage().root()->insert(other);
        auto own = VXBigMapScroll::addMapScrolling(other, window);
        own->boundedMove(-50, 0);
        EXPECT_TRUE(log.empty()) << "the first runtime's onMoving ran on the second's map";
    }
    EXPECT_EQ(VXBigMapScroll::glidingMap(), s);
    EXPECT_FALSE(BigMapScrolling::zoomSwitch());
    s->boundedMove(-10, 0);
    // No frame has been stepped since the log was emptied, so the single entry comes from the
    // direct move and shows that the first runtime kept its callbacks.
    EXPECT_EQ(std::count(log.begin(), log.end(), "moving"), 1);
}
