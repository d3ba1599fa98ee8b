/*
 * Feeds touches through the runtime's input and checks which gesture the recognizer reports, for
 * how many fingers and with which ids. The fixture puts a full-screen view under a smaller area
 * where gestures may begin, starts the recognizer on both, and collects what its callback
 * delivers. The tests cover the limits between tap, swipe and nothing, touches beginning away from
 * the area, several fingers that agree or differ, and stopping.
 */
#include "vxlibrary/VXGestureRecognizer.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Runtime.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"

using platform::Value;
using platform::display::Group;
using platform::display::Rect;
using platform::input::Phase;
using vxlibrary::GestureRecognizer;
using vxlibrary::VXGestureRecognizer;

namespace {

// One call of the recognizer's callback, copied so that it can be examined after the touches are
// gone.
struct Report {
    std::string gesture;
    int count = 0;
    std::vector<int> ids;
};

constexpr double kCx = 160, kCy = 240;  // the centre of the area

}  // namespace

class VXGestureRecognizerTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        VXGestureRecognizer::load();
        parent = Group::create();
        rt().stage().root()->insert(parent);
        parent->insert(Rect::create(0, 0, 320, 480));       // takes touches anywhere
        // Covers x from 110 to 210 and y from 190 to 290.
        area = Rect::create(kCx - 50, kCy - 50, 100, 100);  // where gestures may begin
        parent->insert(area);
        recognizer =
            VXGestureRecognizer::create(parent, area, [this](const std::string& g, int n, const auto& t) {
                Report r{g, n, {}};
                // Every touch taking part must carry the gesture that is being reported, so this
                // check runs on each report in all the tests.
                for (const auto& [id, record] : t) {
                    EXPECT_EQ(record->get("gesture"), Value(g));
                    r.ids.push_back(id);
                }
                reports.push_back(r);
            });
        recognizer->start();
    }
    // The recognizer goes before the two views it was created with.
    void TearDown() override {
        recognizer.reset();
        area.reset();
        parent.reset();
        RuntimeFixture::TearDown();
    }
    // The result tells whether the touch was taken by a listener; it turns false once the
    // recognizer has stopped.
    bool touch(int id, Phase phase, double x, double y) { return rt().input().touch(id, phase, x, y); }

    std::shared_ptr<Group> parent;
    std::shared_ptr<Rect> area;
    std::shared_ptr<GestureRecognizer> recognizer;
    std::vector<Report> reports;
};

TEST_F(VXGestureRecognizerTest, OneFingerIsClassifiedAtTheThresholds) {
    struct Case {
        double dx, dy;
        const char* gesture;  // nullptr: nothing reported
    };
    // The rows sit on both sides of each limit, with y growing downwards. A swipe needs 30 along
    // its main axis and at most 20 along the other; 30 or more on both is a diagonal. So 35, 20
    // goes right, while 35, 25 and 21, 40 fall between straight and diagonal and report nothing. A
    // tap allows up to 10 on each axis separately: 10, 10 still counts, 11, 0 does not.
    const std::vector<Case> cases = {
        {35, 0, vxlibrary::kGestureSwipeRight},
        {35, 20, vxlibrary::kGestureSwipeRight},
        {35, 25, nullptr},
        {35, 35, vxlibrary::kGestureSwipeBottomRight},
        {30, -30, vxlibrary::kGestureSwipeUpperRight},
        {-30, 30, vxlibrary::kGestureSwipeBottomLeft},
        {-35, -35, vxlibrary::kGestureSwipeUpperLeft},
        {-30, -20, vxlibrary::kGestureSwipeLeft},
        {0, 30, vxlibrary::kGestureSwipeDown},
        {20, -30, vxlibrary::kGestureSwipeUp},
        {29, 0, nullptr},
        {21, 40, nullptr},
        {8, -6, vxlibrary::kGestureTap},
        {10, 10, vxlibrary::kGestureTap},
        {11, 0, nullptr},
    };
    for (const auto& c : cases) {
        reports.clear();
        const std::string label = std::to_string(c.dx) + ", " + std::to_string(c.dy);
        EXPECT_TRUE(touch(1, Phase::Began, kCx, kCy)) << label;
        EXPECT_TRUE(recognizer->startRecognizing);
        EXPECT_TRUE(touch(1, Phase::Moved, kCx + c.dx, kCy + c.dy)) << label;
        EXPECT_TRUE(touch(1, Phase::Ended, kCx + c.dx, kCy + c.dy)) << label;
        if (c.gesture) {
            // Exactly one report over the move and the lift together: lifting the finger must not
            // repeat a swipe.
            ASSERT_EQ(reports.size(), 1u) << label;
            EXPECT_EQ(reports[0].gesture, c.gesture) << label;
            EXPECT_EQ(reports[0].count, 1) << label;
            EXPECT_EQ(reports[0].ids, std::vector<int>{1}) << label;
        } else {
            EXPECT_TRUE(reports.empty()) << label;
        }
        // Lifting the last finger resets the recognizer, which lets the next row use id 1 again.
        EXPECT_FALSE(recognizer->startRecognizing) << label;
        EXPECT_TRUE(recognizer->touches.empty()) << label;
    }
}

TEST_F(VXGestureRecognizerTest, ATouchBeginningOutsideTheAreaStartsNothingButTakesTheFocus) {
    // Within the area's full width of its centre counts as inside; 20, 20 is far outside.
    EXPECT_TRUE(touch(1, Phase::Began, 20, 20));
    EXPECT_FALSE(recognizer->startRecognizing);
    // The parent keeps the touch until it ends, even though no recognition has begun, and its
    // moves are taken too.
    EXPECT_EQ(rt().input().focus(1), parent);
    EXPECT_TRUE(touch(1, Phase::Moved, 60, 20));
    EXPECT_TRUE(touch(1, Phase::Ended, 60, 20));
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(recognizer->touches.empty());
    EXPECT_EQ(rt().input().focus(1), nullptr);

    // Both distances are 99, below the width of 100, although the point lies 49 outside the drawn
    // area.
    EXPECT_TRUE(touch(2, Phase::Began, kCx + 99, kCy - 99));  // the quirk: |local| < width, not width / 2
    EXPECT_TRUE(recognizer->startRecognizing);
}

TEST_F(VXGestureRecognizerTest, FingersReportOnceTheyAllAgree) {
    touch(1, Phase::Began, kCx - 20, kCy);
    touch(2, Phase::Began, kCx + 20, kCy);
    // Finger 1 has gone 40 to the right, enough for a swipe by itself, but a report waits for all
    // fingers that are down.
    touch(1, Phase::Moved, kCx + 20, kCy);
    EXPECT_TRUE(reports.empty());  // the second finger has not moved yet
    // Finger 2 has moved by 40, 5, which is also a swipe to the right, so now both agree.
    touch(2, Phase::Moved, kCx + 60, kCy + 5);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].gesture, vxlibrary::kGestureSwipeRight);
    EXPECT_EQ(reports[0].count, 2);
    EXPECT_EQ(reports[0].ids, (std::vector<int>{1, 2}));
    touch(1, Phase::Ended, kCx + 20, kCy);
    touch(2, Phase::Ended, kCx + 60, kCy + 5);
    EXPECT_EQ(reports.size(), 1u);

    reports.clear();
    touch(1, Phase::Began, kCx - 20, kCy);
    touch(2, Phase::Began, kCx + 20, kCy);
    touch(1, Phase::Moved, kCx + 20, kCy);
    // Finger 2 goes 40 up while finger 1 went right: two valid swipes that differ, so there is no
    // report, not even when one finger lifts.
    touch(2, Phase::Moved, kCx + 20, kCy - 40);
    touch(1, Phase::Ended, kCx + 20, kCy);
    EXPECT_TRUE(recognizer->startRecognizing);  // one finger is still down
    // A cancelled touch counts as lifted; otherwise the recognizer would keep waiting for a finger
    // that is gone.
    touch(2, Phase::Cancelled, kCx + 20, kCy - 40);
    EXPECT_FALSE(recognizer->startRecognizing);
    EXPECT_TRUE(recognizer->touches.empty());
    EXPECT_TRUE(reports.empty());
}

TEST_F(VXGestureRecognizerTest, StoppingEndsListeningAndMultiTouchUnlessKept) {
    EXPECT_TRUE(rt().input().multitouch());
    // True keeps multi-touch on. The second stop, without it, turns multi-touch off even though
    // listening has already ended.
    recognizer->stop(true);
    EXPECT_TRUE(rt().input().multitouch());
    recognizer->stop();
    EXPECT_FALSE(rt().input().multitouch());
    EXPECT_FALSE(touch(1, Phase::Began, kCx, kCy));  // nobody listens now
    touch(1, Phase::Moved, kCx + 40, kCy);
    touch(1, Phase::Ended, kCx + 40, kCy);
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(recognizer->startRecognizing);

    // The global's name and its value differ: the value has no "Gesture" in it.
    EXPECT_EQ(vxlibrary::global("kGestureSwipeBottomLeft"), Value("kSwipeBottomLeft"));
    EXPECT_EQ(vxlibrary::global("kGestureEvent"), Value("gesture"));
}
