// Memory's scene in the started game: its layout (backdrop, bar, pause button, the game's score
// over them, no HUD), a suspend before and after the end of the round, the game-over screen that
// replaces the scene under the pause overlay, the exit order without kMinigameFinishedNotification;
// the dormant HUD; the frames and sound files the minigame names against the built art and sounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "Navigation/SceneFiles.hpp"
#include "Screens/MinigamesBackground.hpp"
#include "Screens/ScreenGameOver/ScreenGameOver.hpp"
#include "Screens/ScreenMinigameMemory/MemoryCardGameConfiguration.hpp"
#include "Screens/ScreenMinigameMemory/MemoryCardHud.hpp"
#include "Screens/ScreenMinigameMemory/MemorySounds.hpp"
#include "Screens/support/MemoryFixture.hpp"
#include "platform/Files.hpp"
#include "platform/SheetDescriptor.hpp"
#include "vxlibrary/VXChronometer.hpp"

namespace {

using platform::Table;
using platform::Value;
namespace Memory = Screens::ScreenMinigameMemory;

// Looks at the scene around the board: the order of its layers, the ways into a pause and the ways
// out of the round. The fixture starts the game as for the rule tests, and the scene then hands
// over its game, bar and pause button. Two kinds of delay matter here: the finish waits on a
// card's timer and stops during a pause, while the game-over post that follows runs on. The
// remaining tests need little or no play and compare the configuration, the separate HUD and the
// named art and sounds with what is built.
class ScreenMinigameMemoryTest : public test::MemoryFixture {};

// Later children of the view lie above earlier ones, so the layout is tested by position in that
// list: backdrop, board, bar, score holder, score text.
TEST_F(ScreenMinigameMemoryTest, TheSceneShowsTheBoardUnderItsOwnBarAndPauseButton) {
    auto s = play();
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->hud());
    ASSERT_TRUE(s->background());
    EXPECT_EQ(s->view()->children().front().get(),
              static_cast<platform::display::DisplayObject*>(s->background().get()))
        << "the lowest layer";
    auto g = s->memoryGame();
    EXPECT_EQ(vxlibrary::global("game").asObject(), g);
    EXPECT_EQ(g->scoreHolder()->parent(), s->view());
    EXPECT_EQ(g->scoreText()->parent(), s->view());
    EXPECT_EQ(g->scoreText()->text(), "60");
    const auto& kids = s->view()->children();
    // An object that is not in the list gets the number of children as its index and would pass as
    // topmost. The parent checks above make sure that both score objects really are in this view.
    auto index = [&](const platform::display::DisplayObjectRef& o) {
        return std::find(kids.begin(), kids.end(), o) - kids.begin();
    };
    EXPECT_LT(index(g), index(s->topBar()));
    EXPECT_LT(index(s->topBar()), index(g->scoreHolder()));
    EXPECT_LT(index(g->scoreHolder()), index(g->scoreText()));
    const double top = vxlibrary::global("screenTop").numberOr(0);
    EXPECT_NEAR(s->topBar()->contentBounds().yMin, top, 1);
    EXPECT_NEAR(g->scoreText()->y(), g->scoreHolder()->y() + 20, 1e-9);
    // The cards on their grid, each position once.
    std::set<std::pair<double, double>> places;
    // Two cards on one spot would collapse into one entry and leave the set smaller than the grid.
    // The comparison is exact, so cards have to take the grid's values unrounded.
    for (const auto& c : g->cards()) places.insert({c->x(), c->y()});
    const auto grid = Memory::cardPositions(g->context());
    EXPECT_EQ(places, (std::set<std::pair<double, double>>(grid.begin(), grid.end())));
    // The clock exists, reset to 60 s, and never runs.
    ASSERT_TRUE(g->chronometer());
    rt().advance(2000);
    // With its tick of 500 ms a running clock would have counted four times in these two seconds.
    EXPECT_EQ(g->chronometer()->tickCount(), 0);
    EXPECT_EQ(events("Navigation").back()->get("screenName"), Value("ScreenMinigameMemory"));
    // Its pause button pauses.
    tapObject(s->pauseButton());
    rt().advance(600);
    EXPECT_EQ(overlay(), Navigation::sceneFile("pauseScreen"));
}

// Whether a suspend opens the pause overlay depends on the round being finished, not on the board
// being complete. Both moments are tried with all the cards already matched.
TEST_F(ScreenMinigameMemoryTest, ASuspendPausesOnlyBeforeTheRoundHasEnded) {
    auto s = play();
    ASSERT_TRUE(s);
    matchAll();
    // Within the 750 ms before the end: the overlay opens.
    rt().dispatchSystemEvent(platform::kApplicationSuspend);
    rt().dispatchSystemEvent(platform::kApplicationResume);
    rt().advance(600);
    EXPECT_EQ(overlay(), Navigation::sceneFile("pauseScreen"));
    pauseChoice(0);
    // About 700 ms of the finish delay were left at the suspend. They run down only after the
    // overlay lets the card's timer go on.
    rt().advance(800);
    EXPECT_EQ(overlay(), "");
    // The finish timer was the last card's and waited through the pause.
    ASSERT_TRUE(game()->finished());
    rt().dispatchSystemEvent(platform::kApplicationSuspend);
    rt().dispatchSystemEvent(platform::kApplicationResume);
    rt().advance(50);
    EXPECT_EQ(overlay(), "") << "the round is over: no pause";
    // Enough for the 500 ms until the post and for the change of screen after it.
    rt().advance(1500);
    closeLevelUps();
    EXPECT_TRUE(scene<Screens::ScreenGameOver::ScreenGameOver>());
}

TEST_F(ScreenMinigameMemoryTest, TheGameOverScreenReplacesTheSceneUnderThePauseOverlay) {
    auto s = play();
    ASSERT_TRUE(s);
    // Counts a notification that this way of ending the round must not send. It is registered
    // before the board is completed so that an early one would be caught too.
    int finishedPosts = 0;
    auto owner = Table::make();
    vxlibrary::VXNotification::shared()->registerHandler(
        Screens::kMinigameFinishedNotification, Value(owner),
        platform::makeFunction([&finishedPosts](const platform::Values&) { ++finishedPosts; }));
    matchAll();
    // Together with the 50 ms after the last card this makes 810 ms: past the finish at 750 ms,
    // but before the post at 1250 ms.
    rt().advance(760);
    ASSERT_TRUE(game()->finished());
    tapObject(s->pauseButton());  // the pause button works after the end
    rt().advance(300);
    EXPECT_EQ(overlay(), Navigation::sceneFile("pauseScreen"));
    rt().advance(1500);
    closeLevelUps();
    EXPECT_TRUE(scene<Screens::ScreenGameOver::ScreenGameOver>()) << "the post runs on through a pause";
    EXPECT_EQ(finishedPosts, 0);
    // While the scene lives, this global holds its game. Leaving it set would keep the ended game
    // within reach of later code.
    EXPECT_TRUE(vxlibrary::global("game").isNil()) << "the ended game went with its scene";
    EXPECT_EQ(memoryScores()->length(), 1u);
}

// Both calls return the same table, whatever argument they get, so a change made through one
// result is seen through the other. The clock record is the exception: the tick changed to 1 is
// back at 500 after the second call.
TEST_F(ScreenMinigameMemoryTest, TheConfigurationIsOneTableWithItsClockRecordSetAtEveryCall) {
    auto a = Memory::MemoryCardGameConfiguration::create(Table::make());
    (*a)["gameChronometer"].asTable()->set("tick", 1);
    auto b = Memory::MemoryCardGameConfiguration::create(nullptr);
    EXPECT_EQ(a, b);
    auto clock = (*b)["gameChronometer"].asTable();
    EXPECT_EQ((*clock)["tick"], Value(500));
    EXPECT_EQ((*clock)["countdown"], Value(true));
    EXPECT_EQ((*clock)["initialTime"], Value(60));
    EXPECT_EQ((*b)["gameMode"], Value("kGameModeTimeAttack"));
    EXPECT_EQ(Memory::MemoryCardGameConfiguration::highScoreCategoryForGameMode(Value("kGameModeTimeAttack")),
              "kHighScoreCategoryTimeAttack");
    // An unknown mode falls back to the classic category. Neither category is the one Memory's own
    // scores are stored under, which is kHighScoreCategoryMinigameMemory.
    EXPECT_EQ(Memory::MemoryCardGameConfiguration::highScoreCategoryForGameMode(Value("other")),
              "kHighScoreCategoryClassic");
}

// The scene creates no HUD, so the test makes one and puts it into the view itself.
TEST_F(ScreenMinigameMemoryTest, TheDormantHudShowsItsCoinHolderFollowsScoresAndPausesItself) {
    auto s = play();
    ASSERT_TRUE(s);
    auto hud = Memory::MemoryCardHud::create(s->contextRef(), nullptr);
    s->view()->insert(hud);
    ASSERT_TRUE(hud->coinHolder());
    EXPECT_GT(hud->coinHolder()->width(), 0);
    // The text a new HUD shows before any score message has reached it.
    EXPECT_EQ(hud->scoreText()->text(), "40");
    Screens::post(Screens::kScoreChangedNotification, {Screens::scoreChangedMessage(37)});
    EXPECT_EQ(hud->scoreText()->text(), "37");
    bool ticked = false;
    // Due after 500 ms. The pause comes first, so the flag has to stay false through the next
    // second and turn true only after the resume.
    hud->startTimer(500, [&ticked](const vxlibrary::TimerEvent&) { ticked = true; });
    tapObject(hud->pauseButton());
    rt().advance(1000);
    EXPECT_EQ(overlay(), Navigation::sceneFile("pauseScreen"));
    EXPECT_FALSE(ticked) << "its timers pause with the minigame";
    pauseChoice(0);
    rt().advance(1200);
    EXPECT_TRUE(ticked);
    hud->removeEventListeners();
    // Once its listeners are removed the HUD no longer follows scores: the 12 is ignored and 37
    // stays.
    Screens::post(Screens::kScoreChangedNotification, {Screens::scoreChangedMessage(12)});
    EXPECT_EQ(hud->scoreText()->text(), "37");
}

TEST_F(ScreenMinigameMemoryTest, EveryFrameAndSoundFileTheMinigameNamesIsBuilt) {
    // A sheet without a descriptor counts as a missing frame, so the caller needs only one check.
    auto has = [](const std::string& module, const std::string& frame) {
        auto sheet = platform::loadSheetDescriptor(module);
        return sheet && sheet->getFrameIndex(frame).has_value();
    };
    for (const auto& food : Memory::foods())
        EXPECT_TRUE(has(std::string("assets.Food.") + food.sheet, food.name)) << food.name;
    for (const char* frame :
         {"card_red_front", "card_red_back", "card_blue_front", "card_blue_back", "hud_score"})
        EXPECT_TRUE(has("assets.Minigames.Minigames-sheet", frame)) << frame;
    EXPECT_TRUE(has(Memory::kGameSheetPath, "coin_holder"));

    // Loading the scene module registered every key; each file is in the built sounds.
    ASSERT_TRUE(play());
    auto catalogue = vxlibrary::requireGlobalTable("configVXAudio");
    // An entry is published either as one key or as a list of keys. Lists count from 1 while the
    // entry's own array counts from 0, hence the i + 1.
    for (const auto& key : Memory::MemorySounds::kEntries) {
        const Value published = vxlibrary::global(key.global);
        ASSERT_FALSE(published.isNil()) << key.global;
        EXPECT_EQ(published.isTable(), key.isList()) << key.global;
        for (std::size_t i = 0; i < key.count; ++i) {
            const Value k =
                key.isList() ? published.asTable()->at(static_cast<std::int64_t>(i) + 1) : published;
            auto entry = catalogue->get(k).tableOr();
            ASSERT_TRUE(entry) << key.sounds[i].keyName;
            auto groups = (*entry)["groups"].asTable();
            EXPECT_EQ(groups->at(1), Value("minigamesSoundGroup"));
            EXPECT_EQ(groups->at(2), Value("kMinigameMemorySoundGroup"));
            auto path = rt().files().folder(platform::Folder::Resource) / (*entry)["file"].asString();
            // The catalogue's file name may carry another extension, while the built sounds are
            // .wav files.
            path.replace_extension(".wav");
            EXPECT_TRUE(platform::Files::exists(path)) << path;
        }
    }
}

}  // namespace
