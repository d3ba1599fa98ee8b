// The reward sprites' pools and the two effects that borrow from them.

#include <gtest/gtest.h>

#include "Sprites/Animations.hpp"
#include "Sprites/SpritePool.hpp"
#include "Startup.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Stage.hpp"
#include "platform/support/TestRuntime.hpp"

namespace {

using Sprites::SpriteRef;

class SpritePoolTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        zuu::startupThrough(rt(), "Utils");
    }
    void run(double ms) { rt().advance(ms); }
};

TEST_F(SpritePoolTest, PoolsStartWithTwoAndKeepAtMostTen) {
    auto pool = Sprites::SpriteCoins::pool();
    EXPECT_EQ(pool->parkedCount(), 2u);
    std::vector<SpriteRef> taken;
    for (int i = 0; i < 11; ++i) taken.push_back(pool->create());
    EXPECT_EQ(pool->parkedCount(), 0u);
    for (auto& s : taken) EXPECT_TRUE(s && s->isVisible());
    int refused = 0;
    for (auto& s : taken)
        if (!pool->addToCache(s)) ++refused;
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(pool->parkedCount(), 10u);
    // The same sprite given back twice is there once.
    EXPECT_TRUE(pool->addToCache(taken[0]));
    EXPECT_EQ(pool->parkedCount(), 10u);
    // A parked sprite is paused, hidden, off the screen and on the stage.
    EXPECT_FALSE(taken[0]->isVisible());
    EXPECT_FALSE(taken[0]->isPlaying());
    EXPECT_LT(taken[0]->x(), 0);
    EXPECT_LT(taken[0]->y(), 0);
    EXPECT_EQ(taken[0]->parent().get(), rt().stage().root().get());
    pool->cleanupCache();
    EXPECT_EQ(pool->parkedCount(), 0u);
    EXPECT_FALSE(taken[0]->parent());
}

TEST_F(SpritePoolTest, ElevenCoinEffectsEndingTogetherLeaveTenInEachPool) {
    auto animations = Sprites::Animations::create();
    for (int i = 0; i < 11; ++i) animations->playCoinsAnimation(nullptr, 100, 200, 1.3, 1.3);
    EXPECT_EQ(Sprites::SpriteCoins::pool()->parkedCount(), 0u);
    run(450);
    // The shine has ended and hides; the coins still rise.
    EXPECT_EQ(Sprites::SpriteShine::pool()->parkedCount(), 0u);
    run(300);
    EXPECT_EQ(Sprites::SpriteCoins::pool()->parkedCount(), 10u);
    EXPECT_EQ(Sprites::SpriteShine::pool()->parkedCount(), 10u);
    for (const auto& v : Sprites::SpriteShine::pool()->caches().front().second->objects()) {
        auto s = v.asObjectOf<platform::display::Sprite>();
        EXPECT_EQ(s->parent().get(), rt().stage().root().get());
        EXPECT_FALSE(s->isVisible());
        EXPECT_DOUBLE_EQ(s->xScale(), 1);
    }
}

TEST_F(SpritePoolTest, SparkleGoesBackWithoutItsListener) {
    auto animations = Sprites::Animations::create();
    auto group = platform::display::Group::create();
    rt().stage().root()->insert(group);
    auto pool = Sprites::SpriteShine::pool();
    animations->playShineAnimation(group, 10, 20);
    EXPECT_EQ(pool->parkedCount(), 1u);
    run(500);
    EXPECT_EQ(pool->parkedCount(), 2u);
    // Reused by a coin effect, the same sprite is parked once, at the coin effect's end.
    animations->playCoinsAnimation(group, 50, 50);
    run(700);
    EXPECT_EQ(pool->parkedCount(), 2u);
}

}  // namespace
