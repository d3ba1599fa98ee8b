/*
 * Plays touches on a pad of four arrow buttons and checks which events it sends, when, and with
 * which target. The fixture's make builds a pad and puts it on the stage, touch sends a phase at a
 * distance from the pad's centre, and the listener from SetUp appends what arrives to sent. Tests
 * on order compare the short texts from phases; tests on repeating also compare the recorded times
 * while stepping the clock. Tests of hit areas and defaults ask a pad directly and need no stage.
 */
#include "vxlibrary/VXDPad.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Runtime.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::input::Phase;
using vxlibrary::DPadRef;
using vxlibrary::VXDPad;

namespace {

constexpr const char* kSheet = "assets/WidgetGallery/Controls-sheet.png";
constexpr const char* kInfo = "assets.WidgetGallery.Controls-sheet";
constexpr double kCx = 160, kCy = 240;  // where the pads are placed

// The time is read from the runtime's clock on arrival. The target is worth keeping because it
// varies: the pad for an event caused by a touch, the button for a repeat. The button text is
// empty when the event names none.
struct Sent {
    std::string phase, button;
    double time = 0;
    Value target;
};

// The offsets run from the pad's middle, with x growing to the right and y downwards, so the up
// arrow has -46 and the down arrow +46.
TableRef arrow(const char* direction, double x, double y) {
    const std::string rest = std::string("arrow_") + direction;
    return Table::record({{"imageSheet", kSheet},
                          {"sheetInfo", kInfo},
                          {"defaultImageName", rest},
                          {"overImageName", rest + "_pressed"},
                          {"xButtonOffset", x},
                          {"yButtonOffset", y}});
}

}  // namespace

class VXDPadTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        VXDPad::load();
        listener = rt().events().addEventListener(vxlibrary::kDPadEvent, [this](const TableRef& e) {
            sent.push_back({e->get("phase").stringOr(""), e->get("button").stringOr(""), rt().clock().nowMs(),
                            e->get("target")});
            return false;
        });
    }
    // The listener captures this fixture, so it is removed first, and the pad is dropped while the
    // base fixture is still set up.
    void TearDown() override {
        listener.reset();
        pad.reset();
        RuntimeFixture::TearDown();
    }

    // Arrows 46 units from the middle, 48 wide: the pad spans 140 x 140 (more with padding).
    DPadRef make(TableRef extra = Table::make(), double leftOffset = -46) {
        // Writes into the table it is given. A default argument is evaluated anew for each call,
        // so pads made without extra settings do not share one table.
        extra->set("x", kCx);
        extra->set("y", kCy);
        extra->set("buttons", Table::record({{"left", arrow("left", leftOffset, 0)},
                                             {"up", arrow("up", 0, -46)},
                                             {"right", arrow("right", 46, 0)},
                                             {"down", arrow("down", 0, 46)}}));
        pad = VXDPad::newDPad(extra);
        rt().stage().root()->insert(pad);
        return pad;
    }
    // Uses touch id 1 throughout; tests that need a second finger call the input directly with
    // another id.
    void touch(Phase phase, double dx, double dy) { rt().input().touch(1, phase, kCx + dx, kCy + dy); }
    std::vector<std::string> phases() const {
        std::vector<std::string> out;
        // An event without a button gives the phase alone, with no blank after it.
        for (const auto& s : sent) out.push_back(s.phase + (s.button.empty() ? "" : " " + s.button));
        return out;
    }

    DPadRef pad;
    std::vector<Sent> sent;
    platform::Subscription listener;
};

TEST_F(VXDPadTest, TheGlobalsAndTheDefaultsOfNew) {
    EXPECT_EQ(vxlibrary::global("kDPadEvent"), Value("dPad"));
    EXPECT_EQ(vxlibrary::global("kDPadLeft"), Value("kDPadLeft"));
    EXPECT_EQ(vxlibrary::global("kDPadDown"), Value("kDPadDown"));
    auto params = Table::record({{"buttons", Table::record({{"left", arrow("left", -46, 0)},
                                                            {"up", arrow("up", 0, -46)},
                                                            {"right", arrow("right", 46, 0)},
                                                            {"down", arrow("down", 0, 46)}})}});
    auto p = VXDPad::newDPad(params);
    // newDPad writes the defaults it used into the caller's own table. The hold delay has no
    // default, and without one the pad does not repeat.
    EXPECT_EQ(params->get("padding"), Value(0));
    EXPECT_EQ(params->get("holdRefreshTime"), Value(75));
    EXPECT_FALSE(p->holdDelayTime());
    // The ids come from the defaults: each direction's button under its own constant.
    for (const char* id :
         {vxlibrary::kDPadLeft, vxlibrary::kDPadUp, vxlibrary::kDPadRight, vxlibrary::kDPadDown}) {
        ASSERT_TRUE(p->button(id)) << id;
        EXPECT_EQ(p->button(id)->id(), id);
        // Both images exist from the start, and a press swaps them by alpha: 1 for the one shown,
        // 0 for the other.
        EXPECT_EQ(p->button(id)->defaultImage()->alpha(), 1);
        EXPECT_EQ(p->button(id)->overImage()->alpha(), 0);
    }
    // Placed by its centre: without a screen module the content's middle less 160 and plus 75.
    EXPECT_DOUBLE_EQ(p->contentBounds().xMin + p->contentBounds().width() / 2, 0);
    // The content is 320 by 480 here: 160 - 160 = 0 across and 240 + 75 = 315 down.
    EXPECT_DOUBLE_EQ(p->contentBounds().yMin + p->contentBounds().height() / 2, 315);
    EXPECT_DOUBLE_EQ(p->touchRect()->alpha(), 0.01);
}

TEST_F(VXDPadTest, AFrameTheSheetLacksIsAnError) {
    auto params = Table::record({{"buttons", Table::record({{"left", arrow("left", -46, 0)},
                                                            {"up", arrow("up", 0, -46)},
                                                            {"right", arrow("right", 46, 0)},
                                                            {"down", arrow("down", 0, 46)}})}});
    // The nested tables are shared, not copied, so this changes params itself. The error has to
    // name both the frame and the direction that asked for it.
    params->get("buttons").asTable()->get("down").asTable()->set("overImageName", "arrow_sideways");
    try {
        VXDPad::newDPad(params);
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("ERROR : VXDPad : new - no frame arrow_sideways for down"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(VXDPadTest, HitTestTiesAndPadding) {
    struct Case {
        double padding, dx, dy;
        const char* expected;  // nullptr: no button
    };
    // The ties agree with one order, up, right, down, left: on a shared line the earlier one wins.
    // The arrows reach 46 + 24 = 70 from the middle and that edge still counts, so 70 hits and 71
    // misses. A padding of 20 moves the edge to 90, so 89 and 90 hit and 91 misses.
    const Case cases[] = {
        {0, 0, 0, vxlibrary::kDPadUp},       // the centre
        {0, 10, -10, vxlibrary::kDPadUp},    // up / right diagonal
        {0, 10, 10, vxlibrary::kDPadRight},  // right / down diagonal
        {0, -10, 10, vxlibrary::kDPadDown},  // down / left diagonal
        {0, -10, -10, vxlibrary::kDPadUp},   // left / up diagonal
        {0, 0, -60, vxlibrary::kDPadUp},
        {0, 60, 5, vxlibrary::kDPadRight},
        {0, -5, 60, vxlibrary::kDPadDown},
        {0, -60, -5, vxlibrary::kDPadLeft},
        {0, 70, 0, vxlibrary::kDPadRight},  // on the box's edge
        {0, 71, 0, nullptr},
        {0, 0, -75, nullptr},
        {20, 89, 0, vxlibrary::kDPadRight},  // 19 outside the arrows, within the padding
        {20, -5, 90, vxlibrary::kDPadDown},
        {20, 91, 0, nullptr},
    };
    for (const auto& c : cases) {
        // Builds a new pad for each case, because the padding is given at creation.
        auto p = VXDPad::newDPad([&] {
            auto t = Table::record({{"x", kCx}, {"y", kCy}, {"padding", c.padding}});
            t->set("buttons", Table::record({{"left", arrow("left", -46, 0)},
                                             {"up", arrow("up", 0, -46)},
                                             {"right", arrow("right", 46, 0)},
                                             {"down", arrow("down", 0, 46)}}));
            return t;
        }());
        // buttonAt takes content coordinates and not distances from the pad, hence the added
        // centre.
        auto b = p->buttonAt(kCx + c.dx, kCy + c.dy);
        if (c.expected) {
            ASSERT_TRUE(b) << c.padding << " " << c.dx << "," << c.dy;
            EXPECT_EQ(b->id(), c.expected) << c.padding << " " << c.dx << "," << c.dy;
        } else {
            EXPECT_FALSE(b) << c.padding << " " << c.dx << "," << c.dy << " gave " << b->id();
        }
    }
}

TEST_F(VXDPadTest, SlidingFromUpToRightAndLifting) {
    make();
    touch(Phase::Began, 0, -50);
    touch(Phase::Moved, 3, -55);
    touch(Phase::Moved, 50, 0);
    touch(Phase::Moved, 55, 4);
    EXPECT_TRUE(pad->button(vxlibrary::kDPadRight)->pressed());
    EXPECT_EQ(pad->button(vxlibrary::kDPadRight)->overImage()->alpha(), 1);
    EXPECT_FALSE(pad->button(vxlibrary::kDPadUp)->pressed());
    // Far outside the pad, the touch still belongs to it.
    touch(Phase::Moved, 140, 200);
    // The move before this already released the right button, so the lift has nothing to release
    // and sends no event.
    touch(Phase::Ended, 140, 200);
    // Moving within a button sends moved. Crossing to another sends two events, first the release
    // of the old button, then the press of the new one.
    EXPECT_EQ(phases(),
              (std::vector<std::string>{"pressed kDPadUp", "moved kDPadUp", "released kDPadUp",
                                        "pressed kDPadRight", "moved kDPadRight", "released kDPadRight"}));
    for (const auto& s : sent) EXPECT_EQ(s.target, Value(pad));
    // The last move found no button: the pad is at rest and its focus went with the touch.
    EXPECT_FALSE(pad->pressedButton());
    for (const auto& [id, b] : pad->buttons()) EXPECT_FALSE(b->pressed());
    EXPECT_FALSE(rt().input().focus(1));
}

TEST_F(VXDPadTest, LiftingFromRightReleasesIt) {
    make();
    touch(Phase::Began, 50, 0);
    touch(Phase::Ended, 50, 0);
    EXPECT_EQ(phases(), (std::vector<std::string>{"pressed kDPadRight", "released kDPadRight"}));
    EXPECT_FALSE(pad->button(vxlibrary::kDPadRight)->pressed());
    EXPECT_EQ(pad->button(vxlibrary::kDPadRight)->defaultImage()->alpha(), 1);
    // Another touch elsewhere on the screen is not the pad's.
    rt().input().touch(2, Phase::Began, 10, 10);
    // The point (10, 10) lies outside the pad, which spans 90 to 230 across and 170 to 310 down,
    // so the pad does not take this touch's focus.
    EXPECT_FALSE(rt().input().focus(2));
}

TEST_F(VXDPadTest, AStartOutsideTheTrianglesPressesNoButton) {
    // The left arrow far out: its outer part lies beyond the box the triangles span (half width 97).
    make(Table::make(), -100);
    // Placed by its centre, the pad's origin lies right of (kCx, kCy): work from the origin.
    auto at = [&](Phase phase, double lx, double ly) {
        auto p = pad->localToContent({lx, ly});
        // Confirms the condition the test rests on: the first touch must not lie over a button, or
        // the press would carry a name.
        ASSERT_FALSE(phase == Phase::Began && pad->buttonAt(p.x, p.y));
        rt().input().touch(1, phase, p.x, p.y);
    };
    // The arrows reach from -124 to 70, a width of 194 and so a half width of 97. At -120 the
    // touch is on the left arrow's image but outside the triangles.
    at(Phase::Began, -120, 0);
    at(Phase::Moved, 0, -50);
    // The pad takes the touch and reports a press without a button. Sliding onto up then sends
    // only a press, as there was no button to release.
    EXPECT_EQ(phases(), (std::vector<std::string>{"pressed", "pressed kDPadUp"}));
}

TEST_F(VXDPadTest, HoldingRepeatsAfterTheDelayAndASlideRestartsIt) {
    make(Table::record({{"holdDelayTime", 300}}));
    const double start = rt().clock().nowMs();
    const double frame = rt().frameMs();
    touch(Phase::Began, -50, 0);
    rt().advance(1000);
    // The first repeat comes after 300 + 75 = 375 ms and the next ones every 75 ms, up to 975.
    // That makes nine repeats and the press itself; asking for eight leaves room for rounding to
    // frames.
    ASSERT_GE(sent.size(), 8u);
    EXPECT_EQ(sent[0].phase, "pressed");
    EXPECT_EQ(sent[0].target, Value(pad));
    EXPECT_NEAR(sent[1].time - start, 375, frame);
    // Starts at 1, since the first event comes from the touch and has the pad as its target, while
    // the repeats have the button.
    for (std::size_t i = 1; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].phase, "pressed");
        EXPECT_EQ(sent[i].button, vxlibrary::kDPadLeft);
        EXPECT_EQ(sent[i].target, Value(pad->button(vxlibrary::kDPadLeft)));
        if (i > 1) {
            EXPECT_NEAR(sent[i].time - sent[i - 1].time, 75, frame);
        }
    }
    // Sliding to up: released, pressed, then the wait starts over.
    sent.clear();
    const double slide = rt().clock().nowMs();
    touch(Phase::Moved, 0, -50);
    // 360 ms is still short of the new wait of 375. The 60 ms after it lead to 420, past the first
    // repeat but before the second at 450, so exactly one event is added.
    rt().advance(360);
    EXPECT_EQ(phases(), (std::vector<std::string>{"released kDPadLeft", "pressed kDPadUp"}));
    rt().advance(60);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_NEAR(sent[2].time - slide, 375, frame);
    EXPECT_EQ(sent[2].target, Value(pad->button(vxlibrary::kDPadUp)));
    // The lift stops the repeating.
    touch(Phase::Ended, 0, -50);
    const auto count = sent.size();
    rt().advance(1000);
    EXPECT_EQ(sent.size(), count);
}

TEST_F(VXDPadTest, WithoutAHoldDelayNothingRepeats) {
    make();
    touch(Phase::Began, -50, 0);
    // 2000 ms is far longer than the waits used elsewhere, so the single press shows that no
    // repeat was set up.
    rt().advance(2000);
    EXPECT_EQ(phases(), (std::vector<std::string>{"pressed kDPadLeft"}));
}

TEST_F(VXDPadTest, PausedTimersHoldTheRepeatBack) {
    make(Table::record({{"holdDelayTime", 300}}));
    touch(Phase::Began, -50, 0);
    rt().advance(200);
    pad->pauseAllTimers();
    rt().advance(1000);
    EXPECT_EQ(sent.size(), 1u);
    pad->resumeAllTimers();
    // 200 ms before the pause and 200 after it make 400, just over the 375 needed. A wait that
    // began again on resuming would not be over yet.
    rt().advance(200);
    EXPECT_GE(sent.size(), 2u);
}

TEST_F(VXDPadTest, APadTakenOffTheScreenWhileHeldSaysNothingMore) {
    make(Table::record({{"holdDelayTime", 300}}));
    touch(Phase::Began, -50, 0);
    rt().advance(500);
    const auto count = sent.size();
    ASSERT_GE(count, 2u);
    pad->removeSelf();
    rt().advance(1000);
    EXPECT_EQ(sent.size(), count);
    // The test still holds the pad here, so the repeat must have ended by the removal itself and
    // not because the object was destroyed.
    EXPECT_TRUE(pad->timers().empty());
    // Ends touch 1, which is still down, before a new pad is made; the second part uses id 3.
    touch(Phase::Ended, -50, 0);
    // And a pad that is gone altogether.
    make(Table::record({{"holdDelayTime", 300}}));
    rt().input().touch(3, Phase::Began, kCx - 50, kCy);
    rt().advance(500);
    const auto again = sent.size();
    pad->removeSelf();
    // Drops the test's own pointer too, so a repeat timer that outlived the pad would have nothing
    // to act on.
    pad.reset();
    rt().advance(1000);
    EXPECT_EQ(sent.size(), again);
}
