/*
 * Drives a touch control with simulated touches and checks both the events it sends and the
 * position it reports. Touches enter through the runtime's input; the control, once activated,
 * turns those of the finger it follows into events, which the fixture's listener records in order.
 * With several fingers down the newest is followed, and the others change nothing until it lifts.
 * The tests therefore compare the whole sequence of events, the reported position and the leftover
 * focus after activation, deactivation or loss of the group.
 */
#include "vxlibrary/VXTouchControl.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "platform/support/TestRuntime.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::input::Phase;
using vxlibrary::VXTouchControl;

namespace {

// One recorded event. The coordinates and the id stay general values so that a missing position
// can be told apart from 0.
struct Sent {
    std::string phase;
    Value x, y, id;
};

}  // namespace

class VXTouchControlTest : public test::RuntimeFixture {
  protected:
    // The listener is added last and hears every control, since the event is sent through the
    // runtime and not through one object. No control is active yet; each test activates its own.
    void SetUp() override {
        RuntimeFixture::SetUp();
        VXTouchControl::load();
        // Needed for the tests that hold two fingers down at the same time.
        rt().input().setMultitouch(true);
        area = platform::display::Rect::create(0, 0, 320, 480);
        rt().stage().root()->insert(area);
        control = VXTouchControl::newTouchControl(Table::record({{"group", Value(area)}}));
        listener = rt().events().addEventListener(vxlibrary::kTouchControlEvent, [this](const TableRef& e) {
            sent.push_back({e->get("phase").stringOr(""), e->get("x"), e->get("y"), e->get("id")});
            return false;
        });
    }
    void TearDown() override {
        // The listener's callback refers to this fixture, so it is dropped first, and everything
        // that belongs to the runtime goes before the runtime does.
        listener.reset();
        control.reset();
        area.reset();
        RuntimeFixture::TearDown();
    }
    // Renders the record as strings such as "began 1", so that one comparison covers phases,
    // finger ids and order.
    std::vector<std::string> phases() const {
        std::vector<std::string> out;
        for (const auto& s : sent) out.push_back(s.phase + " " + s.id.toString());
        return out;
    }
    void expectAt(double x, double y) {
        // The position is optional. This check leaves the helper before an empty one is
        // dereferenced, though the calling test goes on.
        ASSERT_TRUE(control->x() && control->y());
        EXPECT_DOUBLE_EQ(*control->x(), x);
        EXPECT_DOUBLE_EQ(*control->y(), y);
    }

    std::shared_ptr<platform::display::Rect> area;
    vxlibrary::TouchControlRef control;
    std::vector<Sent> sent;
    platform::Subscription listener;
};

TEST_F(VXTouchControlTest, NewRunsCalibrateOnceAndDoesNotListen) {
    int calibrations = 0;
    auto c = VXTouchControl::newTouchControl(Table::record({{"group", Value(area)}}),
                                             [&](vxlibrary::TouchControl&) { ++calibrations; });
    // Calibration has already run when newTouchControl returns; no activate is needed for it.
    EXPECT_EQ(calibrations, 1);
    EXPECT_FALSE(c->x());
    EXPECT_FALSE(c->active());
    // Neither this control nor the fixture's has been activated, so the touch produces no event.
    rt().input().touch(1, Phase::Began, 10, 10);
    EXPECT_TRUE(sent.empty());
    // Without onTouchOverride there is no override listener to offer.
    EXPECT_FALSE(c->touchOverrideListenerClosure());
    c->onTouchOverride = [](const TableRef&) { return true; };
    auto override = c->touchOverrideListenerClosure();
    ASSERT_TRUE(override);
    // The closure passes the hook's answer on: true here.
    EXPECT_TRUE(override(Table::make()));
}

TEST_F(VXTouchControlTest, OneFingerIsFollowed) {
    control->activate();
    auto& in = rt().input();
    in.touch(1, Phase::Began, 100, 100);
    in.touch(1, Phase::Moved, 120, 110);
    expectAt(120, 110);
    in.touch(1, Phase::Moved, 130, 140);
    in.touch(1, Phase::Ended, 130, 140);
    EXPECT_EQ(phases(), (std::vector<std::string>{"began 1", "moved 1", "moved 1", "ended 1"}));
    // The last position survives the end of the touch, while the finger's id and its focus are
    // gone.
    expectAt(130, 140);
    EXPECT_TRUE(control->touchIds().empty());
    EXPECT_FALSE(in.focus(1));
}

TEST_F(VXTouchControlTest, TheLastFingerDownIsFollowedAndHandsBackWhereTheFirstBegan) {
    control->activate();
    auto& in = rt().input();
    in.touch(1, Phase::Began, 50, 60);
    in.touch(1, Phase::Moved, 55, 65);
    in.touch(2, Phase::Began, 200, 300);  // no event: it becomes the followed one
    expectAt(200, 300);
    // Finger 1 is still down but not followed, so this move reports nothing and (58, 70) is not
    // remembered as a place to return to.
    in.touch(1, Phase::Moved, 58, 70);  // not followed
    in.touch(2, Phase::Moved, 210, 310);
    in.touch(2, Phase::Ended, 210, 310);  // no event; back to where finger 1 began
    // Control falls back to finger 1 at its starting point (50, 60), not at (55, 65) or (58, 70),
    // the places it moved to later.
    expectAt(50, 60);
    in.touch(1, Phase::Moved, 60, 75);
    in.touch(1, Phase::Ended, 60, 75);
    // Eight touches give five events. The silent ones are the start and end of finger 2 and the
    // move of finger 1 while it was not followed.
    EXPECT_EQ(phases(), (std::vector<std::string>{"began 1", "moved 1", "moved 2", "moved 1", "ended 1"}));
    EXPECT_FALSE(in.focus(1));
}

TEST_F(VXTouchControlTest, TheEndOfAnUnseenTouch) {
    auto& in = rt().input();
    in.touch(1, Phase::Began, 10, 10);  // before activate
    control->activate();
    in.touch(2, Phase::Began, 100, 100);
    // The control never saw finger 1 go down, so this end must not disturb finger 2, which keeps
    // its position.
    in.touch(1, Phase::Ended, 10, 10);  // with finger 2 down: ignored
    EXPECT_EQ(control->touchIds(), std::vector<int>{2});
    expectAt(100, 100);
    in.touch(2, Phase::Ended, 100, 100);
    in.touch(3, Phase::Began, 30, 30);
    control->deactivate();
    // Deactivating has itself sent an "ended"; clearing the record lets the next check see just
    // what the late touch causes.
    sent.clear();
    in.touch(3, Phase::Ended, 30, 30);  // not listening any more
    EXPECT_TRUE(sent.empty());
    // Alone, an unseen end still releases and reports.
    control->activate();
    in.touch(4, Phase::Began, 40, 40);
    // Deactivating forgets finger 4 while it is still down, so after the next activate its end
    // arrives for a touch the control does not know.
    control->deactivate();
    control->activate();
    sent.clear();
    in.touch(4, Phase::Ended, 44, 44);
    EXPECT_EQ(phases(), (std::vector<std::string>{"ended 4"}));
}

TEST_F(VXTouchControlTest, DeactivateSendsEndedAtTheControlAndForgets) {
    // Sends "ended" even though the control was never active, with nil coordinates because no
    // touch has set a position.
    control->deactivate();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].phase, "ended");
    EXPECT_TRUE(sent[0].x.isNil());  // no position yet
    control->activate();
    auto& in = rt().input();
    in.touch(1, Phase::Began, 70, 80);
    in.touch(2, Phase::Began, 90, 95);
    control->deactivate();
    // The "ended" from above, the "began" of finger 1 and the "ended" of this deactivate. Finger 2
    // took over without an event.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].phase, "ended");
    // The position is that of finger 2, the one followed last.
    EXPECT_EQ(sent[2].x, Value(90));
    EXPECT_EQ(sent[2].y, Value(95));
    EXPECT_TRUE(control->touchIds().empty());
    EXPECT_TRUE(control->touches().empty());
    EXPECT_FALSE(in.focus(1));
    // Activated again, it follows from scratch.
    control->activate();
    // These ends belong to fingers that were forgotten, and an unseen end may report. The checks
    // below therefore look at the last event alone.
    in.touch(1, Phase::Ended, 70, 80);
    in.touch(2, Phase::Ended, 90, 95);
    in.touch(5, Phase::Began, 1, 2);
    EXPECT_EQ(sent.back().phase, "began");
    EXPECT_EQ(sent.back().id, Value(5));
}

TEST_F(VXTouchControlTest, AGroupThatGoesTakesTheListenerWithIt) {
    control->activate();
    area->removeSelf();
    // The fixture's reference is the last one the test holds. The control does not keep its group
    // alive, so group() is empty from here on.
    area.reset();
    EXPECT_FALSE(control->group());
    rt().input().touch(1, Phase::Began, 10, 10);
    rt().input().touch(1, Phase::Ended, 10, 10);
    EXPECT_TRUE(sent.empty());
}
