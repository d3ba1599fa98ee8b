/*
 * Plays touches into scroll lists and checks what a list makes of them: a drag that moves the
 * content, a lock on an item in a focus list, a glide in a glide list, or nothing, in which case
 * the touch passes on. swipe() drives the input frame by frame, and tests then step the runtime to
 * let moves and glides run. focusLog and made record focus events and built items in order. They
 * gather entries from construction on, so tests clear them where just the gesture matters.
 */
#include "vxlibrary/VXScrollListGestures.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/LibraryError.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/support/ScrollListFixture.hpp"

using platform::TableRef;
using platform::input::Phase;
using vxlibrary::ScrollList;
using vxlibrary::VXScrollList;

namespace {

class VXScrollListGesturesTest : public test::ScrollListFixture {
  protected:
    // Touch 1 goes down at the first point, moves once a frame for ms, and lifts at the second
    // (the headless script's drag). Returns what the lift's delivery reported.
    bool swipe(double x0, double y0, double x1, double y1, double ms) {
        auto& in = rt().input();
        in.touch(1, Phase::Began, x0, y0);
        // Taking 1e-9 off before rounding up keeps a quotient such as 30.0000000001 from adding a
        // frame. At least one step is made, so a move comes before the lift.
        const int steps = std::max(1, static_cast<int>(std::ceil(ms / rt().frameMs() - 1e-9)));
        for (int i = 1; i <= steps; ++i) {
            // Time passes before the move is sent: the release speed depends on the time the drag
            // took, and a drag without elapsed time has none.
            rt().stepFrame();
            // At the last step t is 1, so the touch already stands at the second point and the
            // lift adds no distance.
            const double t = static_cast<double>(i) / steps;
            in.touch(1, Phase::Moved, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
        }
        return in.touch(1, Phase::Ended, x1, y1);
    }
    // With `whole` set, the items are all built at construction; otherwise the list loads them as
    // they come near.
    std::shared_ptr<ScrollList> focusList(int numItems, int initialFocus, bool whole = false) {
        auto p = params(numItems);
        p->set("initialFocus", initialFocus);
        p->set("disableLazy", whole);
        return onStage(VXScrollList::newHorizontalScrollList(p));
    }
    // disableFocus makes it a glide list. A border that is not given leaves its key as params()
    // made it.
    std::shared_ptr<ScrollList> glideList(int numItems, int initialFocus, std::optional<double> left = {},
                                          std::optional<double> right = {}) {
        auto p = params(numItems);
        p->set("initialFocus", initialFocus);
        p->set("disableLazy", true);
        p->set("disableFocus", true);
        if (left) p->set("leftBorder", *left);
        if (right) p->set("rightBorder", *right);
        return onStage(VXScrollList::newHorizontalScrollList(p));
    }
};

}  // namespace

TEST_F(VXScrollListGesturesTest, ReleasingAFocusListPagesOrLocksOnTheNearest) {
    // Items 100 wide, item 5 centred at 160: a quick swipe pages while the focused item is still the
    // nearest; a slow one, or one that brings another item nearest, locks on the nearest.
    struct Case {
        double distance, ms;
        const char* focused;
        std::vector<std::string> log;
    };
    // After -40, item 5 stands at 120 and item 6 at 220, so 5 is still nearest to 160: 300 ms
    // pages on to 6, 600 ms locks back on 5. After -120 they stand at 40 and 140, so 6 is nearest
    // and gets the focus at either speed; the quick swipe does not page on to 7.
    const Case cases[] = {
        {-40, 300, "6", {"5:got", "5:lost", "6:got"}},  {40, 300, "4", {"5:got", "5:lost", "4:got"}},
        {-40, 600, "5", {"5:got", "5:lost", "5:got"}},  {-120, 600, "6", {"5:got", "5:lost", "6:got"}},
        {-120, 300, "6", {"5:got", "5:lost", "6:got"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.distance) + " in " + std::to_string(c.ms) + " ms");
        // The list of the previous case would otherwise stay on stage, under the same touches.
        rt().stage().root()->removeAll();
        focusLog.clear();
        auto list = focusList(20, 5);
        EXPECT_TRUE(swipe(200, 240, 200 + c.distance, 240, c.ms));
        // The drag itself takes the focus away, so even a return to item 5 shows as lost and got
        // again.
        EXPECT_EQ(focusLog, c.log);
        EXPECT_EQ(nameOf(list->getFocusedItem()), c.focused);
        // The move to the new focus takes 100 ms.
        rt().advance(110);
        EXPECT_DOUBLE_EQ(list->listGroup()->x() + list->getFocusedItem()->x(), 160);
    }
}

TEST_F(VXScrollListGesturesTest, AQuickSwipeOnTheLastItemLocksBackOnIt) {
    auto list = focusList(3, 3, true);
    // Item 3 sits at 250 in the group, so the group rests at 160 - 250 = -90. A swipe this quick
    // would page to item 4, but the list ends at 3.
    swipe(150, 240, 110, 240, 300);
    EXPECT_EQ(focusLog, (std::vector<std::string>{"3:got", "3:lost", "3:got"}));
    rt().advance(110);
    EXPECT_DOUBLE_EQ(list->listGroup()->x(), -90);
}

TEST_F(VXScrollListGesturesTest, ATouchWithinTheThresholdIsNoDragAndPassesOn) {
    auto list = focusList(20, 5);
    auto five = list->getFocusedItem();
    std::vector<std::string> seen;
    // Returning false lets the list see the touch as well; the tap is handled by the item.
    auto touches = five->addEventListener("touch", [&](const TableRef& e) {
        seen.push_back(e->get("phase").asString());
        return false;
    });
    auto taps = five->addEventListener("tap", [&](const TableRef&) {
        seen.push_back("tap");
        return true;
    });
    // 8 units of movement stay under the drag threshold, so the lift is reported as not handled.
    EXPECT_FALSE(swipe(160, 240, 168, 240, 100));
    // The list took the rest of the touch, so the item saw it begin and then its tap.
    EXPECT_EQ(seen, (std::vector<std::string>{"began", "tap"}));
    EXPECT_DOUBLE_EQ(list->listGroup()->x(), 110);
    EXPECT_EQ(focusLog, std::vector<std::string>{"5:got"});
    // The list must give the touch back on release; a focus left set would keep drawing later
    // events of touch 1 to it.
    EXPECT_EQ(rt().input().focus(1), nullptr);
}

TEST_F(VXScrollListGesturesTest, AVerticalListIgnoresHorizontalMovement) {
    auto list = onStage(VXScrollList::newVerticalScrollList(params(20)));
    // g refers to the live group, so its x and y are copied before the swipe.
    const auto& g = *list->listGroup();
    const double x = g.x(), y = g.y();
    EXPECT_FALSE(swipe(120, 300, 220, 300, 300));
    EXPECT_DOUBLE_EQ(g.x(), x);
    EXPECT_DOUBLE_EQ(g.y(), y);
    EXPECT_EQ(focusLog, std::vector<std::string>{"1:got"});
    // Vertical movement does drag it.
    made.clear();
    swipe(120, 400, 120, 100, 300);
    EXPECT_FALSE(made.empty());  // items below came within reach
    EXPECT_NE(nameOf(list->getFocusedItem()), "1");
}

TEST_F(VXScrollListGesturesTest, DraggingLoadsItemsOnTheWay) {
    auto list = focusList(20, 5);
    made.clear();
    swipe(300, 240, 20, 240, 1000);
    EXPECT_EQ(made.front(), 9);
    const auto& g = *list->listGroup();
    // At the start items 2 to 8 are loaded and the content's right edge is at 510. Moving 280 to
    // the left puts it at 230, while it has to reach 420, 100 past the screen. Two more items
    // bring it to 430, so the highest loaded index is at least 10.
    EXPECT_GE(g.lowestItemLoaded() + g.numItemsLoaded() - 1, 10);
    rt().advance(110);
    EXPECT_DOUBLE_EQ(g.x() + list->getFocusedItem()->x(), 160);
}

TEST_F(VXScrollListGesturesTest, AGlideStartsAtTheReleaseSpeedAndSlowsByFriction) {
    auto list = glideList(20, 3);
    auto& g = *list->listGroup();
    // 300 units in 0.5 s: 12 units a frame.
    swipe(10, 240, 310, 240, 500);
    EXPECT_NEAR(g.x(), -90 + 300, 1e-9);
    ASSERT_TRUE(g.gliding());
    std::vector<double> steps;
    // The limit of 100 frames keeps the test finite should the glide not stop.
    for (int frame = 0; frame < 100 && g.gliding(); ++frame) {
        const double before = g.x();
        rt().stepFrame();
        if (g.x() != before) steps.push_back(g.x() - before);
    }
    EXPECT_FALSE(g.gliding());
    // The speed falls by a tenth each frame: step 39 is 12 * 0.9^38, about 0.219, and a 40th of
    // about 0.197 is no longer made.
    ASSERT_EQ(steps.size(), 39u);
    EXPECT_NEAR(steps[0], 12, 1e-6);
    EXPECT_NEAR(steps[1], 10.8, 1e-6);
    EXPECT_NEAR(steps[2], 9.72, 1e-6);
    double total = 0;
    for (double s : steps) total += s;
    // 12 / (1 - 0.9) = 120 is the distance an endless glide would approach; the power takes off
    // what the missing steps would have added.
    EXPECT_NEAR(total, 120 * (1 - std::pow(0.9, 39)), 1e-6);  // about 118
    // A drag takes the focus a glide list was given at construction.
    EXPECT_EQ(focusLog, (std::vector<std::string>{"3:got", "3:lost"}));
    EXPECT_EQ(list->getFocusedItem(), nullptr);
}

TEST_F(VXScrollListGesturesTest, ContentWithinTheBordersNeitherDragsNorGlides) {
    auto list = glideList(2, 1, 0, 320);  // content 110 to 310
    auto& g = *list->listGroup();
    swipe(200, 240, 260, 240, 300);
    EXPECT_DOUBLE_EQ(g.x(), 110);
    swipe(200, 240, 140, 240, 300);
    EXPECT_DOUBLE_EQ(g.x(), 110);
    // The release still starts a glide; its first frame finds nothing to move and ends it.
    ASSERT_TRUE(g.gliding());
    rt().stepFrame();
    EXPECT_FALSE(g.gliding());
    EXPECT_DOUBLE_EQ(g.x(), 110);
}

TEST_F(VXScrollListGesturesTest, TheGlideStopsTheContentOnItsBorder) {
    auto list = glideList(20, 1, 0, 320);  // content 2000 wide
    auto& g = *list->listGroup();
    // The content's right edge starts at 340, 20 units from the border. Steps of 12 and 10.8 would
    // carry it to 317.2, so the second is cut short to end on 320.
    g.setX(340 - 2000);
    g.startMovementWithSpeed(-12, 0, 0, 320);
    rt().advance(1000);
    EXPECT_FALSE(g.gliding());
    EXPECT_DOUBLE_EQ(g.contentBounds().xMax, 320);
    // With the right edge on 320 the left one is at -1680. Slowing by a tenth a frame, a start of
    // 200 could cover nearly 2000, enough to reach 0 and be stopped there.
    g.startMovementWithSpeed(200, 0, 0, 320);
    rt().advance(2000);
    EXPECT_DOUBLE_EQ(g.contentBounds().xMin, 0);

    // At the left border a drag to the right is dropped; one to the left moves.
    swipe(100, 240, 150, 240, 300);
    EXPECT_DOUBLE_EQ(g.contentBounds().xMin, 0);
    // Ends any glide the first swipe left behind, so the next check measures the second drag
    // alone.
    g.stopMovementWithSpeed();
    swipe(150, 240, 100, 240, 300);
    EXPECT_DOUBLE_EQ(g.contentBounds().xMin, -50);
}

TEST_F(VXScrollListGesturesTest, ATouchOrLeavingTheDisplayStopsAGlide) {
    auto list = glideList(20, 3);
    auto& g = *list->listGroup();
    g.startMovementWithSpeed(12, 0, std::nullopt, std::nullopt);
    rt().stepFrame();
    rt().input().touch(1, Phase::Began, 100, 240);
    EXPECT_FALSE(g.gliding());
    rt().input().touch(1, Phase::Ended, 100, 240);

    g.startMovementWithSpeed(12, 0, std::nullopt, std::nullopt);
    // The list leaves between two frames of a running glide; x is read after that, so the next
    // frame must not add a step.
    list->removeSelf();
    const double x = g.x();
    rt().stepFrame();
    EXPECT_FALSE(g.gliding());
    EXPECT_DOUBLE_EQ(g.x(), x);

    // A drag that ends in the millisecond it began has no speed: no glide.
    onStage(list);
    auto& in = rt().input();
    in.touch(1, Phase::Began, 100, 240);
    in.touch(1, Phase::Moved, 150, 240);
    in.touch(1, Phase::Ended, 150, 240);
    EXPECT_FALSE(g.gliding());
    // The drag's own 50 units still count; what is missing is the movement after the lift.
    EXPECT_DOUBLE_EQ(g.x(), x + 50);
}

TEST_F(VXScrollListGesturesTest, OnlyGlideListsGlide) {
    auto list = focusList(3, 1);
    try {
        list->listGroup()->startMovementWithSpeed(1, 0, std::nullopt, std::nullopt);
        // Reached if nothing was thrown; without it a silent call would pass the test.
        FAIL() << "a focus list glided";
    } catch (const platform::LibraryError& e) {
        EXPECT_STREQ(
            e.what(),
            "ERROR : VXScrollList : startMovementWithSpeed - only a glide list (disableFocus) glides");
    }
}
