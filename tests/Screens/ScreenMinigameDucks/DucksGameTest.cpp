// Bowling on the whole game: the field and the pins' spacing (and the placement's fallback), the drag
// by a touch joint and the release at the line or the lift, a contact's two reports and the growing
// values, the per-axis rest rule and the end of a throw, the white-pet tint flag, the end of the game
// (coins rounded half up, the post 300 ms later, late contacts that only reach the HUD), what a
// restart resets and cancels, the scene's layers and that nothing of it stays in the world. Also
// checks the line, puff and ice frames in the built sheets and the sounds in the catalogue.

#include <gtest/gtest.h>

#include <cmath>

#include "Character/Character.hpp"
#include "Game/Context.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Screens/MiniCharacter/MiniCharacter.hpp"
#include "Screens/MinigameSoundLoader.hpp"
#include "Screens/ScreenMinigameDucks/DucksSounds.hpp"
#include "Screens/ScreenMinigameDucks/Game.hpp"
#include "Screens/ScreenMinigameDucks/GameConfiguration.hpp"
#include "Screens/ScreenMinigameDucks/Hud.hpp"
#include "Screens/ScreenMinigameDucks/ScreenMinigameDucks.hpp"
#include "Screens/ScreenPause/ScreenPause.hpp"
#include "Screens/support/GameOverPosts.hpp"
#include "Screens/support/MinigameFixture.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Files.hpp"
#include "platform/display/SheetModule.hpp"
#include "platform/physics/World.hpp"
#include "vxlibrary/VXChronometer.hpp"
#include "vxlibrary/VXHighScoresManager.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using Screens::ScreenMinigameDucks::DuckRef;
using Screens::ScreenMinigameDucks::Game;
using Screens::ScreenMinigameDucks::ScreenMinigameDucks;
using Phase = platform::input::Phase;
namespace physics = platform::physics;

// Plays rounds of the bowling game on the test runtime's clock and physics, either as a game put
// alone into the room or as the whole scene with its HUD. A round goes from the hold on the pet
// through its release and the contacts to a clock update that finds all ducks slow, which scores
// the throw and sets up the next one. Tests either let rt().advance carry this along or hand in
// contacts and clock updates themselves, to fix the exact order. The game-over posts are collected
// from the first call of gameOverPosts on, so that call has to come before the round ends.
class DucksGameTest : public test::MinigameFixture {
  protected:
    // The game alone over the stand-in room (no scene, no HUD), its start step run. The controller's
    // clock is paused, as on the way into a minigame: the game takes every clock's updates.
    std::shared_ptr<Game> standalone(Game::PetFactory makePet = {}) {
        goToRoom();
        app()->chronometer()->pause();
        auto game = Game::create(::Game::Context::of(rt()),
                                 Screens::ScreenMinigameDucks::GameConfiguration::newConfiguration(),
                                 std::move(makePet));
        room()->view()->insert(game);
        // Creating and inserting the game is not enough: its start step runs on the next frame,
        // and this short advance supplies that frame.
        rt().advance(20);
        return game;
    }
    std::shared_ptr<ScreenMinigameDucks> play() {
        return playMinigame<ScreenMinigameDucks>("minigameDucksScreen");
    }
    // The pet is in the same list as the pins but has no pin of its own, which is how it is left
    // out. The order of ducks() is kept, so tests can refer to a pin by its index.
    static std::vector<DuckRef> pins(const Game& g) {
        std::vector<DuckRef> out;
        for (const auto& d : g.ducks())
            if (d->pin) out.push_back(d);
        return out;
    }
    // Looks only at the direct children of the camera group, where the labels and puffs are
    // expected; anything nested deeper is not counted.
    static int named(const Game& g, const std::string& name) {
        int n = 0;
        for (const auto& c : g.cameraGroup()->children())
            if (c->name() == name) ++n;
        return n;
    }
    // Up to 70 seconds are played, which covers the 60-second round. The loop stops at most one
    // step of 100 ms after the end, so the game-over post, due 300 ms after it, has not yet been
    // sent when this returns.
    void untilFinished(const Game& g) {
        for (int i = 0; i < 700 && !g.finished(); ++i) rt().advance(100);
    }
    // Takes the object's origin in content coordinates, the same space that touches use, so the
    // result can be passed straight to the input.
    static platform::display::Point at(const DuckRef& d) { return d->object->localToContent({0, 0}); }
    // Presses and lifts at the same point with no time between, so the pet is released without any
    // speed from the finger.
    void tapPet(const Game& g) {
        const auto p = at(g.character());
        rt().input().touch(1, Phase::Began, p.x, p.y);
        rt().input().touch(1, Phase::Ended, p.x, p.y);
    }
    // Hands the game a clock event directly, so a test can choose the moment of the rest check
    // instead of waiting for the clock. The 30 seconds in the event keep the round away from its
    // end.
    static void clockUpdate(Game& g) {
        g.chronometerEventListener(
            platform::makeEvent("chronometer", {{"phase", "timeChanged"}, {"time", 30}}));
    }
    // Builds one side of a contact, as the duck in self would receive it. A full contact between
    // two ducks needs two calls with the roles swapped. The phase keeps its default, which the
    // game counts as a hit; a test for the end of a contact sets it afterwards.
    static physics::CollisionEvent report(const DuckRef& self, const std::shared_ptr<physics::Body>& other) {
        physics::CollisionEvent e;
        e.self = self->body;
        e.other = other;
        return e;
    }
    // Registers the listener on the first call only, so repeated calls do not collect a post
    // twice. The returned list is the fixture's own: a reference taken early sees later posts, and
    // a test may clear it between rounds.
    std::vector<Values>& gameOverPosts() {
        if (!gameOverListener_) {
            gameOverListener_ = platform::makeFunction(
                [this](const Values& a) { posts_.push_back(test::gameOverValues(a)); });
            vxlibrary::VXNotification::shared()->registerHandler(Screens::kGameOverNotification, {},
                                                                 gameOverListener_);
        }
        return posts_;
    }
    // The handler holds a plain pointer to this fixture, so it must be taken off before the
    // fixture goes. Tests that did not ask for the posts have nothing to take off.
    void TearDown() override {
        if (gameOverListener_)
            vxlibrary::VXNotification::shared()->deregister(Screens::kGameOverNotification, {});
        MinigameFixture::TearDown();
    }

    platform::FunctionRef gameOverListener_;
    std::vector<Values> posts_;
};

TEST_F(DucksGameTest, TheFieldHasTheLineFourWallsThePetBelowAndSixSpacedPinsOnWholeUnits) {
    auto g = standalone();
    auto& world = rt().physics();
    // The field is seen from above, so there is no pull in any direction; a released pet keeps its
    // course and is slowed by its damping and by what it hits.
    EXPECT_EQ(world.gravity().x, 0);
    EXPECT_EQ(world.gravity().y, 0);
    ASSERT_TRUE(g->line());
    EXPECT_EQ(g->line()->x(), 160.5);
    EXPECT_EQ(g->line()->y(), 360);
    EXPECT_NEAR(g->line()->contentBounds().xMax - g->line()->contentBounds().xMin, 285, 0.01);
    EXPECT_EQ(g->wallBodies().size(), 4u);
    for (const auto& w : g->wallBodies()) EXPECT_EQ(w->type(), physics::BodyType::Static);

    // The pet and the six pins share one list, which is what lets the rest check and the contact
    // handling treat them alike.
    ASSERT_EQ(g->ducks().size(), 7u);
    const auto& pet = g->character();
    ASSERT_TRUE(pet && pet->pet);
    EXPECT_EQ(at(pet).x, 160);
    EXPECT_EQ(at(pet).y, 420);
    EXPECT_EQ(pet->pet->xScale(), 0.26);
    EXPECT_TRUE(g->canTouch());
    EXPECT_DOUBLE_EQ(pet->body->linearDamping(), 1);
    EXPECT_DOUBLE_EQ(pet->body->angularDamping(), 1);
    const auto ps = pins(*g);
    ASSERT_EQ(ps.size(), 6u);
    for (std::size_t i = 0; i < ps.size(); ++i) {
        const auto p = at(ps[i]);
        EXPECT_EQ(ps[i]->pin->xScale(), 0.78);
        EXPECT_EQ(p.x, std::floor(p.x));
        EXPECT_GE(p.x, 80);
        EXPECT_LE(p.x, 240);
        EXPECT_GE(p.y, 80);
        EXPECT_LE(p.y, 240);
        // The spacing is checked against the pet as well as the other pins. The pet at y = 420 is
        // at least 180 away from the pins' area, so in practice the limit of 55 matters between
        // the pins.
        for (const auto& other : g->ducks()) {
            if (other == ps[i]) continue;
            EXPECT_GE(std::hypot(at(other).x - p.x, at(other).y - p.y), 55);
        }
    }
    EXPECT_TRUE(g->initiated()) << "the start step ran on the next frame";
    EXPECT_FALSE(g->chronometer()->stoped());
    EXPECT_EQ(g->scoreCurrent(), 0);
}

TEST(DucksPinPlacement, AClearPointIsTheFirstFoundElseTheHundredAndFirstDrawIsTaken) {
    using Screens::ScreenMinigameDucks::drawPinPosition;
    const Screens::ScreenMinigameDucks::PinArea area{80, 240, 80, 240};
    // A grid of taken points every 20 units leaves no point 55 clear of them all.
    std::vector<platform::display::Point> crowded;
    // The taken points reach 20 units beyond the area on each side. A point inside the area is at
    // most about 14.1 away from one of them, half the diagonal of a 20-unit square, so no draw can
    // be 55 clear and the fallback must be used.
    for (int x = 60; x <= 260; x += 20)
        for (int y = 60; y <= 260; y += 20) crowded.push_back({double(x), double(y)});
    // Two generators with the same seed give the same numbers. One goes to the function and the
    // other repeats the expected draws, so the result can be checked without fixing any number
    // here.
    platform::Random random(7), replay(7);
    const auto p = drawPinPosition(random, crowded, area);
    double x = 0, y = 0;
    // Each draw takes x first and then y. The loop keeps just the last pair, because the fallback
    // is the final draw and not the best or the first one. Swapping the two calls would give other
    // points from the same seed.
    for (int i = 0; i < Game::kPlacementDraws; ++i) {
        x = static_cast<double>(replay.range(80, 240));
        y = static_cast<double>(replay.range(80, 240));
    }
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(p.y, y);
    // After the same number of draws both generators are in the same state, so their next numbers
    // match. One draw more or less in the function would show here even if the point happened to
    // be right.
    EXPECT_EQ(random.uniform(), replay.uniform()) << "exactly 101 draws were made";
    // With nothing taken the first draw is used.
    platform::Random fresh(9), first(9);
    const auto q = drawPinPosition(fresh, {}, area);
    EXPECT_EQ(q.x, static_cast<double>(first.range(80, 240)));
    EXPECT_EQ(q.y, static_cast<double>(first.range(80, 240)));
}

// The release depends on the pet's own centre and not on the finger, and it is looked at when the
// finger moves. The pet trails the finger on its joint, so it can still be held for a moment after
// the finger has passed the line at y = 360.
TEST_F(DucksGameTest, TheDragHoldsThePetByAJointUntilItsCentreCrossesTheLineOnAMove) {
    auto g = standalone();
    auto& input = rt().input();
    const auto pet = g->character();
    input.touch(1, Phase::Began, 160, 420);
    ASSERT_TRUE(g->touchJoint());
    EXPECT_DOUBLE_EQ(g->touchJoint()->maxForce(), 750);
    EXPECT_EQ(input.focus(1), pet->object);
    input.touch(1, Phase::Moved, 200, 400);
    // The joint pulls the pet with a limited force instead of placing it, so it needs some time to
    // arrive; the check therefore allows 2 units. At y = 400 the centre is still below the line
    // and the pet stays held.
    rt().advance(300);
    EXPECT_NEAR(at(pet).x, 200, 2) << "the pet follows the finger firmly";
    EXPECT_NEAR(at(pet).y, 400, 2);
    EXPECT_TRUE(g->canTouch());
    // Upwards: the first move that finds the centre above the line lets go.
    for (double y = 380; y >= 200 && g->canTouch(); y -= 20) {
        input.touch(1, Phase::Moved, 200, y);
        // About two frames pass after each move, which lets the pet follow and gain upward speed.
        // Without them the next move would find the centre where it was.
        rt().advance(34);
    }
    EXPECT_FALSE(g->canTouch());
    EXPECT_LT(at(pet).y, 360);
    EXPECT_FALSE(g->touchJoint());
    EXPECT_FALSE(input.focus(1)) << "the release clears the focus";
    EXPECT_LT(pet->body->linearVelocity().y, -100) << "it flies on with the velocity it has";
    // It cannot be held again.
    input.touch(1, Phase::Ended, 200, 200);
    // The finger is lifted first and then pressed exactly on the pet where it is now, so the
    // refusal comes from the throw being under way and not from a missed touch.
    const auto p = at(pet);
    input.touch(1, Phase::Began, p.x, p.y);
    EXPECT_FALSE(g->touchJoint());
    input.touch(1, Phase::Ended, p.x, p.y);
}

// The pet counts as one duck at the end of the throw even if it hit nothing, which gives the 100.
// The update comes with all ducks at rest, so there is nothing to wait for.
TEST_F(DucksGameTest, ATapReleasesThePetWhereItLiesAndTheNextClockUpdateEndsTheThrowWithAHundred) {
    auto g = standalone();
    const auto pet = g->character();
    const auto untouched = pins(*g);
    tapPet(*g);
    EXPECT_FALSE(g->canTouch());
    EXPECT_FALSE(g->touchJoint());
    rt().advance(520);  // the first clock update
    EXPECT_EQ(g->scoreCurrent(), 100);
    // The next throw is prepared after a short delay and not in the update that scored the last
    // one; this advance covers it.
    rt().advance(220);
    ASSERT_NE(g->character(), pet) << "a new pet for the next throw";
    EXPECT_TRUE(g->canTouch());
    EXPECT_EQ(pins(*g), untouched) << "untouched pins stay";
    EXPECT_FALSE(pet->body) << "the old pet left the world";
    // The pet is the only duck that leaves after this throw, since no pin was touched, so there is
    // a single puff.
    EXPECT_EQ(named(*g, "puff"), 1);
    rt().advance(600);
    EXPECT_EQ(named(*g, "puff"), 0) << "a puff fades and goes";
}

// A report is worth ten times its number within the throw, so four reports add up to 10 + 20 + 30
// + 40 = 100. Each report also raises the touch count of both ducks in it, so after one contact
// with its two reports both stand at 2.
TEST_F(DucksGameTest, AContactIsReportedToBothDucksWorthTenThenTwentyAndTheNextContactSeventy) {
    auto g = standalone();
    const auto pet = g->character();
    auto ps = pins(*g);
    tapPet(*g);
    // One pin straight above the pet, the others out of the way at the sides.
    ps[0]->body->setPosition(160, 300);
    // These places are at the sides of the field, clear of the straight way up at x = 160, so the
    // pet meets ps[0] before anything else.
    const double aside[5][2] = {{50, 100}, {50, 160}, {270, 100}, {270, 160}, {50, 220}};
    for (int i = 0; i < 5; ++i)
        ps[static_cast<std::size_t>(i + 1)]->body->setPosition(aside[i][0], aside[i][1]);
    pet->body->setLinearVelocity(0, -400);
    // The loop ends as soon as something has scored, within about a second at the most. The extra
    // frame after it gives the other half of the contact time to arrive.
    for (int i = 0; i < 60 && g->scoreCurrent() == 0; ++i) rt().advance(17);
    rt().advance(17);
    EXPECT_EQ(g->scoreCurrent(), 30) << "10 for the report to one duck, 20 for the other's";
    EXPECT_EQ(g->touchCount(), 2);
    EXPECT_EQ(pet->touchCount, 2);
    EXPECT_EQ(ps[0]->touchCount, 2);
    const TableRef colour = g->characterColor();
    ASSERT_TRUE(colour);
    const auto tint = ps[0]->pin->body()->fillColor();
    // A touched pin takes the colour of the pet. The table counts from 1, and the fallback of -1
    // makes a missing entry fail the comparison, since it matches no colour value.
    EXPECT_EQ(tint.r, colour->at(1).numberOr(-1));
    EXPECT_EQ(tint.g, colour->at(2).numberOr(-1));
    EXPECT_EQ(tint.b, colour->at(3).numberOr(-1));

    // A pin hit by another pin counts alike: the second contact of the throw is 30 + 40.
    g->onDuckCollision(ps[1], report(ps[1], ps[2]->body));
    g->onDuckCollision(ps[2], report(ps[2], ps[1]->body));
    EXPECT_EQ(g->scoreCurrent(), 100);
    EXPECT_EQ(ps[1]->touchCount, 2);
    EXPECT_EQ(ps[2]->pin->body()->fillColor().r, colour->at(1).numberOr(-1));
    // A wall and the end of a contact score nothing.
    g->onDuckCollision(ps[3], report(ps[3], g->wallBodies()[0]));
    auto ended = report(ps[3], ps[4]->body);
    ended.phase = physics::CollisionPhase::Ended;
    g->onDuckCollision(ps[3], ended);
    EXPECT_EQ(g->scoreCurrent(), 100);
    EXPECT_EQ(ps[3]->touchCount, 0);
    EXPECT_EQ(named(*g, "pointsLabel"), 4) << "one label per counted report";
}

TEST_F(DucksGameTest, TheThrowEndsOnlyWhenEveryDuckIsSlowOnEachAxisAndTouchedPinsScoreAndGo) {
    auto g = standalone();
    auto ps = pins(*g);
    const auto pet = g->character();
    tapPet(*g);
    // One report is enough to mark both pins as touched, though it scores just 10. The pet has no
    // contact in this test and is still counted at the end of the throw.
    g->onDuckCollision(ps[0], report(ps[0], ps[1]->body));
    ASSERT_EQ(g->scoreCurrent(), 10);
    g->pause();  // the bodies keep the velocities set here
    for (const auto& d : g->ducks()) d->body->setLinearVelocity(0, 0);
    // The limit is 3 on each axis. With the other ducks at zero, this single pin at 3.5 is all
    // that holds the end back.
    ps[5]->body->setLinearVelocity(0, 3.5);
    clockUpdate(*g);
    EXPECT_EQ(g->scoreCurrent(), 10) << "one drifting body postpones the end";
    // The speed along the diagonal is the square root of 2.9 * 2.9 * 2, about 4.1, so a limit on
    // the total speed would refuse this. The rule looks at x and y separately and by size, so the
    // negative value passes too.
    ps[5]->body->setLinearVelocity(2.9, -2.9);  // 4.1 fast, but at most 3 on each axis
    clockUpdate(*g);
    EXPECT_EQ(g->scoreCurrent(), 10 + 3 * 100) << "the pet and the two touched pins";
    // The clock updates above were handed in while the game was paused. The delay before the next
    // throw needs the running game, so it is resumed before the replaced pins are looked for.
    g->resume();
    rt().advance(250);
    EXPECT_NE(g->character(), pet);
    const auto now = pins(*g);
    ASSERT_EQ(now.size(), 6u);
    // Pins 2 to 5 were not touched and must be the very same objects after the throw. Together
    // with two new pins for the touched ones they make six again.
    for (std::size_t i = 2; i < 6; ++i) EXPECT_NE(std::find(now.begin(), now.end(), ps[i]), now.end());
    EXPECT_EQ(std::find(now.begin(), now.end(), ps[0]), now.end()) << "touched pins are replaced";
    EXPECT_EQ(g->touchCount(), 0) << "the count starts again at every throw";
    for (const auto& d : g->ducks()) EXPECT_EQ(d->touchCount, 0);
}

// The flag is set when a white pet is drawn and from then on gives the pins their blue. The
// factory makes only the first pet white, so the second round shows that the flag is kept and not
// worked out again from the new pet.
TEST_F(DucksGameTest, OnceAWhitePetIsDrawnEveryLaterPinIsTintedBlueAlsoAfterARestart) {
    int pets = 0;
    auto g = standalone([&pets] {
        auto pet = ::Character::Character::create();
        if (pets++ == 0) pet->setCharacterColor(255, 255, 255, 255);
        return pet;
    });
    EXPECT_TRUE(g->nonWhiteDucks());
    for (const auto& p : pins(*g)) {
        const auto c = p->pin->body()->fillColor();
        EXPECT_EQ(c.r, 58);
        EXPECT_EQ(c.g, 169);
        EXPECT_EQ(c.b, 255);
    }
    // The restart is posted during a pause, in the order in which the pause screen brings it
    // about. One pet is drawn for the first round and one for the second, which the count of two
    // confirms.
    Screens::post(Screens::kPauseNotification);
    Screens::post(Screens::kRestartNotification);
    rt().advance(20);
    ASSERT_EQ(pets, 2);
    EXPECT_NE(g->characterColor()->at(1), Value(255)) << "the second pet has its own colour";
    EXPECT_TRUE(g->nonWhiteDucks()) << "the flag stays for the game's life";
    for (const auto& p : pins(*g)) EXPECT_EQ(p->pin->body()->fillColor().r, 58);
}

// The score is divided by 400 and rounded with halves going up: 1000 / 400 = 2.5 pays 3, 600 / 400
// = 1.5 pays 2, and 199 / 400 is just under a half and pays nothing. Rounding halves to the even
// number would give 2 for the first score.
TEST_F(DucksGameTest, TheEndStoresTheScorePaysScoreOver400HalfUpAndPostsAfter300Ms) {
    auto& posts = gameOverPosts();
    const double coins = credit("kCreditCoins");
    double paid = 0;
    for (auto [score, expected] : {std::pair{1000.0, 3.0}, {600.0, 2.0}, {199.0, 0.0}}) {
        auto g = standalone();
        g->increaseScore(score);
        g->finish();
        // The second call must neither pay nor store again. The credit below, the single post and
        // the three stored scores at the end would each show a repeat.
        g->finish();  // once only
        paid += expected;
        EXPECT_EQ(credit("kCreditCoins"), coins + paid) << score;
        // The two advances lie on either side of the 300 ms delay: nothing has come after 280 ms,
        // and the post is there after 320.
        rt().advance(280);
        EXPECT_EQ(posts.size(), 0u);
        rt().advance(40);
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(posts[0][0], Value(score));
        // The highest score is played first, so the best stays 1000 in all three rounds. In the
        // first round this also shows that the score is stored before the post is made up.
        EXPECT_EQ(posts[0][1], Value(1000)) << "the best, this round counted";
        EXPECT_EQ(posts[0][2], Value(expected));
        EXPECT_EQ(posts[0][3], Value(40));
        posts.clear();
        // The listeners go before the object does, so the finished game no longer reacts while the
        // next round of the loop is played.
        g->removeEventListeners();
        g->removeSelf();
    }
    auto best = vxlibrary::VXHighScoresManager::current()->getHighScoresForCategory(
        "kHighScoreCategoryMinigameDucks");
    EXPECT_EQ(best->length(), 3u);
}

// The finger holds the pet for the whole round, so no throw is ever released and the score is 0
// when time runs out. The end does not wait for the ducks to rest or for the finger to lift.
TEST_F(DucksGameTest, TimeUpEndsTheGameAtOnceAndLaterContactsOnlyReachTheHud) {
    auto& posts = gameOverPosts();
    auto g = standalone();
    auto ps = pins(*g);
    rt().input().touch(1, Phase::Began, 160, 420);  // held when time runs out
    untilFinished(*g);
    EXPECT_TRUE(g->finished());
    EXPECT_FALSE(g->initiated());
    EXPECT_TRUE(g->chronometer()->stoped());
    EXPECT_EQ(g->scoreCurrent(), 0) << "the unfinished throw earns nothing";
    rt().advance(300);
    ASSERT_EQ(posts.size(), 1u);
    // The world runs on: a late contact adds to the shown score, never to what was stored.
    g->onDuckCollision(ps[0], report(ps[0], ps[1]->body));
    // The contact is still scored as the first report of a throw, worth 10, but the stored entry
    // keeps the 0 it was given at the end. A score of zero is stored like any other.
    EXPECT_EQ(g->scoreCurrent(), 10);
    auto best = vxlibrary::VXHighScoresManager::current()->getHighScoresForCategory(
        "kHighScoreCategoryMinigameDucks");
    EXPECT_EQ(best->at(1), Value(0));
    rt().input().touch(1, Phase::Ended, 160, 420);
}

TEST_F(DucksGameTest, RestartDropsTheHeldPetsJointAndCancelsTheOldRoundsPausedTimers) {
    auto& posts = gameOverPosts();
    auto g = standalone();
    auto& input = rt().input();
    // Held while RESTART comes: the joint and the focus go with the old pet.
    input.touch(1, Phase::Began, 160, 420);
    ASSERT_TRUE(g->touchJoint());
    const auto oldPet = g->character();
    g->increaseScore(40);
    // Some score and some elapsed time are built up first. Without them the resets to 0 and to 60
    // seconds could not be told from values that had not changed.
    rt().advance(2000);
    Screens::post(Screens::kPauseNotification);
    Screens::post(Screens::kRestartNotification);
    EXPECT_FALSE(g->touchJoint());
    EXPECT_FALSE(input.focus(1));
    EXPECT_FALSE(oldPet->object->parent());
    EXPECT_FALSE(oldPet->body);
    EXPECT_EQ(g->scoreCurrent(), 0);
    EXPECT_EQ(g->chronometer()->time(), 60);
    // The restart clears the round at once but leaves the start to the next frame, just as after
    // creating the game.
    EXPECT_FALSE(g->initiated());
    rt().advance(20);
    EXPECT_TRUE(g->initiated()) << "no resume needed";
    EXPECT_EQ(pins(*g).size(), 6u);
    EXPECT_TRUE(rt().physics().isRunning());
    input.touch(1, Phase::Ended, 160, 420);

    // A throw that ended just before the pause: its next-throw timer must not fire mid-throw later.
    tapPet(*g);
    // This reaches the clock update that scores the throw but not the start of the next one, so
    // the timer for it is still waiting when the pause stops it.
    rt().advance(520);
    ASSERT_GT(g->scoreCurrent(), 0);
    Screens::post(Screens::kPauseNotification);
    Screens::post(Screens::kRestartNotification);
    rt().advance(20);
    const auto pet = g->character();
    // A resume sets paused timers going again. This second pause and resume would wake a timer
    // left from the old round, and the 400 ms after it are longer than the delay before a throw,
    // so it would replace the pet.
    Screens::post(Screens::kPauseNotification);
    Screens::post(Screens::kResumeNotification);
    rt().advance(400);
    EXPECT_EQ(g->character(), pet) << "the old next-throw timer is gone";

    // The old game-over post, paused by a pause after time up, never comes.
    untilFinished(*g);
    ASSERT_TRUE(g->finished());
    // The round has ended, but its post is still waiting for the 300 ms to pass, so the pause
    // catches it in time. The same pause and resume as above then tests that the restart removed
    // it for good.
    ASSERT_EQ(posts.size(), 0u);
    Screens::post(Screens::kPauseNotification);
    Screens::post(Screens::kRestartNotification);
    rt().advance(20);
    Screens::post(Screens::kPauseNotification);
    Screens::post(Screens::kResumeNotification);
    rt().advance(1000);
    EXPECT_EQ(posts.size(), 0u);
    EXPECT_FALSE(g->finished());
}

TEST_F(DucksGameTest, TheSceneLaysIceFrameGameAndHudAndTakesEveryBodyAwayWhenLeft) {
    goToRoom();
    // The number of bodies in the world is taken before the scene opens and compared again after
    // leaving, so bodies that belong to others do not matter.
    const std::size_t before = rt().physics().bodyCount();
    auto s = play();
    ASSERT_TRUE(s);
    auto g = s->ducksGame();
    auto h = s->ducksHud();
    ASSERT_TRUE(g && h);
    EXPECT_EQ((*events("Navigation").back())["screenName"], Value("ScreenMinigameDucks"));
    const auto floor = s->iceFloor()->contentBounds();
    // The tiles are 132 units square: three make 396 and four make 528. That is more than the 320
    // by 480 field, and the floor is centred on it, so it reaches over all the edges.
    EXPECT_NEAR(floor.xMax - floor.xMin, 396, 0.5) << "three whole tiles across";
    EXPECT_NEAR(floor.yMax - floor.yMin, 528, 0.5) << "four whole tiles down";
    EXPECT_NEAR((floor.xMin + floor.xMax) / 2, 160, 0.5);
    EXPECT_NEAR((floor.yMin + floor.yMax) / 2, 240, 0.5);
    const auto frame = s->iceFrame()->contentBounds();
    EXPECT_NEAR(frame.yMin, 52, 1) << "the top bar stays free";
    auto& view = *s->view();
    // Later children are drawn over earlier ones, so the indexes must rise from the floor through
    // the frame and the game to the HUD.
    EXPECT_LT(*view.indexOf(*s->iceFloor()), *view.indexOf(*s->iceFrame()));
    EXPECT_LT(*view.indexOf(*s->iceFrame()), *view.indexOf(*g));
    EXPECT_LT(*view.indexOf(*g), *view.indexOf(*h));
    EXPECT_EQ(rt().physics().bodyCount(), before + 11) << "four walls, the pet and six pins";
    EXPECT_EQ(h->scoreText()->text(), "0");
    rt().advance(600);
    EXPECT_LT(g->chronometer()->time(), 60);
    EXPECT_EQ(h->timeText()->text(), Screens::formatClock(g->chronometer()->time()));
    tapPet(*g);
    // This is long enough for the clock update that scores the tap with 100. The new pet that
    // follows has not been released, so no second throw is scored.
    rt().advance(600);
    EXPECT_EQ(h->scoreText()->text(), "100");

    // EXIT during the game: stored and paid, no game-over screen, nothing left in the world.
    const double coins = credit("kCreditCoins");
    // The total of 200 divided by 400 is exactly a half, the smallest score that pays a coin.
    g->increaseScore(100);  // 200 in all: half a coin, rounded up
    tapObject(h->pauseButton());
    rt().advance(500);
    auto pause = overlayScene<Screens::ScreenPause::ScreenPause>();
    ASSERT_TRUE(pause);
    tapObject(pause->button(2));  // EXIT
    rt().advance(1500);
    EXPECT_EQ(current(), Navigation::sceneFile("screenRoom1"));
    EXPECT_EQ(credit("kCreditCoins"), coins + 1);
    auto best = vxlibrary::VXHighScoresManager::current()->getHighScoresForCategory(
        "kHighScoreCategoryMinigameDucks");
    ASSERT_EQ(best->length(), 1u);
    EXPECT_EQ(best->at(1), Value(200));
    EXPECT_EQ(rt().physics().bodyCount(), before);
}

TEST_F(DucksGameTest, LeavingWhileThePetIsHeldDropsTheJointAndTheFocusBeforeThePetGoes) {
    goToRoom();
    const std::size_t before = rt().physics().bodyCount();
    auto s = play();
    ASSERT_TRUE(s);
    auto g = s->ducksGame();
    auto& input = rt().input();
    input.touch(1, Phase::Began, 160, 420);
    ASSERT_TRUE(g->touchJoint());
    // The focus and the joint are two separate holds on the pet, one in the input and one in the
    // physics, so both are checked before leaving and again afterwards.
    ASSERT_EQ(input.focus(1), g->character()->object);
    backKey();
    rt().advance(500);
    auto pause = overlayScene<Screens::ScreenPause::ScreenPause>();
    ASSERT_TRUE(pause);
    pause->backButtonEvent();  // EXIT, as its button does (the finger still holds the pet)
    rt().advance(1500);
    EXPECT_EQ(current(), Navigation::sceneFile("screenRoom1"));
    EXPECT_FALSE(g->touchJoint());
    EXPECT_FALSE(input.focus(1)) << "the finger no longer holds anything of the scene";
    EXPECT_EQ(rt().physics().bodyCount(), before);
    // The lift comes after the scene has gone and finds no object in focus.
    input.touch(1, Phase::Ended, 160, 420);
}

TEST_F(DucksGameTest, RestartFromThePauseOverlayShowsOneMinuteWithOnePulseAndKeepsTheScene) {
    auto s = play();
    ASSERT_TRUE(s);
    auto g = s->ducksGame();
    auto h = s->ducksHud();
    tapPet(*g);
    // The wait lets the tapped throw score and the clock fall below 1:00, so the restart has both
    // a score and a time to put back.
    rt().advance(2500);
    ASSERT_GT(g->scoreCurrent(), 0);
    tapObject(h->pauseButton());
    rt().advance(500);
    auto pause = overlayScene<Screens::ScreenPause::ScreenPause>();
    ASSERT_TRUE(pause);
    EXPECT_FALSE(rt().physics().isRunning());
    // The pulses counted so far are taken as the base, because the clock may have pulsed before.
    // The restart lifts the time from under a minute to 60, and that one rise must add exactly one
    // pulse.
    const int pulses = h->clock().pulses();
    tapObject(pause->button(1));  // RESTART
    EXPECT_EQ(h->scoreText()->text(), "0");
    EXPECT_EQ(h->timeText()->text(), "1:00");
    EXPECT_EQ(h->clock().pulses(), pulses + 1) << "the clock went up";
    EXPECT_NE(h->timeText()->fillColor(), Screens::MinigameClockLabel::kRed);
    rt().advance(700);
    EXPECT_EQ(overlay(), "");
    // The same scene object is still there, so the restart happens inside the running scene and
    // pointers to its game and HUD stay good.
    EXPECT_EQ(scene<ScreenMinigameDucks>(), s);
    EXPECT_TRUE(g->initiated());
    EXPECT_TRUE(rt().physics().isRunning());
    auto best = vxlibrary::VXHighScoresManager::current()->getHighScoresForCategory(
        "kHighScoreCategoryMinigameDucks");
    EXPECT_EQ(best->length(), 0u) << "a restart stores nothing";
}

TEST_F(DucksGameTest, TheLinePuffAndIceFramesAreInTheBuiltSheetsAndTheSoundsInTheCatalogue) {
    auto minigames = platform::display::loadSheetModule("assets.Minigames.Minigames-sheet");
    for (const char* frame :
         {"whitedashedline", "sparkles_puffpop01", "sparkles_puffpop02", "sparkles_puffpop03",
          "sparkles_puffpop04", "sparkles_puffpop05", "sparkles_puffpop06", "hud_score", "hud_time"})
        EXPECT_TRUE(minigames->frameNumber(frame)) << frame;
    auto tiles = platform::display::loadSheetModule("assets.General.Tiles-sheet");
    for (const char* frame :
         {"minigame_ice_back", "minigame_ice_top", "minigame_ice_bot", "minigame_ice_left",
          "minigame_ice_right", "minigame_ice_bordertopleft", "minigame_ice_bordertopright",
          "minigame_ice_borderbotleft", "minigame_ice_borderbotright"})
        EXPECT_TRUE(tiles->frameNumber(frame)) << frame;

    (void)Screens::loadSoundTable(Screens::ScreenMinigameDucks::DucksSounds::kTable);
    // The sound table loaded just above defines these globals, so it has to come before the
    // lookups here and below. The group's name is stored under itself.
    EXPECT_EQ(vxlibrary::global("kMinigameDucksSoundGroup"), Value("kMinigameDucksSoundGroup"));
    auto catalogue = vxlibrary::requireGlobalTable("configVXAudio");
    // These two globals hold lists of keys, from which one sound can be picked per hit, while the
    // globals further down hold a single key each.
    for (auto [global, count] : {std::pair{"kSFXBowlingHitPin", 6u}, {"kSFXBowlingHitWall", 3u}}) {
        const Value list = vxlibrary::global(global);
        ASSERT_TRUE(list.isTable()) << global;
        EXPECT_EQ(list.asTable()->length(), count);
    }
    std::vector<Value> keys;
    // The lists count from 1, so the index runs up to and including the length. With the single
    // keys added below, 6 + 3 + 6 = 15 keys are checked.
    for (const char* list : {"kSFXBowlingHitPin", "kSFXBowlingHitWall"})
        for (std::size_t i = 1; i <= vxlibrary::global(list).asTable()->length(); ++i)
            keys.push_back(vxlibrary::global(list).asTable()->at(static_cast<std::int64_t>(i)));
    for (const char* global :
         {"kSFXBowlingExplode", "kSFXCountdownStartStartDucks", "kSFXCountdownEndTickDucks",
          "kSFXCountdownEndHurryDucks", "kSFXBowlingStart", "kSFXBowlingFinish"})
        keys.push_back(vxlibrary::global(global));
    // A key alone plays nothing: it must lead to a catalogue entry, and the entry to a file on
    // disk. The key is printed on failure, since the loop itself does not show which one is
    // missing.
    for (const auto& key : keys) {
        TableRef entry = catalogue->get(key).tableOr();
        ASSERT_TRUE(entry) << key.toString();
        TableRef groups = (*entry)["groups"].tableOr();
        ASSERT_TRUE(groups);
        // The order in the list is checked too: the group shared by the minigames comes first and
        // the one for this game second.
        EXPECT_EQ(groups->at(1), Value("minigamesSoundGroup"));
        EXPECT_EQ(groups->at(2), Value("kMinigameDucksSoundGroup"));
        auto path = rt().files().folder(platform::Folder::Resource) / (*entry)["file"].stringOr("");
        // The extension given in the catalogue is replaced, because the sound is looked for on
        // disk as a .wav file whatever the entry says.
        path.replace_extension(".wav");
        EXPECT_TRUE(platform::Files::exists(path)) << path;
    }
}

}  // namespace
