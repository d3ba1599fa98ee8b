// The scene of Matching reached from the catalogue: its layers, the folder's globals and sounds,
// leaving mid-round by EXIT or RESTART (stored and paid once, no game-over screen), a round run out
// to the game-over screen, and the art the game and HUD draw.

#include "Screens/ScreenMinigameMatch3/ScreenMinigameMatch3.hpp"

#include <gtest/gtest.h>

#include "Screens/MinigamesBackground.hpp"
#include "Screens/ScreenGameOver/ScreenGameOver.hpp"
#include "Screens/ScreenMinigameMatch3/Match3Sounds.hpp"
#include "Screens/ScreenMinigameMatch3/Match3Support.hpp"
#include "Screens/ScreenPreGame/ScreenPreGame.hpp"
#include "platform/Files.hpp"
#include "platform/display/SheetModule.hpp"
#include "vxlibrary/VXHighScoresManager.hpp"

namespace {

using platform::Table;
using platform::Value;
namespace M = Screens::ScreenMinigameMatch3;

// Enters the scene through the catalogue as a player would, then leaves it or lets it run out and
// looks at the scene, wallet and high scores that result. play() opens the scene, and a null
// result ends the test at its ASSERT. stored() counts the saved scores, so a test can see that a
// round was saved once. The last test starts no round and checks only that frames and files exist.
class ScreenMinigameMatch3Test : public test::MinigameFixture {
  protected:
    std::shared_ptr<M::ScreenMinigameMatch3> play() {
        return playMinigame<M::ScreenMinigameMatch3>("minigameMatch3Screen");
    }
    std::size_t stored() {
        auto best = vxlibrary::VXHighScoresManager::current()->getHighScoresForCategory(
            "kHighScoreCategoryMinigameMatch3");
        // There may be no table for this category before the first score is saved, which counts as
        // 0.
        return best ? best->length() : 0;
    }
};

TEST_F(ScreenMinigameMatch3Test, PlayOpensTheBoardUnderTheHudWithTheBannersLayerOnTop) {
    auto s = play();
    ASSERT_TRUE(s);
    const auto& children = s->view()->children();
    // Guards the fixed positions read below. More layers may stand between the HUD and the front
    // group, so the front group is looked up as the last child and not by number.
    ASSERT_GE(children.size(), 4u);
    // The cast brings both sides to the same base pointer type, so the check is for the very same
    // object.
    EXPECT_EQ(children[0].get(), static_cast<platform::display::DisplayObject*>(s->background().get()));
    EXPECT_EQ(children[1].get(), static_cast<platform::display::DisplayObject*>(s->game().get()));
    EXPECT_EQ(children[2].get(), static_cast<platform::display::DisplayObject*>(s->hud().get()));
    EXPECT_EQ(children.back().get(),
              static_cast<platform::display::DisplayObject*>(s->frontmostGroup().get()));
    EXPECT_TRUE(rt().input().multitouch());
    // The folder's names and sounds are globals.
    EXPECT_EQ(vxlibrary::global("kBlockType4"), Value("kBlockType4"));
    EXPECT_TRUE(vxlibrary::global("kEmpty").isTable());
    EXPECT_EQ(vxlibrary::global("kSpellCastBlocksMissPenalty"), Value(10));
    auto explode = vxlibrary::global("kSFXMatchExplode").tableOr();
    ASSERT_TRUE(explode);
    EXPECT_EQ(explode->length(), 5u);
    EXPECT_EQ((*explode)["mode"], Value("sequentialLoop"));
    auto catalogue = vxlibrary::global("configVXAudio").tableOr();
    // The lookup has two steps: the global holds the sound's key, and the catalogue holds the
    // entry under that key.
    auto entry = catalogue->get(vxlibrary::global("kSFXMatch3Start")).tableOr();
    ASSERT_TRUE(entry);
    EXPECT_EQ((*entry)["groups"].tableOr()->length(), 2u);
    // The board's 72 figures stand inside the screen's width, the hidden rows above it.
    auto grid = s->gameRush()->grid();
    // Nine hidden rows of 40 make 360, so that local height is the top edge of the visible board
    // and must land at 65 on the screen.
    EXPECT_NEAR(grid->localToContent({0, 9 * 40}).y, 65, 1e-9);
    EXPECT_NEAR(grid->localToContent({0, 0}).x, 0, 1e-9);
}

TEST_F(ScreenMinigameMatch3Test, ExitAndRestartMidRoundStoreTheScoreAndPayOnceWithoutAGameOverScreen) {
    for (const char* way : {Screens::kExitGameNotification, Screens::kRestartNotification}) {
        auto s = play();
        ASSERT_TRUE(s);
        // Long enough for the countdown of about 3.4 s to end, so that the round is really under
        // way when it is left.
        rt().advance(4000);
        auto game = s->gameRush();
        ASSERT_TRUE(game->initiated());
        game->increaseScore(2500);
        // Coins and stored scores carry over from the first way out to the second, so both are
        // compared with what they were before.
        const double coins = credit("kCreditCoins");
        const std::size_t before = stored();
        // Leaves from a paused round, so ending and paying must work while the game's time stands
        // still.
        Screens::post(Screens::kPauseNotification);
        rt().advance(600);
        Screens::post(way);
        // Gives the next scene time to open, and a game-over post time to arrive if one had
        // wrongly been sent.
        rt().advance(2000);
        EXPECT_TRUE(game->finished());
        // 2500 points pay 2 coins, rounded down. No tap is made, so nothing else adds to the
        // score.
        EXPECT_EQ(credit("kCreditCoins") - coins, 2) << way;
        EXPECT_EQ(stored(), before + 1) << way;
        EXPECT_FALSE(scene<Screens::ScreenGameOver::ScreenGameOver>()) << way;
        if (std::string(way) == Screens::kRestartNotification)
            EXPECT_TRUE(scene<Screens::ScreenPreGame::ScreenPreGame>());
        else
            EXPECT_TRUE(room());
        EXPECT_FALSE(rt().input().multitouch());
    }
}

TEST_F(ScreenMinigameMatch3Test, ARoundThatRunsOutOpensTheGameOverScreenAndIsStoredOnce) {
    auto s = play();
    ASSERT_TRUE(s);
    // The clock's 50 s count from the build and so include the countdown. What is left of these 54
    // s covers the delayed game-over post and the change of scene.
    rt().advance(4000 + 50000);
    closeLevelUps();
    auto over = scene<Screens::ScreenGameOver::ScreenGameOver>();
    ASSERT_TRUE(over);
    // A round without a single tap is stored too, and reaching the game-over screen does not store
    // it again.
    EXPECT_EQ(stored(), 1u);
}

TEST_F(ScreenMinigameMatch3Test, TheBannerCounterAndBarFramesAndTheMaskAreInTheBuiltArt) {
    auto sheet = platform::display::loadSheetModule(
        vxlibrary::global("minigamesResourcesPath").stringOr("assets.Minigames.") + "Minigames-sheet");
    ASSERT_TRUE(sheet);
    for (const char* frame :
         {"counter_3", "counter_2", "counter_1", "counter_start", "shuffle_time", "extra_time", "cloud",
          "hud_time", "hud_score", "hud_bonusbar_back", "hud_bonusbar_fill", "hud_bonusbar_top"})
        EXPECT_TRUE(sheet->frameNumber(frame)) << frame;
    // The mask is a file of its own and not a frame of the sheet, so it is looked for on disk.
    const std::string mask = vxlibrary::global("minigamesResourcesFolder").stringOr("") + "bonusbar_mask.png";
    EXPECT_TRUE(std::filesystem::exists(rt().files().folder(platform::Folder::Resource) / mask)) << mask;
    for (const auto& entry : M::Match3Sounds::kEntries) {
        if (entry.isList()) continue;  // the single keys, as before
        const auto& sound = entry.sounds[0];
        const std::string file =
            vxlibrary::global("soundsResourcesFolder").stringOr("") + std::string(sound.file);
        // The table's extension is replaced by .wav whatever it is, so the file looked for can
        // differ from the name in the table.
        auto stem = std::filesystem::path(file).replace_extension(".wav");
        EXPECT_TRUE(std::filesystem::exists(rt().files().folder(platform::Folder::Resource) / stem)) << stem;
    }
}

}  // namespace
