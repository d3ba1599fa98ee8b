/*
 * Sends touches to an object with drag controls and checks the whole path: the controls post each
 * phase as a notification, the first listener's result answers the touch, and a touch joint pulls
 * the object's body after the finger. Touches come from a script run by the headless driver or
 * straight from the input object. The notifications must be loaded and the physics started before
 * controls are added, which the fixture does.
 */
#include "Utils/Draggable.hpp"

#include <gtest/gtest.h>

#include <numbers>

#include "Utils/DisplayObjectTarget.hpp"
#include "platform/HeadlessScript.hpp"
#include "platform/LibraryError.hpp"
#include "platform/display/Circle.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/VXNotification.hpp"

using platform::FunctionRef;
using platform::makeFunction;
using platform::Value;
using platform::Values;
using platform::input::Phase;
using Utils::Draggable::addDragControlsTo;
using Utils::Draggable::kDraggableNotification;
namespace display = platform::display;

namespace {

class DraggableTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        (void)vxlibrary::VXNotification::load();
        rt().physics().start();
        // Without gravity only the joint moves the object, so the checks on where it comes to rest
        // hold.
        rt().physics().setGravity(0, 0);
        food = display::Circle::create(100, 100, 15);
        rt().stage().root()->insert(food);
    }
    // A listener of the drag notification that records the four values and answers with answer.
    void listen(Value answer) {
        auto handler = makeFunction([this, answer](const Values& a) {
            // Raises an error when the values do not describe a drag step, so a malformed post
            // cannot pass unnoticed.
            const auto step = Utils::Draggable::dragStepOf(a).value();
            posts.push_back({step.object == food, step.phase, step.x, step.y, food->x(), food->y()});
            return answer;
        });
        // The fixture has to hold the handler, because the registration does not keep it alive:
        // emptying this list is how a test removes its listeners.
        handlers.push_back(handler);
        vxlibrary::VXNotification::shared()->registerHandler(kDraggableNotification, {}, handler);
    }
    struct Post {
        bool isFood;
        std::string phase;
        double x, y;
        double objectX, objectY;  // where the object was at that moment
    };
    std::vector<std::string> phases() const {
        std::vector<std::string> out;
        for (const auto& p : posts) out.push_back(p.phase);
        return out;
    }

    std::shared_ptr<display::Circle> food;
    std::vector<Post> posts;
    std::vector<FunctionRef> handlers;
};

TEST_F(DraggableTest, AScriptedDragPostsBeganMovedEndedAndTheObjectFollowsTheFinger) {
    auto controls = addDragControlsTo(food);
    listen(true);
    auto script = platform::parseScript("drag 100 100 200 150 200\nwait 500\n");
    ASSERT_TRUE(script.ok()) << script.error;
    platform::HeadlessDriver driver(rt(), dataDir());
    ASSERT_EQ(driver.run(script), platform::HeadlessDriver::Outcome::Finished) << driver.error();

    auto p = phases();
    ASSERT_GE(p.size(), 3u);
    EXPECT_EQ(p.front(), "began");
    EXPECT_EQ(p.back(), "ended");
    // Leaves out the first and last phases, which were checked above.
    for (std::size_t i = 1; i + 1 < p.size(); ++i) EXPECT_EQ(p[i], "moved");
    EXPECT_TRUE(posts.front().isFood);
    EXPECT_DOUBLE_EQ(posts.front().x, 100);
    EXPECT_DOUBLE_EQ(posts.back().x, 200);
    EXPECT_DOUBLE_EQ(posts.back().y, 150);
    // The object follows the finger a frame behind (the end comes in the frame of the last move) and
    // comes to rest after the drag.
    for (std::size_t i = 2; i + 1 < posts.size(); ++i) {
        EXPECT_NEAR(posts[i].objectX, posts[i - 1].x, 0.5) << i;
        EXPECT_NEAR(posts[i].objectY, posts[i - 1].y, 0.5) << i;
    }
    // By now the drag is over; a joint left behind or remaining speed would show as movement in
    // the next 100 ms.
    const double restX = food->x();
    rt().advance(100);
    EXPECT_NEAR(food->x(), restX, 0.01);
    EXPECT_FALSE(controls->draggable_touchJoint());
    EXPECT_FALSE(controls->isFocused());
}

TEST_F(DraggableTest, TheFirstListenersResultAnswersTheTouch) {
    (void)addDragControlsTo(food);
    auto& input = rt().input();
    EXPECT_FALSE(input.touch(1, Phase::Began, 100, 100));  // nobody listens: not handled
    EXPECT_FALSE(input.touch(1, Phase::Moved, 130, 100));
    EXPECT_FALSE(input.touch(1, Phase::Ended, 130, 100));
    listen(Value());
    listen(true);
    // The first listener answers with nothing, and the second one's true does not make up for it.
    EXPECT_FALSE(input.touch(1, Phase::Began, 100, 100));
    handlers.clear();  // both go
    listen(true);
    listen(false);
    // With the order turned round, true comes first and the later false changes nothing.
    EXPECT_TRUE(input.touch(1, Phase::Began, 100, 100));
    // The finger is now well outside the circle of radius 15 around (100, 100), yet the touch
    // still reaches the object because the drag holds its focus.
    EXPECT_TRUE(input.touch(1, Phase::Moved, 140, 120));
    EXPECT_TRUE(input.touch(1, Phase::Cancelled, 140, 120));
    EXPECT_EQ(posts.back().phase, "cancelled");
}

TEST_F(DraggableTest, DeactivatingEndsTheDragSilentlyAndIgnoresTheRestOfTheTouch) {
    auto controls = addDragControlsTo(food);
    listen(true);
    auto& input = rt().input();
    input.touch(1, Phase::Began, 100, 100);
    ASSERT_TRUE(controls->draggable_touchJoint());
    EXPECT_TRUE(controls->isFocused());
    EXPECT_EQ(input.focus(1), food);

    // Switching off in mid-drag removes the joint and gives up the focus at once but posts no
    // "ended" or "cancelled", so a listener must not count on a closing phase.
    controls->setDragControlsActive(false);
    EXPECT_FALSE(controls->draggable_touchJoint());
    EXPECT_FALSE(controls->isFocused());
    EXPECT_EQ(input.focus(1), nullptr);
    input.touch(1, Phase::Moved, 110, 100);
    // Switching on again does not take up the old touch: a drag begins only with a Began.
    controls->setDragControlsActive(true);
    input.touch(1, Phase::Moved, 120, 100);  // the rest of that touch is not a drag any more
    input.touch(1, Phase::Ended, 120, 100);
    EXPECT_EQ(phases(), std::vector<std::string>{"began"});

    input.touch(1, Phase::Began, 100, 100);  // a new touch starts a new drag
    EXPECT_EQ(phases(), (std::vector<std::string>{"began", "began"}));
    EXPECT_TRUE(controls->draggable_touchJoint());
}

TEST_F(DraggableTest, TheBodyIsALightSensorOfTheSameMassWhateverItsRadius) {
    auto big = display::Circle::create(200, 200, 20);
    rt().stage().root()->insert(big);
    auto small = addDragControlsTo(food, 2, 1);
    auto large = addDragControlsTo(big, std::nullopt, std::nullopt, 20);
    for (const auto& c : {small, large}) {
        EXPECT_TRUE(c->dragControlsActive());
        EXPECT_TRUE(c->body()->isSensor());
        EXPECT_TRUE(c->body()->isFixedRotation());
        // For radius 15 the density is about 0.0014147 and the area 0.7854; for radius 20 they are
        // about 0.00079577 and 1.3963. Both products are 0.0011111, which is 1/900.
        EXPECT_DOUBLE_EQ(c->body()->linearDamping(), 22);
        // density 1 / (pi r^2) per square metre over pi (r / 30)^2 square metres
        EXPECT_NEAR(c->body()->mass(), 1.0 / 900, 1e-7);
    }

    // A body the object has already is kept.
    auto crate = display::Rect::create(0, 0, 40, 40);
    rt().stage().root()->insert(crate);
    // Added before the controls, which then take over this body and turn it into a sensor instead
    // of making another.
    auto own = Utils::addBody(crate, {});
    auto controls = addDragControlsTo(crate);
    EXPECT_EQ(controls->body(), own);
    EXPECT_TRUE(own->isSensor());
    // One body each for the food, the big circle and the crate; a fourth would mean the crate had
    // been given a second one.
    EXPECT_EQ(rt().physics().bodyCount(), 3u);

    // The object keeps the controls and its body: when it goes, they go.
    crate->removeSelf();
    // The local references are dropped as well, since the test itself would otherwise keep the
    // object, body and controls alive. The frame after that lets the removal take effect.
    crate.reset();
    own.reset();
    controls.reset();
    rt().stepFrame();
    EXPECT_EQ(rt().physics().bodyCount(), 2u);

    try {
        (void)addDragControlsTo(nullptr);
        // Reached only if the call returns normally.
        ADD_FAILURE() << "nothing raised";
    } catch (const platform::LibraryError& e) {
        EXPECT_STREQ(e.what(),
                     "Draggable : addDragControlsTo ERROR - object (printed above) is not a displayObject.");
    }
}

}  // namespace
