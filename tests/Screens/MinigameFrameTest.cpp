// The frame's shared pieces: the variants' coins and experience with their rounding, the typed
// payloads' readers, the end of a round (best score, wallet, session, the delayed game-over post that dies
// with its owner), the timed clock label, and the tired check's two ways back.

#include <gtest/gtest.h>

#include "Game/Context.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Screens/MinigameClockLabel.hpp"
#include "Screens/MinigameFrame.hpp"
#include "Screens/TimedArcadeFrame.hpp"
#include "Screens/support/GameOverPosts.hpp"
#include "Screens/support/MinigameFixture.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXHighScoresManager.hpp"
#include "vxlibrary/VXShop.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

// One row of the table below: a score and the coins and experience expected for it. The folder
// picks the variant, so a minigame can have several rows.
struct Case {
    const char* folder;
    double score, coins, experience;
};

TEST(MinigameVariants, CoinsAndExperienceFollowEachMinigamesRule) {
    // The rows sit on the edges where a rule changes its result. Bubble fits one coin per 125
    // points, rounded to the nearest: 1062 is 8.496 and gives 8, 1063 is 8.504 and gives 9. Sort's
    // 37 and Memory's 15 come to 18.5 and 7.5 at half a coin per point, and the halves go up to 19
    // and 8. Ducks gives nothing at 199 and its first coin at 200, and Match3 stays at 2 for 2999.
    const Case cases[] = {
        {"ScreenMinigameBubble", 999, 8, 40},  {"ScreenMinigameBubble", 1062, 8, 40},
        {"ScreenMinigameBubble", 1063, 9, 40}, {"ScreenMinigameDucks", 200, 1, 40},
        {"ScreenMinigameDucks", 199, 0, 40},   {"ScreenMinigameDucks", 600, 2, 40},
        {"ScreenMinigameMemory", 15, 8, 20},   {"ScreenMinigameSort", 37, 19, 40},
        {"ScreenMinigameJump", 10000, 20, 10}, {"ScreenMinigameJump", 20000, 40, 40},
        {"ScreenMinigameJump", 25000, 50, 40}, {"ScreenMinigameJump", 999, 1, 0},
        {"ScreenMinigameJump2", 5000, 16, 16}, {"ScreenMinigameJump2", 20000, 64, 40},
        {"ScreenMinigameMatch3", 2999, 2, 40},
    };
    for (const Case& c : cases) {
        const Screens::MinigameVariant* v = Screens::variantOf(c.folder);
        // A fatal check, because the pointer is dereferenced right after; an unknown folder ends
        // the test with the rows behind it unchecked.
        ASSERT_TRUE(v) << c.folder;
        EXPECT_EQ(v->coins.coins(c.score), c.coins) << c.folder << " " << c.score;
        // Experience takes the coin rule as well as the score. Jump2 shows the two together: 5000
        // gives 16 of each, while 20000 gives 64 coins but only 40 experience.
        EXPECT_EQ(v->experience.experience(c.score, v->coins), c.experience) << c.folder << " " << c.score;
    }
    // The rows above cover seven folders, so this count is what notices a variant added or dropped
    // elsewhere in the table.
    EXPECT_EQ(Screens::minigameVariants().size(), 12u);
    EXPECT_EQ(Screens::roundHalfUp(2.5), 3);
    EXPECT_EQ(Screens::roundHalfUp(2.49), 2);
    // Delays and restarts as the table gives them.
    EXPECT_EQ(Screens::variantOf("ScreenMinigameDucks")->gameOverDelay, 300);
    EXPECT_EQ(Screens::variantOf("ScreenMinigameJump")->gameOverDelay, 1900);
    EXPECT_EQ(Screens::variantOf("ScreenMinigameMemory")->restart, Screens::Restart::InPlace);
    EXPECT_EQ(Screens::variantOf("ScreenMinigameMatch3")->restart, Screens::Restart::PreGame);
}

// A reader takes its own message, the last of a handler's arguments, and nothing else: not a bare
// number where the payload used to be read by position, not another notification's message.
TEST(MinigameMessages, EachReaderTakesOnlyItsOwnMessage) {
    const Value owner("owner"), name("kScoreChangedNotification");
    EXPECT_EQ(Screens::changedScore({owner, name, Screens::scoreChangedMessage(37)}), 37);
    EXPECT_EQ(Screens::changedScore({owner, name, Value(37)}), std::nullopt);
    // With no arguments there is no last one to look at, and the reader must answer with nothing.
    EXPECT_EQ(Screens::changedScore({}), std::nullopt);
    EXPECT_EQ(Screens::changedScore({owner, name, Screens::multitouchMessage(true)}), std::nullopt);
    // The payload false has to stay apart from "no such message": the first is an engaged optional
    // holding false, the second is nullopt.
    EXPECT_EQ(Screens::multitouchActive({owner, name, Screens::multitouchMessage(false)}), false);
    EXPECT_EQ(Screens::multitouchActive({owner, name, Screens::scoreChangedMessage(1)}), std::nullopt);
    // Both forms lack a product name to give: a shop message made without a product, and a plain
    // record that merely has a field called name.
    EXPECT_EQ(vxlibrary::shopProductName({owner, name, vxlibrary::shopMessage(nullptr)}), std::nullopt);
    EXPECT_EQ(vxlibrary::shopProductName({owner, name, Value(Table::record({{"name", "kFoodPizza"}}))}),
              std::nullopt);
}

TEST(MinigameClock, ShowsWholeMinutesAndTwoDigitSeconds) {
    // Seconds are cut, not rounded: 9.99 shows 0:09 and 65.5 shows 1:05, where rounding would show
    // 0:10 and 1:06. It follows that 0:00 already shows while 0.3 seconds are left.
    const std::pair<double, const char*> cases[] = {
        {60, "1:00"}, {59.3, "0:59"}, {9.99, "0:09"}, {65.5, "1:05"}, {0.3, "0:00"}};
    for (const auto& [t, text] : cases) EXPECT_EQ(Screens::formatClock(t), text) << t;
}

class MinigameFrameTest : public test::MinigameFixture {};

// Stands in for a minigame scene as the owner of the delayed post. Having nothing but timer
// controls, it can be paused and destroyed without opening a scene.
struct Owner : vxlibrary::TimerControls {};

TEST_F(MinigameFrameTest, TheEndOfARoundStoresPaysAndPostsAfterItsDelay) {
    std::vector<Values> posts;
    auto listener =
        platform::makeFunction([&](const Values& a) { posts.push_back(test::gameOverValues(a)); });
    vxlibrary::VXNotification::shared()->registerHandler(Screens::kGameOverNotification, {}, listener);
    const auto& bubble = *Screens::variantOf("ScreenMinigameBubble");
    // The balance before the round, so that the check is on the 8 coins added and not on what the
    // fixture starts with.
    const double coins = credit("kCreditCoins");
    auto owner = std::make_unique<Owner>();

    auto first = Screens::endRound(*::Game::Context::of(rt()), bubble, 999, *owner);
    EXPECT_EQ(first.highScore, 999) << "the first round of a category is its best";
    EXPECT_EQ(first.coins, 8);
    EXPECT_EQ(first.experience, 40);
    // Wallet and session are checked before any time passes: endRound pays at once, and only the
    // notification waits.
    EXPECT_EQ(credit("kCreditCoins"), coins + 8);
    TableRef session = (*app()->data())["session"].tableOr();
    ASSERT_TRUE(session);
    EXPECT_EQ((*session)["earnedCoins"].numberOr(0), 8);
    // The two steps bracket the delay: nothing after 450 ms, one post by 550 ms.
    rt().advance(450);
    EXPECT_TRUE(posts.empty());
    rt().advance(100);
    ASSERT_EQ(posts.size(), 1u);
    // The order of the values is score, best score, coins, experience; the later check of
    // posts[1][1] relies on the best score being second.
    EXPECT_EQ(posts[0], (Values{Value(999), Value(999), Value(8), Value(40)}));

    // A lower round keeps the best; a paused owner holds the post back.
    auto second = Screens::endRound(*::Game::Context::of(rt()), bubble, 500, *owner);
    EXPECT_EQ(second.highScore, 999);
    // Paused before any of the second delay has run, so 1000 ms pass without a post, though the
    // first round needed at most 550. The 600 ms after the resume are enough for the whole delay.
    owner->pauseAllTimers();
    rt().advance(1000);
    EXPECT_EQ(posts.size(), 1u);
    owner->resumeAllTimers();
    rt().advance(600);
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[1][1], Value(999));
    auto best = vxlibrary::VXHighScoresManager::current()->getHighScoresForCategory(
        "kHighScoreCategoryMinigameBubble");
    // Both rounds are in the category's list, 999 and 500: a score that is not the best is stored
    // too.
    EXPECT_EQ(best->length(), 2u);

    // Its timer goes with its owner: nothing is posted after the owner has gone.
    (void)Screens::endRound(*::Game::Context::of(rt()), bubble, 10, *owner);
    owner.reset();
    rt().advance(1000);
    EXPECT_EQ(posts.size(), 2u);
}

TEST_F(MinigameFrameTest, TheClockLabelTicksAtTheEndAndPulsesRedInTheLastTenSeconds) {
    auto label = vxlibrary::VXStyle::current()->newText(Table::record({{"style", 20}, {"label", "1:00"}}));
    rt().stage().root()->insert(label);
    Screens::MinigameClockLabel clock(label, "kSFXButton2", "kSFXButton3");
    auto audio = vxlibrary::VXAudio::current();
    const Value tick = vxlibrary::global("kSFXButton2"), hurry = vxlibrary::global("kSFXButton3");

    // The first event only gives the label a time to compare later ones with, which is why it
    // cannot pulse.
    clock.onChronometer(12);
    EXPECT_EQ(clock.pulses(), 0) << "no pulse at the first event";
    EXPECT_EQ(label->text(), "0:12");
    clock.onChronometer(11.5);
    // The whole second has changed from 12 to 11, but above ten seconds a falling clock does not
    // pulse.
    EXPECT_EQ(clock.pulses(), 0);
    clock.onChronometer(9.9);
    EXPECT_EQ(clock.pulses(), 1);
    EXPECT_EQ(label->fillColor().r, Screens::MinigameClockLabel::kRed.r);
    rt().advance(400);
    EXPECT_EQ(label->fillColor().g, Screens::MinigameClockLabel::kYellow.g) << "yellow again after the pulse";
    EXPECT_DOUBLE_EQ(label->xScale(), 1);
    clock.onChronometer(9.5);
    EXPECT_EQ(clock.pulses(), 1) << "the same whole second";
    clock.onChronometer(13.5);
    EXPECT_EQ(clock.pulses(), 2) << "time added pulses without red";
    EXPECT_EQ(label->fillColor().r, Screens::MinigameClockLabel::kYellow.r);
    rt().advance(400);

    // None of the events so far, red pulse included, has played the tick. It is still silent at 6
    // and starts at 5, with the hurry sound held back until 1.
    EXPECT_TRUE(audio->channelsOf(tick).empty());
    clock.onChronometer(6);
    EXPECT_TRUE(audio->channelsOf(tick).empty());
    clock.onChronometer(5);
    EXPECT_FALSE(audio->channelsOf(tick).empty()) << "the end tick at 5";
    EXPECT_TRUE(audio->channelsOf(hurry).empty());
    clock.onChronometer(1);
    EXPECT_FALSE(audio->channelsOf(hurry).empty()) << "the hurry tick at 1";
    EXPECT_EQ(clock.lastTime(), 1);
    EXPECT_EQ(label->text(), "0:01");
}

TEST_F(MinigameFrameTest, LeavingWithATiredPetSkipsTheMinigameList) {
    goToRoom();
    setTired(true);
    Screens::leaveMinigame(*::Game::Context::of(rt()));
    rt().advance(700);
    ASSERT_TRUE(room());
    EXPECT_FALSE(room()->enteredWithCallback);
    EXPECT_EQ(overlay(), "");

    // The second leave starts from the room the first one opened. Its longer wait covers the
    // change of room and the list that opens over it.
    setTired(false);
    Screens::leaveMinigame(*::Game::Context::of(rt()));
    rt().advance(1200);
    ASSERT_TRUE(room());
    EXPECT_TRUE(room()->enteredWithCallback);
    EXPECT_EQ(overlay(), Navigation::sceneFile("minigamesScreen"));
}

}  // namespace
