#include "vxlibrary/VXScrollList.hpp"

#include <gtest/gtest.h>

#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXTransition.hpp"
#include "vxlibrary/support/ScrollListFixture.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::DisplayObjectRef;
using vxlibrary::ScrollList;
using vxlibrary::ScrollListGroup;
using vxlibrary::VXScrollList;

namespace {

class VXScrollListTest : public test::ScrollListFixture {
  protected:
    // 20 items 100 wide, initial focus 5: the list of the worked examples.
    std::shared_ptr<ScrollList> twenty() {
        auto p = params(20);
        p->set("initialFocus", 5);
        return VXScrollList::newHorizontalScrollList(p);
    }
    std::shared_ptr<ScrollList> fourWhole(int initialFocus = 1) {
        auto p = params(4);
        p->set("disableLazy", true);
        p->set("initialFocus", initialFocus);
        return VXScrollList::newHorizontalScrollList(p);
    }
    static std::string raised(const std::function<void()>& f) {
        try {
            f();
        } catch (const platform::LibraryError& e) {
            return e.what();
        }
        return "(nothing raised)";
    }
};

}  // namespace

TEST_F(VXScrollListTest, LazyBuildThenFocusLoadsBackwardsUntilTheMarginIsCovered) {
    auto list = twenty();
    const auto& g = *list->listGroup();
    // 5 to 8 by the screen's right edge; then 4, 3 and 2 for the focus move, each placed before the
    // first one, until the left edge lies 100 units beyond the screen's.
    EXPECT_EQ(made, (std::vector<int>{5, 6, 7, 8, 4, 3, 2}));
    EXPECT_EQ(names(list->getItems()), (std::vector<std::string>{"2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(g.itemsXPositions(), (std::vector<double>{-250, -150, -50, 50, 150, 250, 350}));
    EXPECT_EQ(g.itemsYPositions(), std::vector<double>(7, 0));
    EXPECT_DOUBLE_EQ(g.x(), 110);
    EXPECT_DOUBLE_EQ(g.y(), 240);
    EXPECT_EQ(g.lowestItemLoaded(), 2);
    EXPECT_EQ(g.numItemsLoaded(), 7);
    EXPECT_TRUE(g.lazy());
    EXPECT_EQ(hitSpanX(g), std::make_pair(-300.0, 400.0));
    EXPECT_EQ(nameOf(list->getFocusedItem()), "5");
    EXPECT_EQ(focusLog, std::vector<std::string>{"5:got"});
    EXPECT_EQ(g.itemIndex(*g.itemAt(1)), 2);
    EXPECT_EQ(g.itemSection(*g.itemAt(1)), 1);
    // Children: the items, the header group, the hit area on top.
    EXPECT_EQ(g.numChildren(), 9u);
    EXPECT_EQ(g.child(7), g.headerGroup());
    EXPECT_EQ(g.child(8), g.hitArea());
}

TEST_F(VXScrollListTest, LazyLoadMarginsAreStrictAndTheNextItemComesFirst) {
    auto list = twenty();
    auto& g = *list->listGroup();
    made.clear();
    // Content right edge 510: 510 - 90 is exactly the screen's right edge plus 100.
    EXPECT_FALSE(g.lazyLoad(90, 0));
    EXPECT_FALSE(g.lazyLoad(-90, 0));  // left edge -190 + 90 is exactly 100 beyond the left
    EXPECT_FALSE(g.lazyLoad(0, 0));
    EXPECT_TRUE(g.lazyLoad(90.5, 0));
    EXPECT_EQ(made, std::vector<int>{9});
    // Both wanted: the next item wins.
    EXPECT_TRUE(g.lazyLoad(400, 0));
    EXPECT_EQ(made, (std::vector<int>{9, 10}));
    EXPECT_TRUE(g.lazyLoad(-90.5, 0));
    EXPECT_EQ(made, (std::vector<int>{9, 10, 1}));
    EXPECT_EQ(names(list->getItems()).front(), "1");
    EXPECT_DOUBLE_EQ(g.itemAt(1)->x(), -350);
    EXPECT_EQ(hitSpanX(g), std::make_pair(-400.0, 600.0));
    EXPECT_FALSE(g.lazyLoad(-1000, 0));  // nothing before item 1
}

TEST_F(VXScrollListTest, FocusingAFarIndexLoadsUpToItAndWhatTheMoveBringsNear) {
    auto list = twenty();
    made.clear();
    list->focusOnItem(12);
    EXPECT_EQ(made, (std::vector<int>{9, 10, 11, 12, 13, 14, 15}));
    const auto& g = *list->listGroup();
    auto twelve = list->getFocusedItem();
    EXPECT_EQ(nameOf(twelve), "12");
    EXPECT_DOUBLE_EQ(g.x() + twelve->x(), 160);
    EXPECT_EQ(focusLog, (std::vector<std::string>{"5:got", "5:lost", "12:got"}));
    EXPECT_EQ(nameOf(g.lastFocus()), "5");

    // Again: no event, no move, no tween.
    const double x = g.x();
    list->focusOnItem(12, true);
    EXPECT_EQ(focusLog.size(), 3u);
    EXPECT_DOUBLE_EQ(g.x(), x);
    EXPECT_EQ(rt().tweens().running(), 0u);
}

TEST_F(VXScrollListTest, AnimatedFocusMovesIn100MsAndTellsTheItemsAtOnce) {
    auto list = onStage(twenty());
    auto& g = *list->listGroup();
    // Positions among the loaded items 2 to 8: the fourth is item 5, which has the focus already.
    g.focusOnItem(4, true, false);
    EXPECT_EQ(focusLog.size(), 1u);
    g.focusOnItem(5, true, false);
    EXPECT_EQ(focusLog, (std::vector<std::string>{"5:got", "5:lost", "6:got"}));
    EXPECT_DOUBLE_EQ(g.x(), 110);
    rt().advance(50);
    EXPECT_GT(g.x(), 10);
    EXPECT_LT(g.x(), 110);
    rt().advance(60);
    EXPECT_DOUBLE_EQ(g.x(), 10);
}

TEST_F(VXScrollListTest, IndexBoundsAndMissingArguments) {
    auto list = twenty();
    EXPECT_EQ(raised([&] { list->focusOnItem(0); }), " Index out of bounds");
    EXPECT_EQ(raised([&] { list->focusOnItem(21); }), " Index out of bounds");
    EXPECT_EQ(raised([&] { VXScrollList::newHorizontalScrollList(params(0)); }), " Index out of bounds");
    auto past = params(3);
    past->set("initialFocus", 4);
    EXPECT_EQ(raised([&] { VXScrollList::newVerticalScrollList(past); }), " Index out of bounds");
    for (const char* key : {"numItems", "itemCallback", "centerX", "centerY"}) {
        SCOPED_TRACE(key);
        auto p = params(3);
        p->set(key, Value());
        EXPECT_EQ(raised([&] { VXScrollList::newHorizontalScrollList(p); }),
                  "Error: missing input arguments!");
    }
    EXPECT_EQ(raised([&] { VXScrollList::newHorizontalScrollList(nullptr); }),
              "Error: missing input arguments!");
    // An item of another list is not a target.
    auto other = item("stranger", 10, 10);
    EXPECT_EQ(raised([&] { list->listGroup()->focusOnItem(other, false); }),
              "ERROR : VXScrollList : focusOnItem - the item is not in this list");
}

TEST_F(VXScrollListTest, ParamsAreCompletedInPlaceAndThePositionalFormFillsTheRecord) {
    auto p = params(3);
    p->set("orientation", Table::record({{"x", 0}, {"y", 1}}));
    auto list = VXScrollList::newHorizontalScrollList(p);
    EXPECT_EQ(p->get("orientation").asTable()->get("x").asNumber(), 1);
    EXPECT_EQ(p->get("orientation").asTable()->get("y").asNumber(), 0);
    EXPECT_EQ(p->get("initialFocus").asNumber(), 1);
    EXPECT_EQ(p->get("xOffset").asNumber(), 0);
    EXPECT_EQ(p->get("disableLazy").asBool(), false);

    auto record = Table::record({{"centerX", 100}, {"centerY", 50}});
    auto glide = VXScrollList::newVerticalScrollList(3, items(50, 50), Value(), record, true);
    EXPECT_EQ(record->get("numItems").asNumber(), 3);
    EXPECT_TRUE(record->get("itemCallback").isFunction());
    EXPECT_TRUE(glide->listGroup()->isGlideList());
    EXPECT_EQ(glide->listGroup()->orientation().y, 1);
    EXPECT_EQ(VXScrollList::load(), vxlibrary::global("VXScrollList").asObjectOf<VXScrollList>());
}

TEST_F(VXScrollListTest, VerticalListsIgnoreXOffsetsAndPlaceItemsOnTheAxis) {
    auto p = params(20);
    p->set("xOffset", 50);
    p->set("yOffset", 10);
    auto list = VXScrollList::newVerticalScrollList(p);
    const auto& g = *list->listGroup();
    // Each item takes 70: the seventh reaches 490, past the bottom.
    EXPECT_EQ(made, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(g.itemsXPositions(), std::vector<double>(7, 0));
    EXPECT_EQ(g.itemsYPositions(), (std::vector<double>{40, 110, 180, 250, 320, 390, 460}));
    EXPECT_DOUBLE_EQ(g.x(), 160);
    EXPECT_DOUBLE_EQ(g.y(), 200);
    // A glide list is focused at construction too.
    auto q = params(3);
    q->set("disableFocus", true);
    focusLog.clear();
    VXScrollList::newVerticalScrollList(q);
    EXPECT_EQ(focusLog, std::vector<std::string>{"1:got"});
}

TEST_F(VXScrollListTest, ClosestItemTiesGoToTheLaterOne) {
    auto list = fourWhole();
    auto& g = *list->listGroup();
    EXPECT_EQ(g.getClosestItem(), 1);
    // The rest point half-way between the second (150) and the third (250) item.
    g.setX(160 - 200);
    EXPECT_EQ(g.getClosestItem(), 3);
    g.setX(160 - 190);
    EXPECT_EQ(g.getClosestItem(), 2);
    EXPECT_EQ(g.lockOnClosestItem(), 2);
    EXPECT_EQ(nameOf(list->getFocusedItem()), "2");
    // No neighbour in that direction: nothing.
    g.lockOnNextItem(1, false);
    g.lockOnNextItem(4, true);
    EXPECT_EQ(nameOf(list->getFocusedItem()), "2");
    g.lockOnNextItem(2, true);
    EXPECT_EQ(nameOf(list->getFocusedItem()), "3");
}

TEST_F(VXScrollListTest, AnInsertedItemTakesItsPlaceShiftsTheRestAndGetsTheFocus) {
    auto list = fourWhole();
    auto& g = *list->listGroup();
    auto added = item("new", 60, 60);
    list->addItemToList(2, added);
    EXPECT_EQ(names(list->getItems()), (std::vector<std::string>{"1", "new", "2", "3", "4"}));
    // Its left edge where item 2's was; 2 to 4 moved on by its extent and renumbered 3 to 5.
    EXPECT_DOUBLE_EQ(added->x(), 130);
    EXPECT_EQ(g.itemsXPositions(), (std::vector<double>{50, 130, 210, 310, 410}));
    std::vector<int> indexes;
    for (const auto& i : list->getItems()) indexes.push_back(*g.itemIndex(*i));
    EXPECT_EQ(indexes, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(hitSpanX(g), std::make_pair(0.0, 460.0));
    EXPECT_EQ(nameOf(list->getFocusedItem()), "new");
    EXPECT_DOUBLE_EQ(g.x(), 30);
    EXPECT_EQ(focusLog, (std::vector<std::string>{"1:got", "1:lost", "new:got"}));
    // The list now holds five: the fifth can be focused.
    list->focusOnItem(5);
    EXPECT_EQ(nameOf(list->getFocusedItem()), "4");
    // An index past the loaded ones goes after the last item.
    auto tail = item("tail", 100, 60);
    list->addItemToList(9, tail);
    EXPECT_DOUBLE_EQ(tail->x(), 510);
    EXPECT_EQ(*g.itemIndex(*tail), 9);
}

TEST_F(VXScrollListTest, AnimatedInsertionFinishesAfter250Ms) {
    auto list = onStage(fourWhole());
    auto& g = *list->listGroup();
    auto two = g.itemAt(2);
    list->addItemToList(2, 1, item("new", 60, 60), true);
    EXPECT_DOUBLE_EQ(two->x(), 150);
    EXPECT_EQ(*g.itemIndex(*two), 2);
    EXPECT_EQ(nameOf(list->getFocusedItem()), "1");
    rt().advance(300);
    EXPECT_DOUBLE_EQ(two->x(), 210);
    EXPECT_EQ(*g.itemIndex(*two), 3);
    EXPECT_EQ(g.itemsXPositions(), (std::vector<double>{50, 130, 210, 310, 410}));
    EXPECT_EQ(nameOf(list->getFocusedItem()), "new");
}

TEST_F(VXScrollListTest, RemovingShiftsBackRenumbersAndLocksOnTheNearest) {
    auto list = fourWhole(2);
    auto& g = *list->listGroup();
    list->removeItemFromList(7);  // no such item
    EXPECT_EQ(list->getItems().size(), 4u);
    list->removeItemFromList(2);
    EXPECT_EQ(names(list->getItems()), (std::vector<std::string>{"1", "3", "4"}));
    EXPECT_EQ(g.itemsXPositions(), (std::vector<double>{50, 150, 250}));
    EXPECT_EQ(*g.itemIndex(*g.itemAt(2)), 2);
    EXPECT_EQ(*g.itemIndex(*g.itemAt(3)), 3);
    EXPECT_EQ(hitSpanX(g), std::make_pair(0.0, 300.0));
    // The removed item lost the focus without an event; the nearest one got it.
    EXPECT_EQ(focusLog, (std::vector<std::string>{"2:got", "3:got"}));
    EXPECT_EQ(nameOf(list->getFocusedItem()), "3");
    // Four is no longer a position of this list.
    EXPECT_EQ(raised([&] { list->focusOnItem(4); }), " Index out of bounds");
}

TEST_F(VXScrollListTest, AnimatedRemovalShrinksFirstThenMoves) {
    auto list = onStage(fourWhole(2));
    auto& g = *list->listGroup();
    auto two = g.itemAt(2), three = g.itemAt(3);
    list->removeItemFromList(2, true);
    EXPECT_EQ(list->getFocusedItem(), nullptr);
    rt().advance(125);
    EXPECT_NEAR(two->xScale(), 0.5, 0.05);
    EXPECT_EQ(two->parent(), list->listGroup());
    rt().advance(150);
    EXPECT_EQ(two->parent(), nullptr);
    EXPECT_GT(three->x(), 150);
    rt().advance(400);
    EXPECT_DOUBLE_EQ(three->x(), 150);
    EXPECT_EQ(nameOf(list->getFocusedItem()), "3");

    // A shrink of the caller's own: the item stays until it says it is done.
    std::function<void()> finish;
    list->removeItemFromList(1, true, [&](const DisplayObjectRef& i, std::function<void()> onDone) {
        EXPECT_EQ(nameOf(i), "1");
        finish = std::move(onDone);
    });
    rt().advance(500);
    EXPECT_EQ(list->getItems().size(), 3u);
    ASSERT_TRUE(finish);
    finish();
    finish();  // a second report changes nothing
    EXPECT_EQ(names(list->getItems()), (std::vector<std::string>{"3", "4"}));
}

TEST_F(VXScrollListTest, SectionsPlaceHeadersAndKeepThemBeforeTheirItems) {
    auto p = params(2);
    p->set("disableLazy", true);
    p->set("sectionHeaderCallback", platform::makeFunction([this](const Values& a) -> Value {
               return item("H" + a.at(0).toString(), 40, 60);
           }));
    p->set("sectionSizeCallback",
           platform::makeFunction([](const Values& a) -> Value { return a.at(0).asNumber() == 1 ? 2 : 1; }));
    auto list = VXScrollList::newHorizontalScrollList(p);
    auto& g = *list->listGroup();
    EXPECT_EQ(names(list->getItems()), (std::vector<std::string>{"1", "2", "2.1"}));
    EXPECT_EQ(g.itemsXPositions(), (std::vector<double>{90, 190, 330}));
    auto h1 = g.headerGroup()->child(0), h2 = g.headerGroup()->child(1);
    EXPECT_DOUBLE_EQ(h1->x(), 20);
    EXPECT_DOUBLE_EQ(h2->x(), 260);
    EXPECT_EQ(*g.itemSection(*g.itemAt(3)), 2);
    EXPECT_EQ(*g.itemIndex(*g.itemAt(3)), 1);

    // Points in content units; the list group stands at 160 - 90.
    auto at = [&](double x) { return g.getItemUnderEvent(Table::record({{"x", x}, {"y", 240}})); };
    EXPECT_EQ(nameOf(at(70 + 260)), "H2");
    EXPECT_EQ(nameOf(at(70 + 140)), "1");  // on the edge of items 1 and 2: the first in child order
    EXPECT_EQ(nameOf(at(70 + 500)), "none");

    // Closing section 1: the new item goes before H2, which moves on with section 2.
    list->addItemToList(3, 1, item("new", 100, 60));
    EXPECT_EQ(names(list->getItems()), (std::vector<std::string>{"1", "2", "new", "2.1"}));
    EXPECT_DOUBLE_EQ(g.itemAt(3)->x(), 290);
    EXPECT_DOUBLE_EQ(g.headerGroup()->x() + h2->x(), 360);
    EXPECT_DOUBLE_EQ(g.headerGroup()->x() + h1->x(), 20);
    EXPECT_DOUBLE_EQ(g.itemAt(4)->x(), 430);
    // Positions count the items, not the sections.
    list->focusOnItem(4);
    EXPECT_EQ(nameOf(list->getFocusedItem()), "2.1");

    // Removing from section 1 moves back only the later section's header.
    list->removeItemFromList(1, 1);
    EXPECT_DOUBLE_EQ(g.headerGroup()->x() + h2->x(), 260);
    EXPECT_DOUBLE_EQ(g.headerGroup()->x() + h1->x(), 20);
    EXPECT_EQ(*g.itemIndex(*g.itemAt(1)), 1);  // item 2 of section 1 became 1
}

TEST_F(VXScrollListTest, AlignmentPutsTheContentOnTheBorders) {
    auto p = params(4);
    p->set("disableLazy", true);
    p->set("leftBorder", 20);
    p->set("rightBorder", 300);
    auto list = VXScrollList::newHorizontalScrollList(p);
    list->alignWithMinBorder();
    EXPECT_DOUBLE_EQ(list->listGroup()->contentBounds().xMin, 20);
    list->alignWithMaxBorder();
    EXPECT_DOUBLE_EQ(list->listGroup()->contentBounds().xMax, 300);
    EXPECT_DOUBLE_EQ(list->listGroup()->y(), 240);  // no top or bottom border
}

TEST_F(VXScrollListTest, AMaskFileOutsideTheResourcesIsRefusedWithAWarning) {
    platform::log::Capture capture;
    auto p = params(2);
    p->set("scrollMaskFile", "../outside.png");
    auto list = VXScrollList::newHorizontalScrollList(p);
    EXPECT_EQ(list->mask(), nullptr);
    EXPECT_TRUE(capture.contains(
        "WARNING : VXScrollList : new - the mask file \"../outside.png\" is not a resource file"))
        << capture.text();
}

// The list's moves, shifts and shrinks are tweens of the library's tracked kind: cancelAllTweens
// reaches every one of them.
TEST_F(VXScrollListTest, TheListsTweensAreTrackedSoCancelAllTweensStopsThem) {
    auto transitions = vxlibrary::VXTransition::load();
    auto list = onStage(twenty());
    auto& g = *list->listGroup();
    g.focusOnItem(5, true, false);  // the list moves
    auto whole = onStage(fourWhole(2));
    auto two = whole->listGroup()->itemAt(2);
    whole->removeItemFromList(2, true);  // the item shrinks
    auto other = onStage(fourWhole());
    auto otherTwo = other->listGroup()->itemAt(2);
    other->addItemToList(2, 1, item("new", 60, 60), true);  // the later items shift
    EXPECT_EQ(transitions->trackedTweens().size(), rt().tweens().running());
    EXPECT_GE(rt().tweens().running(), 3u);

    rt().advance(50);
    const double listX = g.x(), scale = two->xScale(), shifted = otherTwo->x();
    transitions->cancelAllTweens();
    EXPECT_EQ(rt().tweens().running(), 0u);
    rt().advance(500);
    EXPECT_EQ(g.x(), listX);
    EXPECT_EQ(two->xScale(), scale);
    EXPECT_EQ(otherTwo->x(), shifted);
}
