/*
 * Builds a selector item from a hand-made record, puts it on the stage and switches its lock. The
 * lock shows in three places: the button's state, the tint of the pictures in the shown look, and
 * the level badge. Taps go through the input layer at the item's position, and the handler given
 * to create() stores the phases that reach it, so an empty list means that the item kept the tap
 * to itself.
 */
#include "Screens/ScreenRoom1/ActivityItem.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "platform/Runtime.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/support/StyleFixture.hpp"

using platform::Table;
using Screens::ScreenRoom1::ActivityItem;

namespace {

class ActivityItemTest : public test::StyleFixture {
  protected:
    std::shared_ptr<ActivityItem> make(bool withLevel) {
        auto record = Table::record({{"id", "kPlaygroundActivity2"},
                                     {"name", "zuu-rope"},
                                     {"enabledButtonStyle", "gameRoomActivity2Enabled"},
                                     {"disabledButtonStyle", "gameRoomActivity2Disabled"}});
        // The badge exists only for a record with this field, so leaving it out gives the second
        // kind of item.
        if (withLevel) record->set("unlockLevel", 7);
        auto item =
            ActivityItem::create(*::Game::Context::of(rt()), record, [this](const platform::TableRef& e) {
                phases_.push_back((*e)["phase"].stringOr(""));
                return true;
            });
        item->setPosition(160, 240);
        rt().stage().root()->insert(item);
        return item;
    }
    void tapItem() {
        (void)rt().input().touch(1, platform::input::Phase::Began, 160, 240);
        (void)rt().input().touch(1, platform::input::Phase::Ended, 160, 240);
    }
    // The tint of every picture of the shown look.
    std::vector<int> tints(const ActivityItem& item) {
        std::vector<int> out;
        // A std::function, because the lambda has to call itself for nested groups. Visibility is
        // tested on the pictures, not on the groups around them.
        std::function<void(const platform::display::DisplayObjectRef&)> walk = [&](const auto& o) {
            if (auto g = std::dynamic_pointer_cast<platform::display::Group>(o)) {
                for (const auto& c : g->children()) walk(c);
            } else if (std::dynamic_pointer_cast<platform::display::Image>(o) && o->isVisible()) {
                // Red stands in for the whole tint: 180 when locked, 255 when not.
                out.push_back(static_cast<int>(o->fillColor().r));
            }
        };
        walk(item.button()->currentStateButton());
        return out;
    }
    std::vector<std::string> phases_;
};

TEST_F(ActivityItemTest, ALockedItemIsGreyShowsItsLevelAndOnlyMovesTheEyes) {
    auto item = make(true);
    ASSERT_TRUE(item->unlockLevelGroup());
    item->setLocked(true);
    EXPECT_EQ(item->button()->currentState(), platform::Value(false));
    EXPECT_TRUE(item->unlockLevelGroup()->isVisible());
    for (int r : tints(*item)) EXPECT_EQ(r, 180);
    // Without this the loop above would pass on an item with no pictures at all.
    EXPECT_FALSE(tints(*item).empty());
    tapItem();
    EXPECT_TRUE(phases_.empty());

    // The same item is unlocked again, so all three signs must be undone and not merely start out
    // right.
    item->setLocked(false);
    EXPECT_EQ(item->button()->currentState(), platform::Value(true));
    EXPECT_FALSE(item->unlockLevelGroup()->isVisible());
    for (int r : tints(*item)) EXPECT_EQ(r, 255);
    tapItem();
    EXPECT_EQ(phases_, (std::vector<std::string>{"press", "release"}));
}

TEST_F(ActivityItemTest, ARecordWithoutUnlockLevelHasNoBadge) {
    auto item = make(false);
    EXPECT_FALSE(item->unlockLevelGroup());
    // Locking has to work with no badge to show.
    item->setLocked(true);
    EXPECT_EQ(item->name(), "zuu-rope");
}

}  // namespace
