/*
 * Plays the label's animation and advances the runtime by set times, checking where the label ends
 * up and how often the callback runs. In these tests an animation that is completed, stopped or
 * cut off by removal must give exactly one callback, and never a late second one. The times
 * bracket the animation's length: it is still running after 450 and over by 550.
 */
#include "vxlibrary/VXAnimatedLabel.hpp"

#include <gtest/gtest.h>

#include "vxlibrary/support/StyleImagesFixture.hpp"

using platform::Table;
using vxlibrary::AnimatedLabel;

namespace {

class VXAnimatedLabelTest : public test::StyleImagesFixture {
  protected:
    std::shared_ptr<AnimatedLabel> make() {
        // The label starts at y 200 and a full play ends at y 180, so a value strictly between
        // them shows an animation caught midway.
        auto label =
            vxlibrary::VXAnimatedLabel::newLabel(Table::record({{"label", "+10"}, {"x", 100}, {"y", 200}}));
        rt().stage().root()->insert(label);
        return label;
    }
    // The counter is captured by reference, so it must outlive the label: a waiting callback can
    // still run when the label goes.
    std::function<void()> counter(int& n) {
        return [&n] { ++n; };
    }
};

TEST_F(VXAnimatedLabelTest, ParamsAreCompletedAndTheShadowLiesBelowAtItsOffset) {
    auto params = Table::record({{"label", "hi"}, {"shadowStyle", 1}});
    auto label = vxlibrary::VXAnimatedLabel::newLabel(params);
    // The defaults are written into the caller's own table, not into a copy.
    EXPECT_EQ(params->get("defaultStyle").asNumber(), 1);
    EXPECT_EQ(params->get("x").asNumber(), 160);
    EXPECT_EQ(params->get("y").asNumber(), 240);
    ASSERT_TRUE(label->shadowText());
    ASSERT_EQ(label->numChildren(), 2u);
    // Child 0 is drawn first, which puts the shadow beneath the main text.
    EXPECT_EQ(label->children()[0], label->shadowText());
    EXPECT_EQ(label->shadowText()->x() - label->mainText()->x(), -1);
    EXPECT_EQ(label->shadowText()->y() - label->mainText()->y(), 1);
    EXPECT_EQ(label->mainText()->text(), "hi");
    EXPECT_DOUBLE_EQ(label->x(), 160);
    EXPECT_FALSE(make()->shadowText());
}

TEST_F(VXAnimatedLabelTest, ACompletedPlayFloatsGrowsFadesAndCallsBackOnce) {
    auto label = make();
    int calls = 0;
    label->play(counter(calls));
    run(250);
    EXPECT_EQ(calls, 0);
    EXPECT_GT(label->alpha(), 0);
    run(300);
    EXPECT_EQ(calls, 1);
    EXPECT_DOUBLE_EQ(label->y(), 180);
    EXPECT_DOUBLE_EQ(label->xScale(), 1.2);
    EXPECT_DOUBLE_EQ(label->alpha(), 0);
    label->stop();  // after the end: nothing waits
    EXPECT_EQ(calls, 1);
}

TEST_F(VXAnimatedLabelTest, StopLeavesTheLabelWhereItIsAndCallsBackAtOnce) {
    auto label = make();
    int calls = 0;
    label->play(counter(calls));
    run(250);
    const double y = label->y();
    label->stop();
    EXPECT_EQ(calls, 1);
    // This runs well past the point where the animation would have ended, so a tween left alive
    // would move the label or call back again.
    run(600);
    EXPECT_EQ(calls, 1);
    EXPECT_DOUBLE_EQ(label->y(), y);
    EXPECT_GT(y, 180);
    EXPECT_LT(y, 200);
}

TEST_F(VXAnimatedLabelTest, ASecondPlayReplacesTheCallbackWhichRunsWhenTheFirstTweenEnds) {
    auto label = make();
    int first = 0, second = 0;
    label->play(counter(first));
    run(100);
    label->play(counter(second));
    // By now 530 have passed since the first play and 430 since the second. The callback belongs
    // to the label, not to a tween, so the first tween's end uses up the second callback.
    run(430);  // the first tween has ended, the second not
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    run(200);
    EXPECT_EQ(second, 1);
}

TEST_F(VXAnimatedLabelTest, PauseKeepsTheElapsedTime) {
    auto label = make();
    int calls = 0;
    label->play(counter(calls));
    run(200);
    label->pause();
    run(2000);
    label->resume();
    // The 2000 spent paused do not count: 200 + 250 makes 450, still short of the end, and the
    // next 100 pass it.
    run(250);
    EXPECT_EQ(calls, 0);
    run(100);
    EXPECT_EQ(calls, 1);
}

TEST_F(VXAnimatedLabelTest, ALabelThatGoesMidAnimationCallsBackOnce) {
    auto label = make();
    int calls = 0;
    label->play(counter(calls));
    run(100);
    // The stage and the test each hold the label, so both references are given up before the
    // callback is counted.
    label->removeSelf();
    label.reset();
    EXPECT_EQ(calls, 1);
    run(600);
    EXPECT_EQ(calls, 1);
}

}  // namespace
