// The recycling table view: taps, the delayed highlight, the pull at the ends, re-used rows over long
// scrolls, the glide and its springs, scrollTo, selected mode and lists that go away.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/VXTableView.hpp"
#include "vxlibrary/VXTransition.hpp"
#include "vxlibrary/support/StyleFixture.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::input::Phase;
using vxlibrary::TableList;
using vxlibrary::TableRow;

constexpr const char* kSheet = "assets/WidgetGallery/Lists-sheet.png";
constexpr const char* kInfo = "assets.WidgetGallery.Lists-sheet";

// Builds the table for a row's "default" or "over" picture. Both come from the same sheet, so only
// the frame's name tells them apart.
TableRef frame(const char* name) {
    return Table::record({{"name", name}, {"imageSheet", kSheet}, {"sheetInfo", kInfo}});
}

// SetUp loads the module and TearDown drops it, and the lists are made through it. The module also
// holds state that outlasts a single list, such as selected mode, the glide and the current list.
// tapped gathers the row ids reported by the onRelease from params, in the order of the taps.
struct TableViewTest : test::StyleFixture {
    std::shared_ptr<vxlibrary::VXTableView> module;
    std::vector<std::int64_t> tapped;

    void SetUp() override {
        StyleFixture::SetUp();
        module = vxlibrary::VXTableView::load();
    }
    // The module goes first, while whatever the base fixture set up still stands.
    void TearDown() override {
        module.reset();
        StyleFixture::TearDown();
    }

    // Entries count from 1, so "entry 4" belongs to the row with id 4 and to itemData()[3]. With n
    // = 0 the table is empty.
    TableRef data(int n) {
        auto d = Table::make();
        for (int i = 1; i <= n; ++i) d->append(Value("entry " + std::to_string(i)));
        return d;
    }
    // Rows are full-width rectangles rowSize high from their top, so taps land where the test says.
    TableRef params(int n, double rowSize = 60) {
        // The callback ignores its arguments and draws the same rectangle for each entry. It
        // captures rowSize by value because the list calls it after params has returned.
        return Table::record({{"data", data(n)},
                              {"rowSize", rowSize},
                              {"callback", platform::makeFunction([rowSize](const platform::Values&) {
                                   return Value(platform::display::Rect::create(0, 0, 320, rowSize));
                               })},
                              {"onRelease", platform::makeFunction([this](const platform::Values& a) {
                                   // The event's target must be a TableRow. Anything else is
                                   // recorded as -1, an id that no entry has, so a wrong target
                                   // fails the test's comparison instead of crashing it.
                                   auto row = a[0].asTable()->get("target").asObjectOf<TableRow>();
                                   tapped.push_back(row ? row->id() : -1);
                                   return Value(true);
                               })}});
    }
    // The list goes straight onto the stage's root, with nothing moved, so screen y is the list's
    // own y plus the row's place plus the scroll offset.
    std::shared_ptr<TableList> shown(const TableRef& p) {
        auto list = module->newList(p);
        rt().stage().root()->insert(list);
        return list;
    }
    void touch(Phase phase, double x, double y) { rt().input().touch(1, phase, x, y); }
    // A drag from y0 to y1 in steps, one frame apart, then the release.
    void drag(double y0, double y1, int steps = 4) {
        // The multiplication by a double comes before the division, so the steps are not cut to
        // whole numbers: drag(100, 200) moves to 125, 150, 175 and 200. The frame before the
        // release lets the list see the last move while the finger is still down.
        touch(Phase::Began, 100, y0);
        for (int i = 1; i <= steps; ++i) {
            advance(16);
            touch(Phase::Moved, 100, y0 + (y1 - y0) * i / steps);
        }
        advance(16);
        touch(Phase::Ended, 100, y1);
    }
    // The scroll position is the y of the group that holds the rows: 0 at the start, negative
    // further down the list, positive while the list is pulled past its start.
    static double offset(const TableList& l) { return l.listItems()->y(); }

    // Rows in order, each at its entry's place, consecutive entries, covering the view.
    static void expectRowsCoverTheView(const TableList& l, const std::string& where) {
        // Row ids count from 1 and itemData from 0, hence the id - 1 below. The ASSERT leaves only
        // this helper, so the calling test runs on after a failure.
        const auto& items = *l.listItems();
        ASSERT_EQ(items.numChildren(), l.numRender()) << where;
        // The view's edges in the rows' own coordinates. At an offset of -1500 with a view of 412
        // they are 1500 and 1912.
        const double top = -offset(l), bottom = l.viewSize() - offset(l);
        for (std::size_t i = 1; i <= l.numRender(); ++i) {
            auto r = l.row(i);
            const auto& e = l.itemData()[static_cast<std::size_t>(r->id() - 1)];
            EXPECT_EQ(r->y(), e.yInit) << where << " row " << i;
            if (i > 1) {
                EXPECT_EQ(r->id(), l.row(i - 1)->id() + 1) << where << " row " << i;
            }
        }
        const auto first = l.row(1), last = l.row(l.numRender());
        // Entry 1 has nothing above it, so a gap over it is allowed when the list is pulled past
        // its start. Any other first row must reach the top edge. The check on the last row below
        // works the same way.
        if (first->id() > 1) {
            EXPECT_LE(first->y(), top) << where;
        }
        const auto& lastEntry = l.itemData()[static_cast<std::size_t>(last->id() - 1)];
        if (last->id() < static_cast<std::int64_t>(l.itemData().size())) {
            EXPECT_GE(lastEntry.yInit + lastEntry.height, bottom) << where;
        }
    }
};

// The view is what 480 leaves after 20 at the top and 48 at the bottom, so 412. That is less than
// seven rows of 60, and the nine rows built leave spares to re-use while scrolling. Entry 4 starts
// at 3 x 60 = 180.
TEST_F(TableViewTest, BuildsNumRenderRowsFromTheDefaults) {
    auto list = shown(params(200));
    EXPECT_EQ(list->viewSize(), 480 - 20 - 48);
    EXPECT_EQ(list->numRender(), 9u);
    EXPECT_EQ(list->y(), 20);
    EXPECT_EQ(list->itemData()[3].yInit, 180);
    EXPECT_EQ(list->itemData()[3].typeData, "data");
    EXPECT_EQ(list->itemData()[3].objectData, Value("entry 4"));
    EXPECT_EQ(list->row(9)->id(), 9);
    // The default content: the element as text, 20 units in.
    auto plain =
        module->newList(Table::record({{"data", data(3)}, {"onRelease", params(0)->get("onRelease")}}));
    EXPECT_EQ(plain->numRender(), 3u) << "never more rows than entries";
    auto text = plain->row(1)->content();
    EXPECT_EQ(text->y(), 24);
    // The text is placed by its centre, so half its width is added to the margin. A text 61 wide
    // stands at 30 + 20 = 50.
    EXPECT_EQ(text->x(), std::floor(text->width() / 2) + 20);
}

// The touch starts at y = 50. Ending at 59 or 41 is 9 units away and still a tap, while 60 and 40
// are 10 away and are not. The last case moves only 2 units down but ends at x = 330, outside the
// row's width of 320.
TEST_F(TableViewTest, ATapIsAReleaseWithinNineUnitsInsideTheRow) {
    struct Case {
        double endX, endY;
        bool tap;
    } cases[] = {{100, 59, true}, {100, 41, true}, {100, 60, false}, {100, 40, false}, {330, 52, false}};
    for (const auto& c : cases) {
        tapped.clear();
        auto list = shown(params(50));
        touch(Phase::Began, 100, 50);  // row 1 spans 20 to 80 on the screen
        touch(Phase::Ended, c.endX, c.endY);
        EXPECT_EQ(tapped.size(), c.tap ? 1u : 0u) << c.endX << ", " << c.endY;
        if (c.tap) {
            EXPECT_EQ(tapped[0], 1);
        }
        // Each case needs its own list. Without this the old one would stay on the stage under the
        // next and could take part in its touches.
        list->cleanUp();
        list->removeSelf();
    }
}

TEST_F(TableViewTest, AHeldRowHighlightsAfterATenthOfASecondAndMovingHidesIt) {
    auto p = params(50);
    p->set("default", frame("row_default"));
    p->set("over", frame("row_over"));
    auto list = shown(p);
    // Backgrounds stand centred on each row's y: row 2 takes 50 to 110 on the screen, under row 3.
    auto row = list->row(2);
    // An ASSERT, since the lines below dereference the picture.
    ASSERT_TRUE(row->overImage());
    EXPECT_FALSE(row->overImage()->isVisible());
    // 95 lies in row 2's background and above 110, where row 3's begins.
    touch(Phase::Began, 100, 95);
    advance(80);
    EXPECT_FALSE(row->overImage()->isVisible()) << "not before 100 ms";
    // 80 + 60 = 140 ms, now beyond the delay of 100 ms.
    advance(60);
    EXPECT_TRUE(row->overImage()->isVisible());
    EXPECT_FALSE(row->defaultImage()->isVisible());
    // Two units are enough to take the highlight away but stay within the nine of a tap, so the
    // release below still counts and row 2 is in tapped at the end.
    touch(Phase::Moved, 100, 97);
    EXPECT_FALSE(row->overImage()->isVisible());
    EXPECT_TRUE(row->defaultImage()->isVisible());
    touch(Phase::Ended, 100, 97);

    // A quick tap shows nothing.
    touch(Phase::Began, 100, 160);
    advance(40);
    touch(Phase::Ended, 100, 160);
    // The release comes after 40 ms. Waiting 200 more shows that it cancelled the pending
    // highlight, since one that was merely late would have appeared by now.
    advance(200);
    EXPECT_FALSE(list->row(3)->overImage()->isVisible());
    EXPECT_EQ(tapped, (std::vector<std::int64_t>{2, 3}));
}

TEST_F(TableViewTest, SelectedModeKeepsTheMarkUntilAnotherRowIsTapped) {
    auto p = params(50);
    p->set("default", frame("row_default"));
    p->set("over", frame("row_over"));
    auto list = shown(p);
    list->enableSelected();
    EXPECT_TRUE(module->selectedMode());
    touch(Phase::Began, 100, 40);
    // Longer than the 100 ms delay, so row 1 is highlighted before the finger lifts and the
    // release has a mark to keep.
    advance(150);
    touch(Phase::Ended, 100, 40);
    advance(100);
    EXPECT_TRUE(list->row(1)->overImage()->isVisible()) << "held: stays marked";
    // A quick tap on another row takes the mark over.
    touch(Phase::Began, 100, 160);
    // No time passes between touch and release, so this mark comes from the tap itself and not
    // from the delayed highlight. Only one row is marked at a time, so row 1 must go back to its
    // default picture.
    touch(Phase::Ended, 100, 160);
    EXPECT_TRUE(list->row(3)->overImage()->isVisible());
    EXPECT_FALSE(list->row(1)->overImage()->isVisible());
    EXPECT_TRUE(list->row(1)->defaultImage()->isVisible());
    // Selected mode holds for later lists too.
    list->cleanUp();
    // The mode is switched on through a list but kept by the module, so a new list does not reset
    // it.
    auto later = shown(params(5));
    EXPECT_TRUE(module->selectedMode());
}

TEST_F(TableViewTest, DragsPullAtHalfSpeedPastTheEnds) {
    auto list = shown(params(100));
    touch(Phase::Began, 100, 100);
    // The first move starts at offset 0 and counts in full, although it ends at 30, past the top
    // of 20. The next 30 units start beyond top and count half: 30 + 15 = 45.
    touch(Phase::Moved, 100, 130);
    EXPECT_EQ(offset(*list), 30) << "at full speed up to top";
    touch(Phase::Moved, 100, 160);
    EXPECT_EQ(offset(*list), 45) << "past top: half the finger's movement";
    touch(Phase::Ended, 100, 160);
    list->cleanUp();

    // A list whose last row is shown: below `bottom` every drag moves half.
    auto shortList = shown(params(4));
    touch(Phase::Began, 100, 100);
    touch(Phase::Moved, 100, 60);
    // Four rows are 240 high in a view of 412, so the last row shows from the outset and the 40
    // units of finger movement give only 20.
    EXPECT_EQ(offset(*shortList), -20);
    touch(Phase::Ended, 100, 60);
}

TEST_F(TableViewTest, RowsAreReusedForTheRightEntriesOverLongScrollsBothWays) {
    // One table of lists: plain rows, and rows with category headers of their own height.
    auto categories = params(0);
    // Groups change every ten entries in the order a, b, a, c and then start over. "a" comes back
    // after "b", which checks that a category already known is not listed again.
    auto d = Table::make();
    const char* groups[] = {"a", "b", "a", "c"};
    for (int i = 0; i < 120; ++i) d->append(Table::record({{"name", i}, {"group", groups[(i / 10) % 4]}}));
    categories->set("data", d);
    categories->set("cat", "group");
    // The list adds the categories it finds to this same table. It starts as z and ends as z, a,
    // b, c, which the checks after the loop read back.
    auto order = Table::list({Value("z")});
    categories->set("order", order);
    struct Case {
        const char* name;
        TableRef params;
    } cases[] = {{"plain", params(300)}, {"categories", categories}};
    for (const auto& c : cases) {
        auto list = shown(c.params);
        const double total = list->total();
        auto& items = *list->listItems();
        // Setting y only moves the group, so updateRender has to follow before the rows are right.
        // Steps of 37 are smaller than a row and don't divide 60, so the view's edges fall at
        // changing places within the rows. The way up uses 53 to stop at other offsets.
        for (double y = 0; y > -(total - list->viewSize()); y -= 37) {
            items.setY(y);
            module->updateRender();
            expectRowsCoverTheView(*list, std::string(c.name) + " down at " + std::to_string(y));
        }
        for (double y = -(total - list->viewSize()); y <= 0; y += 53) {
            items.setY(y);
            module->updateRender();
            expectRowsCoverTheView(*list, std::string(c.name) + " up at " + std::to_string(y));
        }
        // A jump of many screens at once.
        items.setY(-(total - list->viewSize()));
        // The list stands near its start here, so a single updateRender must carry the rows across
        // the whole list instead of passing them on one entry at a time.
        module->updateRender();
        expectRowsCoverTheView(*list, std::string(c.name) + " jump to the end");
        EXPECT_EQ(list->row(list->numRender())->id(), static_cast<std::int64_t>(list->itemData().size()));
        items.setY(0);
        module->updateRender();
        EXPECT_EQ(list->row(1)->id(), 1);
        list->cleanUp();
        list->removeSelf();
    }
    // The categories in data order after the caller's own, each once, header by header.
    EXPECT_EQ(order->length(), 4u);
    EXPECT_EQ(order->at(2), Value("a"));
    EXPECT_EQ(order->at(4), Value("c"));
}

// Twenty entries in two groups make 22 items, since each header takes a place in itemData. Rows
// follow their header by 24 and each other by 60, so the last "a" row is at 48 + 9 x 60 = 588 and
// the "b" header at 648.
TEST_F(TableViewTest, CategoryHeadersStickAtTheTopAndPushEachOtherUp) {
    auto p = params(0);
    auto d = Table::make();
    for (int i = 0; i < 20; ++i) d->append(Table::record({{"group", i < 10 ? "a" : "b"}}));
    p->set("data", d);
    p->set("cat", "group");
    auto list = shown(p);
    const auto& e = list->itemData();
    ASSERT_EQ(e.size(), 22u);
    EXPECT_EQ(e[0].typeData, "header");
    EXPECT_EQ(e[0].yInit, 24);
    EXPECT_EQ(e[1].yInit, 48) << "the first row 24 below its header";
    EXPECT_EQ(e[2].yInit, 108);
    EXPECT_EQ(e[11].typeData, "header");
    EXPECT_EQ(e[11].yInit, e[10].yInit + 60) << "a header below the end of the row above";
    ASSERT_EQ(list->c().size(), 2u);
    auto& items = *list->listItems();
    items.setY(-300);
    // moveCat is called by hand because no frame runs here. With the rows moved up by 300, a
    // header at y = 300 stands exactly at the view's top.
    module->moveCat();
    EXPECT_EQ(list->c()[0]->y(), 300) << "stuck at the view's top";
    EXPECT_EQ(list->c()[1]->y(), e[11].yInit);
    // Now the "b" header is 10 below the view's top, which is at 638. An "a" header stuck there
    // would overlap it, so it goes to 648 - 24 = 624, ending where "b" begins.
    items.setY(-(e[11].yInit - 10));
    module->moveCat();
    EXPECT_EQ(list->c()[1]->y(), e[11].yInit);
    EXPECT_EQ(list->c()[0]->y(), e[11].yInit - 24) << "pushed up by the next header";
}

TEST_F(TableViewTest, TheTopSpringSettlesAtTheStart) {
    auto list = shown(params(100));
    // The finger moves 100 down from the very start, which leaves the list pulled past top when it
    // is released.
    drag(100, 200);
    advance(1500);
    EXPECT_EQ(offset(*list), 0);
    EXPECT_FALSE(module->gliding());
    EXPECT_TRUE(module->movingCategories()) << "moveCat runs on after a spring";
}

TEST_F(TableViewTest, TheBottomSpringSettlesWithTheLastRowAtTheBottom) {
    auto list = shown(params(30));  // 1800 high in a view of 412
    auto& items = *list->listItems();
    // The end position is 412 - 1800 = -1388, so the list stands 8 units short of it and the drag
    // pulls it beyond.
    items.setY(-1380);
    module->updateRender();
    drag(300, 100, 2);  // well past the end
    advance(1500);
    EXPECT_EQ(offset(*list), std::ceil(412 - 1800.0));
    expectRowsCoverTheView(*list, "after the spring");

    // Less than half a row past the end: no spring, it stays.
    items.setY(-1388 - 20);
    // 20 units past the end, less than the 30 that are half a row. The finger then rests for 200
    // ms without moving, so the release adds no glide and any change would come from a spring.
    module->updateRender();
    touch(Phase::Began, 100, 200);
    advance(200);
    touch(Phase::Ended, 100, 200);
    advance(1000);
    EXPECT_EQ(offset(*list), -1408);
}

// Five rows of 60 are 300 high in a view of 412. Eight rows of 50 are 400, exactly the 480 - 20 -
// 60 of their view. Aligning the last row with the bottom would put the five rows at 112, so these
// lists must go to 0 instead, whichever way they were dragged.
TEST_F(TableViewTest, ShortListsAndListsThatFillTheViewExactlySpringToTheStart) {
    struct Case {
        int entries;
        double rowSize, top, bottom;
        double to;
    } cases[] = {{5, 60, 20, 48, -80}, {5, 60, 20, 48, 80}, {8, 50, 20, 60, -80}, {1, 60, 20, 48, -50}};
    for (const auto& c : cases) {
        auto p = params(c.entries, c.rowSize);
        p->set("top", c.top);
        p->set("bottom", c.bottom);
        auto list = shown(p);
        drag(200, 200 + c.to);
        advance(1500);
        EXPECT_EQ(offset(*list), 0) << c.entries << " rows of " << c.rowSize << " by " << c.to;
        list->cleanUp();
        list->removeSelf();
    }
}

TEST_F(TableViewTest, AListWithoutEntriesTakesNoRows) {
    auto list = shown(params(0));
    EXPECT_EQ(list->numRender(), 0u);
    // With no rows there is no first or last one to look at, and both updateRender and scrollTo
    // must cope with that.
    module->updateRender();
    list->scrollTo();
    advance(500);
    EXPECT_EQ(offset(*list), 0);
}

TEST_F(TableViewTest, ScrollToGlidesBackToTheStart) {
    auto list = shown(params(200));
    auto& items = *list->listItems();
    items.setY(-1500);
    module->updateRender();
    // The 321 is only kept as yVal here; the list still glides to offset 0. At -1500 there were 25
    // rows above the view, so finding entry 1 in the first row also shows that the rows were
    // re-used on the way back.
    list->scrollTo(321, 50);
    EXPECT_EQ(list->yVal(), 321);
    advance(2000);
    EXPECT_EQ(offset(*list), 0);
    EXPECT_EQ(list->row(1)->id(), 1);
}

TEST_F(TableViewTest, AFlickGlidesOnAndSlowsDown) {
    auto list = shown(params(300));
    // The finger is still moving 100 units a frame when it lifts, and that speed carries the
    // glide.
    drag(400, 100, 3);
    ASSERT_TRUE(module->gliding());
    const double released = offset(*list);
    advance(200);
    const double later = offset(*list);
    // Offsets fall toward the end of the list, so a smaller value means further on.
    EXPECT_LT(later, released) << "the glide carries on toward the end";
    advance(3000);
    EXPECT_FALSE(module->gliding());
    // A glide comes to rest on a whole unit.
    EXPECT_EQ(offset(*list), std::floor(offset(*list)));
    expectRowsCoverTheView(*list, "after the glide");
}

TEST_F(TableViewTest, ASampleOverNoTimeIsSkipped) {
    auto list = shown(params(100));
    touch(Phase::Began, 100, 300);
    advance(16);
    const double t = rt().clock().nowMs();
    // Sends a frame event with a time of the test's choosing. t is read once, so both calls below
    // carry the same moment.
    auto frameAt = [&] { rt().events().dispatchEvent(platform::makeEvent("enterFrame", {{"time", t}})); };
    frameAt();
    touch(Phase::Moved, 100, 200);
    frameAt();  // the finger moved, the clock did not
    // Speed is distance over time, and 100 units over 0 ms would be infinite. Such a value would
    // go on into the glide and the offset, which is why both are checked.
    EXPECT_TRUE(std::isfinite(module->velocity()));
    touch(Phase::Ended, 100, 200);
    advance(3000);
    EXPECT_TRUE(std::isfinite(offset(*list)));
    EXPECT_GT(offset(*list), -1000) << "no runaway glide";
    expectRowsCoverTheView(*list, "after the release");
}

TEST_F(TableViewTest, AListThatGoesAwayOrIsReplacedStopsItsSteps) {
    auto list = shown(params(100));
    drag(100, 250);
    advance(20);
    // Either a glide or a spring may be running by now. One of them must be, or the checks below
    // would prove nothing.
    ASSERT_TRUE(module->gliding() || list->tween());
    list->removeSelf();  // without cleanUp
    advance(100);
    EXPECT_FALSE(module->gliding());
    EXPECT_FALSE(module->movingCategories());
    // The list may have no tween at all, so the pointer is tested first.
    EXPECT_FALSE(list->tween() && list->tween()->isRunning());

    auto first = shown(params(100));
    drag(100, 250);
    advance(20);
    auto second = shown(params(10));
    // No frame has run since the new list was made, so making it must itself stop the steps of the
    // first.
    EXPECT_FALSE(module->gliding());
    EXPECT_FALSE(first->tween() && first->tween()->isRunning());
    EXPECT_EQ(module->current(), second);

    second->cleanUp();
    EXPECT_EQ(second->numChildren(), 0u);
}

}  // namespace

TEST_F(TableViewTest, TheSpringIsTrackedSoCancellingEveryTweenLeavesTheListWhereItStood) {
    auto transitions = vxlibrary::VXTransition::shared();
    auto list = shown(params(100));
    // Tweens may be tracked already, so the test counts from here.
    const std::size_t before = transitions->trackedTweens().size();
    drag(100, 200);
    // The spring may start some frames after the release, so the loop runs frame by frame until
    // one more tween is tracked, for at most 60 x 16 = 960 ms.
    for (int i = 0; i < 60 && transitions->trackedTweens().size() == before; ++i) advance(16);
    ASSERT_EQ(transitions->trackedTweens().size(), before + 1) << "the spring back to the start";
    transitions->cancelAllTweens();
    const double at = offset(*list);
    advance(1500);
    // The list must still be away from the start when the spring is cancelled. At 0 the comparison
    // below would hold even if the spring had run to its end.
    EXPECT_GT(at, 0);
    EXPECT_EQ(offset(*list), at);
}
