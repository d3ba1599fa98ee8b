/*
 * Checks a life counter mainly through the events it sends. The listener is set up before any
 * counter exists, because creating one can already send an event. The fixture collects events, and
 * take() turns them into short texts and empties the collection, so each comparison sees only what
 * happened since the one before.
 */
#include "vxlibrary/VXGameLivesManager.hpp"

#include <gtest/gtest.h>

#include "vxlibrary/support/StoredStateFixture.hpp"

using platform::Table;
using platform::Value;
using vxlibrary::VXGameLivesManager;

class VXGameLivesManagerTest : public test::StoredStateFixture {
  protected:
    void SetUp() override {
        StoredStateFixture::SetUp();
        VXGameLivesManager::load();
        listen("lives");
    }
    // "phase lives" (with "+" or "-" for changed) of each event since the last call.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        for (const auto& e : events_) {
            std::string s = (*e)["phase"].toString() + " " + (*e)["lives"].toString();
            if (e->has("increased")) s += (*e)["increased"].asBool() ? " +" : " -";
            out.push_back(s);
        }
        events_.clear();
        return out;
    }
    using Events = std::vector<std::string>;
};

TEST_F(VXGameLivesManagerTest, ChangesAndTheEnd) {
    auto counter = VXGameLivesManager::create(Table::record({{"lives", 3}, {"maxLives", 5}}));
    EXPECT_TRUE(take().empty());
    // 3 - 3 reaches the minimum, so the change is reported first and the end after it. Another
    // decrease at 0 changes nothing and reports only the end.
    counter->decreaseLives(3);
    EXPECT_EQ(take(), (Events{"changed 0 -", "ended 0"}));
    counter->decreaseLives();
    EXPECT_EQ(take(), (Events{"ended 0"}));
    // 0 + 9 is cut to the maximum of 5. A further increase has no effect and stays silent.
    counter->increaseLives(9);
    EXPECT_EQ(take(), (Events{"changed 5 +"}));
    counter->increaseLives();
    EXPECT_TRUE(take().empty());
    counter->resetLives();
    EXPECT_EQ(take(), (Events{"changed 3 -"}));
    counter->resetLives();
    EXPECT_TRUE(take().empty());
}

TEST_F(VXGameLivesManagerTest, EventsCarryTheCounter) {
    auto counter = VXGameLivesManager::create(Table::record({{"lives", 2}}));
    counter->decreaseLives();
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ((*events_[0])["name"], Value("lives"));
    EXPECT_EQ((*events_[0])["target"].asObjectOf<VXGameLivesManager>(), counter);
    EXPECT_EQ((*events_[0])["initialLives"], Value(2));
    EXPECT_EQ(vxlibrary::global("kLivesEvent"), Value("lives"));
    EXPECT_EQ(vxlibrary::global("kLivesEventPhaseChanged"), Value("changed"));
    EXPECT_EQ(vxlibrary::global("kLivesEventPhaseEnded"), Value("ended"));
}

TEST_F(VXGameLivesManagerTest, MadeAtOrOutsideItsBounds) {
    auto params = Table::record({{"lives", 0}});
    auto atMinimum = VXGameLivesManager::create(params);
    EXPECT_EQ(take(), (Events{"ended 0"}));
    EXPECT_EQ((*params)["minLives"], Value(0));  // completed in place
    auto above = VXGameLivesManager::create(Table::record({{"lives", 8}, {"maxLives", 5}}));
    // The cut from 8 to 5 happens while the counter is made and is reported as a decrease.
    EXPECT_EQ(take(), (Events{"changed 5 -"}));
    EXPECT_EQ(above->initialLives(), 8);  // not limited
    above->decreaseLives(2);
    take();
    // 5 - 2 leaves 3; the reset aims at the initial 8 and is cut to 5 again, so it counts as an
    // increase.
    above->resetLives();
    EXPECT_EQ(take(), (Events{"changed 5 +"}));
    auto unbounded = VXGameLivesManager::create();
    unbounded->increaseLives(1e6);
    // Without parameters the counter starts at 1 and has no upper limit.
    EXPECT_EQ(unbounded->lives(), 1e6 + 1);
}
