// The rules of a round of Matching, with its HUD: the countdown and the clock counted from the
// game's build (a pause not counted), group scores, the bonus bar with its penalty and its one
// payout, the two banners, the coins and the one end of the round.

#include "Game/Context.hpp"
#include "Screens/GridEventMessage.hpp"
#include "Screens/ScreenMinigameMatch3/GameRush.hpp"

#include <gtest/gtest.h>

#include "Screens/MinigameSoundLoader.hpp"
#include "Screens/ScreenMinigameMatch3/Hud.hpp"
#include "Screens/ScreenMinigameMatch3/Match3Sounds.hpp"
#include "Screens/ScreenMinigameMatch3/Match3Support.hpp"
#include "Screens/support/GameOverPosts.hpp"
#include "vxlibrary/VXHighScoresManager.hpp"

namespace {

using platform::Table;
using platform::Value;
namespace M = Screens::ScreenMinigameMatch3;

// Four images of 840 ms, each shown from the frame after the last ended.
constexpr double kCountdownMs = 4 * (840 + 1000.0 / 60);

// Runs rounds of the game with a HUD beside it and feeds them by notifications in place of a
// player's taps. joined() posts the grid event that scores a group, the game updates its score and
// bar, and the HUD follows. Game, HUD and front group go on the stage in that order, and the
// game's listeners must be on before a round starts. Game-over posts are collected in overs_. The
// fixture's own grid stays null, since the game builds its board.
class GameRushTest : public test::match3::BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        (void)Screens::loadSoundTable(M::Match3Sounds::kTable);
        auto configuration = M::GameConfiguration::create();
        game = M::GameRush::create(::Game::Context::of(rt()), configuration);
        hud = M::Hud::create(::Game::Context::of(rt()), configuration);
        front = platform::display::Group::create();
        // The banners are inserted into this group, which is where frontShows() looks for them.
        game->setFrontmostGroup(front);
        for (platform::display::DisplayObjectRef o :
             {platform::display::DisplayObjectRef(game), platform::display::DisplayObjectRef(hud),
              platform::display::DisplayObjectRef(front)})
            rt().stage().root()->insert(o);
        game->addEventListeners();
        owner_ = Table::make();
        // The handler is not withdrawn in TearDown, so it holds the list weakly: once the list is
        // gone, lock() fails and a late post is dropped.
        std::weak_ptr<std::vector<platform::Values>> weak = overs_;
        vxlibrary::VXNotification::shared()->registerHandler(
            Screens::kGameOverNotification, Value(owner_),
            platform::makeFunction([weak](const platform::Values& a) {
                if (auto o = weak.lock()) o->push_back(test::gameOverValues(a));
            }));
    }
    void TearDown() override {
        // Ends a round that a test left running, while the listeners are still on. For a round
        // already ended this second call pays and stores nothing.
        game->finish();
        game->removeEventListeners();
        hud->removeEventListeners();
        game.reset();
        hud.reset();
        BoardFixture::TearDown();
    }
    void startRound() {
        game->init();
        // The countdown takes 4 x 856.7 = about 3427 ms. The extra 40 ms give it two more frames
        // to finish.
        rt().advance(kCountdownMs + 40);
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(game->initiated());
    }
    // A "joined" grid event of n figures of one type, as the board posts it.
    void joined(std::size_t n) {
        auto list = Table::make();
        for (std::size_t i = 0; i < n; ++i) {
            auto b = test::match3::makeBlock(M::kBlockType1);
            b->col = 1;
            b->row = 10;
            // Keeps every figure alive until the fixture goes, whatever the receivers of the event
            // hold on to.
            holder_.push_back(b);
            list->append(Value(b));
        }
        // The sender named is the game's own board. lastBlock is read from the list at 1, so n
        // must not be 0.
        Screens::post(M::kGridEvent,
                      {Screens::gridEventMessage(
                          {game->grid(), "joined",
                           Value(Table::record({{"joinedBlocks", list}, {"lastBlock", list->at(1)}}))})});
    }
    bool frontShows(const char* frame) const {
        for (const auto& c : front->children())
            if (c->name() == frame) return true;
        return false;
    }

    std::shared_ptr<M::GameRush> game;
    std::shared_ptr<M::Hud> hud;
    std::shared_ptr<platform::display::Group> front;
    std::shared_ptr<std::vector<platform::Values>> overs_ = std::make_shared<std::vector<platform::Values>>();

  private:
    platform::TableRef owner_;
    std::vector<std::shared_ptr<M::Block>> holder_;
};

TEST_F(GameRushTest, AGroupScoresTheFirstFiguresPointsUpToTwoElseOneHundredAndFiftyAFigureMore) {
    // From three figures on the score is 100 + 150 x (n - 3): 4 give 250, 9 give 100 + 900 = 1000,
    // 12 give 100 + 1350 = 1450. One and two figures lie below that line and stay at 100.
    const std::pair<std::size_t, double> cases[] = {{1, 100}, {2, 100}, {3, 100},  {4, 250},
                                                    {5, 400}, {6, 550}, {9, 1000}, {12, 1450}};
    for (auto [n, points] : cases) {
        std::vector<std::shared_ptr<M::Block>> group;
        for (std::size_t i = 0; i < n; ++i) group.push_back(test::match3::makeBlock(M::kBlockType2));
        EXPECT_EQ(M::GameRush::groupPoints(group), points) << n;
    }
}

TEST_F(GameRushTest, TheCountdownSwallowsTouchesAndTheClockCountsFromTheBuildButNotAPause) {
    rt().advance(1000);  // built at the scene's creation, started at its entry
    game->init();
    ASSERT_TRUE(game->touchSwallower());
    EXPECT_TRUE(game->touchSwallower()->parent());
    // The first board is built while "3" shows.
    EXPECT_TRUE(game->grid()->cell(1, 18));
    EXPECT_FALSE(game->initiated());
    // 900 ms falls in the second image, as the first ends after about 857 ms, so the pause must
    // hold a countdown that is partly done.
    rt().advance(900);
    Screens::post(Screens::kPauseNotification);
    // Nearly three times the whole countdown: if paused time counted, the round would have started
    // here.
    rt().advance(10000);
    Screens::post(Screens::kResumeNotification);
    EXPECT_FALSE(game->initiated());
    // Only the rest of the countdown is needed, about 2527 ms, plus the 40 ms of slack.
    rt().advance(kCountdownMs - 900 + 40);
    EXPECT_TRUE(game->initiated());
    EXPECT_FALSE(game->touchSwallower());
    // The clock should now read about 50 - 4.93 = 45.07 s. The 40 ms of slack fall within the 0.1
    // s tolerance.
    rt().advance(500);
    // 50 s less the second before the entry, the countdown and the first tick; the pause is free.
    EXPECT_NEAR(game->chronometer()->time(), 50 - (1000 + kCountdownMs + 500) / 1000.0, 0.1);
}

TEST_F(GameRushTest, TheBarFillsAtTheFortySeventhGroupOfThreeAddsTenSecondsOnceAndEmptiesNextFrame) {
    startRound();
    // 46 groups of three make 138 of the 140 figures that fill the bar, and 46 x 100 = 4600
    // points.
    for (int i = 0; i < 46; ++i) joined(3);
    EXPECT_EQ(game->spellCastBlocks(), 138);
    EXPECT_EQ(game->scoreCurrent(), 4600);
    EXPECT_EQ(hud->scoreText()->text(), "004600");
    EXPECT_NEAR(*hud->lastSpellCastPercentage(), 138.0 / 140, 1e-9);
    const double before = game->chronometer()->time();
    // The 47th group brings the count to 141, past 140. No time is advanced between the two clock
    // readings, so the difference is exactly the bonus.
    joined(3);
    EXPECT_NEAR(game->chronometer()->time(), before + 10, 1e-9);
    EXPECT_TRUE(frontShows("extra_time"));
    // The count keeps its overshoot until the next frame, and the 20 ms below let that frame run.
    // The extra figure is not carried over to the new bar.
    EXPECT_EQ(game->spellCastBlocks(), 141);
    rt().advance(20);
    EXPECT_EQ(game->spellCastBlocks(), 0);
    EXPECT_EQ(*hud->lastSpellCastPercentage(), 0);
    // The banner waits 600 ms and fades in 840 ms, then goes.
    rt().advance(1500);
    EXPECT_FALSE(frontShows("extra_time"));
}

TEST_F(GameRushTest, AMissTakesTenOffTheBarButNeverBelowEmpty) {
    startRound();
    joined(5);
    // 5 - 10 would be -5, so the count is held at 0. Below, five groups of three give 15, and the
    // same miss leaves 5.
    Screens::post(M::kSpellCastMissNotification);
    EXPECT_EQ(game->spellCastBlocks(), 0);
    for (int i = 0; i < 5; ++i) joined(3);
    Screens::post(M::kSpellCastMissNotification);
    EXPECT_EQ(game->spellCastBlocks(), 5);
    EXPECT_NEAR(*hud->lastSpellCastPercentage(), 5.0 / 140, 1e-9);
}

TEST_F(GameRushTest, TheHudPaysOneBonusPerRiseToAFullBar) {
    struct Case {
        std::vector<double> fractions;
        // A full bar pays only when the one before was not full: 0.96, 1, 1 pays at the first 1
        // alone, 1, 0, 1 pays twice because the drop to 0 arms it again, and 0.99 is not full.
        int bonuses;
    } cases[] = {{{0.96, 1, 1}, 1}, {{1, 0, 1}, 2}, {{0.5, 0.99}, 0}};
    for (const auto& c : cases) {
        // Each case needs a fresh HUD, because the HUD remembers whether its bar was already full.
        auto h = M::Hud::create(::Game::Context::of(rt()), M::GameConfiguration::create());
        int bonuses = 0;
        auto owner = Table::make();
        vxlibrary::VXNotification::shared()->registerHandler(
            M::kBonusTimeNotification, Value(owner),
            platform::makeFunction([&bonuses](const platform::Values&) { ++bonuses; }));
        for (double f : c.fractions) h->spellCastChangedEvent(f);
        EXPECT_EQ(bonuses, c.bonuses);
        h->removeEventListeners();
        // The handler refers to this pass's local counter, so it must be withdrawn before the
        // counter goes out of scope.
        vxlibrary::VXNotification::shared()->deregister(M::kBonusTimeNotification, Value(owner));
    }
}

TEST_F(GameRushTest, ShuffleAndExtraTimeBannersBothRunToTheirEnd) {
    startRound();
    game->startExtraTimeAnimation();
    // 700 ms is past the first banner's 600 ms wait and into its fade, so the second banner starts
    // while the first is still running and must not cut it short.
    rt().advance(700);
    game->startShuffleAnimation();
    EXPECT_TRUE(game->touchSwallower());
    EXPECT_TRUE(frontShows("extra_time"));
    EXPECT_TRUE(frontShows("shuffle_time"));
    // The first banner had about 740 ms of its 1440 ms left. By now both are gone, and the touch
    // swallower with them.
    rt().advance(1600);
    EXPECT_FALSE(frontShows("extra_time"));
    EXPECT_FALSE(frontShows("shuffle_time"));
    EXPECT_FALSE(game->touchSwallower());
}

TEST_F(GameRushTest, TheEndPaysAThousandthOfTheScoreRoundedDownStoresItOnceAndPostsGameOverLater) {
    // The coins are the score divided by 1000 and rounded down: 999 gives 0, 1000 gives 1, 25400
    // gives 25 and not 25.4.
    const std::pair<double, double> cases[] = {{999, 0}, {1000, 1}, {25400, 25}};
    for (auto [score, coins] : cases) {
        // The last round's game goes unfinished: only its listeners are withdrawn.
        game->removeEventListeners();
        hud->removeEventListeners();
        game = M::GameRush::create(::Game::Context::of(rt()), M::GameConfiguration::create());
        game->addEventListeners();
        // Emptied for each case, so that the size of 1 checked below counts this round's post
        // alone.
        overs_->clear();
        startRound();
        game->increaseScore(score);
        const double wallet = credit("kCreditCoins");
        game->finish();
        // The second call must change nothing: the wallet grows once, and the three rounds leave
        // three stored scores.
        game->finish();
        EXPECT_EQ(credit("kCreditCoins") - wallet, coins) << score;
        EXPECT_TRUE(game->finished());
        // The board is cleared and the clock stopped.
        EXPECT_FALSE(game->grid()->cell(1, 18));
        EXPECT_TRUE(game->chronometer()->stoped());
        // A pause before the notification delays it by its length.
        rt().advance(300);
        // The post is still due after 300 ms of running time. The paused 1000 ms must not bring
        // it, and the 250 ms after the resume must, so it comes between 300 and 550 ms of unpaused
        // time.
        Screens::post(Screens::kPauseNotification);
        rt().advance(1000);
        EXPECT_TRUE(overs_->empty());
        Screens::post(Screens::kResumeNotification);
        rt().advance(250);
        ASSERT_EQ(overs_->size(), 1u) << score;
        EXPECT_EQ((*overs_)[0][0], Value(score));
        EXPECT_EQ((*overs_)[0][2], Value(coins));
        EXPECT_EQ((*overs_)[0][3], Value(40));
    }
    auto best = vxlibrary::VXHighScoresManager::current()->getHighScoresForCategory(
        "kHighScoreCategoryMinigameMatch3");
    ASSERT_TRUE(best);
    EXPECT_EQ(best->length(), 3u);
    // The best score comes first, although it was the last one stored.
    EXPECT_EQ(best->at(1), Value(25400));
}

TEST_F(GameRushTest, TimeUpEndsTheRoundAndTheBoardScoresNoMore) {
    startRound();
    // Sets the clock close to zero instead of playing the round out. The 600 ms that follow take
    // it past the end.
    game->chronometer()->setTime(0.2);
    rt().advance(600);
    EXPECT_TRUE(game->finished());
    const double score = game->scoreCurrent();
    // A grid event that arrives after the end must leave the final score alone.
    joined(3);
    EXPECT_EQ(game->scoreCurrent(), score);
}

}  // namespace
