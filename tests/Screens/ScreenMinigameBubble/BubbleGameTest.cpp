// Bubble Pop over the whole game: run-index scoring with clock bubbles, the clock's end, coins and the
// game-over post, EXIT and RESTART mid-round, a pause holding the end, a pause before the clock starts,
// the HUD's chain label, the configuration, the sheets and sounds the folder needs, and no clock bubble
// in a round's first rows.

#include <gtest/gtest.h>

#include <cmath>

#include "Game/Context.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Screens/ScreenGameOver/ScreenGameOver.hpp"
#include "Screens/ScreenMinigameBubble/BubbleConstants.hpp"
#include "Screens/ScreenMinigameBubble/BubbleMessages.hpp"
#include "Screens/ScreenMinigameBubble/BubbleSounds.hpp"
#include "Screens/ScreenMinigameBubble/Game.hpp"
#include "Screens/ScreenMinigameBubble/GameConfiguration.hpp"
#include "Screens/ScreenMinigameBubble/Grid.hpp"
#include "Screens/ScreenMinigameBubble/Hud.hpp"
#include "Screens/ScreenMinigameBubble/ScreenMinigameBubble.hpp"
#include "Screens/ScreenMinigameBubble/Shooter.hpp"
#include "Screens/ScreenPause/ScreenPause.hpp"
#include "Screens/support/GameOverPosts.hpp"
#include "Screens/support/MinigameFixture.hpp"
#include "platform/Files.hpp"
#include "platform/display/SheetModule.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXChronometer.hpp"
#include "vxlibrary/VXHighScoresManager.hpp"
#include "vxlibrary/VXSettingsFile.hpp"

namespace {

namespace bubble = Screens::ScreenMinigameBubble;
using bubble::Block;
using bubble::BlockRef;
using bubble::Game;
using bubble::ScreenMinigameBubble;
using platform::Table;
using platform::Value;

// A test gets its round in one of two ways. standalone() puts a bare game into the room's view and
// hands it over before any time has passed, so milliseconds can be counted from its creation.
// play() goes through the real scene and so brings the HUD, the pause overlay and the navigation
// with it. best() and clocks() read results back from the high-score list and the grid.
class BubbleGameTest : public test::MinigameFixture {
  protected:
    void SetUp() override {
        // The base set-up has to run before the registration below, which replaces what it put in.
        MinigameFixture::SetUp();
        // The fixture's stand-in takes Bubble Pop's scene file; the real scene goes back in.
        bubble::registerScene(rt().modules(), ::Game::Context::of(rt()));
    }
    // The game alone over the stand-in room (no scene, no HUD), its folder's names published.
    std::shared_ptr<Game> standalone() {
        // The room has to be the current scene first, since the game goes into its view. Nothing
        // after this advances time, so the round's start steps are still pending on return;
        // initiated() turns true about 200 ms later.
        goToRoom();
        bubble::publishVocabulary();
        auto game = Game::create(::Game::Context::of(rt()), bubble::GameConfiguration::newConfiguration());
        room()->view()->insert(game);
        return game;
    }
    std::shared_ptr<ScreenMinigameBubble> play() {
        return playMinigame<ScreenMinigameBubble>("minigameBubbleScreen");
    }
    // These bubbles sit in no grid or display group. The game's listener scores them from the list
    // alone, in the order given.
    static std::vector<BlockRef> blocks(std::initializer_list<const char*> types) {
        std::vector<BlockRef> out;
        for (const char* t : types) out.push_back(Block::create(t));
        return out;
    }
    // The list counts from 1, and its first entry is taken as the best. No list, an empty one or
    // an entry that is not a number gives -1, so a score that was not stored cannot pass for a
    // stored 0.
    double best() {
        auto list = vxlibrary::VXHighScoresManager::current()->getHighScoresForCategory(
            "kHighScoreCategoryMinigameBubble");
        return list && list->length() > 0 ? list->at(1).numberOr(-1) : -1;
    }
    // A cell or its block may be null, so both are tested before type() is called; the resulting
    // bool adds 0 or 1.
    int clocks(const bubble::Grid& g) {
        int n = 0;
        for (const auto& col : g.matrix())
            for (const auto& cell : col)
                n += cell && cell->block && cell->block->type() == bubble::kSpecialBlockType1;
        return n;
    }
};

TEST_F(BubbleGameTest, ListsScoreByRunIndexAndClockBubblesAddTheirTimeWithoutBound) {
    auto g = standalone();
    rt().advance(300);
    ASSERT_TRUE(g->initiated());
    struct Case {
        std::initializer_list<const char*> list;
        double points, seconds;
    };
    using bubble::kBlockType1;
    using bubble::kBlockType4;
    using bubble::kSpecialBlockType1;
    // The run index rises by one whenever the kind changes along the list, and a bubble is worth
    // its points times that index. The third list gives 10 x 1 twice, then 10 x 2 and 10 x 3, 70
    // in all, while five alike stay at index 1 and give 50. A clock is worth 0 but still breaks
    // the run, so the second list makes 10 + 10 + 0 + 30. Seconds are not multiplied: clocks at
    // indexes 1 and 3 add 8, not 16.
    const Case cases[] = {
        {{kBlockType1, kBlockType1, kBlockType1, kBlockType1, kBlockType1}, 50, 0},
        {{kBlockType1, kBlockType1, kSpecialBlockType1, kBlockType1}, 50, 4},
        {{kBlockType1, kBlockType1, kBlockType4, kBlockType1}, 70, 0},
        {{kSpecialBlockType1}, 0, 4},
        {{kSpecialBlockType1, kBlockType4, kSpecialBlockType1}, 20, 8},
    };
    std::vector<double> posted;
    vxlibrary::VXNotification::shared()->registerHandler(
        Screens::kScoreChangedNotification, Value(g),
        platform::makeFunction([&posted](const platform::Values& a) {
            // A post without a readable score is kept as -1, so it shows as a mismatch below
            // instead of vanishing.
            posted.push_back(Screens::changedScore(a).value_or(-1));
        }));
    double score = 0;
    for (const Case& k : cases) {
        // No time is advanced inside the loop, so the difference holds the bonus seconds alone.
        const double before = g->chronometer()->time();
        g->gridRemovedBlocksListener(blocks(k.list));
        score += k.points;
        EXPECT_EQ(g->scoreCurrent(), score);
        EXPECT_NEAR(g->chronometer()->time() - before, k.seconds, 1e-9);
    }
    EXPECT_EQ(posted, (std::vector<double>{50, 100, 170, 170, 190})) << "a list worth 0 posts the score too";
    // The starting 60 s plus 4 + 4 + 8 from the clocks make 76, less the fraction of a second
    // already played.
    EXPECT_GT(g->chronometer()->time(), 70) << "the clock rises above its start";
    // 5 + 4 + 4 + 1 + 3 bubbles: clocks are counted although they are worth no points.
    EXPECT_EQ(g->blocksCount(), 17);
    EXPECT_EQ(g->getTimeRemaining(), g->chronometer()->time());
    // The ping the grid sends: the seconds left, and the chance they give.
    auto answers = vxlibrary::VXNotification::shared()->notify(bubble::kGetTimeRemaining);
    ASSERT_TRUE(answers && !answers->empty());
    EXPECT_EQ((*answers)[0].numberOr(-1), g->chronometer()->time());
}

TEST_F(BubbleGameTest, TheRoundEndsAtTheFirstTickPast60SecondsStoresPaysAndPostsHalfASecondLater) {
    auto g = standalone();
    // The balance is read before the round ends, so the checks below compare a difference and do
    // not depend on the opening credit.
    const double coins = credit("kCreditCoins");
    g->increaseScore(1070);
    std::vector<platform::Values> over;
    vxlibrary::VXNotification::shared()->registerHandler(
        Screens::kGameOverNotification, Value(g), platform::makeFunction([&over](const platform::Values& a) {
            over.push_back(test::gameOverValues(a));
        }));
    // Ticks fall at 200 ms plus multiples of 500 ms. The one at 59.7 s still leaves 0.3 s, and the
    // next, at 60.2 s, is the first to find the time used up. So 60.1 s is still before the end
    // and 60.25 s just after it.
    rt().advance(60100);
    EXPECT_FALSE(g->finished());
    rt().advance(150);
    ASSERT_TRUE(g->finished()) << "ticks every 500 ms from 200 ms after the reset; left "
                               << g->chronometer()->time() << " after " << g->chronometer()->tickCount();
    EXPECT_EQ(credit("kCreditCoins"), coins + 9) << "round(0.008 x 1070)";
    EXPECT_EQ(best(), 1070);
    EXPECT_EQ(g->grid()->blocksGroup()->numChildren(), 0u) << "the grid is emptied";
    // The current bubble must have left the display tree as well, which a null parent shows.
    EXPECT_FALSE(g->grid()->currentBlock->parent());
    // A pause in the 500 ms before the post holds it back (the end came at 60.2 s, 50 ms ago).
    rt().advance(200);
    Screens::post(Screens::kPauseNotification);
    rt().advance(2000);
    EXPECT_TRUE(over.empty());
    // About 250 ms were left of the 500 (the steps are whole frames).
    Screens::post(Screens::kResumeNotification);
    // 180 ms bring the wait to about 430 of its 500 ms, so nothing is posted yet; 120 more bring
    // it to about 550. The margins on both sides absorb the whole-frame steps.
    rt().advance(180);
    EXPECT_TRUE(over.empty());
    rt().advance(120);
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0][0].numberOr(-1), 1070);
    EXPECT_EQ(over[0][1].numberOr(-1), 1070);
    EXPECT_EQ(over[0][2].numberOr(-1), 9);
    EXPECT_EQ(over[0][3].numberOr(-1), 40);
    g->finish();
    EXPECT_EQ(credit("kCreditCoins"), coins + 9) << "a round ends once";
}

TEST_F(BubbleGameTest, APauseBeforeTheClockStartsIsNotCountedAgainstTheRound) {
    auto g = standalone();
    // 50 ms fall inside the 200 ms before the clock starts. The 150 ms after the resume complete
    // them, and the 5 s spent paused must not count towards them.
    rt().advance(50);
    Screens::post(Screens::kPauseNotification);
    rt().advance(5000);
    EXPECT_FALSE(g->initiated()) << "the start steps wait for the resume";
    Screens::post(Screens::kResumeNotification);
    rt().advance(150);
    EXPECT_TRUE(g->initiated());
    // 510 ms carry the round just beyond the tick at 200 + 500 = 700 ms, which leaves 59.3 s. Had
    // the pause counted, about 54.3 s would be left.
    rt().advance(510);
    EXPECT_NEAR(g->chronometer()->time(), 60 - 0.7, 0.02) << "only the unpaused 700 ms count";
}

TEST_F(BubbleGameTest, TheSceneBuildsItsRoundAndTheFirstRowsHoldNoClockOnEveryVisit) {
    // The second visit repeats the checks after a round that was left through EXIT, so a row
    // number, flag or finished state carried over from the first would show.
    for (int visit = 0; visit < 2; ++visit) {
        auto scene = play();
        ASSERT_TRUE(scene) << visit;
        auto g = scene->bubbleGame();
        ASSERT_TRUE(g && scene->bubbleHud());
        EXPECT_EQ(clocks(*g->grid()), 0) << visit;
        EXPECT_EQ(g->grid()->firstRow, 10);
        EXPECT_TRUE(g->grid()->canShoot);
        // Later children are drawn over earlier ones, so this order puts the grid in front of the
        // shooter.
        EXPECT_EQ(g->cameraGroup()->child(0).get(),
                  static_cast<platform::display::DisplayObject*>(g->shooter().get()));
        EXPECT_EQ(g->cameraGroup()->child(1).get(),
                  static_cast<platform::display::DisplayObject*>(g->grid().get()));
        EXPECT_EQ(scene->configuration(), bubble::GameConfiguration::newConfiguration())
            << "one shared record";
        EXPECT_EQ((*events("Navigation").back())["screenName"].stringOr(""), "ScreenMinigameBubble");
        // EXIT mid-round: score stored, coins paid, no game-over screen.
        const double coins = credit("kCreditCoins");
        // 0.008 x 70 is 0.56, which rounds to the 1 coin expected after the exit.
        g->increaseScore(70);
        Screens::post(Screens::kPauseNotification);
        rt().advance(600);
        auto pause = overlayScene<Screens::ScreenPause::ScreenPause>();
        ASSERT_TRUE(pause);
        // Button 2 of the pause overlay is EXIT; the restart test taps button 1.
        tapObject(pause->button(2));
        rt().advance(1500);
        EXPECT_EQ(current(), Navigation::sceneFile("screenRoom1"));
        // g still shares ownership of the game after its scene has been left, so the end state and
        // the emptied grid can be read here.
        EXPECT_TRUE(g->finished());
        EXPECT_EQ(credit("kCreditCoins"), coins + 1);
        EXPECT_EQ(g->grid()->blocksGroup()->numChildren(), 0u);
    }
    const auto settings = vxlibrary::VXSettingsFile::current();
    for (const char* key : {"currentGameMode", "currentGameDifficulty", "currentControlType"})
        EXPECT_TRUE(settings->read(key).isNil()) << key << " is read, never written";
}

TEST_F(BubbleGameTest, RestartGoesThroughThePreGameScreenAndAPlayedRoundEndsOnTheGameOverScreen) {
    auto scene = play();
    ASSERT_TRUE(scene);
    auto g = scene->bubbleGame();
    g->increaseScore(200);
    Screens::post(Screens::kPauseNotification);
    rt().advance(600);
    auto pause = overlayScene<Screens::ScreenPause::ScreenPause>();
    ASSERT_TRUE(pause);
    tapObject(pause->button(1));
    rt().advance(1000);
    EXPECT_EQ(current(), Navigation::sceneFile("preGameScreen"));
    EXPECT_EQ(best(), 200) << "RESTART stores the round";
    // The local variable scene hides the fixture's member template of the same name, so the call
    // has to go through this->.
    auto pre = this->template scene<Screens::ScreenPreGame::ScreenPreGame>();
    ASSERT_TRUE(pre);
    tapObject(pre->playButton());
    rt().advance(600);
    auto again = this->scene<ScreenMinigameBubble>();
    ASSERT_TRUE(again);
    // The old scene is still held by this test, so its address cannot have been reused and
    // different pointers do mean a new object.
    EXPECT_NE(again, scene);
    // The last tick comes about 60.2 s into the round and the post 0.5 s later; 61 s on top of the
    // 600 ms above leave time for the change of scene.
    rt().advance(61000);
    closeLevelUps();
    EXPECT_EQ(current(), Navigation::sceneFile("gameOverScreen"));
}

TEST_F(BubbleGameTest, TheChainLabelShowsFromTheSecondPopAndHidesAtAMiss) {
    auto scene = play();
    ASSERT_TRUE(scene);
    auto h = scene->bubbleHud();
    // Posts the chain message directly, so the label can be driven through exact counts without
    // popping bubbles.
    auto combo = [](double n) {
        Screens::post(bubble::kComboChangedNotification, {bubble::comboMessage(n)});
    };
    EXPECT_EQ(h->chainsGroup()->alpha(), 0);
    combo(1);
    EXPECT_EQ(h->chainsGroup()->alpha(), 0) << "1 after 0 changes nothing";
    combo(2);
    EXPECT_EQ(h->chainsGroup()->alpha(), 1);
    EXPECT_EQ(h->comboText()->text(), "2 chains");
    combo(3);
    EXPECT_EQ(h->comboText()->text(), "3 chains");
    // The counts 2 and 3 gave one pulse each; the 1 gave none.
    EXPECT_EQ(h->comboPulses(), 2);
    combo(0);
    EXPECT_EQ(h->chainsGroup()->alpha(), 0);
    // Only the start type has a picture; the others add nothing.
    ASSERT_TRUE(h->messageImage());
    const auto shown = h->numChildren();
    Screens::post(bubble::kMessageNotification, {bubble::hudMessage()});
    EXPECT_EQ(h->numChildren(), shown);
}

TEST_F(BubbleGameTest, TheFolderFindsItsFramesAndSoundsInTheBuiltResources) {
    auto sheet = platform::display::loadSheetModule("assets.Minigames.Minigames-sheet");
    ASSERT_TRUE(sheet);
    for (const char* frame : {"hud_time", "hud_score", "counter_start", "time"})
        EXPECT_TRUE(sheet->frameNumber(frame)) << frame;
    auto scene = play();
    ASSERT_TRUE(scene);
    const auto catalogue = vxlibrary::requireGlobalTable("configVXAudio");
    for (const auto& entry : bubble::BubbleSounds::kEntries) {
        const Value global = vxlibrary::global(std::string(entry.global));
        ASSERT_FALSE(global.isNil()) << entry.global;
        for (std::size_t i = 0; i < entry.count; ++i) {
            // A global with one sound holds the catalogue key itself, one with several holds a
            // table of keys numbered from 1. With a count of 3, sounds[0] to sounds[2] pair with
            // at(1) to at(3).
            const Value key =
                entry.count == 1 ? global : global.tableOr()->at(static_cast<std::int64_t>(i + 1));
            const auto record = catalogue->get(key).tableOr();
            ASSERT_TRUE(record) << entry.sounds[i].keyName;
            // Folder and stem come from the catalogue record, but the extension is swapped for
            // .wav before the look-up, so the check is for the wave file whatever extension the
            // record names.
            auto path = rt().files().folder(platform::Folder::Resource) / (*record)["file"].stringOr("");
            path.replace_extension(".wav");
            EXPECT_TRUE(platform::Files::exists(path)) << entry.sounds[i].file;
        }
    }
    EXPECT_EQ((*vxlibrary::global("kSFXBubblepopExplode").tableOr())["mode"].stringOr(""), "sequentialLoop");
}

}  // namespace
