// The folder's dormant pieces: the specials button and the generic player controls (touch, the
// direction pad with its triangles, phases and hold repeat, pad and buttons, tilt with orientations
// and calibration, and the two errors).

#include <gtest/gtest.h>

#include <stdexcept>

#include "Screens/ScreenMinigameBubble/GameControl.hpp"
#include "Screens/ScreenMinigameBubble/SpecialsButton.hpp"
#include "Screens/support/BubbleGridFixture.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/VXCredits.hpp"

namespace {

namespace bubble = Screens::ScreenMinigameBubble;
namespace control = Screens::ScreenMinigameBubble::GameControl;
using platform::Table;
using platform::TableRef;
using platform::Value;
using Phase = platform::input::Phase;

// Drives the button and the player controls with touches, made-up sensor events and clock
// advances, then checks what they send out. record() has to run before the input: from then on its
// listeners append a short line per event to seen and keep the latest table in last. Tests clear
// seen between steps, so a comparison covers just the step before it. pad() sets a four-arrow pad
// at (160, 240), the point from which touch positions are worked out. Controls made with
// addControl hang on an owner object and are taken off before the next one goes on it.
class BubbleControlsTest : public test::GridFixture {
  protected:
    // Every event of these names, in order, as "name phase button".
    void record(std::initializer_list<const char*> names) {
        // The listeners capture the name as a bare pointer and the fixture as this, so the names
        // must outlive the test, as the control constants do. A second call adds listeners and
        // does not replace the earlier ones.
        for (const char* n : names)
            subs.push_back(rt().events().addEventListener(n, [this, n](const TableRef& e) {
                // A direction press reads "dPad pressed kDPadUp". An event without a phase shows
                // "-" and one without a button shows "none", so a press that hit no arrow can
                // still be compared.
                seen.push_back(std::string(n) + " " + (*e)["phase"].stringOr("-") + " " +
                               (*e)["button"].stringOr("none"));
                last = e;
                return false;
            }));
    }
    // Puts x, y and the buttons into the caller's own table when one is given, overwriting those
    // keys, so extra is for other settings such as padding.
    std::shared_ptr<control::DPad> pad(TableRef extra = nullptr) {
        auto arrow = [](const char* d, const char* id, double x, double y) {
            const std::string rest = std::string("arrow_") + d;
            return Table::record({{"sheetInfo", "assets.WidgetGallery.Controls-sheet"},
                                  {"defaultImageName", rest},
                                  {"overImageName", rest + "_pressed"},
                                  {"xButtonOffset", x},
                                  {"yButtonOffset", y},
                                  {"id", id}});
        };
        auto params = extra ? extra : Table::make();
        params->set("x", 160);
        params->set("y", 240);
        // The tests index the pad's buttons by number in this order: 0 left, 1 up, 2 right, 3
        // down. Reordering the entries would make buttons[1] and buttons[2] check other arrows.
        params->set("buttons", Table::record({{"left", arrow("left", control::kDPadLeft, -48, 0)},
                                              {"up", arrow("up", control::kDPadUp, 0, -48)},
                                              {"right", arrow("right", control::kDPadRight, 48, 0)},
                                              {"down", arrow("down", control::kDPadDown, 0, 48)}}));
        auto p = control::newDPad(params);
        layer->insert(p);
        return p;
    }
    std::vector<platform::Subscription> subs;
    std::vector<std::string> seen;
    // Null until the first recorded event arrives, so a test must cause one before it reads a
    // field from here.
    TableRef last;
};

TEST_F(BubbleControlsTest, TheSpecialsButtonHandsItsKindOnOnlyWithACount) {
    std::vector<std::string> handed;
    auto wallet = vxlibrary::VXCredits::current();
    auto make = [&](const std::string& id) {
        auto b = bubble::SpecialsButton::create({id,
                                                 [&handed, wallet](const std::string& kind) {
                                                     handed.push_back(kind);
                                                     // The owner of the button pays, not the button: this
                                                     // callback takes one bomb credit whatever kind it is
                                                     // handed. That is why the count shown after a
                                                     // release has to be read after the callback has run.
                                                     wallet->removeCredits(bubble::kCreditBomb, 1);
                                                 },
                                                 100, 200, Value(3)});
        layer->insert(b);
        return b;
    };
    auto bomb = make(bubble::kSpecialBlockType3);
    // Nothing has been credited yet, so the button starts from an empty wallet; the release below
    // must neither call back nor push the count under zero.
    EXPECT_EQ(bomb->unitText()->text(), "0");
    EXPECT_DOUBLE_EQ(bomb->xScale(), 1.2);
    bomb->onRelease();
    EXPECT_TRUE(handed.empty()) << "a count of 0 does nothing";
    EXPECT_EQ(bomb->unitText()->text(), "0");
    wallet->setCredits(bubble::kCreditBomb, 3);
    // With 3 in the wallet the release calls back once, the callback removes 1, and the button
    // then shows 3 - 1 = 2.
    bomb->onRelease();
    EXPECT_EQ(handed, (std::vector<std::string>{bubble::kSpecialBlockType3}));
    EXPECT_EQ(bomb->unitText()->text(), "2") << "the balance the owner left";

    struct Style {
        std::string kind;
        int style;
    };
    // A kind the button does not know gets style 25, the same as kSpecialBlockType4, and is not
    // refused.
    for (const Style& s : {Style{bubble::kSpecialBlockType2, 24}, Style{bubble::kSpecialBlockType3, 23},
                           Style{bubble::kSpecialBlockType4, 25}, Style{"kSomethingElse", 25}})
        EXPECT_EQ(bubble::SpecialsButton::styleFor(s.kind), s.style) << s.kind;
    // An unknown kind counts as 0 even though the wallet still holds two bombs, so its release
    // hands nothing on and handed keeps its single entry.
    auto other = make("kSomethingElse");
    EXPECT_EQ(other->unitText()->text(), "0");
    other->onRelease();
    EXPECT_EQ(handed.size(), 1u);
}

TEST_F(BubbleControlsTest, ThePadsTrianglesMeetAtItsOriginAndTheDiagonalIsUp) {
    auto p = pad();
    struct Point {
        double dx, dy;
        const char* button;  // nullptr: none
    };
    // Each exact diagonal lies on the edge of two triangles, and these points fix who wins: up
    // takes both upper ones, right the lower right and down the lower left. The reach is
    // inclusive: 72 above the centre is still up, 73 is nothing.
    for (const Point& k : {Point{0, -40, control::kDPadUp}, Point{40, 0, control::kDPadRight},
                           Point{0, 40, control::kDPadDown}, Point{-40, 0, control::kDPadLeft},
                           Point{30, -30, control::kDPadUp}, Point{30, 30, control::kDPadRight},
                           Point{-30, 30, control::kDPadDown}, Point{-30, -30, control::kDPadUp},
                           Point{0, -72, control::kDPadUp}, Point{0, -73, nullptr}, Point{100, 0, nullptr}}) {
        auto b = p->buttonAt(160 + k.dx, 240 + k.dy);
        if (!k.button) {
            EXPECT_FALSE(b) << k.dx << "," << k.dy;
        } else {
            ASSERT_TRUE(b) << k.dx << "," << k.dy;
            EXPECT_EQ(b->id, k.button) << k.dx << "," << k.dy;
        }
    }
}

TEST_F(BubbleControlsTest, PadPhasesSlideReleaseAndLetGoOfTheFocus) {
    auto p = pad(Table::record({{"padding", 20}}));
    record({control::kDPadEvent});
    auto& input = rt().input();
    // An offset of 85 is beyond the 72 the triangles reach, yet the padding of 20 lets the pad
    // take the touch. It reports a press with no button, so listeners must cope with a missing
    // one.
    input.touch(1, Phase::Began, 160 + 85, 240 + 85);  // in the padding: outside every triangle
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "dPad pressed none");
    input.touch(1, Phase::Ended, 160 + 85, 240 + 85);
    rt().advance(20);
    seen.clear();
    input.touch(2, Phase::Began, 160, 200);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(input.focus(2), p);
    EXPECT_TRUE(p->buttons[1]->pressed());
    // Offset (2, -42) is still inside the up triangle, so this gives a plain move.
    input.touch(2, Phase::Moved, 162, 198);
    // Offset (40, 0) is in the right triangle. Sliding there releases up first and then presses
    // right, with no move event for the crossing, so four touch calls make five events and no two
    // arrows are down at once.
    input.touch(2, Phase::Moved, 200, 240);
    input.touch(2, Phase::Ended, 200, 240);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"dPad pressed kDPadUp", "dPad moved kDPadUp", "dPad released kDPadUp",
                                        "dPad pressed kDPadRight", "dPad released kDPadRight"}));
    EXPECT_FALSE(p->pressedButton);
    for (const auto& b : p->buttons) EXPECT_FALSE(b->pressed());
    EXPECT_FALSE(input.focus(2)) << "the touch's focus goes with it";
    // A cancelled touch releases too.
    seen.clear();
    rt().advance(20);
    input.touch(3, Phase::Began, 120, 240);
    input.touch(3, Phase::Cancelled, 120, 240);
    EXPECT_EQ(seen.back(), "dPad released kDPadLeft");
}

TEST_F(BubbleControlsTest, AHeldButtonRepeatsUntilReleasedAndRemovingTheControlStopsIt) {
    record({control::kDPadEvent, control::kDPadAndButtonsEvent});
    auto owner = platform::display::Group::create();
    layer->insert(owner);
    auto extra = Table::record({{"holdDelayTime", 300}, {"holdRefreshTime", 100}});
    auto c = control::addControl(
        owner,
        Value(Table::record(
            {{"type", control::kControlTypeDPadAndButtons},
             {"dPad",
              Table::record({{"x", 160}, {"y", 240}, {"holdDelayTime", 300}, {"holdRefreshTime", 100}})},
             {"buttons", Table::list({Value(Table::record(
                             {{"id", control::kAButton}, {"label", "A"}, {"x", 60}, {"y", 400}}))})}})));
    (void)extra;
    ASSERT_EQ(control::controlOf(owner), c);
    auto group = c->control().asObjectOf<platform::display::Group>();
    ASSERT_TRUE(group);
    auto p = std::dynamic_pointer_cast<control::DPad>(group->child(0));
    ASSERT_TRUE(p);
    // Without pictures the pad's box is empty: press its buttons directly.
    p->pressButton(p->buttons[2]);
    rt().advance(800);
    // Counts all presses of the button, not the repeats alone. After the 300 ms delay 500 ms are
    // left, room for about five repeats 100 ms apart, so asking for three leaves slack for frame
    // timing.
    const auto repeats = std::count(seen.begin(), seen.end(), "dPad pressed kDPadRight");
    EXPECT_GE(repeats, 3);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "dPadAndButtons pressed kDPadRight"), repeats)
        << "presses pass to the pad-and-buttons event";
    // The button is still held here, as no release was sent. Removal itself has to stop the
    // repeat, and the 500 ms that follow outlast both the delay and the refresh time.
    control::removeControl(owner);
    EXPECT_FALSE(control::controlOf(owner));
    seen.clear();
    rt().advance(500);
    EXPECT_TRUE(seen.empty()) << "the hold timers stop with the control";

    // The extra button's release carries its id.
    auto c2 = control::addControl(
        owner,
        Value(Table::record(
            {{"type", control::kControlTypeDPadAndButtons},
             {"buttons", Table::list({Value(Table::record(
                             {{"id", control::kAButton}, {"label", "A"}, {"x", 60}, {"y", 400}}))})}})));
    seen.clear();
    rt().input().touch(1, Phase::Began, 60, 400);
    rt().input().touch(1, Phase::Ended, 60, 400);
    // An extra button reports the phase "release", while the pad's arrows report "released", and
    // its press sends nothing under the recorded names. A listener has to match the two spellings
    // separately.
    EXPECT_EQ(seen, (std::vector<std::string>{"dPadAndButtons release aButton"}));
    c2->removeControl();
}

TEST_F(BubbleControlsTest, TouchControlsRenameTheirTouchesAndTaps) {
    // The touch control listens on its owner, so the owner needs an area that covers the touched
    // point (50, 60).
    auto owner = platform::display::Rect::create(0, 0, 320, 480);
    layer->insert(owner);
    record({control::kControlEvent});
    auto c = control::addControl(owner, Value(control::kControlTypeTouch));
    rt().input().touch(1, Phase::Began, 50, 60);
    rt().input().touch(1, Phase::Ended, 50, 60);
    EXPECT_EQ(seen.size(), 3u) << "began, ended and the tap";
    EXPECT_EQ((*last)["isTap"], Value(true));
    EXPECT_EQ((*c->control().tableOr())["x"].numberOr(0), 50);
    // Initialising again forgets the last touch: x goes from 50 back to nil, not to 0.
    c->initializeControl();
    EXPECT_TRUE((*c->control().tableOr())["x"].isNil());
    c->removeControl();
    seen.clear();
    rt().input().touch(1, Phase::Began, 50, 60);
    rt().input().touch(1, Phase::Ended, 50, 60);
    EXPECT_TRUE(seen.empty());
}

TEST_F(BubbleControlsTest, TiltMapsByOrientationCalibratesAndClamps) {
    auto owner = platform::display::Group::create();
    layer->insert(owner);
    record({control::kControlEvent});
    auto tilt = [this](double x, double y) {
        (void)rt().events().dispatchEvent(
            Table::record({{"name", "accelerometer"}, {"xGravity", x}, {"yGravity", y}}));
    };
    struct Case {
        const char* orientation;
        double gx, gy;  // raw tilt
        double sx, sy;  // scaled tilt
    };
    // Scaled tilt is five times the raw one, with axes and signs set by the orientation. Portrait
    // gives 0.05 * 5 = 0.25 and 0.02 * -5 = -0.1, so x = 50 + 0.25 * 100 = 75 and y = 100 - 0.1 *
    // 200 = 80. Landscape swaps the axes, and each opposite orientation flips both signs.
    for (const Case& k :
         {Case{"portrait", 0.05, 0.02, 0.25, -0.1}, Case{"portraitUpsideDown", 0.05, 0.02, -0.25, 0.1},
          Case{"landscapeLeft", 0.05, 0.02, 0.1, -0.25}, Case{"landscapeRight", 0.05, 0.02, -0.1, 0.25}}) {
        // A list with one entry forces the orientation under test.
        auto list = Table::list({Value(k.orientation)});
        auto c = control::addControl(owner, Value(Table::record({{"type", control::kControlTypeAccelerometer},
                                                                 {"xMin", 0},
                                                                 {"xMax", 100},
                                                                 {"yMin", 0},
                                                                 {"yMax", 200},
                                                                 {"suportedOrientations", list}})));
        auto record = c->control().tableOr();
        EXPECT_EQ((*record)["x"].numberOr(-1), 50) << "initialised at the centre";
        EXPECT_EQ((*record)["xGravityOffset"].numberOr(-1), 0) << "calibrated before any tilt: 0";
        tilt(k.gx, k.gy);
        EXPECT_NEAR((*last)["xGravity"].numberOr(0), k.sx, 1e-9) << k.orientation;
        EXPECT_NEAR((*last)["yGravity"].numberOr(0), k.sy, 1e-9) << k.orientation;
        EXPECT_NEAR((*last)["x"].numberOr(0), 50 + k.sx * 100, 1e-9) << k.orientation;
        EXPECT_NEAR((*last)["y"].numberOr(0), 100 + k.sy * 200, 1e-9) << k.orientation;
        // Takes the latest tilt as the new zero, so repeating the same tilt lands on the centre
        // again.
        c->calibrateControl();
        tilt(k.gx, k.gy);
        EXPECT_NEAR((*last)["x"].numberOr(0), 50, 1e-9) << "the calibrated tilt is neutral";
        // One unit past neutral scales to 5, which would move x by 500 in a range of 100. In
        // portrait x stops at 100 and y at 0; other orientations hit other ends, hence the
        // either-or checks.
        tilt(k.gx + 1, k.gy + 1);
        const double x = (*last)["x"].numberOr(0), y = (*last)["y"].numberOr(0);
        EXPECT_TRUE(x == 0 || x == 100) << "clamped";
        EXPECT_TRUE(y == 0 || y == 200) << "clamped";
        c->removeControl();
    }
    // A desktop stands in portrait; a list without it takes its first orientation.
    auto c = control::addControl(
        owner, Value(Table::record(
                   {{"type", control::kControlTypeAccelerometer},
                    {"suportedOrientations", Table::list({Value("landscapeLeft"), Value("portrait")})}})));
    // Portrait reads horizontal tilt from the x axis, so "x" shows that the device's orientation
    // was chosen although landscapeLeft stands first in the list.
    EXPECT_EQ((*c->control().tableOr())["horizontalAxis"].stringOr(""), "x");
    c->removeControl();
    c = control::addControl(
        owner, Value(Table::record({{"type", control::kControlTypeAccelerometer},
                                    {"suportedOrientations", Table::list({Value("landscapeRight")})}})));
    EXPECT_EQ((*c->control().tableOr())["horizontalAxis"].stringOr(""), "y");
    (void)rt().events().dispatchEvent(Table::record({{"name", "orientation"}, {"type", "portrait"}}));
    EXPECT_EQ((*c->control().tableOr())["horizontalAxis"].stringOr(""), "y")
        << "an orientation not in the list is ignored";
    c->removeControl();
}

TEST_F(BubbleControlsTest, AnUnknownKindAndAnEmptyOrientationListAreRefused) {
    auto owner = platform::display::Group::create();
    // A pad alone is not a kind addControl accepts; it comes through newDPad or inside the
    // pad-and-buttons kind. The failure line after the call catches the case where nothing is
    // thrown.
    try {
        (void)control::addControl(owner, Value(control::kControlTypeDPad));
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(),
                     "ERROR : GameControls : addControl - Control type kControlTypeDPad is invalid.");
    }
    // An empty list leaves no first orientation to fall back on, so the control is refused when it
    // is added and not at the first tilt.
    try {
        (void)control::addControl(owner, Value(Table::record({{"type", control::kControlTypeAccelerometer},
                                                              {"suportedOrientations", Table::make()}})));
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(),
                     "ERROR : GameControl : addAccelerometerControl - Suported orientations is empty!");
    }
}

}  // namespace
