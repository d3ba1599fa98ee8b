/*
 * Checks a bar made of equal segments that a value fills one after another. params() describes
 * three plain rectangles, a test creates a bar from them and sets values, and xs() reads back
 * where the segments stand. With recorder() as the animation, the order of the steps can be
 * checked without waiting; the tests on timing use the built-in animation and let time pass with
 * run(). The last tests cover the variant with a label, whose number follows the value.
 */
#include "vxlibrary/VXLifeBar.hpp"

#include <gtest/gtest.h>

#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/support/StyleImagesFixture.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::LifeBar;
using vxlibrary::VXLifeBar;

namespace {

constexpr const char* kMask = "assets/General/level_mask.png";

// Three segments of 30 x 10 worth 10 each: a segment is empty at x -30 and full at 0.
class VXLifeBarTest : public test::StyleImagesFixture {
  protected:
    TableRef params(std::initializer_list<std::pair<Value, Value>> more = {}) {
        auto p = Table::record({{"barValue", 10},
                                {"mask", kMask},
                                {"fillImages", Table::list({rectImage(30, 10, "s1"), rectImage(30, 10, "s2"),
                                                            rectImage(30, 10, "s3")})}});
        // Set last, so a test can replace the defaults above as well as add to them.
        for (const auto& [k, v] : more) p->set(k, v);
        return p;
    }
    static std::vector<double> xs(const LifeBar& bar) {
        std::vector<double> out;
        for (const auto& s : bar.fillImages()) out.push_back(s->x());
        return out;
    }
    // An animation that records each step and completes it at once.
    Value recorder() {
        return Value(platform::makeFunction([this](const platform::Values& a) {
            // The arguments read are the segment counted from 1, the fraction it should show,
            // whether to animate, and a function to call when done. That call matters: the next
            // step of a walk starts only when the previous one reports its end.
            steps.emplace_back(a.at(1).asNumber(), a.at(2).asNumber(), a.at(3).truthy());
            (*a.at(4).asFunction())({});
        }));
    }
    std::vector<std::tuple<double, double, bool>> steps;
};

TEST_F(VXLifeBarTest, LoadPublishesTheAnimationNames) {
    VXLifeBar::load();
    EXPECT_EQ(vxlibrary::global("kLifeBarAnimationMove"), Value("kLifeBarAnimationMove"));
    EXPECT_EQ(vxlibrary::global("kLifeBarAnimationMoveMask"), Value("kLifeBarAnimationMoveMask"));
}

TEST_F(VXLifeBarTest, SegmentsFillOneAfterAnother) {
    auto bar = VXLifeBar::newLifeBar(params());
    EXPECT_DOUBLE_EQ(bar->initialX(), -30);
    EXPECT_DOUBLE_EQ(bar->finalX(), 0);
    struct Case {
        double value;
        std::vector<double> x;
    };
    // Each segment moves from -30 to 0 over its 10 units. A value of 25 fills two and half of the
    // third, -30 + 0.5 * 30 = -15; a value of 3 puts the first at -30 + 0.3 * 30 = -21.
    for (const Case& c : {Case{25, {0, 0, -15}}, Case{40, {0, 0, 0}}, Case{0, {-30, -30, -30}},
                          Case{10, {0, -30, -30}}, Case{3, {-21, -30, -30}}}) {
        bar->setValue(c.value);
        EXPECT_EQ(xs(*bar), c.x) << c.value;
        // The value is kept as given: 40 stays 40, although the three segments are already full at
        // 30.
        EXPECT_EQ(bar->value(), c.value);
    }
}

TEST_F(VXLifeBarTest, InsetsEnterWithTheOppositeSignsAndTheFillGroupIsMasked) {
    auto bar = VXLifeBar::newLifeBar(params({{"fillInset", Table::record({{"left", 2}, {"right", 3}})},
                                             {"fillOffset", Table::record({{"x", 5}, {"y", 6}})},
                                             {"backgroundImage", rectImage(40, 20, "back")},
                                             {"foregroundImage", rectImage(40, 20, "front")}}));
    // The left inset moves the empty position right, from -30 to -28, and the right inset moves
    // the full position left, from 0 to -3.
    EXPECT_DOUBLE_EQ(bar->initialX(), 2 - 30);
    EXPECT_DOUBLE_EQ(bar->finalX(), -3);
    ASSERT_EQ(bar->numChildren(), 3u);
    EXPECT_EQ(bar->child(0), bar->background());
    EXPECT_EQ(bar->child(1), bar->fillGroup());
    EXPECT_EQ(bar->child(2), bar->foreground());
    EXPECT_EQ(bar->fillGroup()->numChildren(), 3u);
    EXPECT_TRUE(bar->fillGroup()->mask());
    EXPECT_DOUBLE_EQ(bar->fillGroup()->x(), 5);
    EXPECT_DOUBLE_EQ(bar->fillGroup()->y(), 6);
}

TEST_F(VXLifeBarTest, RaisingWalksUpTheSegmentsAndLoweringWalksDown) {
    auto bar = VXLifeBar::newLifeBar(params({{"animation", recorder()}, {"initialValue", 5}}));
    // Creating the bar already calls the animation for the initial value; those steps are not of
    // interest here.
    steps.clear();
    bar->setValue(25, true);
    // Nothing after segment 3 to empty at once; then 1, 2 and 3 in turn.
    EXPECT_EQ(steps,
              (std::vector<std::tuple<double, double, bool>>{{1, 1, true}, {2, 1, true}, {3, 0.5, true}}));
    steps.clear();
    bar->setValue(5, true);
    // Going from 25 to 5 empties segment 3, then 2, and ends with segment 1 at half.
    EXPECT_EQ(steps,
              (std::vector<std::tuple<double, double, bool>>{{3, 0, true}, {2, 0, true}, {1, 0.5, true}}));
    bar->setValue(25);
    steps.clear();
    bar->setValue(15, true);
    // Segment 1 set full at once before the walk down.
    EXPECT_EQ(steps,
              (std::vector<std::tuple<double, double, bool>>{{1, 1, false}, {3, 0, true}, {2, 0.5, true}}));
}

TEST_F(VXLifeBarTest, EachAnimatedStepStartsWhenThePreviousOneHasCompleted) {
    // With speed 0 each step lasts 200 ms.
    auto bar = VXLifeBar::newLifeBar(params({{"speed", 0}, {"initialValue", 5}}));
    bar->setValue(25, true);
    // 100 ms is the middle of the first step, which takes segment 1 from -15 to 0. At 300 ms
    // segment 2 is under way, and at 700 ms all three steps, 600 ms in total, are over.
    run(100);
    auto x = xs(*bar);
    EXPECT_GT(x[0], -15);
    EXPECT_LT(x[0], 0);
    EXPECT_DOUBLE_EQ(x[1], -30);
    run(200);
    x = xs(*bar);
    EXPECT_DOUBLE_EQ(x[0], 0);
    EXPECT_GT(x[1], -30);
    EXPECT_LT(x[1], 0);
    EXPECT_DOUBLE_EQ(x[2], -30);
    run(400);
    EXPECT_EQ(xs(*bar), (std::vector<double>{0, 0, -15}));
}

TEST_F(VXLifeBarTest, ANewValueCancelsTheWalkOfTheOldOne) {
    auto bar = VXLifeBar::newLifeBar(params({{"speed", 0}}));
    bar->setValue(30, true);
    run(100);
    bar->setValue(0);
    // Longer than the whole walk to 30 would take, so a step left over from it would have moved a
    // segment by now.
    run(1000);
    EXPECT_EQ(xs(*bar), (std::vector<double>{-30, -30, -30}));
}

TEST_F(VXLifeBarTest, TheMaskAnimationMovesTheOneSharedMask) {
    auto bar = VXLifeBar::newLifeBar(params({{"animation", "kLifeBarAnimationMoveMask"}}));
    bar->setValue(25);
    // The mask follows the segment being filled, not the whole bar: 25 leaves the third segment
    // half full, hence -15, where 25 of 30 would give -5. The segments themselves stay at their
    // full position.
    EXPECT_DOUBLE_EQ(bar->fillGroup()->maskPlacement().x, -15);
    EXPECT_EQ(xs(*bar), (std::vector<double>{0, 0, 0}));
    bar->setValue(10, true);
    run(1000);
    EXPECT_DOUBLE_EQ(bar->fillGroup()->maskPlacement().x, 0);
}

TEST_F(VXLifeBarTest, ABarNeedsASegmentAndAKnownAnimation) {
    struct Case {
        TableRef params;
        const char* message;
    };
    // The first case fails for want of images; the second has them and fails on the animation
    // name.
    for (const Case& c :
         {Case{Table::make(), "ERROR : VXLifeBar : new - fillImages needs at least one image"},
          Case{params({{"animation", "bounce"}}),
               "ERROR : VXLifeBar : new - animation expected kLifeBarAnimationMove, "
               "kLifeBarAnimationMoveMask or a function, got \"bounce\""}}) {
        try {
            VXLifeBar::newLifeBar(c.params);
            ADD_FAILURE() << "no error";
        } catch (const platform::LibraryError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST_F(VXLifeBarTest, BarsOnTheDefaultMasksAreMaskedWithoutAWarning) {
    vxlibrary::publish("generalResourcesFolder", "assets/General/");  // as the constants module sets it
    for (bool labeled : {false, true}) {
        auto p = params();
        // Removing the mask makes the bar choose its default, which it writes back into this same
        // table. That is why each round needs a table of its own.
        p->set("mask", Value());
        platform::log::Capture log;
        std::shared_ptr<LifeBar> bar = labeled ? VXLifeBar::newLabeled(p) : VXLifeBar::newLifeBar(p);
        EXPECT_TRUE(bar->fillGroup()->mask()) << labeled;
        EXPECT_EQ(p->get("mask"),
                  Value(labeled ? "assets/General/mask_loading_bar" : "assets/General/mask_life_bar"));
        EXPECT_FALSE(log.contains("WARNING")) << log.text();
    }
}

TEST_F(VXLifeBarTest, TheLabelShowsValueSlashTotal) {
    auto bar = VXLifeBar::newLabeled(params({{"totalValue", 100}}));
    ASSERT_TRUE(bar->label());
    EXPECT_EQ(bar->child(bar->numChildren() - 1), bar->label());
    EXPECT_EQ(bar->label()->text(), "0/100");
    bar->setValue(30);
    EXPECT_EQ(bar->label()->text(), "30/100");
    // The total of 100 only affects the text. The fill goes by the 10 units per segment, so 30
    // fills all three.
    EXPECT_EQ(xs(*bar), (std::vector<double>{0, 0, 0}));
}

TEST_F(VXLifeBarTest, TheLabelCountsAlongAndStopKeepsTheNumberItShows) {
    auto bar = VXLifeBar::newLabeled(params({{"totalValue", 30}, {"speed", 0}, {"initialValue", 10}}));
    EXPECT_EQ(bar->label()->text(), "10/30");
    bar->setValue(30, true);  // over 200 ms
    // Halfway through the count, so the text should be neither the old number nor the new one.
    run(100);
    const std::string midway = bar->label()->text();
    EXPECT_NE(midway, "10/30");
    EXPECT_NE(midway, "30/30");
    bar->stop();
    // Far more than the remaining 100 ms, so a count that was still running would have reached 30.
    run(1000);
    EXPECT_EQ(bar->label()->text(), midway);
}

}  // namespace
