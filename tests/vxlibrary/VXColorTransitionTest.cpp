/*
 * Runs colour tweens on display objects while the tests step time with rt().advance, and reads the
 * fill on the way and after the end. Each test loads the module and starts its tweens on new
 * objects. Completion functions count their calls, so an end reported twice would show. The last
 * two tests cover the other ways a tween stops: by its own cancel, or because its object has gone.
 */
#include "vxlibrary/VXColorTransition.hpp"

#include <gtest/gtest.h>

#include "platform/display/Group.hpp"
#include "platform/display/Rect.hpp"
#include "vxlibrary/VXTransition.hpp"
#include "vxlibrary/support/StyleImagesFixture.hpp"

using platform::Table;
using platform::Value;
using platform::display::Color;
using vxlibrary::VXColorTransition;

namespace {

class VXColorTransitionTest : public test::StyleImagesFixture {
  protected:
    std::shared_ptr<platform::display::Rect> rect() {
        auto r = platform::display::Rect::create(0, 0, 10, 10);
        rt().stage().root()->insert(r);
        return r;
    }
    static Value colour(std::initializer_list<Value> channels) { return Value(Table::list(channels)); }
};

TEST_F(VXColorTransitionTest, DefaultsGoFromOpaqueWhiteToOpaqueBlackInOneSecondAtAnEvenPace) {
    auto module = VXColorTransition::load();
    auto r = rect();
    int done = 0;
    auto tween = module->colorTransition(
        r, {}, {}, {}, {}, {}, Value(platform::makeFunction([&done](const platform::Values&) { ++done; })));
    // Half of the 1000 ms: 255 - 255 * 0.5 = 127.5. The tolerance of 1.5 is worth about 6 ms of
    // the tween.
    rt().advance(500);
    const Color half = r->fillColor();
    EXPECT_NEAR(half.r, 127.5, 1.5);
    EXPECT_NEAR(half.g, 127.5, 1.5);
    EXPECT_DOUBLE_EQ(half.a, 255);
    EXPECT_EQ(done, 0);
    // 1020 ms in total, just past the end, so the colour must be exactly the end colour and not a
    // value near it.
    rt().advance(520);
    EXPECT_EQ(r->fillColor(), Color::rgba(0, 0, 0, 255));
    EXPECT_EQ(done, 1);
}

TEST_F(VXColorTransitionTest, AlphaMovesOnlyWhenBothColoursHaveOne) {
    struct Case {
        Value start, end;
        double alphaHalfWay;
    };
    const Case cases[] = {
        {colour({0, 100, 200}), colour({100, 200, 0, 0}), 40},     // no start alpha: the object's own
        {colour({0, 100, 200, 200}), colour({100, 200, 0}), 200},  // no end alpha: the start's
        {colour({0, 100, 200, 200}), colour({100, 200, 0, 0}), 100},
    };
    auto module = VXColorTransition::load();
    for (const auto& c : cases) {
        auto r = rect();
        // The fill's own alpha of 40 differs from the alphas in the table, so the half-way value
        // tells its source. In the first case a move from 40 to 0 would give 20 instead of 40; in
        // the third, 200 to 0 gives 100.
        r->setFillColor(9, 9, 9, 40);
        module->colorTransition(r, c.start, c.end, Value(1000), Value(0));
        rt().advance(500);
        const Color half = r->fillColor();
        EXPECT_NEAR(half.r, 50, 1);
        EXPECT_NEAR(half.g, 150, 1);
        EXPECT_NEAR(half.b, 100, 2);
        EXPECT_NEAR(half.a, c.alphaHalfWay, 2);
        rt().advance(600);
    }
}

TEST_F(VXColorTransitionTest, AnObjectWithoutAFillRunsItsTimeAndChangesNothing) {
    auto module = VXColorTransition::load();
    auto group = platform::display::Group::create();
    EXPECT_FALSE(VXColorTransition::hasFillColor(*group));
    int done = 0;
    auto tween =
        module->colorTransition(group, {}, {}, Value(300), {}, {},
                                Value(platform::makeFunction([&done](const platform::Values&) { ++done; })));
    rt().advance(200);
    EXPECT_TRUE(tween->isRunning());
    rt().advance(150);
    EXPECT_EQ(done, 1);
}

TEST_F(VXColorTransitionTest, CancelAllLeavesColourTweensRunning) {
    vxlibrary::VXTransition::load();
    auto module = VXColorTransition::load();
    auto r = rect();
    Value seen;
    auto inner = module->callback;
    // The wrapper records the track value and passes the call on. It calls the copy in inner,
    // because module->callback now names the wrapper itself.
    module->callback = [&seen, inner](const auto& target, const auto& params, const Value& track) {
        seen = track;
        return inner(target, params, track);
    };
    auto tween = module->colorTransition(r);
    EXPECT_EQ(seen.numberOr(0), 1);
    vxlibrary::cancelAllTweens();
    rt().advance(500);
    EXPECT_TRUE(tween->isRunning());
    // Red started at 255 and is near 127.5 by now, so the tween is still writing as well as still
    // listed.
    EXPECT_LT(r->fillColor().r, 200);
    vxlibrary::cancelTween(tween);
    EXPECT_FALSE(tween->isRunning());
}

TEST_F(VXColorTransitionTest, AnObjectThatHasGoneEndsTheTweenWithoutAWrite) {
    auto module = VXColorTransition::load();
    auto r = rect();
    auto tween = module->colorTransition(r);
    rt().advance(100);
    // The stage and the test both hold the rectangle, so it must be taken off and the pointer
    // dropped before it is gone.
    r->removeSelf();
    r.reset();
    rt().advance(50);
    EXPECT_FALSE(tween->isRunning());
    EXPECT_EQ(rt().tweens().running(), 0u);
}

}  // namespace
