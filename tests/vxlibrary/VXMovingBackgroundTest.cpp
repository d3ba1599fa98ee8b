/*
 * Checks that VXMovingBackground lines images up along one axis, moves them with every
 * moveBackground call and feeds in new ones so that the screen stays covered. The sense gives the
 * axis and the forward direction, and the velocity gives the step, with a negative one running it
 * backwards. The helpers build the parameter tables from plain rectangles and turn the children
 * into sorted intervals, so gaps and overlaps can be judged by number. The expected positions rely
 * on a screen 320 wide and 480 high.
 */
#include "vxlibrary/VXMovingBackground.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/LibraryError.hpp"
#include "platform/display/Rect.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/support/StyleImagesFixture.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::MovingBackground;
using vxlibrary::VXMovingBackground;

namespace {

class VXMovingBackgroundTest : public test::StyleImagesFixture {
  protected:
    // An offset left nil is not written at all, so the table looks like one whose author gave no
    // offset. An offset may be a number or a table with min and max.
    static TableRef info(double w, double h, Value offsetX = {}, Value offsetY = {}) {
        auto t = Table::record({{"newImage", rectImage(w, h)}});
        if (!offsetX.isNil()) t->set("offsetX", offsetX);
        if (!offsetY.isNil()) t->set("offsetY", offsetY);
        return t;
    }
    static TableRef range(double lo, double hi) { return Table::record({{"min", lo}, {"max", hi}}); }
    std::shared_ptr<MovingBackground> make(std::initializer_list<Value> infos, double sx, double sy,
                                           double v) {
        auto bg =
            VXMovingBackground::newBackground(Table::record({{"images", Table::list(infos)},
                                                             {"sense", Table::record({{"x", sx}, {"y", sy}})},
                                                             {"velocity", v}}));
        rt().stage().root()->insert(bg);
        return bg;
    }
    // The images' spans along the axis, sorted.
    static std::vector<std::pair<double, double>> spans(const MovingBackground& bg) {
        std::vector<std::pair<double, double>> out;
        for (const auto& c : bg.children()) {
            const double at = bg.vertical() ? c->y() : c->x();
            const double half = (bg.vertical() ? c->height() : c->width()) / 2;
            out.emplace_back(at - half, at + half);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // Whether the images leave no gap on the screen along the axis.
    static bool covers(const MovingBackground& bg) {
        const double from = bg.vertical() ? vxlibrary::global("screenTop").asNumber()
                                          : vxlibrary::global("screenLeft").asNumber();
        const double to = bg.vertical() ? vxlibrary::global("screenBottom").asNumber()
                                        : vxlibrary::global("screenRight").asNumber();
        double reached = from;
        for (const auto& [lo, hi] : spans(bg)) {
            if (lo > reached + 1e-9) return false;
            reached = std::max(reached, hi);
        }
        return reached >= to - 1e-9;
    }
    // Gives the error text, or an empty one when nothing was raised, so a search for a message
    // then fails the test.
    static std::string refusal(const std::function<void()>& f) {
        try {
            f();
        } catch (const platform::LibraryError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(VXMovingBackgroundTest, SenseIsNormalisedInPlaceAndMustLieOnOneAxis) {
    auto sense = Table::record({{"x", 0}, {"y", 5}});
    auto params =
        Table::record({{"images", Table::list({Value(info(320, 100))})}, {"sense", sense}, {"velocity", 1}});
    VXMovingBackground::newBackground(params);
    // The caller's own table is changed: (0,5) has become (0,1).
    EXPECT_EQ(sense->get("x").asNumber(), 0);
    EXPECT_EQ(sense->get("y").asNumber(), 1);
    sense->set("y", 3);
    // norm is a function left in the table that works from the present values, so it gives 3 after
    // y was set to 3 and not the 1 from before.
    EXPECT_EQ((*sense->get("norm").asFunction())({}).front().asNumber(), 3);

    // A diagonal has two axes and (0,0) has none, and both get the same message.
    const std::pair<std::pair<double, double>, const char*> refused[] = {
        {{1, 1}, "Sense must be either vertical or horizontal"},
        {{0, 0}, "Sense must be either vertical or horizontal"},
    };
    for (const auto& [s, message] : refused) {
        EXPECT_NE(refusal([&] { make({Value(info(320, 100))}, s.first, s.second, 1); }).find(message),
                  std::string::npos);
    }
    EXPECT_NE(refusal([&] { make({}, 0, 1, 1); }).find("list of images is empty"), std::string::npos);
    EXPECT_EQ(refusal([&] {
                  make({Value(Table::record({{"file", "x.png"}}))}, 0, 1, 1);
              }),
              "ERROR: VXMovingBackground - Images info not provided correctly");
    // An image without height takes up no room along the axis, so stacking copies of it would not
    // get any nearer to filling the screen.
    EXPECT_NE(refusal([&] { make({Value(info(320, 0))}, 0, 1, 1); }).find("zero width or height"),
              std::string::npos);
    // The offset of -100 cancels the height of 100, so the next copy would lie exactly on this one
    // and the stack would not advance.
    EXPECT_NE(refusal([&] {
                  make({Value(info(320, 100, {}, Value(-100)))}, 0, 1, 1);
              }).find("on or before its neighbour"),
              std::string::npos);
}

TEST_F(VXMovingBackgroundTest, TheSetUpStacksCopiesFromTheBottomEdgeAndExtendsImagesByWholeCycles) {
    auto images = Table::list({Value(info(320, 100)), Value(info(320, 70))});
    auto bg = VXMovingBackground::newBackground(
        Table::record({{"images", images}, {"sense", Table::record({{"x", 0}, {"y", 1}})}, {"velocity", 2}}));
    // The caller's list grows by repeating the whole pair, so its length stays even and the order
    // of the images is kept.
    EXPECT_EQ(images->length() % 2, 0u);
    EXPECT_GT(images->length(), 2u);
    auto s = spans(*bg);
    ASSERT_FALSE(s.empty());
    // The stack starts at the bottom edge, 480, and goes up until it reaches 0 or passes it.
    EXPECT_DOUBLE_EQ(s.back().second, 480);
    EXPECT_LE(s.front().second, 0);
    // Without offsets, neighbours touch exactly.
    for (std::size_t i = 1; i < s.size(); ++i) EXPECT_DOUBLE_EQ(s[i].first, s[i - 1].second);
    for (const auto& c : bg->children()) EXPECT_DOUBLE_EQ(c->x(), 160);
    EXPECT_FALSE(bg->slotImage(1));  // the infos given start empty
    const double y = bg->children().front()->y();
    bg->moveBackground();
    // One step moves an image by the velocity along the sense, here 2 downwards.
    EXPECT_DOUBLE_EQ(bg->children().front()->y(), y + 2);
}

TEST_F(VXMovingBackgroundTest, TheScreenStaysCoveredOverManyStepsForEverySenseAndBothWays) {
    struct Case {
        double sx, sy, v1, v2;
    };
    // v1 and v2 have opposite signs in every case, so each run also reverses halfway. All four
    // senses occur, and two cases start backwards.
    const Case cases[] = {{0, 1, 2, -3},  {0, -1, 4, -2}, {1, 0, 3, -2},
                          {-1, 0, 2, -5}, {0, 1, -3, 2},  {1, 0, -2, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sx) + "," + std::to_string(c.sy) + " " + std::to_string(c.v1));
        // The offsets along the axis lie between -10 and 0, so images may overlap but not part,
        // and any gap found comes from the feeding.
        auto bg =
            make({Value(info(130, 90, Value(range(-10, 0)), Value(range(-10, 0)))), Value(info(70, 60))},
                 c.sx, c.sy, c.v1);
        std::size_t most = 0;
        for (int step = 0; step < 600; ++step) {
            // An empty argument keeps the velocity; the one at step 300 replaces it for the rest
            // of the run.
            bg->moveBackground(step == 300 ? std::optional<double>(c.v2) : std::nullopt);
            ASSERT_TRUE(covers(*bg)) << "step " << step;
            most = std::max(most, bg->numChildren());
        }
        // The peak number of images stays within the slots, so those that have left the screen do
        // not pile up over 600 steps.
        EXPECT_LE(most, bg->slotCount());
        bg->removeSelf();
    }
}

TEST_F(VXMovingBackgroundTest, OffsetsSpaceAlongTheAxisAndShiftAcrossIt) {
    // The axis is horizontal, so offsetX is the gap between images and offsetY the shift across.
    // With velocity 0 the first checks see the set-up alone.
    auto bg = make({Value(info(100, 50, Value(range(10, 20)), Value(30)))}, 1, 0, 0);
    auto s = spans(*bg);
    for (std::size_t i = 1; i < s.size(); ++i) {
        const double gap = s[i].first - s[i - 1].second;
        EXPECT_GE(gap, 10);
        EXPECT_LT(gap, 20);
    }
    // The images placed at set-up are centred on 240; the shift of 30 does not show yet.
    for (const auto& c : bg->children()) EXPECT_DOUBLE_EQ(c->y(), 240);
    const std::size_t before = bg->numChildren();
    // 200 steps of 3 make 600 units, more than the screen's width of 320, so new images have been
    // fed in.
    for (int i = 0; i < 200; ++i) bg->moveBackground(3);
    bool shifted = false;
    for (const auto& c : bg->children()) {
        // Either centred, or moved by the offset to 240 + 30 = 270. At least one must be moved.
        EXPECT_TRUE(c->y() == 240 || c->y() == 270);
        shifted = shifted || c->y() == 270;
    }
    EXPECT_TRUE(shifted);
    // The gaps vary between 10 and 20, so one image fewer may be enough.
    EXPECT_GE(bg->numChildren(), before - 1);
}

TEST_F(VXMovingBackgroundTest, AReversalMovesTheImagesTheOtherWayAndFeedsFromTheOtherSide) {
    auto bg = make({Value(info(100, 480))}, 1, 0, 3);
    for (int i = 0; i < 50; ++i) bg->moveBackground();
    EXPECT_EQ(bg->feedDirection(), 1);
    bg->setVelocity(-2);
    // The direction turns as soon as the velocity is set, before any step.
    EXPECT_EQ(bg->feedDirection(), -1);
    const double x = bg->children().front()->x();
    // Holds on to the image itself, since a step that feeds or removes images may change which
    // child comes first.
    auto first = bg->children().front();
    bg->moveBackground();
    EXPECT_DOUBLE_EQ(first->x(), x - 2);
    for (int i = 0; i < 300; ++i) {
        bg->moveBackground();
        ASSERT_TRUE(covers(*bg));
    }
    // Zero has no sign, so the last direction stays and a later -1 finds it unchanged.
    bg->setVelocity(0);
    EXPECT_EQ(bg->feedDirection(), -1);
    bg->setVelocity(-1);
    EXPECT_EQ(bg->feedDirection(), -1);
}

}  // namespace
