// Gift boxes: placement on the arc, the default style, arrival, opening on a tap, the spawner's
// count and depth order.

#include <gtest/gtest.h>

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

class GiftTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        zuu::startupThrough(rt(), "Utils");
        listener_ = platform::makeFunction([this](const platform::Values& args) {
            if (args.size() > 1 && args[1].isTable())
                phases.push_back((*args[1].asTable())["phase"].asString());
        });
        vxlibrary::VXNotification::shared()->registerHandler(Sprites::kGiftNotification, {}, listener_);
        spawner = GiftSpawner::create();
        rt().stage().root()->insert(spawner);
    }
    void TearDown() override {
        spawner->gameObject_stop();
        spawner.reset();
        RuntimeFixture::TearDown();
    }
    // A tap on the box's picture (which stands 65 above the box's point).
    void tap(const Gift& gift) {
        rt().input().touch(1, Phase::Began, gift.x(), gift.y() - 65);
        rt().stepFrame();
        rt().input().touch(1, Phase::Ended, gift.x(), gift.y() - 65);
        rt().stepFrame();
    }
    std::shared_ptr<GiftSpawner> spawner;
    std::vector<std::string> phases;
    platform::FunctionRef listener_;
};

TEST_F(GiftTest, BoxesLandOnTheArcBelowThePetInDepthOrder) {
    TableRef prizes =
        Table::list({Value(Table::make()), Value(Table::record({{"style", 3}})), Value(Table::make())});
    spawner->gameObject_start({Value(Table::record({{"gifts", prizes}}))});
    EXPECT_EQ(spawner->giftCount(), 3);
    EXPECT_EQ((*prizes->at(1).asTable())["style"], Value(1));
    EXPECT_EQ((*prizes->at(2).asTable())["style"], Value(3));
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
    for (int i = 0; i < 50; ++i) {
        auto extra = spawner->addGift(Table::make(), true);
        EXPECT_GE(extra->x(), 58.8);
        EXPECT_LE(extra->y(), 339.1);
    }
}

TEST_F(GiftTest, AnArrivingBoxIgnoresTapsAndOpensOnceLanded) {
    spawner->gameObject_start({Value(Table::record({{"gifts", Table::make()}}))});
    TableRef prize = Table::record({{"type", "coins"}});
    auto gift = spawner->addGift(prize);
    EXPECT_EQ(gift->data(), prize);
    EXPECT_EQ(gift->state(), Value(Sprites::kGiftStateInitial));
    rt().advance(200);
    tap(*gift);
    EXPECT_TRUE(phases.empty());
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

}  // namespace
