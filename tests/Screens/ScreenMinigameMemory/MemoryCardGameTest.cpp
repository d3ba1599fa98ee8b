// Memory's rules in the started game: the score of a perfect game and the floor of 10, the turn
// lock after a mismatch, open cards that ignore touches, the stored best of exactly 60, leaving
// before the board is complete, the in-place restart, pause between two cards, and the two
// lifetimes a new board must end (the pending game-over post and the old cards' timers).

#include <gtest/gtest.h>

#include "Navigation/SceneFiles.hpp"
#include "Screens/ScreenGameOver/ScreenGameOver.hpp"
#include "Screens/support/MemoryFixture.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXSettingsFile.hpp"

namespace {

using platform::Table;
using platform::Value;
namespace Memory = Screens::ScreenMinigameMemory;

// Plays whole games by touch while the tests advance time by hand, then reads the outcome from the
// game object, the credit balance, the stored score list and the collected game-over posts. Each
// test begins with play(), and game() then gives the running board. Delays add up from the last
// touched card, because finishing a board and turning back a mismatch both wait on that card's
// timer. Amounts such as coins are read before the action and compared as differences.
class MemoryCardGameTest : public test::MemoryFixture {
  protected:
    // Takes the name of a global that holds a sound key, looks the key up and asks which channels
    // carry it. The answer holds for the moment of the call, so a test has to ask while the sound
    // should still be running.
    bool playing(const char* global) {
        return !vxlibrary::VXAudio::current()->channelsOf(vxlibrary::global(global)).empty();
    }
};

// Sixteen cards make eight pairs, and each completed pair costs one point even when it matches: 60
// - 8 = 52.
TEST_F(MemoryCardGameTest, APerfectGameScoresFiftyTwoAndEndsAfterItsDelays) {
    ASSERT_TRUE(play());
    auto g = game();
    ASSERT_EQ(g->cards().size(), 16u);
    EXPECT_EQ(g->scoreText()->text(), "60");
    EXPECT_FALSE(g->initiated()) << "the first game starts without a start step";
    EXPECT_FALSE(g->listeningToGameEvents());
    const double coins = credit("kCreditCoins");
    matchAll();
    EXPECT_EQ(g->scoreCurrent(), 52);
    EXPECT_EQ(g->scoreText()->text(), "52");
    EXPECT_TRUE(g->boardComplete());
    EXPECT_FALSE(g->finished());
    // The last card was turned 50 ms ago: finish comes 750 ms after it, the post 500 ms later.
    rt().advance(650);
    // This is 50 + 650 = 700 ms after the last card, 50 ms short of the finish.
    EXPECT_FALSE(g->finished());
    rt().advance(100);
    EXPECT_TRUE(g->finished());
    // Half the score is paid, 52 / 2 = 26, and it is paid at the finish, before the game-over post
    // exists.
    EXPECT_EQ(credit("kCreditCoins"), coins + 26);
    ASSERT_EQ(memoryScores()->length(), 1u);
    EXPECT_EQ(memoryScores()->at(1), Value(52));
    EXPECT_TRUE(gameOvers().empty());
    // The post falls due at about 750 + 500 = 1250 ms after the last card, and this step takes the
    // time to 1300 ms.
    rt().advance(500);
    ASSERT_EQ(gameOvers().size(), 1u);
    EXPECT_EQ(gameOvers()[0], (std::vector<double>{52, 52, 26, 20}));
    rt().advance(700);
    closeLevelUps();
    auto over = scene<Screens::ScreenGameOver::ScreenGameOver>();
    ASSERT_TRUE(over);
    EXPECT_EQ(over->previousScreenFile(), memoryFile());
}

TEST_F(MemoryCardGameTest, EveryPairTriedCostsAPointDownToTenWhichPaysFive) {
    ASSERT_TRUE(play());
    auto g = game();
    // Fifty mismatches bring 60 down to 10. The other five would lead to 5, so they show that the
    // floor holds.
    for (int i = 0; i < 55; ++i) {
        auto [a, b] = mismatch();
        ASSERT_TRUE(a && b);
        touchCard(a);
        // The wait has to outlast the one-second lock after a mismatch. With a shorter one the
        // first touch of the next round would be ignored and the count of tries would be wrong.
        touchCard(b, 1100);
    }
    EXPECT_EQ(g->scoreCurrent(), 10);
    for (const auto& c : g->cards()) EXPECT_TRUE(c->listening()) << "every card turned back";
    const double coins = credit("kCreditCoins");
    matchAll();
    // The eight matches cost nothing more either, since the score already stands on the floor.
    EXPECT_EQ(g->scoreCurrent(), 10);
    rt().advance(1300);
    EXPECT_EQ(credit("kCreditCoins"), coins + 5);
    ASSERT_EQ(gameOvers().size(), 1u);
    EXPECT_EQ(gameOvers()[0], (std::vector<double>{10, 10, 5, 20}));
}

TEST_F(MemoryCardGameTest, AMismatchLocksEveryTouchUntilBothTurnBackAndAMatchFreesAtOnce) {
    ASSERT_TRUE(play());
    auto g = game();
    auto ps = pairs();
    // A match: the next card turns at once.
    touchCard(ps[0].first);
    touchCard(ps[0].second);
    // A match lets go of its first card immediately, which is what frees the board for the next
    // touch.
    EXPECT_FALSE(g->firstCard());
    touchCard(ps[1].first);
    EXPECT_EQ(g->firstCard(), ps[1].first);
    // A mismatch: nothing turns for a second, not even a fresh card.
    touchCard(ps[2].first);
    EXPECT_EQ(g->secondCard(), ps[2].first);
    // One point went for the match and one for the mismatch: 60 - 2 = 58.
    EXPECT_EQ(g->scoreCurrent(), 58);
    rt().advance(500);
    // About 550 ms after the second card, with the lock still on.
    EXPECT_TRUE(playing("kSFXMemoryIncorrect"));
    // The touch lands at about 550 ms and the wait ends at 850 ms, so both lie inside the lock.
    touchCard(ps[3].first, 300);
    EXPECT_TRUE(ps[3].first->listening()) << "ignored during the lock";
    EXPECT_EQ(ps[3].first->faceA()->xScale(), 1);
    EXPECT_EQ(g->scoreCurrent(), 58);
    rt().advance(200);  // 1050 ms after the second card
    EXPECT_FALSE(g->firstCard());
    EXPECT_TRUE(ps[1].first->listening());
    EXPECT_TRUE(ps[2].first->listening());
    // The two cards already accept touches here, but their faces are read only after another 700
    // ms, which leaves the backward turn time to end.
    rt().advance(700);
    EXPECT_EQ(ps[2].first->faceA()->xScale(), 1) << "face down again";
    EXPECT_FALSE(ps[2].first->faceB()->isVisible());
    touchCard(ps[3].first);
    EXPECT_EQ(g->firstCard(), ps[3].first);
}

// If an open card still took touches, a second touch would make it its own partner. The test
// therefore checks that the first card stays, that no second card is set and that no point is
// lost.
TEST_F(MemoryCardGameTest, AnOpenCardIgnoresTouchesAndCostsNothing) {
    ASSERT_TRUE(play());
    auto g = game();
    auto ps = pairs();
    // The wait lets the turn run to its end, so the scales read below are final values and not
    // ones from mid-turn.
    touchCard(ps[0].first, 700);
    EXPECT_FALSE(ps[0].first->listening());
    EXPECT_DOUBLE_EQ(ps[0].first->faceB()->xScale(), -1) << "the face ends mirrored";
    EXPECT_FALSE(ps[0].first->faceA()->isVisible());
    touchCard(ps[0].first);
    EXPECT_EQ(g->firstCard(), ps[0].first);
    EXPECT_FALSE(g->secondCard());
    EXPECT_EQ(g->scoreCurrent(), 60);
    touchCard(ps[0].second);
    EXPECT_TRUE(ps[0].first->correct());
    // Longer than the one-second turn-back, so a matched card that was wrongly due to turn back
    // would have done so by now.
    rt().advance(1200);
    touchCard(ps[0].second);
    EXPECT_EQ(g->scoreCurrent(), 59);
    EXPECT_FALSE(g->firstCard()) << "a matched card never turns again";
}

TEST_F(MemoryCardGameTest, AStoredBestOfExactlySixtyGoesBeforeTheScoreIsAdded) {
    struct Case {
        std::vector<double> stored, expected;
    };
    // The stored list runs from best to worst. A 60 is dropped once, and only from the head: {60,
    // 30} becomes {52, 30}, {70, 60} keeps its 60 because 70 leads, and {60, 60} loses just one of
    // the two.
    const Case cases[] = {{{60, 30}, {52, 30}}, {{70, 60}, {70, 60, 52}}, {{60, 60}, {60, 52}}, {{}, {52}}};
    for (const auto& c : cases) {
        // The list is emptied and refilled in place before play(), so each case starts from its
        // own scores and not from those the case before left behind.
        auto best = memoryScores();
        best->clear();
        for (double s : c.stored) best->append(s);
        ASSERT_TRUE(play());
        matchAll();
        rt().advance(1300);
        ASSERT_FALSE(gameOvers().empty());
        // Posts pile up over the cases, so the last one belongs to this case. Its second value is
        // the best score, which has to equal the head of the updated list.
        EXPECT_EQ(gameOvers().back()[1], c.expected.front());
        auto after = memoryScores();
        ASSERT_EQ(after->length(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(after->at(static_cast<std::int64_t>(i) + 1), Value(c.expected[i])) << i;
        rt().advance(700);
        closeLevelUps();
    }
    // The list is stored, not only changed in memory.
    auto stored = vxlibrary::VXSettingsFile::current()->read(vxlibrary::kHighScoresSettingsKey).tableOr();
    ASSERT_TRUE(stored);
    // This checks that the category reached the settings as a table. Its values were compared
    // above.
    EXPECT_TRUE((*stored)["kHighScoreCategoryMinigameMemory"].isTable());
}

TEST_F(MemoryCardGameTest, ExitBeforeTheBoardIsCompleteStoresAndPaysNothing) {
    setTired(false);
    ASSERT_TRUE(play());
    auto ps = pairs();
    // One matched pair and one open card leave a round with a changed score but an incomplete
    // board, so a payout on exit would show.
    touchCard(ps[0].first);
    touchCard(ps[0].second);
    touchCard(ps[1].first);
    const double coins = credit("kCreditCoins");
    backKey();
    rt().advance(600);
    pauseChoice(2);  // EXIT
    rt().advance(1500);
    ASSERT_TRUE(room());
    EXPECT_TRUE(room()->enteredWithCallback) << "a rested pet comes back to the list";
    EXPECT_EQ(memoryScores()->length(), 0u);
    EXPECT_EQ(credit("kCreditCoins"), coins);
    // Well past the 1250 ms that a finish and its post need, so a late game-over would have
    // arrived.
    rt().advance(3000);
    EXPECT_TRUE(gameOvers().empty());
    // A new visit: a fresh board, no card open.
    rt().scenes().hideOverlay("", 0);
    rt().advance(100);
    ASSERT_TRUE(play());
    EXPECT_FALSE(game()->firstCard());
    for (const auto& c : game()->cards()) EXPECT_TRUE(c->listening() && !c->correct());
    EXPECT_EQ(game()->scoreCurrent(), 60);
}

TEST_F(MemoryCardGameTest, RestartDealsANewBoardInTheSameColoursWithTheStartSound) {
    ASSERT_TRUE(play());
    auto g = game();
    EXPECT_FALSE(playing("kSFXMemoryStart"));
    const auto colours = g->colours();
    std::vector<std::string> before;
    // Food and position are kept as text, in card order, because the restart replaces the cards
    // themselves.
    for (const auto& c : g->cards())
        before.push_back(c->foodName() + std::to_string(c->x()) + std::to_string(c->y()));
    auto ps = pairs();
    touchCard(ps[0].first);
    touchCard(ps[1].first);  // a mismatch, its turn-back pending
    // Holding the card keeps it readable after the restart has removed it from the board.
    auto old = ps[1].first;
    backKey();
    rt().advance(600);
    pauseChoice(1);  // RESTART
    rt().advance(50);
    EXPECT_TRUE(playing("kSFXMemoryStart"));
    EXPECT_EQ(g->scoreCurrent(), 60);
    EXPECT_EQ(g->scoreText()->text(), "60");
    // In the first game this flag and the next stay false. The restart runs the start step that
    // the first game skips, and the start sound is heard with it.
    EXPECT_TRUE(g->initiated());
    EXPECT_TRUE(g->listeningToGameEvents());
    EXPECT_EQ(g->colours().front, colours.front);
    EXPECT_EQ(g->colours().back, colours.back);
    ASSERT_EQ(g->cards().size(), 16u);
    std::vector<std::string> after;
    for (const auto& c : g->cards())
        after.push_back(c->foodName() + std::to_string(c->x()) + std::to_string(c->y()));
    EXPECT_NE(after, before) << "reshuffled";
    EXPECT_FALSE(g->firstCard());
    // The removed card's pending sound and turn-back ended with its board.
    EXPECT_FALSE(old->parent());
    EXPECT_TRUE(old->timers().empty());
    EXPECT_TRUE(old->gameObject_isDead());
    const double turned = old->faceA()->xScale();
    // Longer than the one-second turn-back that was pending. An unchanged scale and a card that is
    // still closed to touches show that it did not run.
    rt().advance(1500);
    EXPECT_EQ(old->faceA()->xScale(), turned);
    EXPECT_FALSE(old->listening());
    for (const auto& c : g->cards()) EXPECT_TRUE(c->listening());
}

TEST_F(MemoryCardGameTest, RestartWhileTheGameOverPostIsPendingCancelsIt) {
    ASSERT_TRUE(play());
    auto g = game();
    matchAll();
    rt().advance(700);  // finish at 750 ms
    ASSERT_TRUE(g->finished());
    // The post is 500 ms away; RESTART comes first, as a notification does from the overlay.
    Screens::post(Screens::kRestartNotification);
    // The cancelled post was due within 500 ms of the finish, so this wait leaves it ample time to
    // appear if it had survived.
    rt().advance(3000);
    EXPECT_TRUE(gameOvers().empty());
    EXPECT_TRUE(scene<Scene>()) << "no game-over screen of the finished board";
    EXPECT_FALSE(g->finished());
    EXPECT_EQ(memoryScores()->length(), 1u) << "the finished board's score stays stored";
}

TEST_F(MemoryCardGameTest, APauseBetweenTheTwoCardsOfAPairHoldsTheTurn) {
    ASSERT_TRUE(play());
    auto g = game();
    auto ps = pairs();
    touchCard(ps[0].first, 100);  // half-way through its first half-turn
    // The scale caught in mid-turn is the reference for the pause: it must be about the same after
    // two seconds under the overlay.
    const double mid = ps[0].first->faceA()->xScale();
    EXPECT_LT(mid, 1);
    backKey();
    rt().advance(2000);
    EXPECT_EQ(overlay(), Navigation::sceneFile("pauseScreen"));
    EXPECT_TRUE(ps[0].first->gameObject_isPaused());
    EXPECT_NEAR(ps[0].first->faceA()->xScale(), mid, 0.05) << "the turn waits";
    pauseChoice(0);  // RESUME
    // Covers both the closing of the overlay and the rest of the turn.
    rt().advance(1200);
    EXPECT_EQ(overlay(), "");
    EXPECT_DOUBLE_EQ(ps[0].first->faceB()->xScale(), -1) << "face up, the turn continued";
    EXPECT_EQ(g->firstCard(), ps[0].first);
    touchCard(ps[1].first, 200);
    // A mismatch's turn-back is the touched card's timer: it waits through a pause too.
    backKey();
    // The lock had about 800 ms left when the pause came. Two seconds would have ended it if the
    // card's timer had gone on running.
    rt().advance(2000);
    EXPECT_EQ(g->secondCard(), ps[1].first) << "still locked";
    pauseChoice(0);
    rt().advance(1500);
    EXPECT_FALSE(g->firstCard());
    EXPECT_TRUE(ps[0].first->listening());
}

}  // namespace
