// Odd Zuu Out over the whole game: the walk through a wave's entries, waves by score, a miss using
// up an entry, the time between boards, the round's rewards, a restart after the end, the clock's
// one listener, the figure cache and its bound, figures taking their trials off, nothing of the
// minigame left on the stage after leaving, and the figures' save record never written.

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "Screens/ScreenMinigameOddOneOut/Element.hpp"
#include "Screens/ScreenMinigameOddOneOut/Game.hpp"
#include "Screens/ScreenMinigameOddOneOut/GameConstants.hpp"
#include "Screens/ScreenMinigameOddOneOut/Hud.hpp"
#include "Screens/ScreenMinigameOddOneOut/ScreenMinigameOddOneOut.hpp"
#include "Screens/support/MinigameFixture.hpp"
#include "platform/Files.hpp"
#include "platform/Log.hpp"
#include "vxlibrary/VXHighScoresManager.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;
using namespace Screens::ScreenMinigameOddOneOut;
// The game class, not the core namespace of that name.
using Screens::ScreenMinigameOddOneOut::Game;

// Enters the minigame by the player's path, answers boards by touch and moves time by hand through
// rounds of about a minute. The helpers hit() and miss() each wait until the next board stands, so
// they can be chained. Figures move between the board and a cache of bounded size, which is why
// several tests look at what a reused figure wears and where the figures are after leaving. The
// fixture holds the scene in scene_, and a test that checks the clean-up has to let go of it
// first.
class OddOneOut : public test::MinigameFixture {
  protected:
    // As from the game room's list: the pre-game screen (the header bar leaves with the room), PLAY!.
    void enter() {
        goToRoom();
        Screens::post(Application::kNavigationNotification,
                      {Value(Table::record({{"phase", "goToMinigame"},
                                            {"screenFile", Application::sceneFile("minigameOddOneOutScreen")},
                                            {"scene", Value(room()->view())}}))});
        rt().advance(800);
        ASSERT_EQ(current(), Application::sceneFile("preGameScreen"));
        tapAt(160, 300);
        rt().advance(600);
        scene_ = scene<ScreenMinigameOddOneOut>();
        ASSERT_TRUE(scene_);
        ASSERT_TRUE(game()->board());
    }
    std::shared_ptr<Game> game() { return scene_->oddGame(); }
    // A point of the figure where it is the figure drawn on top (a neighbour's hat or ears may
    // cover its middle).
    platform::display::Point pointOn(const ElementRef& f) {
        // Tries the origin of the figure first and then points around it. Hits that are not
        // figures are passed over, and the first figure found decides: if it is a neighbour, the
        // next offset is tried.
        for (auto [dx, dy] :
             {std::pair{0, 0}, {0, 12}, {12, 0}, {-12, 0}, {0, 20}, {0, -12}, {20, 20}, {-20, 20}}) {
            const auto p = f->localToContent({double(dx), double(dy)});
            for (const auto& hit : rt().stage().hitTest(p.x, p.y)) {
                if (auto e = std::dynamic_pointer_cast<Element>(hit)) {
                    if (e == f) return p;
                    break;
                }
            }
        }
        // Reports the failure but still returns a point, because the caller needs one to go on.
        ADD_FAILURE() << "no point shows the figure on top";
        return f->localToContent({0, 0});
    }
    void touch(const ElementRef& f) {
        ASSERT_TRUE(f);
        const auto p = pointOn(f);
        rt().input().touch(1, platform::input::Phase::Began, p.x, p.y);
        rt().advance(20);
        rt().input().touch(1, platform::input::Phase::Ended, p.x, p.y);
        rt().advance(20);
    }
    // Any figure on the board except the odd one will do. If there is none the result is null,
    // which touch() reports.
    ElementRef wrongOne() {
        for (const auto& f : game()->boardElements())
            if (f != game()->oddElement()) return f;
        return nullptr;
    }
    // An answer and the 600 ms until the next board.
    void hit() {
        touch(game()->oddElement());
        // The touch itself takes 40 ms, so the time reaches 740 ms after the answer, safely past
        // the 600 ms until the new board.
        rt().advance(700);
    }
    void miss() {
        touch(wrongOne());
        rt().advance(700);
    }
    // Until the time is up, and no further.
    void runOutTheClock() {
        // At most 70 seconds for a clock of 60, so a clock that never ends fails the test instead
        // of hanging it. Steps of 100 ms stop soon after the end, while the one-second wait for
        // game over is still running.
        for (int i = 0; i < 700 && !game()->finished(); ++i) rt().advance(100);
        ASSERT_TRUE(game()->finished());
    }
    std::size_t bestScores() {
        // A category without a list counts as zero scores, so the before and after comparison also
        // works on a first run.
        auto best = vxlibrary::VXHighScoresManager::current()->getHighScoresForCategory(kHighScoreCategory);
        return best ? best->length() : 0;
    }
    // Counts the object itself and then everything below it, at any depth.
    static int figuresUnder(const platform::display::DisplayObjectRef& o) {
        int n = std::dynamic_pointer_cast<Element>(o) ? 1 : 0;
        if (auto g = std::dynamic_pointer_cast<platform::display::Group>(o))
            for (const auto& c : g->children()) n += figuresUnder(c);
        return n;
    }

    std::shared_ptr<ScreenMinigameOddOneOut> scene_;
};

TEST_F(OddOneOut, TheWalkVisitsEveryEntryOfAWaveBeforeARepeatAndAMissUsesOneUp) {
    enter();
    EXPECT_EQ(game()->boardElements().size(), 4u);
    // The step of the walk. In a wave of three entries 5 acts as 2, so the order from entry 0 is
    // 0, 2, 1, 0. Since 5 and 3 share no factor, all the entries come before a repeat.
    EXPECT_EQ(game()->currentPrime(), 5u);
    // Wave 1 by misses alone: the score, the wave and the clock stay; every board takes the next entry.
    std::vector<std::size_t> seen{game()->lastEntry()};
    // Five misses and the first board make six boards, which is two full rounds of the three
    // entries.
    for (int i = 0; i < 5; ++i) {
        miss();
        seen.push_back(game()->lastEntry());
    }
    EXPECT_EQ(game()->currentScore(), 0);
    EXPECT_EQ(game()->wavesManager().currentIndex(), 1u);
    EXPECT_EQ(std::set<std::size_t>(seen.begin(), seen.begin() + 3).size(), 3u);
    for (std::size_t i = 0; i + 1 < seen.size(); ++i) EXPECT_EQ(seen[i + 1], (seen[i] + 2) % 3) << i;

    // Wave 2 walks its six entries one by one from a random start.
    for (int i = 0; i < 3; ++i) hit();
    ASSERT_EQ(game()->wavesManager().currentIndex(), 2u);
    EXPECT_EQ(game()->boardElements().size(), 6u) << "3 columns by 2 rows";
    std::set<std::size_t> wave2{game()->lastEntry()};
    // The first board of the wave is already noted, so five misses bring the other five entries
    // without changing the score.
    for (int i = 0; i < 5; ++i) {
        miss();
        wave2.insert(game()->lastEntry());
    }
    EXPECT_EQ(wave2.size(), 6u);
}

TEST_F(OddOneOut, WavesBeginAtTheirScoresAndTheLastOneStays) {
    enter();
    // The wave of the board built after k correct answers, and its size.
    const int startsAt[] = {0, 3, 6, 9, 12, 15, 21, 24};
    const std::size_t sizes[] = {4, 6, 9, 12, 16, 16, 16, 16};
    // Runs past the start of the last wave at 24. The 28 answers take about 21 seconds, well
    // within the clock.
    for (int k = 0; k <= 27; ++k) {
        std::size_t wave = 0;
        while (wave < 8 && startsAt[wave] <= k) ++wave;
        // The loop above counts the waves already begun. For k = 7 the starts 0, 3 and 6 are
        // passed and 9 is not, so the wave is 3 and its board has sizes[2] = 9 figures.
        EXPECT_EQ(game()->wavesManager().currentIndex(), wave) << k;
        EXPECT_EQ(game()->boardElements().size(), sizes[wave - 1]) << k;
        EXPECT_EQ(game()->currentScore(), k);
        hit();
    }
}

TEST_F(OddOneOut, ANewBoardComes600msAfterAnAnswer) {
    enter();
    auto first = game()->board();
    // The point is found once and used for both touches, so the second lands exactly where the
    // first one scored.
    const auto p = pointOn(game()->oddElement());
    rt().input().touch(1, platform::input::Phase::Began, p.x, p.y);
    rt().advance(17);
    EXPECT_TRUE(game()->correctSymbol()->isVisible());
    EXPECT_EQ(game()->currentScore(), 1);
    // A second touch on the answered board does nothing.
    rt().input().touch(1, platform::input::Phase::Ended, p.x, p.y);
    rt().input().touch(2, platform::input::Phase::Began, p.x, p.y);
    rt().advance(17);
    EXPECT_EQ(game()->currentScore(), 1);
    rt().advance(466);  // 500 ms after the touch
    EXPECT_EQ(game()->board(), first);
    // Now 650 ms after the touch, past the 600 ms at which the board is replaced and the symbol
    // hidden.
    rt().advance(150);
    EXPECT_NE(game()->board(), first);
    EXPECT_FALSE(game()->correctSymbol()->isVisible());
}

TEST_F(OddOneOut, TheEndOfTimeStoresAndPaysTheScoreAndGameOverFollowsASecondLater) {
    enter();
    const double coins = credit("kCreditCoins");
    const std::size_t before = bestScores();
    hit();
    hit();
    runOutTheClock();
    // One coin for each point, paid when the time runs out and not when the game-over screen
    // opens. The last check of this test shows that the screen does not pay again.
    EXPECT_EQ(credit("kCreditCoins"), coins + 2);
    EXPECT_EQ(bestScores(), before + 1);
    // The board takes no touch once the time is up.
    touch(game()->oddElement());
    EXPECT_EQ(game()->currentScore(), 2);
    EXPECT_EQ(current(), kSceneFile);
    // Covers the one-second delay and the change of screen.
    rt().advance(1600);
    closeLevelUps();
    EXPECT_EQ(current(), Application::sceneFile("gameOverScreen"));
    EXPECT_EQ(credit("kCreditCoins"), coins + 2);
}

TEST_F(OddOneOut, CoinsAreThePointsAndExperienceStopsAt40) {
    const auto& v = oddOneOutVariant();
    struct Case {
        double score, coins, experience;
    };
    // The row at 40 is the edge, where the cap and the score agree. At 57 the coins go on with the
    // score while the experience stays at 40.
    for (const Case& c : {Case{0, 0, 0}, Case{7, 7, 7}, Case{40, 40, 40}, Case{57, 57, 40}}) {
        EXPECT_EQ(v.coins.coins(c.score), c.coins) << c.score;
        EXPECT_EQ(v.experience.experience(c.score, v.coins), c.experience) << c.score;
    }
    EXPECT_EQ(v.gameOverDelay, 1000);
}

TEST_F(OddOneOut, ARestartAfterTheEndKeepsItsRewardsAndOneClockListenerEndsEachRound) {
    enter();
    const double coins = credit("kCreditCoins");
    const std::size_t before = bestScores();
    hit();
    runOutTheClock();
    // Paused within the second before "gameOver", then restarted.
    Screens::post(kPauseNotification);
    // Half of the one-second delay before game over, so the restart comes while that step is still
    // pending.
    rt().advance(500);
    ASSERT_EQ(overlay(), Application::sceneFile("pauseScreen"));
    tapAt(160, 255);  // RESTART
    rt().advance(600);
    ASSERT_EQ(overlay(), "");
    EXPECT_FALSE(game()->finished());
    EXPECT_EQ(game()->currentScore(), 0);
    EXPECT_EQ(game()->wavesManager().currentIndex(), 1u);
    EXPECT_EQ(credit("kCreditCoins"), coins + 1);
    EXPECT_EQ(bestScores(), before + 1);
    // Repeated restarts would pile up clock listeners if each one added its own without removing
    // the last.
    for (int i = 0; i < 3; ++i) {
        Screens::post(kRestartNotification);
        rt().advance(50);
    }
    EXPECT_EQ(game()->chronometerListeners(), 1);
    // By now 500 + 600 + 150 + 500 = 1750 ms have passed since the pause was posted, so the old
    // round's game over would have come if the restart had not cancelled it.
    rt().advance(500);
    EXPECT_NE(current(), Application::sceneFile("gameOverScreen")) << "no game over for the ended round";
    hit();
    hit();
    runOutTheClock();
    rt().advance(1500);
    // One coin from the first round and two from this one. A second listener ending the same round
    // would pay and store twice.
    EXPECT_EQ(credit("kCreditCoins"), coins + 3) << "the round ended once";
    EXPECT_EQ(bestScores(), before + 2);
}

TEST_F(OddOneOut, TheCacheHoldsSixteenAndLeavingTakesEveryFigureOffTheStage) {
    enter();
    EXPECT_TRUE(Element::cacheIsOpen());
    // Sixteen figures exist in all, and the four on the 2 by 2 board are out of the cache: 16 - 4
    // = 12.
    EXPECT_EQ(Element::cachedElements().size(), 12u) << "four on the first board";
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Element::addToCache(Element::create()));
    auto extra = Element::create();
    // Placed on the stage first, so that its missing parent afterwards proves that the refusal
    // removed it.
    rt().stage().root()->insert(extra);
    EXPECT_FALSE(Element::addToCache(extra)) << "a seventeenth figure is removed";
    EXPECT_FALSE(extra->parent());
    EXPECT_EQ(Element::cachedElements().size(), 16u);
    // Cached figures stay on the stage under its root, so closing the cache has to take them off
    // as well.
    for (const auto& f : Element::cachedElements()) EXPECT_EQ(f->parent(), rt().stage().root());

    std::weak_ptr<Game> weakGame = game();
    // Keeps the game alive after its scene has gone, so that its listeners and its state can still
    // be examined.
    auto keep = game();
    goToRoom();
    scene_.reset();
    EXPECT_FALSE(Element::cacheIsOpen());
    EXPECT_EQ(figuresUnder(rt().stage().root()), 0);
    EXPECT_EQ(keep->chronometerListeners(), 0) << "no chronometer event reaches the game";
    (void)rt().events().dispatchEvent(
        Table::record({{"name", "chronometer"}, {"phase", "timeUp"}, {"time", 0}}));
    // A game that still listened would have taken the \"timeUp\" event and ended its round.
    EXPECT_FALSE(keep->finished());
}

TEST_F(OddOneOut, AnOddFigureWearsTheCommonSetOnALaterBoard) {
    enter();
    const ElementRef odd = game()->oddElement();
    const auto oddSet = odd->background()->previewedItems()->keys();
    bool seenCommon = false;
    // Reuse depends on which figures the next board draws, so the test goes on until this one
    // returns as a common figure. Forty misses take about 30 seconds, which keeps the clock out of
    // it.
    for (int board = 0; board < 40 && !seenCommon; ++board) {
        miss();
        const auto& elements = game()->boardElements();
        // The figure is either resting off the board or the odd one again, and neither shows what
        // it wears as a common figure.
        if (std::find(elements.begin(), elements.end(), odd) == elements.end() || odd == game()->oddElement())
            continue;
        const auto* wave = game()->wavesManager().currentWave();
        const auto& common = wave->productSets[game()->lastEntry()].common;
        std::set<std::string> worn;
        for (const auto& k : odd->background()->previewedItems()->keys()) worn.insert(k.toString());
        // The sets must be equal, so an item left over from the figure's time as the odd one fails
        // as surely as a missing one.
        EXPECT_EQ(worn, std::set<std::string>(common.begin(), common.end()));
        seenCommon = true;
    }
    // Without this the test would pass even if the figure had never come back as a common one.
    EXPECT_TRUE(seenCommon);
}

TEST_F(OddOneOut, FiguresNeverWriteTheirSaveRecord) {
    const auto file = dataDir() / Element::kSaveFileName;
    // The extra note makes a rewrite visible: a figure that saved just its own items would lose
    // it, and the final comparison is of the whole text.
    const std::string text =
        "{\"items\": {\"kBody1Color01\": true, \"kEyeColor1Color01\": true}, \"note\": \"kept as it was\"}";
    ASSERT_TRUE(platform::Files::writeAtomic(file, text));
    enter();
    hit();
    miss();
    rt().dispatchSystemEvent("applicationSuspend");
    rt().advance(100);
    rt().dispatchSystemEvent("applicationResume");
    goToRoom();
    EXPECT_EQ(platform::Files::read(file).value_or(""), text);
}

TEST_F(OddOneOut, AnUnknownIdIsSkippedWithOneWarningAndABodyWithoutColourKeepsTheTint) {
    GameConfiguration configuration;
    // One wave of two columns and one row, so the board has one common and one odd figure. The
    // common set names an item that does not exist.
    configuration.waves = {
        Wave{3, 2, 1, {ProductSetEntry{{"kBody1Color01", "kNoSuchItem"}, {"kBody1Color22"}}}}};
    // The capture has to begin before the game is created, so that no warning slips past it.
    platform::log::Capture log;
    auto game = Game::create(configuration);
    game->gameObject_start();
    game->addBoard();
    EXPECT_EQ(game->boardElements().size(), 2u);
    const std::string text = log.text();
    const auto first = text.find("kNoSuchItem");
    ASSERT_NE(first, std::string::npos) << text;
    // Searching on from just behind the first find shows that the id is reported a single time.
    EXPECT_EQ(text.find("kNoSuchItem", first + 1), std::string::npos) << "one warning";
    game->gameObject_stop();

    auto figure = Element::create();
    const TableRef before = figure->color();
    ASSERT_TRUE(before);
    // An item with the parts a preview needs but no \"color\" among its params. The preview
    // succeeds, and the figure still has the colour table it had before.
    auto plain = Table::record(
        {{"id", "kPlainBody"},
         {"category", "kSkinCategoryBody"},
         {"insertPaths", Table::list({"Body"})},
         {"occupiesPaths", Table::make()},
         {"elementInfo", Table::record({{"id", "kAvatarElementAvatar"},
                                        {"params", Table::record({{"elements", Table::make()}})}})}});
    EXPECT_TRUE(figure->background()->previewItem(plain));
    EXPECT_EQ(figure->color(), before);
}

}  // namespace
