// A matching figure: its tint and values, the stand timer, inputs a state ignores, the collect
// animation and stop.

#include "Screens/ScreenMinigameMatch3/Block.hpp"

#include <gtest/gtest.h>

#include "Screens/ScreenMinigameMatch3/Match3Support.hpp"
#include "platform/LibraryError.hpp"

namespace {

using platform::Value;
namespace M = Screens::ScreenMinigameMatch3;

// Drives single figures by inputs and by advancing the runtime's clock, then reads back their
// state, parent and sprite. make() puts each figure into a group on the stage, so that leaving the
// display shows as a lost parent. That group can only be made once the base fixture has started
// the game, so SetUp runs the base first. No board is built here.
class BlockTest : public test::match3::BoardFixture {
  protected:
    std::shared_ptr<M::Block> make(const char* type = M::kBlockType2) {
        auto b = test::match3::makeBlock(type);
        holder_->insert(b);
        return b;
    }
    void SetUp() override {
        BoardFixture::SetUp();
        holder_ = platform::display::Group::create();
        rt().stage().root()->insert(holder_);
    }
    std::shared_ptr<platform::display::Group> holder_;
};

TEST_F(BlockTest, TypesGiveTheirTintAndPointsAndOthersAreRefused) {
    auto b = make(M::kBlockType3);
    ASSERT_TRUE(b->tint());
    EXPECT_EQ(*b->tint(), (platform::display::Color{26, 179, 255, 255}));
    EXPECT_EQ(b->sprite()->body()->fillColor(), *b->tint());
    EXPECT_EQ(b->sprite()->xScale(), 0.82);
    EXPECT_EQ(b->imageGroup()->x(), 20);
    EXPECT_EQ(b->points(), 100);
    EXPECT_EQ(b->pointIncrement(), 100);
    EXPECT_EQ(b->pointExtra(), 50);
    // This type has values but no tint. The arrow reads through the lookup's result, so the type
    // must be known even though its tint is empty.
    EXPECT_FALSE(M::blockTypeValues("kBlockType2Liberator")->tint);
    EXPECT_THROW((void)test::match3::makeBlock("kBlockTypeCat"), platform::LibraryError);
}

TEST_F(BlockTest, AFigureStandsAfterItsFirstFrameAndIgnoresInputsItsStateLacks) {
    auto b = make();
    EXPECT_EQ(b->state(), Value(M::kBlockStateInitial));
    // Sent before any frame has run: the initial state has no move for Select, so the input is
    // dropped and not kept for later.
    b->input(M::kBlockInputSelect);
    EXPECT_EQ(b->state(), Value(M::kBlockStateInitial));
    // 20 ms is a little more than one frame of 1000/60 ms, enough for the stand timer to fire.
    rt().advance(20);
    EXPECT_EQ(b->state(), Value(M::kBlockStateStand));
    b->input(M::kBlockInputDeselect);
    EXPECT_EQ(b->state(), Value(M::kBlockStateStand));
    b->input(M::kBlockInputSelect);
    b->input(M::kBlockInputSelect);
    EXPECT_EQ(b->state(), Value(M::kBlockStateSelected));
    b->input(M::kBlockInputLastSelected);
    b->input(M::kBlockInputDeselect);
    EXPECT_EQ(b->state(), Value(M::kBlockStateStand));
}

TEST_F(BlockTest, ACollectedFigureLeavesTheDisplayAfter220MsAndCallsBackOnce) {
    auto b = make();
    rt().advance(20);
    int calls = 0;
    b->input(M::kBlockInputCollect, [&calls] { ++calls; });
    EXPECT_EQ(b->state(), Value(M::kBlockStateCollected));
    // 200 ms is short of the 220 ms animation, so the figure must still have its parent. The 40 ms
    // that follow make 240 ms, which leaves room for a frame of about 17 ms after the end.
    rt().advance(200);
    EXPECT_TRUE(b->parent());
    EXPECT_EQ(calls, 0);
    rt().advance(40);
    EXPECT_FALSE(b->parent());
    EXPECT_EQ(calls, 1);
    // Collected is final: a later input neither changes the state nor runs the callback again,
    // even after 500 ms more.
    b->input(M::kBlockInputDeselect);
    rt().advance(500);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(b->state(), Value(M::kBlockStateCollected));
}

TEST_F(BlockTest, StopDropsThePetOnceAndAPausedStandTimerWaitsForTheResume) {
    auto b = make();
    // Paused before its first frame, the figure must stay in the initial state through 100 ms,
    // five times what it otherwise needs to stand.
    b->pause();
    rt().advance(100);
    EXPECT_EQ(b->state(), Value(M::kBlockStateInitial));
    b->resume();
    rt().advance(20);
    EXPECT_EQ(b->state(), Value(M::kBlockStateStand));
    // stop() clears the figure's own reference, so this copy is needed to see that the sprite lost
    // its parent and was marked dead.
    auto pet = b->sprite();
    b->stop();
    EXPECT_FALSE(b->sprite());
    EXPECT_FALSE(pet->parent());
    EXPECT_TRUE(pet->gameObject_isDead());
    b->stop();
    EXPECT_FALSE(b->sprite());
}

}  // namespace
