// Zuu Slide over the whole game: from the minigame list to the scene, the level choice, stars
// scoring with floating labels, the restart behind the curtain (and a time-up during it), the
// rewards, hints paid with kCreditHints, the HUD's time and ticks, pause by suspend, and leaving.

#include <gtest/gtest.h>

#include "Game/Context.hpp"
#include "Game/RoundSettlement.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/Game.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/Hud.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/ScreenMinigameSlidePuzzle.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/SlidePuzzleSupport.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Log.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXHighScoresManager.hpp"
#include "vxlibrary/VXNotification.hpp"

namespace {

using namespace test::slide;
// The folder's Game, not the namespace of the game context.
using Game = Screens::ScreenMinigameSlidePuzzle::Game;
using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using Screens::ScreenMinigameSlidePuzzle::Game;

// Adds one log to BoardFixture that holds the game's notifications and the separate game-over
// message, both filed under a phase name that phases() filters by. Tests then either enter through
// the minigame list, which brings the screen and HUD, or build a bare game with ownGame over
// levels of their choosing, where scores and moves can be predicted.
class SlideGame : public BoardFixture {
  protected:
    using Game = Screens::ScreenMinigameSlidePuzzle::Game;
    void SetUp() override {
        BoardFixture::SetUp();
        auto phases = phases_;
        handler_ = platform::makeFunction([phases](const Values& args) {
            // A copy without its target, so that the record keeps no game alive.
            if (auto p = args.size() > 1 ? args[1].tableOr() : nullptr) {
                // Just the listed fields are carried over; one the message lacks simply stays
                // unset in the copy.
                auto copy = Table::make();
                for (const char* key : {"phase", "value", "score", "highScore", "coins", "experience"})
                    copy->set(key, (*p)[key]);
                phases->push_back(copy);
            }
        });
        vxlibrary::VXNotification::shared()->registerHandler(kGameNotification, Value(), handler_);
        // The round's game-over message, recorded as a phase of its own.
        gameOverHandler_ = platform::makeFunction([phases](const Values& args) {
            if (auto r = ::Game::gameOverResult(args))
                phases->push_back(Table::record({{"phase", "gameOver"},
                                                 {"score", r->score},
                                                 {"highScore", r->highScore},
                                                 {"coins", r->coins},
                                                 {"experience", r->experience}}));
        });
        vxlibrary::VXNotification::shared()->registerHandler(Screens::kGameOverNotification, Value(),
                                                             gameOverHandler_);
    }
    void TearDown() override {
        // The handler is passed along with the name, so the deregistration is aimed at this
        // fixture's own registration and not at whatever else listens to the same notification.
        vxlibrary::VXNotification::shared()->deregister(kGameNotification, Value(), handler_);
        vxlibrary::VXNotification::shared()->deregister(Screens::kGameOverNotification, Value(),
                                                        gameOverHandler_);
        BoardFixture::TearDown();
    }
    std::shared_ptr<ScreenMinigameSlidePuzzle> enter() {
        auto s = playMinigame<ScreenMinigameSlidePuzzle>("minigameSlidePuzzleScreen");
        // A fatal gtest assertion cannot be used in a function that returns a value, so a failed
        // entry is recorded here and the empty pointer handed back. Callers that go on to use the
        // screen should assert on it first.
        EXPECT_TRUE(s);
        return s;
    }
    std::vector<TableRef> phases(const char* name) const {
        std::vector<TableRef> out;
        for (const auto& p : *phases_)
            if ((*p)["phase"] == Value(name)) out.push_back(p);
        return out;
    }
    // A game of its own on the stage, over the levels given, started and past its first 100 ms.
    std::shared_ptr<Game> ownGame(LevelLists levels) {
        // The game is built without the screen around it, so listeners and init have to be called
        // by hand, in this order, once it is on the stage.
        auto g = Game::create(::Game::Context::of(rt()), GameConfiguration{}, std::move(levels));
        rt().stage().root()->insert(g);
        g->addEventListeners();
        g->init();
        rt().advance(150);
        return g;
    }
    // A star of the pug's colour laid on the next cell of its way right, and the swipe.
    void collectOne(const std::shared_ptr<Game>& g) {
        auto b = g->grid();
        auto pug = b->pugs()[0];
        // The pug needs a cell to its right, so it must not stand in the last column. A fatal
        // assertion leaves this helper alone, and the calling test carries on.
        auto cell = b->getBlock(pug->column + 1, pug->row);
        ASSERT_TRUE(cell);
        ASSERT_TRUE(cell->addSpawn(b->spawnGroup(), pug->color()));
        swipe(b, pug, vxlibrary::kGestureSwipeRight);
        settle(b);
    }
    void runOutTheClock(const std::shared_ptr<Game>& g) {
        // Up to 700 steps of 100 ms make 70 seconds, more than the 60 of a round. The limit keeps
        // a clock that never ends from hanging the test.
        for (int i = 0; i < 700 && !g->finished(); ++i) rt().advance(100);
        ASSERT_TRUE(g->finished());
    }

    std::shared_ptr<std::vector<TableRef>> phases_ = std::make_shared<std::vector<TableRef>>();
    platform::FunctionRef handler_, gameOverHandler_;
};

LevelLists lists(std::vector<Level> levels) {
    LevelLists l;
    // Each level becomes an entry of its own in the same list, in the order given, which is the
    // order lastLevel() refers to.
    for (auto& level : levels) l[kEasyPatterns].push_back({std::move(level)});
    return l;
}

TEST_F(SlideGame, PlayFromTheListShowsABorderedBoardAndItsHud) {
    auto s = enter();
    ASSERT_TRUE(s);
    auto g = s->slideGame();
    auto h = s->slideHud();
    ASSERT_TRUE(g && h);
    // The board centred 35 below the screen's centre, inside its border.
    const auto b = g->grid()->contentBounds();
    EXPECT_NEAR((b.xMin + b.xMax) / 2, 160, 1);
    EXPECT_GE(g->grid()->pugs().size(), 1u);
    // Before the first move the board must already hold its full number of stars.
    EXPECT_EQ(g->grid()->currentSpawns(), g->grid()->minSpawns());
    ASSERT_TRUE(g->border());
    EXPECT_NEAR(g->border()->width(), 390, 1);
    // The first report is 0:59, without a pulse.
    EXPECT_EQ(h->clock().label()->text(), "0:59");
    EXPECT_EQ(h->clock().pulses(), 0);
    ASSERT_EQ(events("Navigation").size() > 0, true);
    EXPECT_EQ((*events("Navigation").back())["screenName"], Value("ScreenMinigameSlidePuzzle"));
}

TEST_F(SlideGame, WithinAGameTwoPicksAreNeverTheSameLevelAndALoneLevelIsReplayed) {
    auto g = ownGame(lists({level({"1 0", "0 0"}), level({"0 1", "0 0"}), level({"0 0", "1 0"})}));
    // Starting the game has already made one pick, so there is a level to compare the first
    // getALevel() with.
    std::optional<std::size_t> last = g->lastLevel();
    std::set<std::size_t> seen{*last};
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(g->getALevel());
        EXPECT_NE(g->lastLevel(), last);
        last = g->lastLevel();
        seen.insert(*last);
    }
    // With three levels and no immediate repeats, each pick is between two. Over sixty picks a
    // level left out by chance is practically impossible.
    EXPECT_EQ(seen.size(), 3u);
    auto lone = ownGame(lists({level({"1 0", "0 0"})}));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(lone->getALevel());
        // Positions count from 1. With a single level the ban on repeats has to give way, or there
        // would be nothing to play.
        EXPECT_EQ(lone->lastLevel(), std::optional<std::size_t>(1));
    }
}

TEST_F(SlideGame, AStarScoresTheLevelsPointsWithAFloatingLabelInItsColour) {
    auto g = ownGame(lists({level({"1 0 0 0", "0 0 0 0"}, 1, 0)}));
    collectOne(g);
    // The level keeps no stars of its own, so the one laid by collectOne is the sole source of
    // points and the score is exactly one star's worth.
    EXPECT_EQ(g->currentScore(), 25);
    ASSERT_FALSE(phases("scoreChanged").empty());
    EXPECT_EQ((*phases("scoreChanged").back())["value"], Value(25));
    EXPECT_EQ(g->movesCount(), 1);
    // Read after the slide has come to rest: the label lives on its own time and outlasts the
    // movement that caused it.
    EXPECT_EQ(g->floatingLabels(), 1u);
    auto label =
        std::dynamic_pointer_cast<platform::display::Group>(g->cameraGroup()->findByName("pointsLabel"));
    ASSERT_TRUE(label);
    rt().advance(300);
    auto text = std::dynamic_pointer_cast<vxlibrary::VXText::UpdatableText>(label->child(0));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "25");
    rt().advance(800);
    EXPECT_EQ(g->floatingLabels(), 0u) << "gone after its rise and fall";
}

TEST_F(SlideGame, RestartReplaysTheLevelFromSixtySecondsBehindTheCurtain) {
    auto s = enter();
    auto g = s->slideGame();
    collectOne(g);
    const double score = g->currentScore();
    ASSERT_GT(score, 0);
    // Kept as a pointer, so the later comparison asks for the very same level and not for one that
    // looks alike.
    const auto* played = g->currentLevel();
    rt().advance(5000);
    // This copy of the list keeps the old pugs alive across the restart. New pugs therefore cannot
    // land on the same addresses, and the comparison after the reset really tells old from new.
    auto pugs = g->grid()->pugs();
    Screens::post(Screens::kPauseNotification);
    rt().advance(600);
    EXPECT_EQ(overlay(), Navigation::sceneFile("pauseScreen"));
    tapAt(160, 255);  // RESTART
    rt().advance(300);
    ASSERT_TRUE(g->curtain());
    EXPECT_EQ(g->grid()->pugs(), pugs) << "nothing is reset before the curtain is black";
    rt().advance(400);
    EXPECT_EQ(g->currentScore(), 0);
    EXPECT_EQ(g->movesCount(), 0);
    EXPECT_EQ(g->currentLevel(), played);
    EXPECT_NE(g->grid()->pugs(), pugs) << "new pugs";
    // At this point the reset has happened but the curtain is still there, and the clock must show
    // the full minute without having begun to count.
    EXPECT_EQ(s->slideHud()->clock().label()->text(), "1:00");
    rt().advance(600);
    EXPECT_FALSE(g->curtain());
    EXPECT_EQ(overlay(), "");
    rt().advance(1000);
    // The tolerance accepts 58.4 to 59.6, about one second of play since the curtain went,
    // although more time than that has passed since the reset.
    EXPECT_NEAR(g->chronometer()->time(), 59, 0.6);
}

TEST_F(SlideGame, ATimeUpDuringTheCurtainEndsTheGameAndTheResetDoesNothing) {
    auto g = ownGame(lists({level({"1 0 0 0", "0 0 0 0"}, 1, 0)}));
    collectOne(g);
    while (g->chronometer()->time() > 0.8) rt().advance(100);
    // With at most 0.8 seconds left, the clock runs out while the curtain is still coming down,
    // before the moment at which the board would be reset.
    g->restart();
    auto pugs = g->grid()->pugs();
    rt().advance(1500);
    ASSERT_TRUE(g->finished());
    // The same pug objects are still on the board, which shows that the reset planned behind the
    // curtain was skipped. Otherwise the score below would also have gone back to 0.
    EXPECT_EQ(g->grid()->pugs(), pugs);
    EXPECT_EQ(g->currentScore(), 25) << "the score at the time-up";
    ASSERT_EQ(phases("gameOver").size(), 1u);
    EXPECT_EQ((*phases("gameOver")[0])["score"], Value(25));
    EXPECT_FALSE(g->curtain()) << "the curtain lifts all the same";
    g->restart();
    EXPECT_FALSE(g->curtain()) << "no restart after the end";
}

TEST_F(SlideGame, TheEndPaysCoinsAndStoresTheScoreAtOnceAndOnlyOnce) {
    auto g = ownGame(lists({level({"1 0 0 0", "0 0 0 0"}, 1, 0)}));
    const double coins = credit("kCreditCoins");
    for (int i = 0; i < 4; ++i) {
        collectOne(g);
        // Brings the pug from (4, 1) back to (1, 1), because collectOne needs a free cell to its
        // right. Four rounds at 25 points give the 100 checked below.
        swipe(g->grid(), g->grid()->pugs()[0], vxlibrary::kGestureSwipeLeft);
        settle(g->grid());
    }
    EXPECT_EQ(g->currentScore(), 100);
    runOutTheClock(g);
    auto over = phases("gameOver");
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ((*over[0])["score"], Value(100));
    EXPECT_EQ((*over[0])["coins"], Value(5));
    EXPECT_EQ((*over[0])["experience"], Value(40));
    EXPECT_EQ((*over[0])["highScore"], Value(100));
    // The reward is already in the wallet when the clock ends, with no game-over screen involved,
    // and must match the coins named in the message.
    EXPECT_EQ(credit("kCreditCoins"), coins + 5);
    auto best = vxlibrary::VXHighScoresManager::current()->getHighScoresForCategory(kHighScoreCategory);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->length(), 1u);
    // Nothing the board reports counts any more, and nothing ends it twice.
    collectOne(g);
    // The board itself still lets the pug slide over a star, but a finished game no longer turns
    // that into points.
    EXPECT_EQ(g->currentScore(), 100);
    g->finish();
    rt().advance(2000);
    EXPECT_EQ(phases("gameOver").size(), 1u);
    EXPECT_EQ(credit("kCreditCoins"), coins + 5);
}

TEST_F(SlideGame, AHintIsPaidWithOneCreditForTheWholeSolution) {
    auto g = ownGame(lists({level({"0 0 0", "0 1 0", "0 0 0"}, 1, 0, {"Right", "Up"})}));
    auto wallet = vxlibrary::VXCredits::current();
    Screens::post(kHintNotification);
    // Longer than the whole curtain takes, so a missing arrow means that the hint was refused and
    // not that it is still on its way.
    rt().advance(1200);
    EXPECT_EQ(g->hintsUsed(), 0) << "no credit, no hint";
    EXPECT_FALSE(g->grid()->arrow());

    (void)wallet->addCredits("kCreditHints", 1);
    Screens::post(kHintNotification);
    EXPECT_EQ(credit("kCreditHints"), 0);
    // Counts the steps of the solution, Right and Up, and not the credits: the single credit was
    // taken at once, before the curtain had moved.
    EXPECT_EQ(g->hintsUsed(), 2);
    rt().advance(1100);  // the curtain down and up again
    ASSERT_TRUE(g->grid()->arrow());
    EXPECT_EQ(g->grid()->arrow()->name(), "hintarrow_side");
    auto pug = g->grid()->pugs()[0];
    swipe(g->grid(), pug, vxlibrary::kGestureSwipeUp);
    // A swipe against the hint is refused before it becomes a move, so it neither counts nor
    // advances the solution.
    EXPECT_EQ(g->movesCount(), 0) << "only the hinted direction";
    swipe(g->grid(), pug, vxlibrary::kGestureSwipeRight);
    settle(g->grid());
    EXPECT_EQ(g->movesCount(), 1);
    ASSERT_TRUE(g->grid()->arrow());
    EXPECT_EQ(g->grid()->arrow()->name(), "hintarrow_up");
    swipe(g->grid(), pug, vxlibrary::kGestureSwipeUp);
    settle(g->grid());
    // Both steps have been made, so hint mode ends and the pug can be swiped freely again.
    EXPECT_FALSE(g->grid()->showHint) << "the solution is played out";
    EXPECT_FALSE(g->grid()->arrow());
    // Paid hints survive a restart; a second request costs nothing more.
    (void)wallet->addCredits("kCreditHints", 1);
    Screens::post(kHintNotification);
    // The credit added just above is still there, because this solution has already been paid for.
    EXPECT_EQ(credit("kCreditHints"), 1);
    Screens::post(kRestartNotification);
    rt().advance(1100);
    // The restart begins the paid solution anew, although it had been played to its end before.
    EXPECT_TRUE(g->grid()->arrow());
}

TEST_F(SlideGame, SuspendPausesTheClockAndResumeGoesOnWhereItStopped) {
    auto s = enter();
    auto g = s->slideGame();
    rt().advance(2000);
    rt().events().dispatchEvent(platform::makeEvent("system", {{"type", "applicationSuspend"}}));
    rt().advance(600);
    EXPECT_EQ(overlay(), Navigation::sceneFile("pauseScreen"));
    // Read once the overlay is up, so the time that ran before the pause took hold does not enter
    // the comparison.
    const double t = g->chronometer()->time();
    rt().advance(5000);
    // Exact equality is intended: a held clock must not drift at all during the five seconds.
    EXPECT_EQ(g->chronometer()->time(), t);
    backKey();  // the overlay's back key resumes
    rt().advance(700);
    EXPECT_EQ(overlay(), "");
    rt().advance(1000);
    EXPECT_NEAR(g->chronometer()->time(), t - 1, 0.6);
}

TEST_F(SlideGame, TheLastSecondsTickAndTheGameOverScreenGetsTheResult) {
    auto s = enter();
    auto g = s->slideGame();
    auto audio = vxlibrary::VXAudio::current();
    const Value tick = soundKeys().kSFXCountdownEndTick, hurry = soundKeys().kSFXCountdownEndHurry;
    // Jumps in one go to six seconds before the end, so that the loop meets the countdown sounds
    // from the first one on.
    rt().advance((g->chronometer()->time() - 6) * 1000);
    int ticks = 0, hurries = 0;
    for (int i = 0; i < 200 && !g->finished(); ++i) {
        rt().advance(50);
        // Stopping a sound as soon as it is found makes each start count once, even if it would
        // have lasted over several 50 ms steps. The loop covers 10 seconds at most, enough for the
        // six that remain.
        if (!audio->channelsOf(tick).empty()) {
            ++ticks;
            (void)audio->stopSound(tick);
        }
        if (!audio->channelsOf(hurry).empty()) {
            ++hurries;
            (void)audio->stopSound(hurry);
        }
    }
    ASSERT_TRUE(g->finished());
    // Two sounds share the countdown: with the hurry sound at 1 and 0, four earlier seconds are
    // left to the plain tick.
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(hurries, 2) << "at 1 and at 0 seconds";
    EXPECT_GT(s->slideHud()->clock().pulses(), 5);
    rt().advance(800);
    // The experience just earned may bring up level-up screens first; they are closed so that the
    // check sees the screen behind them.
    closeLevelUps();
    EXPECT_EQ(current(), Navigation::sceneFile("gameOverScreen"));
}

TEST_F(SlideGame, ExitLeavesNothingOfTheBoardBehind) {
    auto s = enter();
    // Weak pointers, so that the test itself does not keep alive what it expects to be destroyed.
    std::weak_ptr<Game> g = s->slideGame();
    std::weak_ptr<Pug> pug = s->slideGame()->grid()->pugs()[0];
    setTired(false);
    Screens::post(Screens::kPauseNotification);
    rt().advance(600);
    tapAt(160, 330);  // EXIT
    rt().advance(1500);
    EXPECT_TRUE(room());
    EXPECT_TRUE(room()->enteredWithCallback) << "the list opens again";
    // The test's own hold on the screen must go before the check, since the screen leads to the
    // game and its pugs. The short advance then gives releases put off to a later frame time to
    // run.
    s.reset();
    rt().advance(100);
    EXPECT_FALSE(g.lock());
    EXPECT_FALSE(pug.lock());
}

}  // namespace
