/*
 * Feeds touches, keys, tilt and text into the runtime's Input and checks who receives them, in
 * which order and what the caller is told. A touch goes to the objects under its point, topmost
 * first, then to the stage root and the runtime's listeners, and stops at the first one that
 * returns true. Focus overrides that path for one touch or for all of them. Text, answers and keys
 * go through receivers that stay installed as long as the handle returned for them is held. Input
 * is passed in directly, and frames are stepped only where time matters.
 */
#include "platform/input/Input.hpp"

#include <gtest/gtest.h>

#include "platform/Runtime.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/support/TestRuntime.hpp"

using namespace platform::display;
using platform::TableRef;
using platform::input::Phase;

namespace {

// target() fills log_, which the tests compare as a whole, so an event too many fails as surely as
// a missing one.
class InputTest : public test::RuntimeFixture {
  protected:
    // Each fixture has its own runtime, so focus, multitouch and blocks set in one test do not
    // reach the next.
    platform::input::Input& in() { return rt().input(); }

    // A rectangle on the stage that records the events it gets as "name:phase@target" and handles
    // them when asked to.
    std::shared_ptr<Rect> target(const char* name, double left, double top, double size, bool handles) {
        auto r = Rect::create(left, top, size, size);
        r->setName(name);
        rt().stage().root()->insert(r);
        // One listener serves both events, with the same answer for each. The pointer to the name
        // is captured, not the text, so callers pass string literals.
        for (const char* event : {"touch", "tap"}) {
            subscriptions_.push_back(r->addEventListener(event, [this, name, handles](const TableRef& e) {
                // A tap event has no phase, so its own name is logged instead: "pad:began" for a
                // touch, "pad:tap" for a tap.
                log_.push_back(std::string(name) + ":" + e->get("phase").stringOr(e->get("name").asString()));
                return handles;
            }));
        }
        return r;
    }

    std::vector<std::string> log_;
    // Declared after log_ and so destroyed before it: the subscriptions are gone before the log
    // their listeners write to.
    std::vector<platform::Subscription> subscriptions_;
};

}  // namespace

TEST_F(InputTest, TouchesGoTopmostFirstUntilHandledThenRootThenRuntime) {
    target("below", 0, 0, 100, true);
    target("above", 0, 0, 50, false);
    std::vector<std::string> later;
    auto root = rt().stage().root()->addEventListener("touch", [&](const TableRef&) {
        later.push_back("root");
        return false;
    });
    auto global = rt().events().addEventListener("touch", [&](const TableRef& e) {
        later.push_back("runtime " + e->get("phase").asString());
        return false;
    });
    EXPECT_TRUE(in().touch(1, Phase::Began, 20, 20));
    // above lies on top but returns false, so the touch goes on to below, which handles it and
    // keeps it from the root and the runtime.
    EXPECT_EQ(log_, (std::vector<std::string>{"above:began", "below:began"}));
    EXPECT_TRUE(later.empty());
    // Without focus a touch is not tied to the object it began on: each phase goes to what lies
    // under its own point.
    EXPECT_FALSE(in().touch(1, Phase::Moved, 200, 200));  // over nothing
    EXPECT_EQ(later, (std::vector<std::string>{"root", "runtime moved"}));
}

TEST_F(InputTest, TouchEventsCarryIdPhaseAndPoints) {
    auto r = Rect::create(0, 0, 320, 480);
    rt().stage().root()->insert(r);
    TableRef last;
    auto s = r->addEventListener("touch", [&](const TableRef& e) {
        // The table is kept past the call, so the values can be checked after the listener has
        // returned.
        last = e;
        return true;
    });
    in().touch(7, Phase::Began, 10, 20);
    rt().stepFrame();
    in().touch(7, Phase::Moved, 30, 45);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->get("id").asNumber(), 7);
    EXPECT_EQ(last->get("phase").asString(), "moved");
    EXPECT_EQ(last->get("x").asNumber(), 30);
    EXPECT_EQ(last->get("y").asNumber(), 45);
    // The start point stays that of the began phase while x and y follow the finger.
    EXPECT_EQ(last->get("xStart").asNumber(), 10);
    EXPECT_EQ(last->get("yStart").asNumber(), 20);
    EXPECT_NEAR(last->get("time").asNumber(), rt().frameMs(), platform::Clock::kTickMs);  // one frame on
    EXPECT_EQ(last->get("target").asObjectOf<Rect>(), r);
    EXPECT_FALSE(in().touch(8, Phase::Moved, 1, 1));  // a touch that never began
}

TEST_F(InputTest, FocusKeepsATouchOnItsObjectUntilThatTouchEnds) {
    auto button = target("button", 0, 0, 50, true);
    target("other", 100, 0, 50, true);
    // Needed for the second finger below, as it is off to begin with.
    in().setMultitouch(true);
    in().touch(1, Phase::Began, 10, 10);
    in().setFocus(button, 1);
    in().touch(1, Phase::Moved, 120, 10);  // over "other", but focused on the button
    in().touch(2, Phase::Began, 120, 10);  // another finger is not held by that focus
    // Ends far from the button, which still gets the phase through its focus; no tap follows.
    in().touch(1, Phase::Ended, 300, 300);
    EXPECT_EQ(log_,
              (std::vector<std::string>{"button:began", "button:moved", "other:began", "button:ended"}));
    log_.clear();
    in().touch(1, Phase::Began, 120, 10);  // the focus ended with its touch
    EXPECT_EQ(log_, (std::vector<std::string>{"other:began"}));
    EXPECT_FALSE(in().focus(1));
}

// Focus set without a touch id holds every touch and outlasts each of them. It covers touch phases
// only: the tap still goes to the object under the point, so other gets the taps while field gets
// began and ended.
TEST_F(InputTest, FocusForEveryTouchStaysUntilReleased) {
    auto field = target("field", 0, 0, 50, true);
    target("other", 100, 0, 50, true);
    in().setFocus(field);
    in().touch(1, Phase::Began, 120, 10);
    in().touch(1, Phase::Ended, 120, 10);
    in().touch(1, Phase::Began, 120, 10);
    in().touch(1, Phase::Ended, 120, 10);
    EXPECT_EQ(log_, (std::vector<std::string>{"field:began", "field:ended", "other:tap", "field:began",
                                              "field:ended", "other:tap"}));
    log_.clear();
    in().setFocus(nullptr);
    in().touch(1, Phase::Began, 120, 10);
    EXPECT_EQ(log_, (std::vector<std::string>{"other:began"}));
}

TEST_F(InputTest, TheRestOfATouchWhoseFocusLeftTheStageGoesNowhere) {
    auto button = target("button", 0, 0, 50, true);
    target("below", 0, 0, 100, true);
    // below was inserted later and would otherwise cover the button.
    button->toFront();
    in().touch(1, Phase::Began, 10, 10);
    in().setFocus(button, 1);
    // The focus is not passed on to below, although it lies under the point, since that object
    // never saw the touch begin. The tap goes by position as usual and lands there; touch() still
    // returns false, because its result speaks for the touch and not for the tap.
    button->removeSelf();
    EXPECT_FALSE(in().touch(1, Phase::Moved, 10, 10));
    EXPECT_FALSE(in().touch(1, Phase::Ended, 10, 10));
    EXPECT_EQ(log_, (std::vector<std::string>{"button:began", "below:tap"}));
}

TEST_F(InputTest, MultitouchOffIgnoresFurtherFingers) {
    target("pad", 0, 0, 320, true);
    in().touch(1, Phase::Began, 10, 10);
    // A finger ignored at its start is ignored to its end, so the log has no entry for it.
    EXPECT_FALSE(in().touch(2, Phase::Began, 20, 20));
    EXPECT_FALSE(in().touch(2, Phase::Ended, 20, 20));
    in().setMultitouch(true);
    // The first finger is still down, so two are counted, and cancelling sends each of them its
    // own cancelled phase.
    EXPECT_TRUE(in().touch(2, Phase::Began, 20, 20));
    EXPECT_EQ(in().touchesDown(), 2u);
    in().cancelAllTouches();
    EXPECT_EQ(in().touchesDown(), 0u);
    EXPECT_EQ(log_, (std::vector<std::string>{"pad:began", "pad:began", "pad:cancelled", "pad:cancelled"}));
}

TEST_F(InputTest, TapsFollowShortTouchesAndCountRepeats) {
    // Returns false for everything, so the taps get past it to the runtime listener.
    target("pad", 0, 0, 320, false);
    std::vector<double> taps;
    auto s = rt().events().addEventListener("tap", [&](const TableRef& e) {
        taps.push_back(e->get("numTaps").asNumber());
        return true;
    });
    in().touch(1, Phase::Began, 100, 100);
    // About 7.8 units from where it began, which still makes a tap.
    in().touch(1, Phase::Ended, 105, 106);
    rt().advance(100);
    in().touch(1, Phase::Began, 104, 104);
    in().touch(1, Phase::Ended, 104, 104);
    // The second tap came 100 ms later and close by, so it counts as a repeat.
    EXPECT_EQ(taps, (std::vector<double>{1, 2}));
    in().touch(1, Phase::Began, 100, 100);
    in().touch(1, Phase::Ended, 100, 130);  // a drag is no tap
    in().touch(1, Phase::Began, 100, 100);
    in().touch(1, Phase::Cancelled, 100, 100);
    // After this pause the next tap starts again at 1.
    rt().advance(500);
    in().touch(1, Phase::Began, 100, 100);
    in().touch(1, Phase::Ended, 100, 100);
    EXPECT_EQ(taps, (std::vector<double>{1, 2, 1}));
}

TEST_F(InputTest, KeysReportWhetherTheyWereHandled) {
    std::vector<std::string> seen;
    auto s = rt().events().addEventListener("key", [&](const TableRef& e) {
        seen.push_back(e->get("keyName").asString() + " " + e->get("phase").asString());
        return e->get("keyName").asString() == platform::input::kBackKey;
    });
    // pressKey sends down and then up, and reports that the key was handled; key() sends the one
    // phase it is given.
    EXPECT_TRUE(in().pressKey("back"));
    EXPECT_FALSE(in().key("a", "down"));
    EXPECT_EQ(seen, (std::vector<std::string>{"back down", "back up", "a down"}));
}

TEST_F(InputTest, TiltIsSentOnTheNextFrameThenAtTheSamplingRate) {
    std::vector<TableRef> readings;
    in().setTilt({0.5, 0, -1});
    rt().stepFrame();  // nothing listens yet: nothing is sent
    auto s = rt().events().addEventListener("accelerometer", [&](const TableRef& e) {
        readings.push_back(e);
        return false;
    });
    in().setAccelerometerFrequency(20);  // every 50 ms
    rt().advance(200);
    // 200 ms at one reading each 50 ms gives 4, and the one sent on the first frame can make it 5,
    // depending on how frames fall.
    ASSERT_GE(readings.size(), 4u);
    ASSERT_LE(readings.size(), 5u);
    EXPECT_EQ(readings[0]->get("xGravity").asNumber(), 0.5);
    // The instant value is the change since the last reading sent. The tilt set before anyone
    // listened was not sent, so the first reading shows all of its 0.5.
    EXPECT_EQ(readings[0]->get("xInstant").asNumber(), 0.5);
    EXPECT_EQ(readings[1]->get("xInstant").asNumber(), 0);  // no change since the last reading
    readings.clear();
    in().setTilt({-0.25, 0.1, -0.9});
    // A new tilt goes out on the very next frame, without waiting for the 50 ms to pass.
    rt().stepFrame();
    ASSERT_EQ(readings.size(), 1u);
    EXPECT_EQ(readings[0]->get("xGravity").asNumber(), -0.25);
    // From 0.5 to -0.25 is a change of -0.75.
    EXPECT_EQ(readings[0]->get("xInstant").asNumber(), -0.75);
    EXPECT_EQ(readings[0]->get("isShake").asBool(), false);
}

TEST_F(InputTest, TextAndAnswersGoToTheReceiverInstalledLast) {
    // Without a receiver the text is refused.
    EXPECT_FALSE(in().text("hello"));
    std::vector<std::string> got;
    auto first = in().setTextReceiver([&](const std::string& t) {
        got.push_back("first " + t);
        return true;
    });
    // Replaces the first receiver rather than joining it, so "a" reaches only the second.
    auto second = in().setTextReceiver([&](const std::string& t) {
        got.push_back("second " + t);
        return true;
    });
    EXPECT_TRUE(in().text("a"));
    first.reset();  // no longer installed: dropping it leaves the second in place
    EXPECT_TRUE(in().text("b"));
    second.reset();
    EXPECT_FALSE(in().text("c"));
    EXPECT_EQ(got, (std::vector<std::string>{"second a", "second b"}));
    // The handle has to be kept: dropping it would remove the receiver at once. What the receiver
    // returns is what answer() reports.
    auto popUp = in().setAnswerReceiver([](const std::string& b) { return b == "OK"; });
    EXPECT_TRUE(in().answer("OK"));
    EXPECT_FALSE(in().answer("Cancel"));
}

TEST_F(InputTest, AKeyReceiverTakesKeysBeforeTheRuntimeListeners) {
    std::vector<std::string> seen;
    auto s = rt().events().addEventListener("key", [&](const TableRef& e) {
        seen.push_back("game " + e->get("keyName").asString());
        return true;
    });
    auto receiver = in().setKeyReceiver([&](std::string_view key, std::string_view) {
        seen.push_back("receiver " + std::string(key));
        // Returning false lets the key go on to the listeners, so back is seen by both and the
        // game's answer becomes the result.
        return key == "enter";
    });
    EXPECT_TRUE(in().key("enter", "down"));  // taken: the game never sees it
    EXPECT_TRUE(in().key("back", "down"));   // passed on
    // With the receiver gone, enter reaches the game.
    receiver.reset();
    in().key("enter", "down");
    EXPECT_EQ(seen, (std::vector<std::string>{"receiver enter", "receiver back", "game back", "game enter"}));
    EXPECT_FALSE(in().takingText());
    auto text = in().setTextReceiver([](const std::string&) { return true; });
    EXPECT_TRUE(in().takingText());
}

TEST_F(InputTest, BlockedTouchesAreIgnoredWhileOnesAlreadyDownFinish) {
    target("pad", 0, 0, 100, true);
    in().touch(1, Phase::Began, 10, 10);
    // A block lasts as long as its handle, and blocks add up: with two held, dropping one changes
    // nothing.
    auto block = in().blockTouches();
    auto second = in().blockTouches();
    EXPECT_TRUE(in().touchesBlocked());
    in().touch(1, Phase::Ended, 10, 10);  // began before the block: it ends, with its tap
    EXPECT_FALSE(in().touch(1, Phase::Began, 20, 20));
    // This touch never began as far as Input is concerned, so its end is ignored as well and makes
    // no tap.
    EXPECT_FALSE(in().touch(1, Phase::Ended, 20, 20));
    block.reset();
    EXPECT_TRUE(in().touchesBlocked());  // until every block has gone
    second.reset();
    in().touch(1, Phase::Began, 30, 30);
    EXPECT_EQ(log_, (std::vector<std::string>{"pad:began", "pad:ended", "pad:tap", "pad:began"}));
}
