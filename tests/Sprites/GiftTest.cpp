// Gift boxes: placement on the arc, the default style, arrival, opening on a tap, the spawner's
// count and depth order.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Sprites/Gift.hpp"
#include "Startup.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/VXNotification.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::input::Phase;
using Sprites::Gift;
using Sprites::GiftSpawner;

// Runs a real spawner on a fresh runtime started only as far as "Utils". The tests drive it with
// touches and stepped time, then compare the phases its boxes announce with the boxes' own state
// and position.
class GiftTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        zuu::startupThrough(rt(), "Utils");
        // The notification's table is the second argument, so shorter calls and calls without a
        // table there are passed over. The order of phases is the order in which they were heard.
        listener_ = platform::makeFunction([this](const platform::Values& args) {
            if (args.size() > 1 && args[1].isTable())
                phases.push_back((*args[1].asTable())["phase"].asString());
        });
        vxlibrary::VXNotification::shared()->registerHandler(Sprites::kGiftNotification, {}, listener_);
        spawner = GiftSpawner::create();
        rt().stage().root()->insert(spawner);
    }
    // The spawner is stopped and released while the runtime still stands; the base TearDown comes
    // last.
    void TearDown() override {
        spawner->gameObject_stop();
        spawner.reset();
        RuntimeFixture::TearDown();
    }
    // A tap on the middle of the box's picture (which stands above the box's point).
    void tap(const Gift& gift) {
        // The middle is worked out afresh for each tap, since a box can move between taps. A frame
        // runs between the two touch phases, so the press is handled before the release arrives.
        const auto b = gift.contentBounds();
        rt().input().touch(1, Phase::Began, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        rt().stepFrame();
        rt().input().touch(1, Phase::Ended, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        rt().stepFrame();
    }
    std::shared_ptr<GiftSpawner> spawner;
    std::vector<std::string> phases;
    platform::FunctionRef listener_;
};

TEST_F(GiftTest, BoxesLandOnTheArcBelowThePetInDepthOrder) {
    // Only the second prize names a style. The first is expected to gain style 1 in the very table
    // passed in, while the second keeps its 3; at() counts from 1 here.
    TableRef prizes =
        Table::list({Value(Table::make()), Value(Table::record({{"style", 3}})), Value(Table::make())});
    spawner->gameObject_start({Value(Table::record({{"gifts", prizes}}))});
    EXPECT_EQ(spawner->giftCount(), 3);
    EXPECT_EQ((*prizes->at(1).asTable())["style"], Value(1));
    EXPECT_EQ((*prizes->at(2).asTable())["style"], Value(3));
    // Starts below any allowed y, so the first box passes the order check.
    double lastY = -1;
    for (std::size_t i = 1; i <= spawner->numChildren(); ++i) {
        auto gift = std::dynamic_pointer_cast<Gift>(spawner->child(i - 1));
        ASSERT_TRUE(gift);
        EXPECT_GE(gift->x(), 58.8);
        EXPECT_LE(gift->x(), 261.2);
        EXPECT_GE(gift->y(), 304.6);
        EXPECT_LE(gift->y(), 339.1);
        EXPECT_GE(gift->y(), lastY);  // drawn back to front
        lastY = gift->y();
        EXPECT_EQ(gift->state(), Value(Sprites::kGiftStateClosed));
    }
    // Fifty further boxes test the left and lower limits well beyond the three above.
    for (int i = 0; i < 50; ++i) {
        auto extra = spawner->addGift(Table::make(), true);
        EXPECT_GE(extra->x(), 58.8);
        EXPECT_LE(extra->y(), 339.1);
    }
}

TEST_F(GiftTest, AnArrivingBoxIgnoresTapsAndOpensOnceLanded) {
    spawner->gameObject_start({Value(Table::record({{"gifts", Table::make()}}))});
    TableRef prize = Table::record({{"type", "coins"}});
    // Without the second argument the box starts in the initial state and has to arrive first;
    // boxes added with true are checked for position at once.
    auto gift = spawner->addGift(prize);
    EXPECT_EQ(gift->data(), prize);
    EXPECT_EQ(gift->state(), Value(Sprites::kGiftStateInitial));
    rt().advance(200);
    tap(*gift);
    EXPECT_TRUE(phases.empty());
    // With the 200 ms before the early tap, the box has had at least 1600 ms to land.
    rt().advance(1400);
    ASSERT_EQ(gift->state(), Value(Sprites::kGiftStateClosed));
    tap(*gift);
    ASSERT_EQ(phases, std::vector<std::string>{"willOpen"});
    tap(*gift);  // during the smoke
    EXPECT_EQ(phases.size(), 1u);
    rt().advance(400);
    EXPECT_EQ(phases, (std::vector<std::string>{"willOpen", "didOpen"}));
    EXPECT_FALSE(gift->sprite()->isVisible());
    EXPECT_EQ(spawner->giftCount(), 0);
    EXPECT_TRUE(spawner->gifts().empty());
}

// Strict comparisons, so boxes that only share an edge do not meet: one starting at x 150 is clear
// of an area ending at 150.
bool meets(const platform::display::Bounds& a, const platform::display::Bounds& b) {
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

TEST_F(GiftTest, BoxesKeepOutOfThePetAndTheControls) {
    using platform::display::Bounds;
    spawner->gameObject_start({Value(Table::record({{"gifts", Table::make()}}))});
    struct Case {
        const char* what;
        std::vector<Bounds> areas;
    };
    const Case cases[] = {
        {"the pet and the selector", {Bounds::of(100, 150, 220, 300), Bounds::of(0, 400, 320, 480)}},
        // The whole arc is covered: the boxes find the free floor beside it.
        {"the arc covered",
         {Bounds::of(0, 0, 320, 60), Bounds::of(60, 60, 260, 400), Bounds::of(0, 420, 320, 480)}},
    };
    // The second case leaves free columns at x 0 to 60 and 260 to 320, between y 60 and 420. Boxes
    // of the first case stay on the stage while the second runs.
    for (const auto& c : cases) {
        std::vector<Bounds> areas = c.areas;
        // The callback holds a reference to this pass's list, so it must be replaced before the
        // spawner asks again once the pass is over.
        spawner->setKeepClear([&areas] { return areas; });
        for (int i = 0; i < 6; ++i) {
            auto gift = spawner->addGift(Table::make(), true);
            const Bounds box = gift->contentBounds();
            for (const auto& a : areas)
                EXPECT_FALSE(meets(box, a)) << c.what << " " << i << ": " << box.xMin << "," << box.yMin
                                            << " " << box.xMax << "," << box.yMax;
            EXPECT_GE(box.xMin, 0) << c.what;
            EXPECT_LE(box.xMax, 320) << c.what;
        }
    }
    // The next room's controls: the boxes that meet them move, and only those.
    std::vector<Bounds> areas;
    // Captured by reference, so the area assigned below reaches the spawner without setting the
    // callback again.
    spawner->setKeepClear([&areas] { return areas; });
    std::map<Gift*, std::pair<double, double>> before;
    for (const auto& g : spawner->gifts()) before[g.get()] = {g->x(), g->y()};
    areas = {Bounds::of(0, 0, 150, 480)};
    // Gathered before clearAreas, because the bounds of the moved boxes change there.
    std::set<Gift*> meeting;
    for (const auto& g : spawner->gifts())
        for (const auto& a : areas)
            if (meets(g->contentBounds(), a)) meeting.insert(g.get());
    // With no box in the way, the checks below would pass without proving that anything moves.
    ASSERT_FALSE(meeting.empty());
    spawner->clearAreas();
    for (const auto& g : spawner->gifts()) {
        for (const auto& a : areas) EXPECT_FALSE(meets(g->contentBounds(), a));
        // A box that was already clear must keep exactly the same coordinates.
        if (!meeting.contains(g.get())) {
            EXPECT_EQ(before[g.get()], std::make_pair(g->x(), g->y()));
        }
    }
}

// A finger that came down beside the box and slides onto it opens nothing; the same finger's next
// tap on the box opens it.
TEST_F(GiftTest, OnlyATouchThatBeganOnTheBoxOpensIt) {
    spawner->gameObject_start({Value(Table::record({{"gifts", Table::list({Value(Table::make())})}}))});
    auto gift = *spawner->gifts().begin();
    const auto b = gift->contentBounds();
    const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    // Steps 120 sideways towards the farther edge, so the finger stays on the 320-wide screen: x
    // 100 gives 220, and x 200 gives 80.
    const double away = x < 160 ? x + 120 : x - 120;
    rt().input().touch(1, Phase::Began, away, y);
    rt().stepFrame();
    rt().input().touch(1, Phase::Moved, x, y);
    rt().stepFrame();
    rt().input().touch(1, Phase::Ended, x, y);
    rt().stepFrame();
    EXPECT_TRUE(phases.empty());
    // Uses touch id 1 again, so anything left over from the slide would show up here.
    tap(*gift);
    EXPECT_EQ(phases, std::vector<std::string>{"willOpen"});
}

}  // namespace
