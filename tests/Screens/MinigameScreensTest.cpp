// The minigame screens over the whole game, driven by touches, keys and system events: the list
// overlay, the pre-game screen (music by record, the pet copy, the ways back, PLAY! into a minigame
// that is not built), the scene protocol with the test minigame (pause and resume with the back-key
// handover, both restart paths, exit with a tired and a rested pet), and the game-over screen (new
// record, the once-per-visit grant, analytics rounding, RETRY's tired check, share).

#include <gtest/gtest.h>

#include <algorithm>

#include "Character/Character.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Screens/MinigamesData.hpp"
#include "Screens/ScreenGameOver/ScreenGameOver.hpp"
#include "Screens/ScreenPause/ScreenPause.hpp"
#include "Screens/ScreenPreGame/ScreenPreGame.hpp"
#include "Screens/ScreenRoom1/ScreenMinigames.hpp"
#include "Screens/support/MinigameFixture.hpp"
#include "platform/popups/Popups.hpp"
#include "vxlibrary/VXAds.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXBackKeyListeners.hpp"
#include "vxlibrary/VXHighScoresManager.hpp"
#include "vxlibrary/support/FakeAdNetwork.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;
using Screens::ScreenGameOver::ScreenGameOver;
using Screens::ScreenPause::ScreenPause;
using Screens::ScreenPreGame::ScreenPreGame;
using Screens::ScreenRoom1::ScreenMinigames;
using TapScene = test::tap::Scene;

// Drives the whole game from the room to a round and its end. The steps build on each other:
// goToMinigame stops at the pre-game screen, play presses PLAY! there, and playToGameOver taps
// through a round and waits for its end. Time moves only when a test advances the runtime, so each
// wait has to cover the fades and delays it stands for.
class MinigameScreensTest : public test::MinigameFixture {
  protected:
    // The controller's way into a minigame, as the list's queued call makes it.
    void goToMinigame(const std::string& file) {
        // The room has to be open first, because the message below carries its view as the scene
        // to leave.
        goToRoom();
        Screens::post(
            Navigation::kNavigationNotification,
            {Value(Table::record({{"phase", "goToMinigame"},
                                  {"scene", Value(room()->view())},
                                  {"screenFile", file},
                                  {"options", Table::record({{"time", 400}, {"effect", "crossFade"}})}}))});
        // Longer than the 400 ms cross-fade asked for above, so the pre-game screen is the current
        // scene when it is checked.
        rt().advance(600);
        ASSERT_TRUE(scene<ScreenPreGame>());
    }
    std::shared_ptr<TapScene> play(const std::string& file) {
        goToMinigame(file);
        tapObject(scene<ScreenPreGame>()->playButton());
        rt().advance(600);
        auto s = scene<TapScene>();
        // A googletest ASSERT can only be used in a function returning void, so this one uses
        // EXPECT and hands back a null pointer on failure. The callers check the pointer
        // themselves before they use it.
        EXPECT_TRUE(s);
        return s;
    }
    // The two scene files stand for the two kinds of restart: bubble's goes back through the
    // pre-game screen, memory's starts again in place. In these tests both open the test minigame,
    // so play can expect a TapScene for either.
    std::string bubble() { return Navigation::sceneFile("minigameBubbleScreen"); }
    std::string memory() { return Navigation::sceneFile("minigameMemoryScreen"); }
    // The listener that would take the next back key. Tests use it to see that a scene has its key
    // again after an overlay or another screen held it.
    platform::FunctionRef backKeyHandler() {
        return vxlibrary::VXBackKeyListeners::shared()->backKeyListener();
    }
    // The index follows the order of the overlay's buttons: 0 is RESUME, 1 is RESTART and 2 is
    // EXIT.
    void pauseButton(int i) {
        auto p = overlayScene<ScreenPause>();
        ASSERT_TRUE(p);
        tapObject(p->button(i));
    }
    // No time passes between the two events, so a pause overlay that shows afterwards was brought
    // about by the suspend and resume themselves.
    void suspendAndResume() {
        rt().dispatchSystemEvent(platform::kApplicationSuspend);
        rt().dispatchSystemEvent(platform::kApplicationResume);
    }
    double experience() { return app()->characterManager()->levelManager()->getCurrentExperience(); }
    // A round played to its end: n taps, then the clock runs out and the game-over screen follows.
    std::shared_ptr<ScreenGameOver> playToGameOver(const std::string& file, int taps) {
        auto s = play(file);
        // Without a scene there is no field to tap; the null result then fails the caller's own
        // check.
        if (!s) return nullptr;
        auto field = s->game()->findByName("tapField");
        for (int i = 0; i < taps; ++i) tapObject(field);
        // The round's length is in seconds and the runtime counts milliseconds. The extra 1200 ms
        // cover the delay before the game-over post and the change of screen after it.
        rt().advance(test::tap::kRoundSeconds * 1000 + 1200);
        closeLevelUps();
        return scene<ScreenGameOver>();
    }
};

TEST_F(MinigameScreensTest, TheListShowsSixPagesAndClosesWithoutStartingAnything) {
    openList();
    auto list = overlayScene<ScreenMinigames>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->view()->name(), "Minigames");
    ASSERT_EQ(list->tableViewItems().size(), 6u);
    EXPECT_EQ(list->tableViewItems().front().items[0]->name, "ZUU HOP");
    EXPECT_EQ(list->tableViewItems().front().items[1]->name, "BASKETZUU");
    EXPECT_EQ(list->tableViewItems().back().items[0]->name, "MATCHING");
    EXPECT_EQ(list->tableViewItems().back().items[1]->name, "BUBBLE POP");
    ASSERT_GE(list->buttons().size(), 2u);
    EXPECT_EQ(list->buttons()[0]->label()->text(), "ZUU HOP");
    // The two buttons of a page stand side by side, 132 apart.
    EXPECT_NEAR(list->buttons()[1]->contentBounds().xMin - list->buttons()[0]->contentBounds().xMin, 132,
                0.5);

    tapObject(list->closeButton());
    rt().advance(600);
    EXPECT_EQ(overlay(), "");
    ASSERT_TRUE(room());
    // A callback left here would be a choice still waiting for the overlay to end. Closing the
    // list must leave none behind.
    EXPECT_EQ(room()->overlayEndedCallbacks->length(), 0u);

    // The second closing goes by the back key. The empty event list at the end then speaks for
    // both ways of closing.
    room()->showMinigamesOverlay();
    rt().advance(600);
    backKey();
    rt().advance(600);
    EXPECT_EQ(overlay(), "");
    ASSERT_TRUE(room());
    EXPECT_TRUE(events("MinigameSelection").empty());
}

TEST_F(MinigameScreensTest, AChosenMinigameBlocksTheListAndItsPreGameOpensIt) {
    openList();
    auto list = overlayScene<ScreenMinigames>();
    ASSERT_TRUE(list);
    // The first record belongs to the first button, and the checks below follow that one record
    // through the selection event, the pre-game screen and the scene PLAY! opens.
    const auto& record = Screens::MinigamesData::load()->records().front();
    tapObject(list->buttons()[0]);
    tapObject(list->closeButton());  // blocked while the list slides away
    ASSERT_EQ(events("MinigameSelection").size(), 1u);
    EXPECT_EQ((*events("MinigameSelection")[0])["name"], Value(record.name));
    // Covers the list sliding away as well as the change to the pre-game screen that is queued
    // behind it.
    rt().advance(1500);
    auto pre = scene<ScreenPreGame>();
    ASSERT_TRUE(pre);
    EXPECT_EQ(pre->nextScreenFile(), record.screenFile);
    EXPECT_TRUE(app()->chronometer()->paused()) << "the care clock waits while a minigame is open";
    EXPECT_EQ(Utils::touchSwallowerOf(*rt().stage().root()), nullptr) << "the stage is unblocked again";
    tapObject(pre->playButton());
    rt().advance(700);
    EXPECT_EQ(current(), record.screenFile);
}

// A record whose scene module is missing (a build without it): PLAY! says so and the pre-game
// screen stays usable instead of freezing on a scene that cannot open.
TEST_F(MinigameScreensTest, APreGameWhoseSceneIsMissingSaysSo) {
    // The message is posted by hand instead of through goToMinigame, since its file names a scene
    // module that is not registered. The pre-game screen still has to open; the missing scene
    // matters only when PLAY! is pressed.
    goToRoom();
    Screens::post(
        Navigation::kNavigationNotification,
        {Value(Table::record({{"phase", "goToMinigame"},
                              {"scene", Value(room()->view())},
                              {"screenFile", "Screens.ScreenMinigameMissing.ScreenMinigameMissing"},
                              {"options", Table::record({{"time", 400}, {"effect", "crossFade"}})}}))});
    rt().advance(1500);
    auto pre = scene<ScreenPreGame>();
    ASSERT_TRUE(pre);
    tapObject(pre->playButton());
    rt().advance(100);
    auto alert = rt().popups().topAlert();
    ASSERT_TRUE(alert);
    // The text begins with a space because the minigame's name comes before it, and this scene
    // file has no name to put there.
    EXPECT_EQ(alert->message(), " is not built yet.");
    EXPECT_EQ(current(), Navigation::sceneFile("preGameScreen"));
    EXPECT_EQ(Utils::touchSwallowerOf(*pre->view()), nullptr) << "the screen can be used again";
    EXPECT_TRUE(alert->answer("OK"));
}

TEST_F(MinigameScreensTest, PreGameMusicPetAndWaysBack) {
    goToMinigame(memory());
    auto pre = scene<ScreenPreGame>();
    auto audio = vxlibrary::VXAudio::current();
    EXPECT_EQ(pre->music(), vxlibrary::global("kBGMMinigamePuzzle"));
    EXPECT_FALSE(audio->channelsOf(pre->music()).empty());
    ASSERT_TRUE(pre->character());
    // The bounds are compared with the screen's own edges: the pet stands in the lower right
    // corner, 12 units in from both sides, give or take 1.
    const auto pet = pre->character()->contentBounds();
    EXPECT_NEAR(pet.xMax, vxlibrary::global("screenRight").asNumber() - 12, 1);
    EXPECT_NEAR(pet.yMax, vxlibrary::global("screenBottom").asNumber() - 12, 1);
    const auto balloon = pre->balloon()->contentBounds();
    EXPECT_LT(balloon.xMax, pet.xMin) << "the balloon stands to the upper left of the pet";
    EXPECT_LT(balloon.yMin, pet.yMin);
    ASSERT_EQ(events("Navigation").size(), 1u);
    EXPECT_EQ((*events("Navigation")[0])["screenName"], Value("ScreenPreGame"));

    // The back key is the close action: the room without the list, rested or not.
    setTired(false);
    backKey();
    rt().advance(1000);
    ASSERT_TRUE(room());
    EXPECT_FALSE(room()->enteredWithCallback);

    // The back button takes the tired check: rested, the room opens with the list.
    goToMinigame(Navigation::sceneFile("minigameSortScreen"));
    // The music follows the minigame's record: this one has the general track, while the memory
    // game above has the puzzle track.
    EXPECT_EQ(scene<ScreenPreGame>()->music(), vxlibrary::global("kBGMMinigame"));
    tapObject(scene<ScreenPreGame>()->backButton());
    rt().advance(1200);
    ASSERT_TRUE(room());
    EXPECT_TRUE(room()->enteredWithCallback);
    EXPECT_EQ(overlay(), Navigation::sceneFile("minigamesScreen"));
}

TEST_F(MinigameScreensTest, PauseAndResumeHandTheBackKeyOverAndSuspendPausesOnce) {
    auto s = play(bubble());
    ASSERT_TRUE(s);
    // The event carries the test scene's own name, although the scene was opened under bubble's
    // scene file.
    EXPECT_EQ((*events("Navigation").back())["screenName"], Value("ScreenMinigameTap"));
    auto field = s->game()->findByName("tapField");
    tapObject(field);
    EXPECT_EQ(s->tapGame()->score(), 10);
    EXPECT_EQ(s->tapHud()->scoreText()->text(), "10");

    backKey();
    rt().advance(500);
    EXPECT_EQ(overlay(), Navigation::sceneFile("pauseScreen"));
    EXPECT_TRUE(s->tapGame()->chronometer()->paused());
    // The time is read once after the pause and compared after two more seconds; an equal value
    // shows that the clock has stopped, not just that its flag is set.
    const double frozen = s->tapGame()->chronometer()->time();
    rt().advance(2000);
    EXPECT_DOUBLE_EQ(s->tapGame()->chronometer()->time(), frozen);
    tapObject(field);  // the darkened overlay takes it
    EXPECT_EQ(s->tapGame()->score(), 10);
    // A suspend while the overlay shows opens no second one.
    suspendAndResume();
    rt().advance(100);
    // A second overlay would not show at once but wait in the scene queue behind the first, so the
    // queue is checked as well as the screen.
    EXPECT_EQ(rt().scenes().pendingRequests(), 0u);

    backKey();  // RESUME
    rt().advance(700);
    EXPECT_EQ(overlay(), "");
    EXPECT_FALSE(s->tapGame()->chronometer()->paused());
    ASSERT_TRUE(backKeyHandler()) << "the scene has its back key again";

    suspendAndResume();
    rt().advance(500);
    EXPECT_EQ(overlay(), Navigation::sceneFile("pauseScreen"));
    pauseButton(0);  // RESUME
    pauseButton(1);  // blocked while it fades
    rt().advance(700);
    EXPECT_EQ(overlay(), "");
    EXPECT_EQ(current(), bubble()) << "RESTART was not posted";
}

TEST_F(MinigameScreensTest, ABackKeyDuringTheFadeIntoTheRoundPausesItAsSoonAsItStarts) {
    goToMinigame(bubble());
    tapObject(scene<ScreenPreGame>()->playButton());
    // 150 ms lands inside the fade into the round. The next check guards that timing: if the fade
    // were shorter, the key would reach the running scene and the test would prove nothing.
    rt().advance(150);
    ASSERT_TRUE(rt().scenes().isTransitioning());
    backKey();
    rt().advance(1000);
    auto s = scene<TapScene>();
    ASSERT_TRUE(s) << "the key did not take the player back";
    EXPECT_EQ(overlay(), Navigation::sceneFile("pauseScreen"));
    EXPECT_TRUE(s->tapGame()->chronometer()->paused());
    const double frozen = s->tapGame()->chronometer()->time();
    // The overlay alone would not show that the round is held. Three seconds without a change in
    // the clock do.
    rt().advance(3000);
    EXPECT_DOUBLE_EQ(s->tapGame()->chronometer()->time(), frozen);
    backKey();  // RESUME
    rt().advance(700);
    EXPECT_EQ(overlay(), "");
    EXPECT_FALSE(s->tapGame()->chronometer()->paused());
    backKey();  // the scene's own listener took over from the one that kept the press
    rt().advance(500);
    EXPECT_EQ(overlay(), Navigation::sceneFile("pauseScreen"));
}

TEST_F(MinigameScreensTest, RestartGoesThroughThePreGameScreenOrStartsAgainInPlace) {
    auto s = play(bubble());
    ASSERT_TRUE(s);
    backKey();
    rt().advance(500);
    pauseButton(1);  // RESTART
    rt().advance(600);
    auto pre = scene<ScreenPreGame>();
    ASSERT_TRUE(pre);
    EXPECT_EQ(pre->nextScreenFile(), bubble());
    EXPECT_FALSE(pre->nextScreenOptions()) << "PLAY! then changes without an effect";
    tapObject(pre->playButton());
    // With no options there is no effect to wait for, so 100 ms are enough here where other
    // changes get 600.
    rt().advance(100);
    auto again = scene<TapScene>();
    ASSERT_TRUE(again);
    // The pointer s still holds the old scene, so a new one cannot have the same address and the
    // comparison is reliable.
    EXPECT_NE(again, s);

    auto m = play(memory());
    ASSERT_TRUE(m);
    tapObject(m->game()->findByName("tapField"));
    // Lets three seconds of the round go by, so that the restart has something to undo. At the end
    // the clock may be at most one second under the full round: that allows for the time after the
    // restart, but a clock that had not been reset would fail.
    rt().advance(3000);
    backKey();
    rt().advance(500);
    pauseButton(1);  // RESTART in place
    rt().advance(700);
    // The same object as before: an in-place restart resets the running scene and does not open a
    // new one.
    EXPECT_EQ(scene<TapScene>(), m);
    EXPECT_EQ(overlay(), "");
    EXPECT_EQ(m->tapGame()->score(), 0);
    EXPECT_NEAR(m->tapGame()->chronometer()->time(), test::tap::kRoundSeconds, 1);
    EXPECT_EQ(m->tapHud()->scoreText()->text(), "0");
    ASSERT_TRUE(backKeyHandler());
}

TEST_F(MinigameScreensTest, ExitStoresTheRoundSoFarAndLeavesByTheTiredCheck) {
    auto s = play(bubble());
    ASSERT_TRUE(s);
    auto field = s->game()->findByName("tapField");
    // Five taps at 10 points each make 50. That is the score stored on exit, and it pays 5 coins.
    for (int i = 0; i < 5; ++i) tapObject(field);
    // Read after the taps and before the exit, so the differences below come from the exit alone.
    const double coins = credit("kCreditCoins"), xp = experience();
    setTired(false);
    backKey();
    rt().advance(500);
    pauseButton(2);  // EXIT
    // Long enough for a game-over screen to have opened if one had been posted, which gives weight
    // to finding the room here.
    rt().advance(3000);
    ASSERT_TRUE(room()) << "no game-over screen follows";
    EXPECT_TRUE(room()->enteredWithCallback);
    EXPECT_EQ(overlay(), Navigation::sceneFile("minigamesScreen"));
    auto best =
        vxlibrary::VXHighScoresManager::current()->getHighScoresForCategory("kHighScoreCategoryMinigameTap");
    ASSERT_EQ(best->length(), 1u);
    EXPECT_EQ(best->at(1), Value(50));
    EXPECT_EQ(credit("kCreditCoins"), coins + 5);
    EXPECT_EQ(experience(), xp) << "no experience without the game-over screen";

    s = play(bubble());
    ASSERT_TRUE(s);
    // The second exit differs only in the tired pet: the room opens without its callback and the
    // list stays closed.
    setTired(true);
    backKey();
    rt().advance(500);
    pauseButton(2);
    rt().advance(1500);
    ASSERT_TRUE(room());
    EXPECT_FALSE(room()->enteredWithCallback);
    EXPECT_EQ(overlay(), "");
}

TEST_F(MinigameScreensTest, GameOverShowsTheRecordGrantsOnceAndRetriesByTheTiredCheck) {
    const double xp = experience(), banners = 0;
    // Three taps make 30 points and 3 coins, the figures the analytics checks below work with.
    auto over = playToGameOver(bubble(), 3);
    ASSERT_TRUE(over);
    EXPECT_EQ(over->previousScreenFile(), bubble());
    EXPECT_EQ(over->minigameName(), "BUBBLE POP");
    EXPECT_TRUE(over->showsNewRecord()) << "the first round is the best";
    EXPECT_EQ(experience(), xp + 40);
    TableRef session = (*app()->data())["session"].tableOr();
    // The banner count of a new session starts at 0, so one visit to the screen brings it to 1.
    EXPECT_EQ((*session)["sessionBannerCalled"].numberOr(0), banners + 1);
    auto split = events("SplitMinigameGameOver-BUBBLE POP");
    ASSERT_EQ(split.size(), 1u);
    EXPECT_EQ((*split[0])["totalScore"], Value(0)) << "30 rounds down to a multiple of 200";
    EXPECT_EQ((*split[0])["coins"], Value("3"));
    rt().advance(5000);
    EXPECT_EQ(experience(), xp + 40) << "granted once per visit";

    // RETRY, rested: straight into a new round; a lower score shows no mark.
    setTired(false);
    tapObject(over->retryButton());
    rt().advance(600);
    auto s = scene<TapScene>();
    ASSERT_TRUE(s);
    // The round is left to run out with no taps, so its score of 0 stays below the first round's
    // 30. The wait is the same as in playToGameOver.
    rt().advance(test::tap::kRoundSeconds * 1000 + 1200);
    // The variable now holds the second visit's screen. The tired RETRY below has to press the
    // button of this one, since the first screen is no longer the current scene.
    over = scene<ScreenGameOver>();
    ASSERT_TRUE(over);
    EXPECT_FALSE(over->showsNewRecord());
    EXPECT_EQ(events("GameOverRetry").size(), 1u);
    EXPECT_EQ((*events("GameOverRetry")[0])["minigameName"], Value("BUBBLE POP"));

    // RETRY, tired: the game room without the list and without a new round.
    setTired(true);
    tapObject(over->retryButton());
    rt().advance(1000);
    ASSERT_TRUE(room());
    EXPECT_FALSE(room()->enteredWithCallback);
}

TEST_F(MinigameScreensTest, AGameOverUnderThePauseOverlayKeepsItsBackKey) {
    auto s = play(memory());
    ASSERT_TRUE(s);
    backKey();
    rt().advance(500);
    // The overlay has to be up before the message is posted. The test is about the order in which
    // overlay, minigame and new screen give up and take the back key.
    ASSERT_EQ(overlay(), Navigation::sceneFile("pauseScreen"));
    // A game whose delay runs on during a pause posts while the overlay shows.
    Screens::post(Screens::kGameOverNotification, {::Game::gameOverMessage({40, 40, false, 20, 20})});
    rt().advance(700);
    auto over = scene<ScreenGameOver>();
    ASSERT_TRUE(over);
    EXPECT_EQ(overlay(), "");
    ASSERT_TRUE(backKeyHandler()) << "neither the overlay nor the scene took the new screen's key";
    // Leaving by the back key also takes the tired check, so a rested pet is needed for the room
    // to open with its callback.
    setTired(false);
    backKey();
    rt().advance(1200);
    EXPECT_EQ(events("GameOverBack").size(), 1u);
    ASSERT_TRUE(room());
    EXPECT_TRUE(room()->enteredWithCallback);
}

TEST_F(MinigameScreensTest, ShareWithoutASocialNetworkSaysItIsNotAvailable) {
    auto over = playToGameOver(memory(), 1);
    ASSERT_TRUE(over);
    tapObject(over->shareButton());
    rt().advance(100);
    // The press is logged even though nothing can be shared, and the player stays on the game-over
    // screen.
    EXPECT_EQ(events("GameOverShare").size(), 1u);
    auto alert = rt().popups().topAlert();
    ASSERT_TRUE(alert);
    EXPECT_NE(alert->message().find("not available"), std::string::npos) << alert->message();
    EXPECT_EQ(current(), Navigation::sceneFile("gameOverScreen"));
}

TEST(GameOverScore, AnalyticsRoundingByMinigame) {
    using Screens::ScreenGameOver::roundedScore;
    // Scores go down to a step that depends on the minigame's name. Bubble's step is 200, so 999
    // becomes 800; 149 in ZUU SLIDE becomes 100, and 999 in WHACK ZUU falls to 0. SORTING keeps
    // its 37 as it is.
    EXPECT_EQ(roundedScore("BUBBLE POP", 999), 800);
    EXPECT_EQ(roundedScore("BOWLING", 200), 200);
    EXPECT_EQ(roundedScore("MATCHING", 2500), 2000);
    EXPECT_EQ(roundedScore("WHACK ZUU", 999), 0);
    EXPECT_EQ(roundedScore("ZUU SLIDE", 149), 100);
    EXPECT_EQ(roundedScore("SORTING", 37), 37);
    EXPECT_EQ(Screens::ScreenGameOver::capitalizedName("BUBBLE POP"), "Bubble Pop");
    EXPECT_EQ(Screens::ScreenGameOver::capitalizedName("ODD ZUU OUT"), "Odd Zuu Out");
}

}  // namespace

// The fixture is declared in the unnamed namespace closed above; its name can still be used here
// because this is the same translation unit.
TEST_F(MinigameScreensTest, TheGameOverAsksForItsInterstitialAndLeavingItDropsAPendingOne) {
    test::FakeNetworks fakes;
    auto network = fakes.add("chartboost");
    // The network takes the request and does not answer, which leaves the advert pending for as
    // long as the test needs.
    network->answer = test::FakeAdNetwork::Answer::Never;
    vxlibrary::VXAds::current()->applyDocument(R"({"networks": [{"name": "chartboost",
        "type": ["interstitial"], "enabled": true, "networkParams": {}, "weight": 1}],
        "types": {"interstitials": {"GameOverScreen": {"prob": 1, "networks": ["chartboost"]}}}})");
    // Even a chance of 1 stops at the draw 100, which the fixture's seed comes to here: another seed.
    rt().random().seed(2);
    auto over = playToGameOver(bubble(), 1);
    ASSERT_TRUE(over);
    // A short step after the game-over screen opens; by then the request for its interstitial must
    // be in the log.
    rt().advance(50);
    EXPECT_NE(std::find(fakes.log->begin(), fakes.log->end(), "chartboost:show GameOverScreen"),
              fakes.log->end());
    EXPECT_TRUE(network->enabled);
    // The handler is called directly instead of through a tap. Leaving the screen has to switch
    // the network off, which is how the advert still under way is dropped.
    over->retryButtonEvent();
    rt().advance(1500);
    EXPECT_FALSE(network->enabled) << "an advert still on its way is not displayed";
}
